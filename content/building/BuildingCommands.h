#pragma once
// Script and console commands of building: `place PIECE X Z YAW` and `destroy-piece X Z`.

namespace cw {

class CommandRegistry;

void AddBuildingCommands(CommandRegistry& commands);

}  // namespace cw

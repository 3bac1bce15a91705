#pragma once
// Script and console command for the stations: `put fuel|input ITEM COUNT` moves up to COUNT
// of the item named ITEM from the inventory into the open station's fuel or input slot, as a
// drag would (a whole stack moves as it is, with its own wear).

namespace cw {

class CommandRegistry;

void RegisterStationCommands(CommandRegistry& commands);

}  // namespace cw

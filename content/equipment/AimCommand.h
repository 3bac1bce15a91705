#pragma once
// The script and console command `aim NAME`: turns the view from where the player stands to
// the centre of the nearest object named like NAME (a deer to shoot at), without moving him.

namespace cw {

class CommandRegistry;

void AddAimCommand(CommandRegistry& commands);

}  // namespace cw

#pragma once
// The player's debug commands, for input scripts and the console (see docs/input-scripts.md):
//   press NAME down|up   holds or releases the key of a named button of the input data
//   give ITEM COUNT      adds items to the inventory
//   teleport X Y Z       puts the player's feet at a point, at rest
//   look YAW PITCH       turns the view (degrees)
//   timescale S          sets the speed of game time (0 pauses, 1 is normal)
// They look up the player, the input manager and the inventory when they run.

namespace cw {

class CommandRegistry;

void AddPlayerCommands(CommandRegistry& commands);

}  // namespace cw

#pragma once
// The player's install step: reads and checks the input data (content/data/input.json; errors
// stop the game), registers the player and input manager templates, the player's commands
// and the snapshot field "player".

namespace cw {

struct InstallContext;

void InstallPlayer(InstallContext& context);

}  // namespace cw

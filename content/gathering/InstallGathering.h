#pragma once
// The gathering step: reads loot.json against the item catalogue (errors stop the game),
// registers the mineable, destroyed-form and container templates and the `approach`
// command, and adds to the level the message list, the loot screen and the gathering parts.

namespace cw {

struct InstallContext;

void InstallGathering(InstallContext& context);

}  // namespace cw

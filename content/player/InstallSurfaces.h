#pragma once
// The surface table and the player's footsteps: the install step "surfaces" reads
// content/data/surfaces.json (after the sound bank, whose clips it names) and hands the
// table to the level's scene registry.

namespace cw {

struct InstallContext;
class SceneObject;

void InstallSurfaces(InstallContext& context);
/// The player's footstep player, with the source its jump and landing sounds play on.
void AddFootsteps(SceneObject& player);

}  // namespace cw

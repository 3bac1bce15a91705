#pragma once
// The stations' install step: the station templates, the station screens of the inventory
// interface, the level's scene save over the "Buildings" root, and, in a level whose store
// holds no placement yet, a campfire, a furnace and an anvil a few steps ahead of the spawn.

namespace cw {

struct InstallContext;
class Scene;

void InstallStations(InstallContext& context);
/// The scene save, the buildings root and (on a first start) the three stations in `scene`.
void BuildLevelStations(Scene& scene);

}  // namespace cw

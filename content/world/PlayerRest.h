#pragma once
// Death, respawn and sleep in the level: the death and sleep handlers on the player (with
// what each switches off), the respawn choice kept across restarts, the sleeping bag, the
// screen that darkens on death, the `placebag` command and the snapshot field "deaths".

#include <string>

#include "engine/math/Vector3.h"

namespace cw {

class CommandRegistry;
class Scene;
class SceneObject;
struct InstallContext;

/// Adds the death handler, sleep handler and respawn save to the player template's root.
void AddPlayerRest(SceneObject& player);
/// A sleeping bag lying on the ground at `at`, its foot end towards `yaw` degrees.
SceneObject& BuildSleepingBag(Scene& scene, const Vector3& at, float yaw);
/// The full-screen image that darkens on death.
SceneObject& BuildDeathScreen(Scene& scene);

/// How many times the player died since the level was loaded; empty without a player.
std::string DeathsSnapshot();
/// `placebag`: a sleeping bag on the ground just ahead of the player, lying across the view
/// (looking 68 degrees down reaches it).
void AddRestCommands(CommandRegistry& commands);

void InstallPlayerRest(InstallContext& context);

}  // namespace cw

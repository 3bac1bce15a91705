#pragma once
// The player's vitals, defense and view ray on the player's root; the vitals HUD with the
// crosshair and hints; the snapshot fields "vitals" and "looking_at"; and the install step
// that adds the HUD to the level and the fields to the snapshot.

#include <string>

namespace cw {

class Scene;
class SceneObject;
struct InstallContext;

/// Adds the vitals (health, stamina, thirst, hunger), the worn-defense sum and the view ray
/// to `player`.
void AddPlayerVitals(SceneObject& player);
/// How far the player's view ray reaches: down to the ground at his feet, and a step beyond.
inline constexpr float kInteractionReach = 2.4f;
/// How the HUD is arranged: for a desk, or for a phone's screen around its on-screen controls
/// (larger bars, clear of the thumbs and of a notch).
enum class HudLayout { Desktop, Phone };
/// Builds the HUD canvas: the four bars with values, defense, damage flash, low-health
/// warning, crosshair, hint line and open hint.
SceneObject& BuildVitalsHud(Scene& scene, HudLayout layout = HudLayout::Desktop);

/// A stone block whose top stands kLedgeHeight above the ground, kLedgeRight to the right
/// and kLedgeForward ahead of the spawn point: a fall off it shows what falls cost.
void BuildFallLedge(Scene& scene);
inline constexpr float kLedgeHeight = 12, kLedgeSide = 4, kLedgeRight = 9, kLedgeForward = 4;

/// {"health":…,"stamina":…,"hunger":…,"thirst":…,"defense":…}, or empty without a player.
std::string VitalsSnapshot();
/// The quoted name of what the view ray hits within reach, or empty (null) for nothing.
std::string LookingAtSnapshot();

/// The level part and the snapshot fields.
void InstallVitals(InstallContext& context);

}  // namespace cw

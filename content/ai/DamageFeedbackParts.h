#pragma once
// The player's side of fights: the hurt feedback on the HUD (the blood screen, the
// hit-direction arrow, the floating combat text) and his blows on the creature-AI package's
// creatures.

namespace cw {

/// The surface texture of living bodies (the "Flesh" entry of surfaces.json).
inline constexpr const char* kFleshTexture = "flesh";

class Camera;
class SceneObject;

/// Adds the blood screen and the direction arrow under the HUD root, with their DamageGUI,
/// and the combat-text display.
void AddDamageFeedback(SceneObject& hud);
/// Gives the player his hit box (his body's capsule) and his first-person blows on package
/// creatures, aimed through `view`.
void AddPlayerCombat(SceneObject& player, Camera& view);

}  // namespace cw

#pragma once
// The player's side of fights: the hurt feedback on the HUD (the blood screen, the
// hit-direction arrow, the floating combat text) and his blows on the creature-AI package's
// creatures.

namespace cw {

class Camera;
class SceneObject;

/// Adds the blood screen and the direction arrow under the HUD root, with their DamageGUI,
/// and the combat-text display.
void AddDamageFeedback(SceneObject& hud);
/// Gives the player his first-person blows on package creatures, aimed through `view`.
void AddPlayerCombat(SceneObject& player, Camera& view);

}  // namespace cw

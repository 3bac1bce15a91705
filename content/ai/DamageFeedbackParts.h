#pragma once
// The player's hurt feedback on the HUD: the blood screen and the hit-direction arrow.

namespace cw {

class SceneObject;

/// Adds the blood screen and the direction arrow under the HUD root, with their DamageGUI.
void AddDamageFeedback(SceneObject& hud);

}  // namespace cw

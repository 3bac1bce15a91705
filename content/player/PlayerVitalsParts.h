#pragma once
// The player's vitals and defense, added to the player's root object.

namespace cw {

class SceneObject;

/// Adds the vitals (health, stamina, thirst, hunger) and the worn-defense sum to `player`.
void AddPlayerVitals(SceneObject& player);

}  // namespace cw

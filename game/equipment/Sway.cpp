/*
 * Eases Value towards the scaled input, one step per call; while disabled, Value stays put.
 */
#include "game/equipment/Sway.h"

namespace cw {

void Sway::CalculateSway(const Vector2& input, float deltaTime) {
    if (!Enabled) return;
    const Vector2 target{Magnitude.x * input.x, Magnitude.y * input.y};
    Value = Vector2::Lerp(Value, target, LerpSpeed * deltaTime);
}

}  // namespace cw

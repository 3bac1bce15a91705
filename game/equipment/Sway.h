#pragma once
// A lag behind the look input: the value eases towards the input scaled by the magnitude.

#include "engine/math/Vector2.h"

namespace cw {

struct Sway {
    /// The current sway.
    Vector2 Value{0, 0};
    bool Enabled = false;
    Vector2 Magnitude{0, 0};
    float LerpSpeed = 0;

    /// Eases Value towards (Magnitude.x × input.x, Magnitude.y × input.y) by LerpSpeed × dt.
    void CalculateSway(const Vector2& input, float deltaTime);
    Sway GetClone() const { return *this; }
};

}  // namespace cw

#pragma once
// A colour ramp over normalised time: colour keys and alpha keys, each blended linearly
// and held constant outside their first and last key.

#include <vector>

#include "engine/math/Color.h"

namespace cw {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// Replaces all keys (each list is sorted by time).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void AddColorKey(const Color& color, float time);
    void AddAlphaKey(float alpha, float time);
    /// Colour at t (clamped to the key range); white without colour keys, alpha 1 without alpha keys.
    Color Evaluate(float t) const;
    const std::vector<GradientColorKey>& ColorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphaKeys; }

    /// A two-key gradient from `from` at 0 to `to` at 1 (alpha from the colours).
    static Gradient Between(const Color& from, const Color& to);

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

}  // namespace cw

#pragma once
// The process-wide random generator: one RandomStream behind static functions. Tests and
// the command line seed it with InitState; code that needs an independent sequence owns a
// RandomStream instead.

#include <cstdint>

#include "engine/core/RandomStream.h"

namespace cw {

class Random {
public:
    /// The shared stream itself.
    static RandomStream& Global();

    /// Restarts the shared sequence from `seed`.
    static void InitState(std::uint32_t seed) { Global().InitState(seed); }
    static RandomStream::State GetState() { return Global().GetState(); }
    static void SetState(const RandomStream::State& s) { Global().SetState(s); }
    /// Uniform float in [0, 1], both ends included.
    static float Value() { return Global().Value(); }
    /// Uniform integer in [min, maxExclusive); min when equal; in (maxExclusive, min] when min > maxExclusive.
    static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
    /// Uniform float between min and max, both ends included.
    static float Range(float min, float max) { return Global().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Global().RotationUniform(); }
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                          float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1) {
        return Global().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }
};

}  // namespace cw

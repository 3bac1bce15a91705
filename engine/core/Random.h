#pragma once
// The process-wide random generator: one RandomStream behind static functions. Tests and
// the command line seed it with InitState; code that needs an independent sequence owns a
// RandomStream instead.

#include <cstdint>
#include <type_traits>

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
    /// Uniform integer in [min, maxExclusive); min when equal; in (maxExclusive, min] when min >
    /// maxExclusive.
    static int Range(int minInclusive, int maxExclusive) {
        return Global().Range(minInclusive, maxExclusive);
    }
    /// Uniform float between min and max, both ends included.
    static float Range(float min, float max) { return Global().Range(min, max); }
    /// Mixed or double arguments (Range(0, 2.5f)) use the float range, as C#-style code expects.
    template <typename A, typename B>
    requires((std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)&&(
        std::is_floating_point_v<A> ||
        std::is_floating_point_v<B>)&&!(std::is_same_v<A, float> &&
                                        std::is_same_v<B, float>)) static float Range(A min, B max) {
        return Global().Range(static_cast<float>(min), static_cast<float>(max));
    }
    /// Other integer types (Range(0, list.size())) use the int range.
    template <typename A, typename B>
    requires(std::is_integral_v<A>&& std::is_integral_v<B> &&
             !(std::is_same_v<A, int> && std::is_same_v<B, int>)) static int Range(A minInclusive,
                                                                                   B maxExclusive) {
        return Global().Range(static_cast<int>(minInclusive), static_cast<int>(maxExclusive));
    }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Global().RotationUniform(); }
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0,
                          float saturationMax = 1, float valueMin = 0, float valueMax = 1, float alphaMin = 1,
                          float alphaMax = 1) {
        return Global().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }
};

}  // namespace cw

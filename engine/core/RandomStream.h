#pragma once
// A seedable pseudo-random stream: xoshiro128** (32-bit state words, seeded through
// SplitMix32), so the same seed gives the same sequence on every platform and compiler.
// Only integer arithmetic feeds the sequence; floats are derived from it at the end.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace cw {

class RandomStream {
public:
    using State = std::array<std::uint32_t, 4>;

    /// A stream seeded with 0.
    RandomStream() { InitState(0); }
    explicit RandomStream(std::uint32_t seed) { InitState(seed); }

    /// Restarts the sequence from `seed`.
    void InitState(std::uint32_t seed);
    /// The full generator state, for saving and restoring a sequence position.
    const State& GetState() const { return m_state; }
    /// Restores a state from GetState (an all-zero state is replaced by the seed-0 state).
    void SetState(const State& state);

    /// Next raw 32-bit output.
    std::uint32_t NextUInt();
    /// Uniform float in [0, 1], both ends included: one of the 2^24 + 1 values k / 2^24.
    float Value();
    /// Uniform integer in [min, maxExclusive); min when equal; in (maxExclusive, min] when min >
    /// maxExclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float between min and max, both ends included (either order).
    float Range(float min, float max);
    /// Mixed or double arguments (Range(0, 2.5f)) use the float range, as C#-style code expects.
    template <typename A, typename B>
    requires((std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)&&(
        std::is_floating_point_v<A> ||
        std::is_floating_point_v<B>)&&!(std::is_same_v<A, float> &&
                                        std::is_same_v<B, float>)) float Range(A min, B max) {
        return Range(static_cast<float>(min), static_cast<float>(max));
    }
    /// Other integer types (Range(0, list.size())) use the int range.
    template <typename A, typename B>
    requires(std::is_integral_v<A>&& std::is_integral_v<B> &&
             !(std::is_same_v<A, int> && std::is_same_v<B, int>)) int Range(A minInclusive, B maxExclusive) {
        return Range(static_cast<int>(minInclusive), static_cast<int>(maxExclusive));
    }
    /// Uniform point inside (or on) the unit circle.
    Vector2 InsideUnitCircle();
    /// Uniform point inside (or on) the unit sphere.
    Vector3 InsideUnitSphere();
    /// Uniform point on the unit sphere.
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion RotationUniform();
    /// Colour with hue, saturation, value and alpha drawn uniformly from the given ranges.
    Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                   float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1);

    /// k / 2^24 for k in [0, 2^24] (larger k reads as 2^24): exactly 0 for 0 and exactly 1 for 2^24.
    static float UnitFromSteps(std::uint32_t k);
    /// Maps t in [0, 1] onto min..max, returning exactly min at 0 and exactly max at 1.
    static float MapUnit(float min, float max, float t);

private:
    /// Uniform integer in [0, bound) without modulo bias; bound > 0.
    std::uint32_t Below(std::uint32_t bound);

    State m_state{};
};

}  // namespace cw

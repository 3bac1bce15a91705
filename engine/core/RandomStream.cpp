/*
 * Turns one 128-bit state into numbers, points, rotations and colours. NextUInt advances the
 * state, Below cuts its output to a bound, and Value, Range and the shape methods build on those
 * two. Adding, dropping or reordering draws therefore changes the results that follow for a given
 * seed.
 */
#include "engine/core/RandomStream.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

namespace {

// Needs k from 1 to 31, because shifting a 32-bit value by 32 is undefined; the callers pass 7 and
// 11.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix64 spreads a small seed over the whole state, so nearby seeds give unrelated streams.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t kUnitSteps = 1u << 24;  // Value() returns k / 2^24, k in [0, 2^24]

}  // namespace

void RandomStream::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    m_state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
               static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (m_state == State{}) m_state[0] = 1;  // the all-zero state would repeat zeros forever
}

void RandomStream::SetState(const State& state) {
    if (state == State{})
        InitState(0);
    else
        m_state = state;
}

std::uint32_t RandomStream::NextUInt() {
    // xoshiro128** 1.1 (Blackman and Vigna).
    const std::uint32_t result = Rotl(m_state[1] * 5, 7) * 9;
    // Taken before m_state[1] changes below; the xor steps build on each other, so reordering them
    // gives a different generator.
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 11);
    return result;
}

std::uint32_t RandomStream::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * bound;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, the number of low halves that would favour some results. For a
        // bound of 6 it is 4, so a low half of 0 to 3 is drawn again.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

float RandomStream::UnitFromSteps(std::uint32_t k) {
    // Exact in float: 2^24 steps fit the 24-bit significand, so 0 and 1 are both produced.
    return static_cast<float>(k > kUnitSteps ? kUnitSteps : k) * (1.0f / static_cast<float>(kUnitSteps));
}

float RandomStream::MapUnit(float min, float max, float t) {
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return max;  // min + (max - min) * 1 may round away from max
    const float r = min + (max - min) * t;
    // Rounding can carry r slightly past an end, and the clamp needs its bounds in ascending order
    // even when min > max.
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return Mathf::Clamp(r, lo, hi);
}

float RandomStream::Value() {
    return UnitFromSteps(Below(kUnitSteps + 1));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // 64-bit arithmetic holds the full int span, up to 2^32 - 1, without overflow. Equal bounds
    // return without a draw; Range(5, 2) ends as 3 + Below(3), giving 3 to 5.
    const std::int64_t lo = minInclusive, hi = maxExclusive;
    if (lo == hi) return minInclusive;
    if (lo < hi) return static_cast<int>(lo + Below(static_cast<std::uint32_t>(hi - lo)));
    // Reversed bounds count down: values in (maxExclusive, minInclusive].
    return static_cast<int>(hi + 1 + Below(static_cast<std::uint32_t>(lo - hi)));
}

float RandomStream::Range(float min, float max) {
    return MapUnit(min, max, Value());
}

Vector2 RandomStream::InsideUnitCircle() {
    for (;;) {
        // Points of the square outside the circle are redrawn, about 21% of tries, so the number
        // of draws varies. Braces make x be drawn before y.
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomStream::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomStream::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sqr = p.SqrMagnitude();
        // Points within 0.01 of the centre are redrawn, since dividing by a tiny or zero length
        // would give a poor direction.
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion RandomStream::RotationUniform() {
    // Shoemake's method: uniform over the unit quaternions.
    const float u1 = Value(), u2 = Value(), u3 = Value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    const float t2 = 2.0f * Mathf::kPi * u2, t3 = 2.0f * Mathf::kPi * u3;
    return Quaternion{a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)}.Normalized();
}

Color RandomStream::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                             float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // Four draws happen even when a range is a single value, as alpha is by default.
    const float h = Mathf::Lerp(hueMin, hueMax, Value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    const float v = Mathf::Lerp(valueMin, valueMax, Value());
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Mathf::Lerp(alphaMin, alphaMax, Value());
    return c;
}

}  // namespace cw

#pragma once
// Scalar helpers with the semantics game programmers expect from common engines
// (clamped lerps, angle wrapping, Sign(0) == 1, round half to even).

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace cw::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// The smallest positive float (a denormal), for "strictly above zero" tests.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Clamps `value` into [min, max]; mixed int and float arguments give a float, as in C#-style code.
template <typename T, typename U, typename V>
constexpr std::common_type_t<T, U, V> Clamp(T value, U min, V max) {
    using R = std::common_type_t<T, U, V>;
    const R v = static_cast<R>(value), lo = static_cast<R>(min), hi = static_cast<R>(max);
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Clamps into [0, 1].
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// a + (b - a) * t without clamping.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

/// Moves `current` towards `target` by at most `maxDelta` (negative pushes away).
float MoveTowards(float current, float target, float maxDelta);
/// Like MoveTowards, for angles in degrees, taking the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Critically damped spring towards `target`; updates `currentVelocity`. Does nothing when deltaTime <= 0.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// SmoothDamp without a speed limit.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);
/// Hermite ease between from and to, t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
/// Lerp between angles in degrees along the shortest way, t clamped.
float LerpAngle(float a, float b, float t);
/// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Wraps t into [0, length).
float Repeat(float t, float length);
/// Bounces t between 0 and length.
float PingPong(float t, float length);
/// True when a and b differ by less than a small relative tolerance.
bool Approximately(float a, float b);

/// 1 for values >= 0 (including 0), -1 otherwise.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

/// The smaller of two values (mixed int and float give a float).
template <typename T, typename U>
constexpr std::common_type_t<T, U> Min(T a, U b) {
    using R = std::common_type_t<T, U>;
    return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
}
/// The larger of two values (mixed int and float give a float).
template <typename T, typename U>
constexpr std::common_type_t<T, U> Max(T a, U b) {
    using R = std::common_type_t<T, U>;
    return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
}
/// The smallest value of a non-empty list (0 for an empty list).
template <typename T>
constexpr T Min(std::initializer_list<T> values) {
    return values.size() ? std::min(values) : T{};
}
/// The largest value of a non-empty list (0 for an empty list).
template <typename T>
constexpr T Max(std::initializer_list<T> values) {
    return values.size() ? std::max(values) : T{};
}
/// Absolute value.
template <typename T>
constexpr T Abs(T v) {
    return v < T{} ? -v : v;
}

/// Rounds half to even, as float.
float Round(float f);
/// Largest integer <= f; saturates at the int range, NaN gives 0.
int FloorToInt(float f);
/// Smallest integer >= f; saturates at the int range, NaN gives 0.
int CeilToInt(float f);
/// Nearest integer, halves to even; saturates at the int range, NaN gives 0.
int RoundToInt(float f);

/// Classic 2-D Perlin gradient noise mapped to [0, 1]; 0.5 at integer lattice points. Pure function.
float PerlinNoise(float x, float y);

}  // namespace cw::Mathf

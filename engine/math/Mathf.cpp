/*
 * Implements scalar easing, angle wrapping, rounding and gradient noise. The angle functions rest
 * on DeltaAngle, which wraps through Repeat, and the integer roundings pass through double and
 * SaturateToInt. PerlinNoise hashes the four corners of a cell and blends their gradients.
 * SmoothDamp alone carries state between calls, in the velocity its caller keeps.
 */
#include "engine/math/Mathf.h"

#include <cstdint>

namespace cw::Mathf {

float InverseLerp(float a, float b, float value) {
    // Descending ranges work too: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta can't pass this test, so the step below leads away from the target; at
    // the target itself Sign(0) is 1 and the value moves down.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Arrival returns the caller's target, while steps on the way are not wrapped: from 358 to 10
    // by 5 the values run 363, 368, 10.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // A zero step would divide by zero in the overshoot correction below.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite, and keeps maxChange from becoming infinity times zero, a NaN,
    // when there is no speed limit.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x). It stays between 0 and 1 for any positive x, so long
    // frames don't blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees, with a nearer target to match.
    // An infinite maxSpeed leaves both unchanged.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    // From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.5: omega 2, decay about 0.368,
    // change and temp both -10, so output is about 2.63 and the velocity about 7.37.
    float output = target + (change + temp) * decay;
    // The two sides agree when output has passed the original target in the direction of travel.
    // It then lands exactly on the target, and the velocity becomes zero.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, kInfinity, deltaTime);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds towards minus infinity, so negative input wraps upwards: -30 with length 360
    // gives 330. The clamp absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With t = 7 and length 5, Repeat over 10 leaves 7, and 5 - |7 - 5| gives 3 on the way back.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
    // below. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result isn't wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Approximately(float a, float b) {
    const float scale = Max(std::fabs(a), std::fabs(b));
    // The tolerance grows with the larger magnitude, but has a fixed floor of about 9.5e-7, as a
    // purely relative one would shrink to nothing near zero.
    return std::fabs(b - a) < Max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

namespace {

double RoundHalfEven(double v) {
    // Working from the floor treats both signs alike: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    // NaN and infinities pass through unchanged.
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// Converting an out-of-range float to int is undefined; saturate instead.
int SaturateToInt(double v) {
    // NaN must be caught first, since it fails both range tests and would reach the cast.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace

float Round(float f) {
    return static_cast<float>(RoundHalfEven(f));
}
int FloorToInt(float f) {
    return SaturateToInt(std::floor(static_cast<double>(f)));
}
int CeilToInt(float f) {
    return SaturateToInt(std::ceil(static_cast<double>(f)));
}
int RoundToInt(float f) {
    return SaturateToInt(RoundHalfEven(f));
}

namespace {

// Ken Perlin's reference permutation, repeated so that lookups never need wrapping.
constexpr std::uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr int Perm(int i) {
    // The mask does the wrapping: index 256 reads entry 0, so neighbouring cells join up across
    // the 256-cell period.
    return kPermutation[i & 255];
}

constexpr double Fade(double t) {
    // First and second derivatives vanish at 0 and 1, which hides the seams between cells.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Eight gradient directions; the diagonals are scaled so that the noise stays within [-1, 1].
double Grad(int hash, double x, double y) {
    constexpr double d = 0.70710678118654752;
    switch (hash & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return d * (x + y);
        case 5:
            return d * (x - y);
        case 6:
            return d * (-x + y);
        default:
            return d * (-x - y);
    }
}

int Cell(double floored) {
    // Keep only the position within the 256-cell period; works for any finite value.
    double r = std::fmod(floored, 256.0);
    if (r < 0) r += 256.0;
    return static_cast<int>(r) & 255;
}

}  // namespace

float PerlinNoise(float xf, float yf) {
    // An infinite coordinate would make the fraction below infinity minus infinity.
    if (!std::isfinite(xf) || !std::isfinite(yf)) return 0.5f;
    const double x0 = std::floor(static_cast<double>(xf));
    const double y0 = std::floor(static_cast<double>(yf));
    const double x = xf - x0, y = yf - y0;
    const int xi = Cell(x0), yi = Cell(y0);
    const double u = Fade(x), v = Fade(y);
    // The x cell is hashed first and its result offsets the y lookup, so each corner gets the same
    // value from whichever adjoining cell asks.
    const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    // Each gradient is applied to the offset from its own corner, hence x - 1 and y - 1. Blending
    // runs along x on both y edges, then along y.
    const double n0 = Grad(aa, x, y) + u * (Grad(ba, x - 1, y) - Grad(aa, x, y));
    const double n1 = Grad(ab, x, y - 1) + u * (Grad(bb, x - 1, y - 1) - Grad(ab, x, y - 1));
    const double n = n0 + v * (n1 - n0);
    // With unit gradients the 2-D range is [-sqrt(1/2), sqrt(1/2)]; stretch it to [0, 1].
    return Clamp01(static_cast<float>(0.5 + n * 0.70710678118654752));
}

}  // namespace cw::Mathf

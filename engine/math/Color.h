#pragma once
// RGBA colour with float channels in [0, 1], and its 8-bit form. The named constants use the
// values engines in this genre ship (yellow is (1, 0.922, 0.016), written "#FFEB04").

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// Component-wise interpolation with t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    /// Colour from hue, saturation and value, all in [0, 1] (hue wraps); alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    /// Hue, saturation and value in [0, 1] of an RGB colour.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    /// Perceived brightness (0.299 r + 0.587 g + 0.114 b).
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Component-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, const Color& x) {
    return x * s;
}
constexpr Color operator/(const Color& x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
/// Exact equality.
constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

/// 8-bit RGBA colour.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    /// Each channel clamped to [0, 1], times 255, rounded half to even.
    static Color32 FromColor(const Color& c);
    /// Each channel divided by 255.
    Color ToColor() const;
};
constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) {
    return !(x == y);
}

/// Looks up a rich-text colour name (lower case, e.g. "yellow", "lightblue"); false if unknown.
bool ColorFromName(std::string_view name, Color& out);
/// Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (any case); leaves `out` alone on failure.
bool ParseHexColor(std::string_view text, Color& out);
/// "#RRGGBB" in upper case; alpha is not written.
std::string ToHex(const Color& c);
/// "#RRGGBB" in upper case.
std::string ToHex(const Color32& c);
/// "#RRGGBBAA" in upper case.
std::string ToHexRGBA(const Color& c);

}  // namespace cw

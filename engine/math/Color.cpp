/*
 * Blends colours and converts them between float channels, HSV, bytes, hex text and names. Names
 * and hex text are first built as Color32 and then scaled to floats; output to text takes the
 * opposite way through FromColor and ToByte. The two parsers write their result only on success,
 * so a caller's default survives a failure.
 */
#include "engine/math/Color.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

// A t outside 0..1 extrapolates, so channels may leave that range.
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::HSVToRGB(float h, float s, float v) {
    // The hue is a fraction of a full turn and wraps; times 6 it gives the sector as whole part
    // and the position in it as remainder.
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    const int sector = Mathf::Clamp(static_cast<int>(std::floor(h)), 0, 5);
    const float f = h - static_cast<float>(sector);
    // Here p is the lowest channel, q falls and t rises across the sector. Hue 0.5 with full s and
    // v gives sector 3 and f = 0, so p = 0 and q = 1, and the result is (0, 1, 1).
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float mx = Mathf::Max({c.r, c.g, c.b}), mn = Mathf::Min({c.r, c.g, c.b});
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue; 0 is reported and the divisions by d below are avoided.
    if (d <= 0) {
        h = 0;
        return;
    }
    // The exact comparison works because mx is a copy of one channel. The largest channel selects
    // the offset 0, 2 or 4 in sixths of a turn.
    if (mx == c.r)
        h = (c.g - c.b) / d;
    else if (mx == c.g)
        h = 2 + (c.b - c.r) / d;
    else
        h = 4 + (c.r - c.g) / d;
    // Red with more blue than green gives a negative hue: (1, 0, 0.5) yields -0.5 / 6, which wraps
    // to about 0.917.
    h = Mathf::Repeat(h / 6.0f, 1.0f);
}

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping comes first because the cast keeps only the low eight bits: a channel of 2.0 would
    // give 510 and end up as 254.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The usual web colour values.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x00008B}, {"fuchsia", 0xFF00FF},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendHexByte(std::string& out, std::uint8_t v) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High half first, so 0xA5 is written as "A5".
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
}

}  // namespace

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The match is exact and case-sensitive: "red" is found, "Red" is not.
bool ColorFromName(std::string_view name, Color& out) {
    for (const NamedColor& entry : kNamedColors) {
        if (entry.name != name) continue;
        // The casts keep the low byte of each shift: 0xFFA500 splits into 0xFF, 0xA5 and 0x00.
        out = Color32(static_cast<std::uint8_t>(entry.rgb >> 16), static_cast<std::uint8_t>(entry.rgb >> 8),
                      static_cast<std::uint8_t>(entry.rgb))
                  .ToColor();
        return true;
    }
    return false;
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // All digits are checked before decoding, so the -1 of HexDigit never enters the sums below.
    for (char c : digits)
        if (HexDigit(c) < 0) return false;
    // Alpha starts at 255, so the forms with 3 or 6 digits are opaque.
    std::array<int, 4> channel{0, 0, 0, 255};
    if (n <= 4) {
        // Short form: each digit is doubled ("#F80" is "#FF8800").
        for (std::size_t i = 0; i < n; ++i) channel[i] = HexDigit(digits[i]) * 17;
    } else {
        for (std::size_t i = 0; i < n / 2; ++i)
            channel[i] = HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]);
    }
    out = Color32(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                  static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(channel[3]))
              .ToColor();
    return true;
}

// Alpha is left out here; ToHexRGBA appends it to this result.
std::string ToHex(const Color32& c) {
    std::string out = "#";
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    return out;
}

std::string ToHex(const Color& c) {
    return ToHex(Color32::FromColor(c));
}

std::string ToHexRGBA(const Color& c) {
    const Color32 c32 = Color32::FromColor(c);
    std::string out = ToHex(c32);
    AppendHexByte(out, c32.a);
    return out;
}

}  // namespace cw

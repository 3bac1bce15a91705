/*
 * Checks colour conversion to and from hex text, lookup by web name, blending and the trip through
 * HSV. Parsing and name lookup report success as a bool and write through an output argument,
 * which must keep its old value on failure. Text output clamps each channel to 0..1 before scaling
 * it to a byte.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace cw {
namespace {

TEST(Color, HexIsUpperCaseRgbRoundedFromBytes) {
    // 0.5 * 255 = 127.5 becomes 128 (80) and 0.25 * 255 = 63.75 becomes 64 (40), so truncation
    // would fail here. Alpha is left out, which is why Clear prints like black.
    const struct {
        Color c;
        const char* hex;
    } cases[] = {{Color::White(), "#FFFFFF"},
                 {Color::Clear(), "#000000"},
                 {Color::Yellow(), "#FFEB04"},  // the game's default loot-name colour
                 {{0.5f, 0.25f, 1.0f}, "#8040FF"},
                 {{2.0f, -1.0f, 0.0627451f}, "#FF0010"},  // out-of-range channels clamp
                 {{10 / 255.0f, 171 / 255.0f, 205 / 255.0f, 0.2f}, "#0AABCD"}};
    for (const auto& c : cases) EXPECT_EQ(ToHex(c.c), c.hex);
    EXPECT_EQ(ToHexRGBA({1, 0, 0, 0.5f}), "#FF000080");
}

TEST(Color, ParsesHexForms) {
    Color c;
    ASSERT_TRUE(ParseHexColor("#FFEB04", c));
    EXPECT_EQ(ToHex(c), "#FFEB04");
    EXPECT_EQ(c.a, 1.0f);
    ASSERT_TRUE(ParseHexColor("#ff000080", c));
    EXPECT_EQ(c.r, 1.0f);
    // 80 in hex is 128, and 128 / 255 is about 0.502, so the alpha does not come back as exactly
    // 0.5.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    // The short form doubles each digit: F, 8, 0 become FF, 88, 00.
    ASSERT_TRUE(ParseHexColor("#F80", c));
    EXPECT_EQ(ToHex(c), "#FF8800");
}

TEST(Color, RejectsMalformedHexAndLeavesTheColourAlone) {
    for (const char* bad : {"", "#", "FFEB04", "#FFEB0", "#GGGGGG", "#FFEB04FF00", "# FFEB04", "#FFEB04 "}) {
        // Starting from a known colour exposes a parser that writes some channels before it finds
        // the bad character.
        Color c = Color::Magenta();
        EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
        EXPECT_EQ(c, Color::Magenta()) << bad;
    }
}

TEST(Color, RichTextNamesUseWebValues) {
    // The name yellow means FFFF00, not the FFEB04 of Color::Yellow(), and green is 008000 while
    // lime is the full FF00, so names cannot simply map to the constants.
    const struct {
        const char* name;
        const char* hex;
    } cases[] = {
        {"black", "#000000"},    {"blue", "#0000FF"},    {"brown", "#A52A2A"},  {"cyan", "#00FFFF"},
        {"darkblue", "#00008B"}, {"green", "#008000"},   {"grey", "#808080"},   {"lightblue", "#ADD8E6"},
        {"lime", "#00FF00"},     {"magenta", "#FF00FF"}, {"maroon", "#800000"}, {"navy", "#000080"},
        {"olive", "#808000"},    {"orange", "#FFA500"},  {"purple", "#800080"}, {"red", "#FF0000"},
        {"silver", "#C0C0C0"},   {"teal", "#008080"},    {"white", "#FFFFFF"},  {"yellow", "#FFFF00"}};
    for (const auto& c : cases) {
        Color out;
        ASSERT_TRUE(ColorFromName(c.name, out)) << c.name;
        EXPECT_EQ(ToHex(out), c.hex) << c.name;
        EXPECT_EQ(out.a, 1.0f);
    }
    Color out = Color::Red();
    EXPECT_FALSE(ColorFromName("notacolour", out));
    EXPECT_EQ(out, Color::Red());
}

TEST(Color, LerpClampsAndHsvRoundTrips) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    // Alpha is blended like the other channels, from 0 to 1 here.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Grey(), Color::Gray());
    // Three different channels give a defined hue; a grey would have none to recover.
    const Color c{0.2f, 0.6f, 0.4f};
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    const Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
}

}  // namespace
}  // namespace cw

// Rich-text tags become styled runs; anything that is not a well-formed tag stays visible.

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace cw {
namespace {

// Feeds markup to RichText::Parse and checks the runs it yields, each holding a piece of text with
// its colour, size, bold and italic. The base colour and size passed in apply wherever no tag
// overrides them, and return when a tag closes. StripTags has to agree with the joined text of the
// runs, and the Text component is checked on top of the same markup.
const Color kBase{0.2f, 0.4f, 0.6f, 1};

TEST(RichText, PickupMessageColoursTheItemName) {
    const auto runs = RichText::Parse("Picked up <color=yellow>Wood</color> x 3", kBase, 14);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Picked up ");
    EXPECT_EQ(runs[0].color, kBase);
    EXPECT_EQ(runs[1].text, "Wood");
    Color yellow;
    // Looked up by name, so the test asks only that Parse and ColorFromName agree on the colour.
    ASSERT_TRUE(ColorFromName("yellow", yellow));
    EXPECT_EQ(runs[1].color, yellow);
    EXPECT_EQ(runs[2].text, " x 3");
    EXPECT_EQ(runs[2].color, kBase);
    for (const auto& r : runs) EXPECT_EQ(r.size, 14);
}

TEST(RichText, SizeAndItalicNest) {
    const auto runs = RichText::Parse("<size=10><i>Place an item here...</i></size>", kBase, 14);
    // Directly adjacent tags leave no empty run between them, so two nested tags around one text
    // give one run.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (TextRun{"Place an item here...", kBase, 10, false, true}));

    // Each change of style starts a run: closing both tags before "d" brings back the plain style.
    const auto mixed = RichText::Parse("a<b>b<i>c</i></b>d", kBase, 14);
    ASSERT_EQ(mixed.size(), 4u);
    EXPECT_EQ(mixed[1], (TextRun{"b", kBase, 14, true, false}));
    EXPECT_EQ(mixed[2], (TextRun{"c", kBase, 14, true, true}));
    EXPECT_EQ(mixed[3], (TextRun{"d", kBase, 14, false, false}));
}

TEST(RichText, HexColoursAndTheTextAlphaCombine) {
    const Color faded{1, 1, 1, 0.5f};
    const auto runs = RichText::Parse("<color=#FFEB04>Stone</color>", faded, 14);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.r, 1.0f, 1e-6f);
    // Hex EB is 14 * 16 + 11 = 235.
    EXPECT_NEAR(runs[0].color.g, 235 / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[0].color.b, 4 / 255.0f, 1e-6f);
    // A fading message fades its coloured words too.
    EXPECT_NEAR(runs[0].color.a, 0.5f, 1e-6f);
}

struct LiteralCase {
    const char* input;
    const char* visible;
};

class RichTextLiteral : public ::testing::TestWithParam<LiteralCase> {};

// Only the joined text is compared, so Parse may split rejected markup into several runs.
TEST_P(RichTextLiteral, MalformedMarkupStaysAsText) {
    const auto runs = RichText::Parse(GetParam().input, kBase, 14);
    std::string all;
    for (const auto& r : runs) all += r.text;
    EXPECT_EQ(all, GetParam().visible);
    EXPECT_EQ(RichText::StripTags(GetParam().input), GetParam().visible);
}

// An opening tag that is never closed still counts as a tag and disappears, while a closing tag
// without an accepted opening one stays visible. That is why a bad colour or size leaves both of
// its tags in the text. In "1 <2 <b>3</b>" the lone bracket must not swallow the real tag after
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextLiteral,
    ::testing::Values(LiteralCase{"health < 10", "health < 10"},
                      LiteralCase{"a <unknown>tag</unknown>", "a <unknown>tag</unknown>"},
                      LiteralCase{"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
                      LiteralCase{"<size=abc>x</size>", "<size=abc>x</size>"},
                      LiteralCase{"<size=-3>x</size>", "<size=-3>x</size>"},
                      LiteralCase{"stray </b> close", "stray </b> close"},
                      LiteralCase{"open <b>to the end", "open to the end"},
                      LiteralCase{"1 <2 <b>3</b>", "1 <2 3"}, LiteralCase{"<", "<"}, LiteralCase{"", ""}));

TEST(RichText, TextComponentHonoursItsOwnStyleAndTheRichTextSwitch) {
    Text text;  // not attached: only its data is used here
    text.SetText("<b>Axe</b>");
    text.SetFontStyle(Text::FontStyle::Italic);
    text.SetColor(kBase);
    auto runs = text.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_TRUE(runs[0].italic);
    EXPECT_EQ(text.PlainText(), "Axe");

    // The switch takes effect on the text already set, without another SetText.
    text.SetSupportRichText(false);
    runs = text.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>Axe</b>");
}

TEST(RichText, PreferredSizeUsesTheMonospaceEstimatePerLine) {
    Text text;
    text.SetFontSize(10);
    text.SetText("ab\n<size=20>abcd</size>");
    // The widest line sets the width: 4 * 20 * 0.6 = 48 against 2 * 10 * 0.6 = 12. Heights add up
    // to 12 + 24 = 36, each line using its own size; the component's size of 10 throughout would
    // give 24 x 24.
    const Vector2 size = text.PreferredSize();
    EXPECT_FLOAT_EQ(size.x, 4 * 20 * 0.6f);
    EXPECT_FLOAT_EQ(size.y, 10 * 1.2f + 20 * 1.2f);
}

}  // namespace
}  // namespace cw

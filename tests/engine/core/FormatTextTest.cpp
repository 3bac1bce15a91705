#include <gtest/gtest.h>

#include <string>

#include "engine/core/FormatText.h"

namespace cw {
namespace {

struct FormatCase {
    const char* pattern;
    const char* expected;
};

// The game's own texts never fail: what cannot be filled stays as written.
TEST(FormatText, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    const FormatCase cases[] = {
        {"Picked up <color=yellow>{0}</color> x {1}", "Picked up <color=yellow>Wood</color> x 3"},
        {"{1} before {0}, {0} again", "3 before Wood, Wood again"},
        {"[{0,6}] [{0,-6}] [{1:N0}]", "[  Wood] [Wood  ] [3]"},
        {"{{0}} is literal", "{0} is literal"},
        {"No placeholder left", "No placeholder left"},
        {"{2} has no argument", "{2} has no argument"},
        {"{0} and {7}", "Wood and {7}"},
        {"a stray { brace", "a stray { brace"},
        {"unclosed {0", "unclosed {0"},
        {"", ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatText(c.pattern, {"Wood", "3"}), c.expected);
    }
    EXPECT_EQ(FormatText("x{0}", {}), "x{0}");
}

// The strict form, for authored texts: any of those problems is a failure to report.
TEST(FormatText, TheStrictFormRefusesMissingArgumentsAndMalformedBraces) {
    std::string out;
    EXPECT_TRUE(TryFormatText("{0}/{1}", {"a", "b"}, out));
    EXPECT_EQ(out, "a/b");
    for (const char* bad : {"{2}", "a stray { brace", "}", "{0,9999}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TryFormatText(bad, {"a", "b"}, out));
    }
}

// However wide a text asks to be, it stays within the cap.
TEST(FormatText, AnExpandingTextIsCapped) {
    std::string pattern;
    for (int i = 0; i < 200; ++i) pattern += "{0,200}";
    EXPECT_LE(FormatText(pattern, {"x"}).size(), kFormatMaxLength);
}

}  // namespace
}  // namespace cw

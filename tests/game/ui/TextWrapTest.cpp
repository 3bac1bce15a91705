/*
 * Runs WrapText over a table of texts and lengths and compares each result with the expected line
 * breaks.
 */
#include <gtest/gtest.h>

#include "game/ui/TextWrap.h"

namespace cw {
namespace {

// "Health: 0 - 1," has 14 characters; the next word would make 22, over the limit of 20, so it
// moves down.
TEST(WrapText, BreaksAtSpacesWithinTheLengthAndKeepsLongWordsWhole) {
    const struct {
        const char* text;
        size_t length;
        const char* expected;
    } cases[] = {
        {"Health: 0 - 1, hunger: 0 - 1, thirst: 30 - 41", 20,
         "Health: 0 - 1,\nhunger: 0 - 1,\nthirst: 30 - 41"},
        {"short", 20, "short"},
        {"exactly ten", 11, "exactly ten"},
        {"a verylongwordhere b", 5, "a\nverylongwordhere\nb"},
        {"two lines\nof text here", 8, "two\nlines\nof text\nhere"},  // each line on its own
        {"left alone", 0, "left alone"},
        {"", 10, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.length), c.expected) << c.text;
}

}  // namespace
}  // namespace cw

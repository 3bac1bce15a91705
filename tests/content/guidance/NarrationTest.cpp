/*
 * Checks that ClockText rounds a day fraction to the nearest minute and wraps: 0.3354 is 482.98
 * minutes, so 08:03, and 0.99999 rounds up to 00:00.
 */
#include <gtest/gtest.h>

#include "game/guidance/Narration.h"

namespace cw {
namespace {

TEST(Narration, TheClockReadsHoursAndMinutesAndWrapsAtMidnight) {
    const struct {
        float time;
        const char* text;
    } cases[] = {{0, "00:00"},        {0.25f, "06:00"}, {0.3354f, "08:03"}, {0.75f, "18:00"},
                 {0.99999f, "00:00"}, {1.25f, "06:00"}, {-0.25f, "18:00"}};
    for (const auto& c : cases) EXPECT_EQ(Narration::ClockText(c.time), c.text) << c.time;
}

}  // namespace
}  // namespace cw

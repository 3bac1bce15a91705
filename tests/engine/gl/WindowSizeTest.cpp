#include <gtest/gtest.h>

#include "engine/gl/Window.h"

namespace cw {
namespace {

// A window asked for at the game's size opens whole on any screen: as asked where it fits,
// scaled down with its shape kept where it does not.
TEST(FitWindowSize, KeepsWhatFitsAndScalesDownWhatDoesNot) {
    const struct {
        int width, height, usableWidth, usableHeight;
        WindowSize expected;
    } cases[] = {
        {1280, 720, 1920, 1080, {1280, 720}},  // fits
        {1280, 720, 1280, 720, {1280, 720}},   // just fits
        {1280, 720, 800, 480, {800, 450}},     // the small screen: the width decides
        {1280, 720, 1280, 600, {1066, 600}},   // a short screen: the height decides
        {1280, 720, 0, 0, {1280, 720}},        // the screen's size unknown
    };
    for (const auto& c : cases) {
        const WindowSize fitted = FitWindowSize(c.width, c.height, c.usableWidth, c.usableHeight);
        EXPECT_EQ(fitted.width, c.expected.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(fitted.height, c.expected.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

}  // namespace
}  // namespace cw

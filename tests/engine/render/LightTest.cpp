#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Light.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class LightTest : public test::EngineFixture {
protected:
    Light& light = Make("Lamp").AddComponent<Light>();
};

TEST_F(LightTest, SpotAnglesStayInsideAUsableRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float outer, inner;
        float wantOuter, wantInner;
    };
    const Case cases[] = {
        {60, 30, 60, 30},      // as given
        {40, 70, 40, 40},      // an inner angle beyond the cone reads as the cone
        {0, 0, 1, 0},          // a cone needs some width
        {-20, -5, 1, 0},       // negatives clamp
        {200, 190, 179, 179},  // no cone wider than a half space
        {nan, nan, 30, 20},    // NaN keeps the defaults
    };
    for (const Case& c : cases) {
        light.SetSpotAngle(30);
        light.SetInnerSpotAngle(20);
        light.SetSpotAngle(c.outer);
        light.SetInnerSpotAngle(c.inner);
        EXPECT_FLOAT_EQ(light.SpotAngle(), c.wantOuter) << c.outer;
        EXPECT_FLOAT_EQ(light.InnerSpotAngle(), c.wantInner) << c.inner;
    }
}

TEST_F(LightTest, NarrowingTheConeNarrowsTheInnerAngleWithoutForgettingIt) {
    light.SetSpotAngle(60);
    light.SetInnerSpotAngle(45);
    light.SetSpotAngle(30);
    EXPECT_FLOAT_EQ(light.InnerSpotAngle(), 30);
    light.SetSpotAngle(90);
    EXPECT_FLOAT_EQ(light.InnerSpotAngle(), 45);
}

}  // namespace
}  // namespace cw

/*
 * Compares the settings of the three quality levels, reads their names back and checks the current
 * level. That level is static, so the default is checked before it is changed.
 */
#include <gtest/gtest.h>

#include "engine/render/GraphicsQuality.h"

namespace cw {
namespace {

TEST(GraphicsQualityTest, LevelsRiseFromLowToHighAndNamesReadBack) {
    const GraphicsQualityLevels low = Graphics::Levels(GraphicsQuality::Low);
    const GraphicsQualityLevels medium = Graphics::Levels(GraphicsQuality::Medium);
    const GraphicsQualityLevels high = Graphics::Levels(GraphicsQuality::High);
    EXPECT_EQ(low.shadowMapSize, 0) << "low has no shadows";
    EXPECT_GT(medium.shadowMapSize, 0);
    EXPECT_GT(high.shadowMapSize, medium.shadowMapSize);
    EXPECT_GT(high.shadowRadius, medium.shadowRadius);
    EXPECT_LT(low.drawDistance, medium.drawDistance);
    // Zero means no limit here, whereas for shadows it means none, so high cannot be compared with
    // medium by size.
    EXPECT_EQ(high.drawDistance, 0) << "high draws to the far plane";
    for (const GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
        EXPECT_EQ(Graphics::QualityFromName(Graphics::QualityName(q)), q);
    EXPECT_EQ(Graphics::QualityFromName("ultra"), std::nullopt);
    // Names are matched with their case: only the form QualityName returns is accepted.
    EXPECT_EQ(Graphics::QualityFromName("Low"), std::nullopt);

    EXPECT_EQ(Graphics::Quality(), GraphicsQuality::Medium) << "the default";
    Graphics::SetQuality(GraphicsQuality::High);
    EXPECT_EQ(Graphics::Quality(), GraphicsQuality::High);
    Graphics::SetQuality(static_cast<GraphicsQuality>(7));  // not a level: ignored
    EXPECT_EQ(Graphics::Quality(), GraphicsQuality::High);
    // Put back to the default, since the setting outlives this test.
    Graphics::SetQuality(GraphicsQuality::Medium);
}

}  // namespace
}  // namespace cw

/*
 * Drops the whole player from a known height and checks that the mover's landing speed reaches the
 * health value as damage.
 */
#include <gtest/gtest.h>

#include "game/player/vitals/PlayerVitals.h"
#include "tests/game/player/PlayerRig.h"

namespace cw {
namespace {

class BodyFall : public test::PlayerRig {
protected:
    BodyFall() {
        BuildPlayer();
        engine->Build([&] { vitals = &player->AddComponent<PlayerVitals>(); });
        Floor();
    }
    PlayerVitals* vitals = nullptr;
};

TEST_F(BodyFall, TheMoversLandingHurtsByItsSpeed) {
    vitals->m_HealthRegeneration.m_Enabled = false;
    Frames(10);
    ASSERT_EQ(hub->Health.Get(), 100);
    body->Warp({0, 2.5f, 0});  // lands at sqrt(2 g h) = 10 m/s with g = 20
    Frames(90);
    // The damage is 100 × 10 / 15 × 0.9 = 60, leaving about 40; regeneration is off so that health
    // stays there.
    EXPECT_NEAR(hub->Health.Get(), 100 - 100 * 10 / 15.0f * 0.9f, 1.5f);
}

}  // namespace
}  // namespace cw

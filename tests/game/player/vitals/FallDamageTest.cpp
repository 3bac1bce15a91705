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

// A jump lands at its own take-off speed (6.3 m/s, over the 4 m/s at which falls start to
// hurt): on the ground it started from it costs nothing; down from a ledge the fall still hurts.
TEST_F(BodyFall, AJumpHurtsOnlyWhenItComesDownBelowWhereItStarted) {
    vitals->m_HealthRegeneration.m_Enabled = false;
    hub->Stamina.Set(100);
    Frames(10);
    ASSERT_EQ(hub->Health.Get(), 100);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(hub->Jump.TryStart());
        Frames(90);
        EXPECT_FALSE(hub->Jump.Active());
        EXPECT_EQ(hub->Health.Get(), 100) << "jump " << i;
    }

    // Downhill: a jump that lands 0.3 m lower comes down at 6.7 m/s, but its drop below the
    // take-off alone is a fall of 3.5 m/s, under the 4 m/s that hurts.
    Floor(-0.3f, "Lower Step");
    SceneObject* step = engine->Find("Floor");
    ASSERT_NE(step, nullptr);
    Frames(5);
    ASSERT_TRUE(hub->Jump.TryStart());
    Frames(2);
    step->SetActive(false);
    Frames(90);
    EXPECT_FALSE(hub->Jump.Active());
    EXPECT_EQ(hub->Health.Get(), 100) << "a jump down a 0.3 m step";

    // The ground gives way under a jump: it lands 2.5 m below where it started.
    Floor(-2.8f, "Low Ground");
    SceneObject* ground = engine->Find("Lower Step");
    ASSERT_NE(ground, nullptr);
    Frames(5);
    ASSERT_TRUE(hub->Jump.TryStart());
    Frames(2);
    ground->SetActive(false);
    Frames(120);
    EXPECT_LT(hub->Health.Get(), 60);
}

}  // namespace
}  // namespace cw

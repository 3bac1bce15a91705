// A tool's hit: the melee part (damage to whatever can take it, wear) always, the mining part
// only on an object that needs one of the tool's purposes.

#include <gtest/gtest.h>

#include "game/core/IDamageable.h"
#include "game/core/PlayerEventHandler.h"
#include "game/core/RaycastData.h"
#include "game/gathering/FPTool.h"
#include "game/gathering/MineableStone.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

struct DamageLog : Component, IDamageable {
    void ReceiveDamage(const HealthEventData& data) override {
        ++count;
        last = data;
    }
    int count = 0;
    HealthEventData last;
};

class FPToolTest : public EngineFixture {
protected:
    void SetUp() override {
        engine->Build([&] {
            SceneObject& player = Make("Player");
            hub = &player.AddComponent<PlayerEventHandler>();
            tool = &Make("Stone Axe", &player.GetTransform()).AddComponent<FPTool>();
            SceneObject& rockObject = Make("Rock");
            // The rock takes part in both halves of a hit: MineableStone holds the health that
            // mining lowers, and the log beside it on the same object records the melee damage.
            rock = &rockObject.AddComponent<MineableStone>();
            rock->m_RequiredToolPurpose = ToolPurpose::BreakRocks;
            damage = &rockObject.AddComponent<DamageLog>();
        });
        item = std::make_shared<SavableItem>(Def("Stone Axe", 1, "Tools", Props(Durability(10))), 1);
        // The tool is drawn directly, without a manager, because a hit takes its wear from the
        // item handed over here.
        tool->On_Draw(item);
    }
    void LookAtRock() {
        // Fills in the ray result directly instead of casting, so the test needs neither colliders
        // nor a camera; the object and the distance are what it sets.
        auto ray = std::make_shared<RaycastData>();
        ray->HitObject = Handle<SceneObject>(&rock->GameObject());
        ray->HitInfo.Distance = 0.4f;
        hub->RaycastData.Set(ray);
    }
    // What is left of the durability, not what has been used up.
    float Wear() const { return item->GetPropertyValue("Durability")->Float().Current(); }

    PlayerEventHandler* hub = nullptr;
    FPTool* tool = nullptr;
    MineableStone* rock = nullptr;
    DamageLog* damage = nullptr;
    SavableItemPtr item;
};

TEST_F(FPToolTest, OnlyTheRightPurposeMinesButEveryHitStrikesAndWears) {
    struct Case {
        std::vector<ToolPurpose> purposes;
        // Health carries over from case to case: the first tool leaves 100, then each mining hit
        // takes 7.5, giving 92.5 and 85. The last tool has both purposes and still mines once.
        float health;  // of the rock afterwards
    };
    const Case cases[] = {
        {{ToolPurpose::CutWood}, 100},
        {{ToolPurpose::BreakRocks}, 92.5f},
        {{ToolPurpose::CutWood, ToolPurpose::BreakRocks}, 85},
    };
    LookAtRock();
    float durability = 10;
    int strikes = 0;
    for (const Case& c : cases) {
        tool->m_ToolPurposes = c.purposes;
        tool->On_Hit();
        EXPECT_FLOAT_EQ(rock->Health(), c.health);
        EXPECT_EQ(damage->count, ++strikes);
        EXPECT_FLOAT_EQ(damage->last.Delta, -tool->m_DamagePerHit);
        EXPECT_EQ(damage->last.Damager.Get(), hub);
        EXPECT_FLOAT_EQ(damage->last.HitImpulse, tool->m_ImpactForce);
        EXPECT_FLOAT_EQ(Wear(), --durability);
    }
}

TEST_F(FPToolTest, AHitWithNothingUnderTheViewDoesNothing) {
    tool->m_ToolPurposes = {ToolPurpose::BreakRocks};
    // LookAtRock is not called here, so the hub has no ray result. The listener shows that the hit
    // event stays silent too.
    CallCounter hits;
    tool->m_Hit.AddListener(hits.Listener());
    tool->On_Hit();
    EXPECT_FLOAT_EQ(rock->Health(), 100);
    EXPECT_EQ(damage->count, 0);
    EXPECT_FLOAT_EQ(Wear(), 10);
    EXPECT_EQ(hits.count, 0);
}

}  // namespace
}  // namespace cw::test

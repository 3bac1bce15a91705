// A fight in the level: a wolf bites a standing player until he strikes back; the wolf dies,
// its body opens as loot holding its kind's items, and the player lives, hurt. A seed gives
// the same fight every time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/InstallGame.h"
#include "content/ai/CreatureLoot.h"
#include "content/equipment/ShaftTemplates.h"
#include "engine/core/Random.h"
#include "engine/input/CommandRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/ai/AIBrain.h"
#include "game/combat/HitBox.h"
#include "game/combat/LootOnDeath.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPBow.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/items/SavableItem.h"
#include "game/stations/LootObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

// Fight plays the whole encounter and returns its Outcome, leaving the test only fields to
// compare. Inside it the checks are EXPECT, because the fatal ASSERT macros return without a value
// and cannot be used in a function that has a result. Where the player or the wolf is missing, it
// returns early by hand with what it has so far.
class FightTest : public EngineFixture {
protected:
    ~FightTest() override {
        game.reset();
        engine.reset();
    }
    // The bites are losses of health with a known damager, the reach is the distance between wolf
    // and player once the biting is over, and the loot is the body's contents written as one text.
    struct Outcome {
        float health = 0;
        int bites = 0;
        float reach = 0;
        std::string loot;
    };
    Outcome Fight() {
        game = InstallGame(*engine, GameSetup{});
        EXPECT_TRUE(game->Ok()) << game->Errors();
        EXPECT_TRUE(engine->LoadSceneNow(kGameSceneName));
        Frames(2);
        PlayerEventHandler* player = GameController::LocalPlayer();
        EXPECT_NE(player, nullptr);
        Outcome out;
        if (!player) return out;
        // Adds 1 when health drops and somebody caused it, otherwise 0. Gains and losses without a
        // damager are not bites.
        auto bitten = [&out](const HealthEventData& d) { out.bites += d.Delta < 0 && d.Damager; };
        player->ChangeHealth.AddListener(Attempt<HealthEventData>::Listener::Bind(bitten));
        const Vector3 at = player->GetTransform().Position() + player->GetTransform().Forward() * 10;
        const CommandResult made = game->Commands().RunLine(
            "spawn wolf " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
        EXPECT_TRUE(made.ok) << made.text;
        SceneObject* wolf = nullptr;
        // The command answers only with text, so the wolf is found by place: a brain within 3
        // units of the requested spot. No frame has passed since the spawn, so it has not walked
        // away yet.
        for (AIBrain* brain : engine->FindObjectsOfType<AIBrain>())
            if (Vector3::Distance(brain->GetTransform().Position(), at) < 3) wolf = &brain->GameObject();
        EXPECT_NE(wolf, nullptr);
        if (!wolf) return out;
        Handle<SceneObject> alive(wolf);
        // Runs in steps of 60 frames and stops after the second bite, or after 60 steps, which is
        // 3600 frames. Fewer than two bites is not a failure here; the count just goes into the
        // outcome.
        for (int second = 0; second < 60 && out.bites < 2; ++second) Frames(60);
        // Measured before the blows, while the wolf is still alive and where its attack left it.
        out.reach = Vector3::Distance(wolf->GetTransform().Position(), player->GetTransform().Position());
        // The player strikes back: axe blows on the wolf's hit box until it falls.
        HitBox* box = wolf->GetComponent<HitBox>();
        EntityEventHandler* hub = wolf->GetComponent<EntityEventHandler>();
        // At full strength two blows of 30 use up the 60 health a wolf starts with. The limit of
        // ten ends the loop if the damage does not arrive.
        for (int blow = 0; blow < 10 && hub->Health.Get() > 0; ++blow) {
            // The damage goes in through the hit box and not straight to the health, so the way
            // from box to entity is tested too. The player is named as the damager.
            box->ReceiveDamage(HealthEventData(-30, player, wolf->GetTransform().Position() + Vector3::Up(),
                                               wolf->GetTransform().Forward(), 5));
            Frames(30);
        }
        EXPECT_EQ(hub->Health.Get(), 0);
        LootObject* loot = wolf->GetComponent<LootOnDeath>()->LootContainer();
        EXPECT_TRUE(loot && loot->Enabled());
        // Empty holders are skipped. Two pieces of meat and one of fat give "Raw Meat x2; Animal
        // Fat x1; ", with the separator after the last item as well, in the order of the holders.
        if (loot)
            for (const auto& holder : loot->ItemHolders())
                if (holder && holder->HasItem())
                    out.loot += holder->CurrentItem()->Name() + " x" +
                                std::to_string(holder->CurrentItem()->CurrentInStack()) + "; ";
        out.health = player->Health.Get();
        return out;
    }
    std::unique_ptr<InstalledGame> game;
};

TEST_F(FightTest, AWolfBitesThePlayerWhoKillsItAndSearchesTheBody) {
    const Outcome first = Fight();
    EXPECT_LT(first.reach, 2);  // the wolf came for him
    EXPECT_GT(first.health, 0);
    EXPECT_LE(first.health, 100);
    // Both sides are true or false and must agree: lost health without a bite fails, and so does a
    // bite that cost nothing.
    EXPECT_EQ(first.health<100, first.bites> 0);
    EXPECT_EQ(first.loot, "Raw Meat x2; Animal Fat x1; ");
}

class PlayerHitTest : public LevelFixture {};

// Arrows find the player's body: a shot at him costs health once, his own shot costs nothing.
TEST_F(PlayerHitTest, AnArrowHurtsThePlayerOnceThroughHisHitBoxAndHisOwnShotDoesNot) {
    StartLevel();
    ASSERT_NE(player, nullptr);
    const HitBox* box = player->GameObject().GetComponent<HitBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(box->ParentEntity(), player);
    std::vector<HealthEventData> losses;
    // Keeps the whole event of each loss, because the checks below need both the number of losses
    // and the collider that was hit.
    auto hurt = [&losses](const HealthEventData& d) {
        if (d.Delta < 0) losses.push_back(d);
    };
    player->ChangeHealth.AddListener(Attempt<HealthEventData>::Listener::Bind(hurt));

    // His own arrow leaves from inside his body, through the view's centre.
    FPBow* bow = engine->FindObjectOfType<FPBow>(true);
    ASSERT_NE(bow, nullptr);
    // The last argument says whose shot it is. The bow's own offset, mask and distance are used,
    // so the arrow starts as a real shot would.
    ShaftedProjectile* own = LaunchShaft(*bow, *Camera::Main(), kArrowProjectileTemplate, bow->m_SpawnOffset,
                                         bow->m_Mask, bow->m_MaxDistance, player);
    ASSERT_NE(own, nullptr);
    Frames(90);
    // Nothing at all may have hurt him so far, which also leaves the list empty for the second
    // shot.
    EXPECT_TRUE(losses.empty());
    EXPECT_EQ(player->Health.Get(), 100);

    // Someone else's, from six metres ahead at his chest.
    const Transform& body = player->GetTransform();
    const Vector3 chest = body.Position() + Vector3::Up() * 1.2f;
    // The difference chest - from points six units back against his forward direction, so the
    // arrow flies level and straight at him.
    const Vector3 from = chest + body.Forward() * 6;
    SceneObject* shot =
        engine->Instantiate(kArrowProjectileTemplate, from, Quaternion::LookRotation(chest - from));
    ASSERT_NE(shot, nullptr);
    // With no launcher given, this arrow does not count as the player's own.
    shot->GetComponent<ShaftedProjectile>()->Launch(nullptr);
    Frames(90);
    EXPECT_TRUE(shot->GetComponent<ShaftedProjectile>()->Stuck());
    // The arrow stays stuck during these ninety frames and must not hurt him a second time.
    ASSERT_EQ(losses.size(), 1u);
    // The loss has to name the hit box's own collider, not another one on the player.
    EXPECT_EQ(losses[0].AffectedCollider.Get(), box->Collider());
    EXPECT_LT(player->Health.Get(), 100);
    EXPECT_GT(player->Health.Get(), 0);
}

}  // namespace
}  // namespace cw::test

// The damage paths between creatures and the player: the creature's swing through the
// player's defense and resistance, hit boxes, death and loot, the flinch and the screen.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/combat/AIAnimator.h"
#include "game/combat/DamageGUI.h"
#include "game/combat/EntityDeathHandler.h"
#include "game/combat/HitBox.h"
#include "game/combat/LootOnDeath.h"
#include "game/core/AIEventHandler.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/vitals/EntityVitals.h"
#include "game/player/vitals/PlayerVitals.h"
#include "game/stations/LootObject.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

// A component to switch off.
class Container : public Component {};

// Builds players, swinging creatures and hittable creature bodies by hand, so that a test can
// trigger one damage path directly and read the result from the event hubs.
class DamageTest : public PhysicsFixture {
protected:
    // The tests count on a new player having 100 health. The defense is set before the first frame
    // runs.
    PlayerEventHandler& Player(const Vector3& at, int defense = 0) {
        SceneObject& o = Make("Player");
        o.GetTransform().SetPosition(at);
        auto& hub = o.AddComponent<PlayerEventHandler>();
        o.AddComponent<PlayerVitals>();
        hub.Defense.SetAndDontUpdate(defense);
        return hub;
    }
    // A creature at the origin facing +z, with the swing's numbers at their defaults.
    AISettings& Swinger(SceneObject& target) {
        // The target is written straight into the detection settings, so a swing can be tested
        // without the creature first noticing or chasing anyone.
        SceneObject& o = Make("Wolf");
        o.AddComponent<AIEventHandler>();
        AISettings& settings = o.AddComponent<AISettings>();
        settings.m_Detection.LastChasedTarget = &target;
        return settings;
    }
    // A creature body: hub, vitals, a hit box on a dynamic box, death handling and loot.
    struct Body {
        // Plain pointers into one scene object: they dangle once the body is destroyed, so a test
        // that outlives the body must watch it through a Handle.
        AIEventHandler* hub;
        HitBox* hitBox;
        Rigidbody* rigidbody;
        LootObject* loot;
        EntityDeathHandler* death;
    };
    Body Creature(float health) {
        Body b{};
        engine->Build([&] {
            Rigidbody& rb = Crate("Boar", {0, 0.5f, 0}, 10);
            SceneObject& o = rb.GameObject();
            b.rigidbody = &rb;
            b.hub = &o.AddComponent<AIEventHandler>();
            b.hub->Health.SetAndDontUpdate(health);
            o.AddComponent<AnimalVitals>();
            b.hitBox = &o.AddComponent<HitBox>();
            b.death = &o.AddComponent<EntityDeathHandler>();
            // In seconds; the loot and removal test picks its frame counts to fall on either side
            // of this.
            b.death->m_DestroyTimer = 5;
            SceneObject& lootObject = Make("Loot", &o.GetTransform());
            b.loot = &lootObject.AddComponent<LootObject>();
            o.AddComponent<LootOnDeath>().m_LootContainer = b.loot;
        });
        Frames(1);
        return b;
    }
    // A negative delta is a loss. The blow lands half a unit behind the crate's centre and travels
    // along +z, so a push shows up as positive z velocity.
    static HealthEventData Hit(float delta, float impulse = 0) {
        return HealthEventData(delta, {}, {0, 0.5f, -0.5f}, {0, 0, 1}, impulse);
    }
};

TEST_F(DamageTest, CreatureSwingLandsOnlyCloseAndInFront) {
    struct Case {
        Vector3 at;
        bool lands;
    };
    // Points on either side of the angle limit, measured from +z. Case three stands at about
    // (1.29, 0, 0.77) and case four, at 60.5 degrees, at about (1.31, 0, 0.74). Both are 1.5 away,
    // well within reach, so only the angle can decide.
    const float s59 = std::sin(59 * 3.14159265f / 180), c59 = std::cos(59 * 3.14159265f / 180);
    const float s60 = std::sin(60.5f * 3.14159265f / 180), c60 = std::cos(60.5f * 3.14159265f / 180);
    const Case cases[] = {
        {{0, 0, 1.9f}, true},   // in front, within reach
        {{0, 0, 2.0f}, false},  // exactly at the reach: strictly below is needed
        {{1.5f * s59, 0, 1.5f * c59}, true},
        {{1.5f * s60, 0, 1.5f * c60}, false},
        {{0, 0, -1}, false},  // behind
    };
    for (const Case& c : cases) {
        PlayerEventHandler& player = Player(c.at);
        AISettings& wolf = Swinger(player.GameObject());
        Frames(1);
        wolf.OnAnimationDamage();
        EXPECT_EQ(player.Health.Get() < 100, c.lands) << c.at.x << " " << c.at.z;
        // Each case makes its own pair, and both go at once so that no earlier player or wolf
        // stands in the next case.
        engine->DestroyImmediate(&player.GameObject());
        engine->DestroyImmediate(&wolf.GameObject());
    }
}

TEST_F(DamageTest, CreatureSwingPassesDefenseThenResistance) {
    struct Case {
        int defense;
        float healthAfter;
    };
    // 25 through (1 - defense/100), then 10% resistance; defense above 100 is immunity, not healing.
    const Case cases[] = {{0, 77.5f}, {20, 82}, {100, 100}, {150, 100}};
    // With defense 20, 25 * 0.8 = 20 gets through, resistance leaves 18, and 100 falls to 82. With
    // defense 150 the plain factor would be -0.5 and would heal, so the expected health stays at
    // 100.
    for (const Case& c : cases) {
        PlayerEventHandler& player = Player({0, 0, 1}, c.defense);
        AISettings& wolf = Swinger(player.GameObject());
        HealthEventData heard;
        auto listener = [&heard](const HealthEventData& d) { heard = d; };
        player.ChangeHealth.AddListener(Attempt<HealthEventData>::Listener::Bind(listener));
        Frames(1);
        wolf.OnAnimationDamage();
        EXPECT_FLOAT_EQ(player.Health.Get(), c.healthAfter) << c.defense;
        if (c.defense == 0) {
            EXPECT_EQ(heard.Damager.Get(), wolf.GameObject().GetComponent<EntityEventHandler>());
            EXPECT_EQ(heard.HitPoint, (Vector3{0, 1, 0.5f}));  // a unit up, half a unit forward
            EXPECT_EQ(heard.HitDirection, (Vector3{0, 0, 1}));
        }
        // The listener refers to locals of this iteration, so it comes off before they go out of
        // scope.
        player.ChangeHealth.RemoveListener(Attempt<HealthEventData>::Listener::Bind(listener));
        engine->DestroyImmediate(&player.GameObject());
        engine->DestroyImmediate(&wolf.GameObject());
    }
    EXPECT_TRUE(log.ContainsSubstring(AISettings::kTargetLog));
}

// The multiplier belongs to the hit box and the resistance to the vitals; the listener counts how
// many attempts reach the hub, to show that one blow is sent once.
TEST_F(DamageTest, HitBoxScalesOncePerHitAndPushesOnlyAtZero) {
    Body boar = Creature(100);
    int tries = 0;
    auto counter = [&tries](const HealthEventData&) { ++tries; };
    boar.hub->ChangeHealth.AddListener(Attempt<HealthEventData>::Listener::Bind(counter));
    boar.hitBox->m_DamageMultiplier = 2;
    boar.hitBox->ReceiveDamage(Hit(-10, 50));
    EXPECT_EQ(tries, 1);
    EXPECT_FLOAT_EQ(boar.hub->Health.Get(), 82);  // -20 less 10% resistance
    // Health is still above zero, so the impulse of 50 must leave the body at rest.
    EXPECT_EQ(boar.rigidbody->Velocity(), Vector3::Zero());

    // The killing blow pushes the part; a blow on the dead body still pushes but is not sent.
    boar.hitBox->ReceiveDamage(Hit(-100, 50));
    // -100 is doubled to -200 and resistance leaves -180; health stops at 0 instead of going from
    // 82 to -98.
    EXPECT_EQ(boar.hub->Health.Get(), 0);
    EXPECT_EQ(tries, 2);
    // No frame runs between the two blows, so gravity and contacts can't change the velocity, and
    // a higher value afterwards can only come from the second push.
    const float pushed = boar.rigidbody->Velocity().z;
    EXPECT_GT(pushed, 0);
    boar.hitBox->ReceiveDamage(Hit(-100, 50));
    EXPECT_EQ(tries, 2);
    EXPECT_GT(boar.rigidbody->Velocity().z, pushed);

    boar.hitBox->SetEnabled(false);
    boar.hitBox->ReceiveDamage(Hit(-100, 50));
    EXPECT_EQ(tries, 2);
}

TEST_F(DamageTest, HitBoxWithoutHubReportsAndSwitchesOff) {
    HitBox* box = nullptr;
    engine->Build([&] { box = &Box("Rock", {0, 0, 0}).GameObject().AddComponent<HitBox>(); });
    // No frame has been run here: the hit box has looked for its hub and switched itself off by
    // the time Build returns.
    EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, HitBox::kNotUnderEntity));
    box->ReceiveDamage(Hit(-10));  // nothing to reach, nothing breaks
}

TEST_F(DamageTest, DeathRunsOnceOpensTheLootAndRemovesTheBody) {
    Body boar = Creature(30);
    EXPECT_FALSE(boar.loot->Enabled());
    int deaths = 0;
    auto counter = [&deaths] { ++deaths; };
    boar.hub->Death.AddListener(Message<>::Listener::Bind(counter));
    // Resistance takes this down to 9, leaving 21 of 30 health: the loot must stay shut for a
    // wound that doesn't kill.
    boar.hitBox->ReceiveDamage(Hit(-10));
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(boar.loot->Enabled());
    boar.hitBox->ReceiveDamage(Hit(-1000));
    // A second killing blow in the same frame, before any cleanup could run, must not announce the
    // death again.
    boar.hitBox->ReceiveDamage(Hit(-1000));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(boar.loot->Enabled());
    // The handle turns false when the object is destroyed, which the raw pointers in Body can't
    // show.
    Handle<SceneObject> body(&boar.hub->GameObject());
    // Four seconds at 60 frames a second, short of the five second timer; the next two seconds
    // bring the total to six and pass it.
    Frames(60 * 4);
    EXPECT_TRUE(body);
    Frames(60 * 2);
    EXPECT_FALSE(body);
}

TEST_F(DamageTest, DeathSwitchesOffBehavioursAndDestroysAnimator) {
    Body boar = Creature(10);
    auto& animator = boar.hub->GameObject().AddComponent<Animator>(std::make_shared<AnimatorController>());
    auto& other = boar.hub->GameObject().AddComponent<Container>();
    // Both components go into the same list but end differently: the animator is destroyed, while
    // the other component stays and is only disabled.
    boar.death->m_BehavioursToDisable = {Handle<Component>(&animator), Handle<Component>(&other)};
    boar.death->m_CollidersToDisable = {boar.hitBox->Collider()};
    // Taken before the blow, because the animator reference can't be used once the component is
    // gone.
    Handle<Animator> animatorHandle(&animator);
    boar.hitBox->ReceiveDamage(Hit(-100));
    Frames(1);
    EXPECT_FALSE(animatorHandle);
    EXPECT_FALSE(other.Enabled());
    EXPECT_FALSE(boar.hitBox->Collider()->Enabled());
}

TEST_F(DamageTest, FlinchOnlyOnLoss) {
    Body boar = Creature(50);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Get Hit");
    controller->AddLayer("Base").AddState("Idle", 1);
    // The second layer added, so it has index 1, the one whose weight is read below.
    controller->AddLayer("Hit").AddState("Flinch", 1);
    Animator* animator = nullptr;
    engine->Build([&] {
        animator = &boar.hub->GameObject().AddComponent<Animator>(controller);
        boar.hub->GameObject().AddComponent<AIAnimator>();
    });
    // Gives the new AIAnimator a frame before the first health change is sent.
    Frames(1);
    boar.hub->ChangeHealth.Try(HealthEventData(+10));
    EXPECT_FALSE(animator->GetBool("Get Hit"));
    // The weight follows the delta as sent, before resistance: 40 / 100 = 0.4, where the 36 health
    // really lost would give 0.36. Both the trigger and the weight are read without another frame
    // in between.
    boar.hitBox->ReceiveDamage(Hit(-40));
    EXPECT_TRUE(animator->GetBool("Get Hit"));
    EXPECT_NEAR(animator->GetLayerWeight(1), 0.4f, 1e-5f);  // the delta the hub heard / 100
}

TEST_F(DamageTest, ScreenFlashesOnLossAndPointsOnlyWithAHitPoint) {
    PlayerEventHandler& player = Player({0, 0, 0});
    // Facing +z puts the player's right at +x, which is where the later blow comes from.
    player.LookDirection.SetAndDontUpdate({0, 0, 1});
    DamageGUI* gui = nullptr;
    Image* blood = nullptr;
    Image* arrow = nullptr;
    RectTransform* arrowRect = nullptr;
    engine->Build([&] {
        SceneObject& o = Make("Feedback");
        gui = &o.AddComponent<DamageGUI>();
        gui->m_Player = &player;
        blood = &Make("Blood").AddComponent<Image>();
        SceneObject& a = Make("Arrow");
        arrowRect = &a.AddComponent<RectTransform>();
        arrow = &a.AddComponent<Image>();
        // Both images start invisible, so any alpha seen later was put there by a fader.
        blood->SetAlpha(0);
        arrow->SetAlpha(0);
        gui->m_BloodScreenFader.m_Image = blood;
        gui->m_IndicatorFader.m_Image = arrow;
        gui->m_IndicatorRT = arrowRect;
    });
    Frames(1);
    player.ChangeHealth.Try(HealthEventData(-5));  // no hit point: the screen only
    Frames(30);
    EXPECT_NEAR(blood->GetColor().a, 0.4f, 0.02f);  // raised to the fader's least alpha
    EXPECT_EQ(arrow->GetColor().a, 0);
    EXPECT_FALSE(gui->m_IndicatorFader.Fading());

    // A blow from the player's right: the arrow turns a quarter and stands off the centre.
    player.ChangeHealth.Try(HealthEventData(-50, {}, {3, 1, 0}, {-1, 0, 0}));
    // The absolute value leaves open which side the arrow takes for a blow from the right.
    EXPECT_NEAR(std::fabs(arrowRect->AnchoredPosition().x), 128, 0.01f);  // already in the hit's frame
    Frames(30);
    EXPECT_NEAR(arrow->GetColor().a, 1, 1e-5f);
    EXPECT_EQ(gui->LastHitPoint(), (Vector3{3, 1, 0}));
    const Vector2 at = arrowRect->AnchoredPosition();
    // The distance from the centre is 128 and x alone accounts for it, so y must be close to zero:
    // an exact quarter turn.
    EXPECT_NEAR(std::hypot(at.x, at.y), 128, 0.01f);
    EXPECT_NEAR(std::fabs(at.x), 128, 0.01f);

    Frames(60 * 30);  // long enough for both to fade out at the default speed
    EXPECT_EQ(blood->GetColor().a, 0);
    EXPECT_FALSE(gui->m_BloodScreenFader.Fading());

    // The fade has finished, so this is 0 and any flash caused by healing would show.
    const float before = blood->GetColor().a;
    player.ChangeHealth.Try(HealthEventData(+5));  // healing: nothing shows
    Frames(10);
    EXPECT_EQ(blood->GetColor().a, before);
}

TEST_F(DamageTest, FaderWithoutImageReports) {
    SceneObject& o = Make("Runner");
    auto& runner = o.AddComponent<Container>();
    ImageFader fader;
    // With no image set, the fader must log the error and start no cycle on the runner.
    fader.DoFadeCycle(runner, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, ImageFader::kNoImage));
    EXPECT_FALSE(fader.Fading());
}

}  // namespace
}  // namespace cw::test

/*
 * Tests how the held objects of a player follow the hub's equipped item, and when attacks, aiming
 * and wear are let through. A test asks for a change through Equip or hub->ChangeEquippedItem,
 * lets frames run, and reads the result from the manager, the hub and the held objects. Time moves
 * only when a test steps frames, so the order of request, wait and check is what gives each timing
 * its meaning. The fixture adds listeners that turn argument-less messages into counters or an
 * ordered event list, and these counters have to be reset or pointed somewhere before the message
 * is sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "tests/game/equipment/EquipmentScene.h"

namespace cw::test {
namespace {

class FPManagerTest : public EquipmentScene {
public:
    // The player is built anew for each test, so a test may change flags such as
    // m_UseWhileNearObjects without putting them back.
    void SetUp() override { BuildPlayer(); }

    // Records draws and holsters of every held object, in order.
    void Watch(FPObject& object) {
        // The present state is stored as the baseline, so an object that is already drawn when
        // watching starts adds no event until it changes.
        watched.push_back(&object);
        wasEnabled[&object] = object.IsEnabled();
        // Draw and Holster go to the same handler, because Noted works out for itself which of the
        // two happened.
        object.Draw.AddListener(Message<>::Listener::Bind<&FPManagerTest::Noted>(this));
        object.Holster.AddListener(Message<>::Listener::Bind<&FPManagerTest::Noted>(this));
    }
    // The messages carry no sender, so each one triggers a comparison of all watched objects with
    // their last known state. Only a flip is recorded: a Draw sent to an object that is already
    // enabled leaves no event. If two objects flip before one message arrives, their events follow
    // the order of the Watch calls and not the order of the flips.
    void Noted() {
        for (FPObject* o : watched) {
            const bool enabled = o->IsEnabled();
            if (enabled != wasEnabled[o])
                events.push_back((enabled ? "draw " : "holster ") + o->m_ObjectName);
            wasEnabled[o] = enabled;
        }
    }
    // A start tryer that has no objection, for activities where the test wants no refusal from
    // this side.
    bool Agree() { return true; }
    void Agreed() { ++agreed; }
    // The target is a pointer so that a test can count into a local variable. It starts as null,
    // so counted must be set before the first message arrives; adding the listener earlier is fine
    // as long as nothing is sent in between.
    void Count() { ++*counted; }
    // The comma expression counts the request and then reports success. The item is not taken from
    // the hands, so a test that uses this tryer still finds it equipped afterwards.
    bool Destroyed() { return ++destroyed, true; }

    std::vector<FPObject*> watched;
    std::map<FPObject*, bool> wasEnabled;
    std::vector<std::string> events;
    int agreed = 0;
    int* counted = nullptr;
    int destroyed = 0;
};

TEST_F(FPManagerTest, EveryHeldObjectStartsPutAway) {
    EXPECT_EQ(manager->Objects().size(), 4u);
    for (const Handle<FPObject>& object : manager->Objects()) {
        // A null handle ends the test here, since the lines below go through it.
        ASSERT_NE(object.Get(), nullptr);
        EXPECT_FALSE(object->GameObject().ActiveSelf()) << object->m_ObjectName;
        EXPECT_FALSE(object->IsEnabled());
    }
    EXPECT_EQ(manager->EquippedObject(), nullptr);
}

TEST_F(FPManagerTest, DrawsTheObjectNamedLikeTheItemAndSetsTheViewOfTheFirstPersonCamera) {
    const SavableItemPtr item = Item("Stone Axe", 100);
    Equip(item, false);
    EXPECT_EQ(manager->EquippedObject(), axe);
    EXPECT_EQ(manager->EquippedWeapon(), axe);
    EXPECT_TRUE(axe->GameObject().ActiveSelf());
    EXPECT_TRUE(axe->IsEnabled());
    EXPECT_EQ(axe->CorrespondingItem(), item);
    // This item was made with a durability of 100, which is what gives the axe a value to expose
    // here.
    EXPECT_NE(axe->Durability(), nullptr);
    EXPECT_FLOAT_EQ(fpCamera->FieldOfView(), 50);
    EXPECT_EQ(hub->EquippedItem.Get(), item);

    Equip(Item("Book"));
    EXPECT_EQ(manager->EquippedObject(), book);
    // The object in the hands and the weapon in the hands are separate answers: the book is the
    // first but not the second, so code that needs a weapon must expect null while something is
    // held.
    EXPECT_EQ(manager->EquippedWeapon(), nullptr) << "a book is no weapon";
}

TEST_F(FPManagerTest, TheItemAlreadyInTheHandsChangesNothing) {
    const SavableItemPtr item = Item("Stone Axe");
    Equip(item);
    // Watching begins after the axe is drawn, so a second holster or draw of it would be the first
    // entry in the event list.
    Watch(*axe);
    bool instantly = false;
    SavableItemPtr same = item;
    // The repeated request reports success although nothing is done, so a caller cannot tell from
    // the result that a change took place. The second of waiting afterwards would bring out a
    // delayed holster or draw.
    EXPECT_TRUE(manager->Try_ChangeEquippedItem(same, instantly));
    Seconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(axe->IsEnabled());
}

// The old object is holstered at once and put away after the holster time; only then is
// the new one drawn. The hub's item changes at the request.
TEST_F(FPManagerTest, AnOrdinaryChangeHolstersAtOnceAndDrawsAfterTheHolsterTime) {
    Equip(Item("Stone Axe"));
    Watch(*axe);
    Watch(*torch);
    const SavableItemPtr next = Item("Torch");
    const float asked = Time::Now();
    ASSERT_TRUE(hub->ChangeEquippedItem.Try(next, false));
    // The hub already names the torch while the axe is still visible. Code that reads the hub
    // during the holster time sees the coming item, not the object on screen.
    EXPECT_EQ(hub->EquippedItem.Get(), next);
    EXPECT_EQ(events, std::vector<std::string>{"holster Stone Axe"});
    EXPECT_TRUE(axe->GameObject().ActiveSelf()) << "still there while its holster plays";

    // The torch is checked after every frame and not just once, so a draw that comes too early is
    // caught at the frame where it happens. The limit is one frame short of the holster time,
    // because the body steps one more frame before it checks.
    while (Time::Now() <= asked + manager->m_HolsterTime - kFrame) {
        Frames(1);
        ASSERT_FALSE(torch->IsEnabled()) << "drawn " << Time::Now() - asked << " s after the request";
    }
    // Three frames of slack cover the frame on which the delay runs out and the draw that follows
    // it.
    Seconds(3 * kFrame);
    EXPECT_FALSE(axe->GameObject().ActiveSelf());
    EXPECT_TRUE(torch->IsEnabled());
    // Comparing the whole list also rules out a repeated holster or draw, which the two state
    // checks above could not show.
    EXPECT_EQ(events, (std::vector<std::string>{"holster Stone Axe", "draw Torch"}));
    EXPECT_EQ(manager->EquippedObject(), torch);
}

TEST_F(FPManagerTest, AnInstantChangeCompletesOnTheNextFrame) {
    Equip(Item("Stone Axe"));
    ASSERT_TRUE(hub->ChangeEquippedItem.Try(Item("Torch"), true));
    // The request itself is not enough even when it is instant: one frame has to run before the
    // objects are swapped.
    Frames(1);
    EXPECT_FALSE(axe->GameObject().ActiveSelf());
    EXPECT_TRUE(torch->IsEnabled());
}

TEST_F(FPManagerTest, ANewRequestWhileOnePendsRestartsTheDelays) {
    Equip(Item("Stone Axe"));
    ASSERT_TRUE(hub->ChangeEquippedItem.Try(Item("Torch"), false));
    // The waits fit a holster time between 0.3 and 0.6 s. The torch is asked for at 0 and the book
    // at 0.3, while the first change still pends. At 0.6 the torch's delay would be over but the
    // book's has run for only 0.3, so neither may be drawn; at 0.9 the book has waited 0.6 and is
    // out. A holster time outside that range needs other waits here.
    Seconds(0.3f);
    ASSERT_TRUE(hub->ChangeEquippedItem.Try(Item("Book"), false));
    Seconds(0.3f);
    EXPECT_FALSE(book->IsEnabled()) << "the second request waits its own holster time";
    EXPECT_FALSE(torch->IsEnabled());
    Seconds(0.3f);
    EXPECT_TRUE(book->IsEnabled());
    EXPECT_FALSE(torch->IsEnabled());
}

TEST_F(FPManagerTest, AnItemWithoutAHeldObjectLeavesTheHandsEmpty) {
    Equip(Item("Stone Axe"));
    const SavableItemPtr wood = Item("Wood");
    // No held object is named Wood. The change is still carried out: the hub keeps the item and
    // the axe is put away, so an equipped item does not imply an equipped object.
    Equip(wood, false);
    EXPECT_EQ(hub->EquippedItem.Get(), wood);
    EXPECT_EQ(manager->EquippedObject(), nullptr);
    EXPECT_FALSE(axe->GameObject().ActiveSelf());
    // The draw time is waited out first, so that the refusals below come from the empty hands and
    // not from a draw still being due.
    PastDrawTime();
    EXPECT_FALSE(hub->AttackOnce.Try());
    EXPECT_FALSE(hub->Aim.TryStart());

    Equip(nullptr, false);
    EXPECT_EQ(hub->EquippedItem.Get(), nullptr);
    EXPECT_EQ(manager->EquippedObject(), nullptr);
}

// Each refusal alone stops both the attack and the aim; without any both go through.
TEST_F(FPManagerTest, AttackAndAimAreRefusedWhileRunningOnALadderWithTheInventoryOpenOrPressedToAWall) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> clear;
    };
    hub->Run.AddStartTryer(TryerDelegate::Bind<&FPManagerTest::Agree>(this));
    SceneObject& ladder = Make("Ladder");
    const std::vector<Case> cases = {
        {"running", [&] { hub->Run.ForceStart(); }, [&] { hub->Run.ForceStop(); }},
        {"on a ladder", [&] { hub->NearLadders.emplace_back(&ladder); }, [&] { hub->NearLadders.clear(); }},
        {"inventory open", [&] { ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal)); },
         [&] {
             Seconds(0.6f);  // the inventory's own guard against toggling twice
             ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
         }},
        {"close to a wall with a weapon that forbids it",
         [&] {
             // Both halves are needed for this refusal: the weapon's flag and the closeness to an
             // object. The flag is set back in the clear step because the same axe serves the
             // other cases.
             axe->m_UseWhileNearObjects = false;
             hub->IsCloseToAnObject.Set(true);
         },
         [&] {
             hub->IsCloseToAnObject.Set(false);
             axe->m_UseWhileNearObjects = true;
         }},
    };
    Equip(Item("Stone Axe"));
    PastDrawTime();
    int attacks = 0;
    // m_Attack is the weapon's own message, so it shows whether a shot or swing really left the
    // weapon, apart from what the hub's attempt returned.
    axe->m_Attack.AddListener(Message<>::Listener::Bind<&FPManagerTest::Agreed>(this));
    for (const Case& c : cases) {
        c.set();
        // The counter restarts for each case. It must still be 0 after the refused attempts and is
        // 1 after the attack that follows the clear step.
        agreed = 0;
        EXPECT_FALSE(hub->AttackOnce.Try()) << c.name;
        EXPECT_FALSE(hub->AttackContinuously.Try()) << c.name;
        EXPECT_FALSE(hub->Aim.TryStart()) << c.name;
        EXPECT_EQ(agreed, 0) << c.name;
        c.clear();
        Seconds(1);  // past the swing's own pause
        EXPECT_TRUE(hub->AttackOnce.Try()) << "after " << c.name;
        EXPECT_TRUE(hub->Aim.TryStart()) << "after " << c.name;
        // The next case has to begin without an active aim, since it expects TryStart to be
        // refused for its own reason.
        hub->Aim.ForceStop();
        attacks += agreed;
    }
    // One attack per case went through, so four cases give a sum of 4; an attack that slipped
    // through a refusal or was sent twice would change it.
    EXPECT_EQ(attacks, static_cast<int>(cases.size()));
}

TEST_F(FPManagerTest, AWeaponAllowedNearObjectsStillAttacksThere) {
    // The axe's m_UseWhileNearObjects is not touched here, so the test rests on the value the axe
    // brings along, which must allow use near objects.
    Equip(Item("Stone Axe"));
    PastDrawTime();
    hub->IsCloseToAnObject.Set(true);
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_TRUE(hub->Aim.TryStart());
}

// The attack counts from the draw itself, the aim from the moment the draw was due.
TEST_F(FPManagerTest, AttackAndAimWaitForTheDrawTime) {
    // Two clocks run from here: one from the request and one from the moment the axe was really
    // drawn.
    const float asked = Time::Now();
    Equip(Item("Stone Axe"));
    const float drawn = axe->LastDrawTime();
    // The draw must be later than the request, otherwise both deadlines would be the same and the
    // test could not tell the two rules apart.
    ASSERT_GT(drawn, asked);
    // A refused TryStart starts nothing, so it can be repeated on every frame until the deadline
    // has passed.
    while (Time::Now() <= asked + manager->m_DrawTime) {
        EXPECT_FALSE(hub->Aim.TryStart()) << Time::Now() - asked << " s after the request";
        Frames(1);
    }
    EXPECT_TRUE(hub->Aim.TryStart());
    hub->Aim.ForceStop();
    // By now the aim is allowed but the attack is still held back for the time that lay between
    // request and draw.
    while (Time::Now() <= drawn + manager->m_DrawTime) {
        EXPECT_FALSE(hub->AttackOnce.Try()) << Time::Now() - drawn << " s after the draw";
        Frames(1);
    }
    EXPECT_TRUE(hub->AttackOnce.Try());
}

TEST_F(FPManagerTest, AimingSlowsTheWalkAndAFirearmZoomsTheWorldCamera) {
    Equip(Item("Pistol"));
    PastDrawTime();
    ASSERT_TRUE(hub->Aim.TryStart());
    EXPECT_FLOAT_EQ(hub->MovementSpeedFactor.Get(), manager->m_AimSpeedMultiplier);
    Seconds(0.5f);
    // From 75 degrees, half a second at 30 degrees per second gives 60. The tolerance of 1 degree
    // is worth two frames at 60 frames per second, 0.5 degrees each.
    EXPECT_NEAR(world->FieldOfView(), 75 - 15, 1.0f) << "30 degrees per second";
    Seconds(1);
    // The view stops at m_AimFOV and does not run past it. The aim has lasted 1.5 s by now, room
    // for 45 degrees, while the way back gets 1.1 s or 33 degrees. A lower m_AimFOV or a slower
    // zoom would need longer waits.
    EXPECT_FLOAT_EQ(world->FieldOfView(), manager->m_AimFOV);
    hub->Aim.ForceStop();
    EXPECT_FLOAT_EQ(hub->MovementSpeedFactor.Get(), 1);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(world->FieldOfView(), manager->m_NormalFOV);

    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_EQ(gun->shots, 1);
}

TEST_F(FPManagerTest, WalkingUpToAWallWhileAimingWithAWeaponThatForbidsItStopsTheAim) {
    axe->m_UseWhileNearObjects = false;
    Equip(Item("Stone Axe"));
    PastDrawTime();
    ASSERT_TRUE(hub->Aim.TryStart());
    // No frame runs between this change and the checks, so the aim has to end within the Set call
    // itself. The walking speed must come back with it, or the player would stay slow.
    hub->IsCloseToAnObject.Set(true);
    EXPECT_FALSE(hub->Aim.Active());
    EXPECT_FLOAT_EQ(hub->MovementSpeedFactor.Get(), 1);
}

TEST_F(FPManagerTest, WakingUpDrawsTheHeldObjectAgain) {
    Equip(Item("Torch"));
    int draws = 0;
    // The listener is added after the torch was drawn, so the first draw is not counted and the 1
    // below belongs to the sleep alone.
    torch->Draw.AddListener(Message<>::Listener::Bind<&FPManagerTest::Count>(this));
    counted = &draws;
    // Sleep starts and ends without a frame in between: the draw answers the messages directly,
    // and just one of the two changes may cause it.
    hub->Sleep.ForceStart();
    hub->Sleep.ForceStop();
    EXPECT_EQ(draws, 1);
}

// Each use wears one point; exactly 0 asks the hub to destroy the item, a fraction skips 0.
TEST_F(FPManagerTest, DurabilityWearsPerUseAndAnItemAtZeroIsDestroyed) {
    struct Case {
        float start;
        int uses;
        float left;
        int destroyRequests;
    };
    // A value that is not a whole number skips 0: at or below 0 the item is used up all the same.
    const Case cases[] = {{3, 2, 1, 0}, {1, 1, 0, 1}, {0.5f, 1, -0.5f, 1}};
    hub->DestroyEquippedItem.SetTryer(Attempt<>::GenericTryerDelegate::Bind<&FPManagerTest::Destroyed>(this));
    for (const Case& c : cases) {
        destroyed = 0;
        const SavableItemPtr item = Item("Stone Axe", c.start);
        Equip(item);
        for (int i = 0; i < c.uses; ++i) axe->WearDurability();
        EXPECT_FLOAT_EQ(item->GetPropertyValue("Durability")->Float().Current(), c.left) << c.start;
        // Wear lowers the current value alone. The default stays at 100, so the share that is left
        // can still be worked out.
        EXPECT_FLOAT_EQ(item->GetPropertyValue("Durability")->Float().Default(), 100) << c.start;
        EXPECT_EQ(destroyed, c.destroyRequests) << c.start;
        // The counting tryer leaves the worn item in the hands, so they are emptied before the
        // next case equips its own.
        Equip(nullptr);
    }
    const SavableItemPtr plain = Item("Stone Axe");
    Equip(plain);
    axe->WearDurability();  // nothing to wear
    EXPECT_FALSE(plain->HasProperty("Durability"));
}

// A swing: the attack sends MeleeAttack (within reach or not), the companion triggers the
// matching state, and its strike event reaches the weapon's On_Hit, which wears the item.
TEST_F(FPManagerTest, ASwingWithSomethingInReachPlaysTheHitAndItsStrikeWearsTheAxe) {
    const SavableItemPtr item = Item("Stone Axe", 10);
    Equip(item);
    PastDrawTime();
    auto ray = std::make_shared<RaycastData>();
    // A ray at distance 1 counts as within the axe's reach; this is what selects Hit over Miss
    // below.
    ray->HitInfo.Distance = 1;
    hub->RaycastData.Set(ray);
    int hits = 0;
    counted = &hits;
    axe->m_Hit.AddListener(Message<>::Listener::Bind<&FPManagerTest::Count>(this));

    ASSERT_TRUE(hub->AttackOnce.Try());
    EXPECT_FALSE(hub->AttackOnce.Try()) << "the swing's own pause";
    // The animator needs frames to take up the trigger and enter the state, so its state is not
    // read right after the attempt.
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Hit");
    // The strike comes 0.2 s into the clip, which plays at the companion's hit speed.
    const float strike = 0.2f / axe->GameObject().GetComponent<FPMeleeAnimator>()->m_HitSpeed;
    // Two frames have already run, so this wait ends one frame before the strike and the next two
    // frames end one after it. At a speed of 1 and 60 frames per second the strike is due at frame
    // 12 and the checks fall on frames 11 and 13.
    Seconds(strike - 3 * kFrame);
    EXPECT_EQ(hits, 0);
    EXPECT_GT(model->GetTransform().LocalPosition().y, 0.01f) << "the swing moves the model";
    Seconds(2 * kFrame);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(item->GetPropertyValue("Durability")->Float().Current(), 9);
    Seconds(0.8f);  // the swing's end and the weapon's pause between attacks
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_NEAR(model->GetTransform().LocalPosition().y, 0, 1e-5f) << "back at rest";

    // Without a ray the attack is still accepted. Only the animation differs, so a swing at
    // nothing uses up the attack as well.
    hub->RaycastData.Set(nullptr);
    ASSERT_TRUE(hub->AttackOnce.Try());
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Miss");
}

// A strike that lands after the hands changed wears the axe that swung and uses it up at 0,
// never the item held by then.
TEST_F(FPManagerTest, ALateStrikeAfterASwapWearsTheSwungAxeNotTheHeldItem) {
    hub->DestroyEquippedItem.SetTryer(Attempt<>::GenericTryerDelegate::Bind<&FPManagerTest::Destroyed>(this));
    destroyed = 0;
    // One point is left, so the late strike uses the axe up. That makes a wrongly directed destroy
    // request visible.
    const SavableItemPtr swung = Item("Stone Axe", 1);
    Equip(swung);
    PastDrawTime();
    auto ray = std::make_shared<RaycastData>();
    ray->HitInfo.Distance = 1;
    hub->RaycastData.Set(ray);
    ASSERT_TRUE(hub->AttackOnce.Try());
    // The torch gets a durability too; without one, wear landing on the wrong item would go
    // unnoticed.
    const SavableItemPtr held = Item("Torch", 5);
    Equip(held);
    // The strike counts as late only once the hub holds the torch, hence the hard check before it.
    ASSERT_EQ(hub->EquippedItem.Get(), held);
    // The strike is called directly instead of waiting for the clip, which ties it to a moment
    // after the swap. The swung item goes from 1 to 0 and the torch stays at 5.
    axe->On_Hit();
    EXPECT_FLOAT_EQ(swung->GetPropertyValue("Durability")->Float().Current(), 0);
    EXPECT_FLOAT_EQ(held->GetPropertyValue("Durability")->Float().Current(), 5);
    // The destroy request acts on the item in the hands, so the axe reaching 0 now must not send
    // it.
    EXPECT_EQ(destroyed, 0) << "the torch in hand is not destroyed";
}

TEST_F(FPManagerTest, TheTorchFadesItsLightInOnDrawAndOutOnHolster) {
    Equip(Item("Torch"));
    EXPECT_TRUE(torch->IsInTransition());
    EXPECT_TRUE(flame->IsPlaying());
    // Two extra frames let the fade finish, so the flicker is measured on its own and not on top
    // of the fade.
    Seconds(torch->m_LightDrawDuration + 2 * kFrame);
    EXPECT_FALSE(torch->IsInTransition());
    EXPECT_FLOAT_EQ(light->Range(), torch->m_LightRange);
    // The noise is added to the base and not spread around it, so the light lies between
    // m_LightIntensity and that value plus m_IntensityNoise.
    EXPECT_GE(light->Intensity(), torch->m_LightIntensity) << "flickers above its base";
    EXPECT_LE(light->Intensity(), torch->m_LightIntensity + torch->m_IntensityNoise);

    ASSERT_TRUE(hub->ChangeEquippedItem.Try(nullptr, false));
    // The flame stops emitting at the request itself, while the light takes its time: at 0.25 s it
    // is dimmer but still has a range.
    EXPECT_FALSE(flame->IsEmitting());
    Seconds(0.25f);
    EXPECT_LT(light->Intensity(), torch->m_LightIntensity);
    EXPECT_GT(light->Range(), 0);
    Seconds(0.3f);
    // After 0.55 s in all the holster time is over and the whole torch is inactive, which takes
    // the light with it.
    EXPECT_FALSE(light->GameObject().ActiveInHierarchy()) << "put away with the torch";
}

}  // namespace
}  // namespace cw::test

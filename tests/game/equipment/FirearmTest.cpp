// The firearm: fire modes and their timing, rounds and reloads, spread, damage by
// distance, what a hit leaves behind, and the announced shot.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/core/IDamageable.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPBowAnimator.h"
#include "game/equipment/FPHitscan.h"
#include "game/equipment/FPHitscanAnimator.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPSpearAnimator.h"
#include "game/equipment/RayImpact.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"
#include "game/player/surfaces/SurfaceDatabase.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

// Takes the place of a creature or player as the receiver of damage. It keeps the full event data
// in order of arrival, so tests can look at amount, direction and damager of each hit.
class DamageLog : public Component, public IDamageable {
public:
    void ReceiveDamage(const HealthEventData& data) override { events.push_back(data); }
    std::vector<HealthEventData> events;
};

// One frame in these tests. A shot can only fall on a multiple of it, which is why timing checks
// allow for about a frame.
constexpr float kDt = 0.01f;
// These ids follow the order of the definitions in the fixture's item category, so a definition
// put in between shifts them.
constexpr int kAmmo = 0, kPistol = 1, kMeat = 2;

// A player looking along +z from (0, 1, 0) with a pistol (and a piece of meat) to hold, an
// inventory for rounds, the shared audio utility and a surface table whose default entry
// leaves a "Decal" and an "Impact".
class FirearmScene : public PhysicsFixture {
protected:
    FirearmScene() {
        ItemCategory items{
            "Items", {Def("Ammunition", 30), Def("Pistol", 1, "", Props(Durability(100))), Def("Meat", 20)}};
        // The database is shared: the game controller and the inventory both get it, and tests
        // look up item data in it.
        database = std::make_shared<ItemDatabase>(std::vector<ItemCategory>{items});
        auto table = std::make_shared<SurfaceDatabase>();
        table->m_DefaultSurface = std::make_shared<SurfaceData>();
        table->m_DefaultSurface->m_Name = "Default";
        table->m_DefaultSurface->m_BulletDecals = {"Decal"};
        table->m_DefaultSurface->m_BulletImpactFX = {"Impact"};
        // The contents do not matter, since the tests find the spawned objects by name and look
        // only at their placement.
        for (const char* name : {"Decal", "Impact", "Tracer"})
            engine->RegisterTemplate(name, [](SceneObject&) {});
        // The case needs a body of its own, because its ejection is read from the body's velocity.
        engine->RegisterTemplate("Shell", [](SceneObject& root) {
            root.AddComponent<BoxCollider>().SetSize({0.01f, 0.01f, 0.02f});
            root.AddComponent<Rigidbody>().SetMass(0.01f);
        });
        engine->RegisterTemplate("Test Slot", [](SceneObject& root) { root.AddComponent<Slot>(); });
        engine->Build([&] {
            SceneObject& playerObject = Make("Player");
            hub = &playerObject.AddComponent<PlayerEventHandler>();
            eye = &Make("World Camera", &playerObject.GetTransform());
            // The rays start at this height, and the walls are centred on it.
            eye->GetTransform().SetPosition({0, 1, 0});
            camera = &eye->AddComponent<Camera>();
            SceneObject& controller = Make("GameController");
            game = &controller.AddComponent<GameController>();
            game->m_SurfaceDatabase = table;
            game->m_ItemDatabase = database;
            audio = &Make("Audio", &controller.GetTransform()).AddComponent<AudioUtils>();
            SceneObject& gui = Make("GUI");
            gui.AddComponent<GUIController>();
            SceneObject& panel = Make("Inventory", &gui.GetTransform());
            ItemContainer& container = panel.AddComponent<ItemContainer>();
            container._Name = "Inventory";
            container.m_SlotTemplate = "Test Slot";
            container.m_SlotsParent = Handle<SceneObject>(&Make("Slots", &panel.GetTransform()));
            inventory = &Make("Inventory Controller").AddComponent<InventoryController>();
            inventory->m_ItemDatabase = database;

            SceneObject& fpEye = Make("First Person Camera", &eye->GetTransform());
            Camera& fpCamera = fpEye.AddComponent<Camera>();
            SceneObject& equipment = Make("Equipment", &fpEye.GetTransform());
            gun = &Make("Pistol", &equipment.GetTransform()).AddComponent<FPHitscan>();
            gun->m_ObjectName = "Pistol";
            gun->m_AmmoItem = "Ammunition";
            // Without spread a shot goes exactly along the view, so positions and distances can be
            // worked out by hand. The spread test sets its own values.
            gun->m_NormalSpread = gun->m_AimSpread = 0;
            Make("Meat", &equipment.GetTransform()).AddComponent<FPObject>().m_ObjectName = "Meat";
            // The manager is added after the held objects beneath it exist, and it gets both
            // cameras before Build ends.
            manager = &equipment.AddComponent<FPManager>();
            manager->m_WorldCamera = camera;
            manager->m_FPCamera = &fpCamera;
        });
        // One entry per shot that really left the gun; refused attempts add none.
        gun->m_Attack.AddListener(Message<>::Listener::Bind<&FirearmScene::OnShot>(this));
        Frames(1);
    }

public:
    SceneObject& player() { return hub->GameObject(); }
    void OnShot() { shots.push_back(Time::Now()); }
    // Unlike a plain counter this also empties the hands, as a real removal would. The item is
    // noted first, because the change replaces it in the hub at the request.
    bool RecordDestroy() {
        destroyed.push_back(hub->EquippedItem.Get());
        return hub->ChangeEquippedItem.Try(nullptr, true);
    }

protected:
    // Puts a pistol with `rounds` of 8 loaded (and `durability`) in the hands, draw done.
    SavableItemPtr Hold(int rounds, float durability = 100, ET::FireMode mode = ET::FireMode::SemiAuto) {
        gun->m_FireMode = mode;
        ItemDataPtr data;
        database->FindItemById(kPistol, data);
        PropertyValueList values;
        // The range runs from 0 to 8, so a reload has room for 8 minus the rounds given here.
        values.push_back(Prop("Magazine", IP::Type::IntRange, IP::IntRange(rounds, 0, 8)));
        values.push_back(Durability(durability));
        item = std::make_shared<SavableItem>(data, 1, &values);
        // Not an ASSERT, because that can only be used in a function without a return value.
        EXPECT_TRUE(hub->ChangeEquippedItem.Try(item, true));
        // Attacks are refused until the draw time is over. The extra 0.05 s, five frames, covers
        // the frame in which the draw itself happens.
        Seconds(manager->m_DrawTime + 0.05f);
        shots.clear();
        return item;
    }
    // The quotient is rounded and not cut off: 0.05 / 0.01 may come out just below 5 in floating
    // point, and cutting would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    void Give(int kind, int count) {
        int added = 0;
        inventory->AddItemToCollection(kind, count, "Inventory", added);
    }
    // Asks the gun, so it tells something about the item in the hands only; after a holster the
    // tests read the item's Magazine instead.
    int Rounds() const { return gun->RoundsLoaded(); }
    // Reads the item of the last Hold, whether or not it is still in the hands. -1 means that the
    // item has no durability.
    float DurabilityLeft() const {
        ItemProperty::Value* value = nullptr;
        return item->FindPropertyValue("Durability", value) ? value->Float().Current() : -1;
    }
    // A static wall facing the player whose near face is at z = `near`, recording damage.
    DamageLog& Wall(float near, float size = 400) {
        DamageLog* log = nullptr;
        engine->Build([&] {
            // The box is 1 thick, so its centre lies half a unit behind the near face: near = 10
            // puts the centre at 10.5 and the wall from 10 to 11.
            SceneObject& wall = Box("Wall", {0, 1, near + 0.5f}, {size, size, 1}).GameObject();
            log = &wall.AddComponent<DamageLog>();
        });
        return *log;
    }

    std::shared_ptr<ItemDatabase> database;
    PlayerEventHandler* hub = nullptr;
    SceneObject* eye = nullptr;
    Camera* camera = nullptr;
    GameController* game = nullptr;
    AudioUtils* audio = nullptr;
    InventoryController* inventory = nullptr;
    FPHitscan* gun = nullptr;
    FPManager* manager = nullptr;
    SavableItemPtr item;
    std::vector<float> shots;
    std::vector<SavableItemPtr> destroyed;
};

TEST_F(FirearmScene, WithoutRoundsNothingFiresAndADryPullLoadsWhatTheInventoryHas) {
    Hold(0);
    // The last gunshot is kept to show that a dry pull is not announced; the durability below
    // shows that it does not wear the pistol either.
    const Gunshot before = audio->LastGunshot.Get();
    EXPECT_FALSE(hub->AttackOnce.Try());
    EXPECT_FALSE(gun->IsReloading()) << "no rounds in the inventory either";
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(audio->LastGunshot.Get(), before);
    EXPECT_FLOAT_EQ(DurabilityLeft(), 100);

    Give(kAmmo, 5);
    // The attempt returns false although it has an effect: no shot was fired, but the reload has
    // begun.
    EXPECT_FALSE(hub->AttackOnce.Try()) << "the pull starts a reload";
    EXPECT_TRUE(gun->IsReloading());
    EXPECT_FALSE(hub->AttackOnce.Try()) << "no shot while reloading";
    Seconds(gun->m_ReloadDuration + 0.05f);
    // All five rounds went into the magazine, and the inventory is down to 0. The shot after that
    // leaves 4.
    EXPECT_EQ(Rounds(), 5);
    EXPECT_EQ(inventory->GetItemCount("Ammunition"), 0);
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_EQ(Rounds(), 4);
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(FirearmScene, AReloadTakesOnlyWhatFitsAndNothingWhenCutShort) {
    struct Case {
        int loaded, inInventory, loadedAfter, leftAfter;
        // Traced: 6 of 8 loaded leaves room for 2, so 10 in the inventory become 8. With 0 loaded
        // and 3 at hand, all 3 go in. A reload cut short moves nothing: 2 and 10 stay as they
        // were.
        bool holsterMidway;
    } cases[] = {{6, 10, 8, 8, false}, {0, 3, 3, 0, false}, {2, 10, 2, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + " loaded, " + std::to_string(c.inInventory) +
                     " in the inventory");
        // Removes what the case before left over, so the amounts in the table are the true totals.
        inventory->RemoveItems("Ammunition", 100);
        Give(kAmmo, c.inInventory);
        Hold(c.loaded);
        ASSERT_TRUE(gun->TryReload());
        EXPECT_FALSE(gun->TryReload()) << "one reload at a time";
        if (c.holsterMidway) {
            // Half the duration puts the holster inside the reload. The full wait after it would
            // show a reload that still finishes in the background.
            Seconds(gun->m_ReloadDuration / 2);
            ASSERT_TRUE(hub->ChangeEquippedItem.Try(nullptr, true));
        }
        Seconds(gun->m_ReloadDuration + 0.05f);
        // The rounds are stored in the item and can be read there after the gun has been put away.
        ItemProperty::Value* magazine = item->GetPropertyValue("Magazine");
        EXPECT_EQ(magazine->IntRange().Current(), c.loadedAfter);
        EXPECT_EQ(inventory->GetItemCount("Ammunition"), c.leftAfter);
    }
    Hold(8);
    EXPECT_FALSE(gun->TryReload()) << "a full magazine";
}

TEST_F(FirearmScene, SingleFireNeedsAPressPerShotAndWaitsItsInterval) {
    Hold(8);
    EXPECT_TRUE(hub->AttackOnce.Try());
    for (int i = 0; i < 50; ++i) {
        // Stands for a held button. In this mode it has no effect, so the one shot stays the only
        // one over 0.5 s.
        hub->AttackContinuously.Try();
        Frames(1, kDt);
    }
    EXPECT_EQ(shots.size(), 1u) << "holding does not fire again";
    EXPECT_TRUE(hub->AttackOnce.Try());
    // The attempt comes 0.02 s before the interval ends and the next one 0.01 s after it, so the
    // limit is narrowed to a few frames.
    Seconds(gun->m_FireDuration - 0.02f);
    EXPECT_FALSE(hub->AttackOnce.Try()) << "within the interval";
    Seconds(0.03f);
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_EQ(shots.size(), 3u);
}

TEST_F(FirearmScene, AutomaticFireRepeatsAt450RoundsPerMinuteWhileHeld) {
    Hold(8, 100, ET::FireMode::FullAuto);
    // 450 rounds per minute are one every 60 / 450 = 0.1333 s.
    ASSERT_NEAR(gun->MinTimeBetweenShots(), 60.0f / 450, 1e-5f);
    for (int i = 0; i < 90; ++i) {
        hub->AttackContinuously.Try();
        Frames(1, kDt);
    }
    // With frames of 0.01 s the shots fall at 0, 0.14, 0.28, 0.42, 0.56, 0.70 and 0.84 s. The next
    // would come at 0.98, after the 90 frames are over.
    ASSERT_EQ(shots.size(), 7u);  // every 0.1333 s, on the first frame at or after
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 60.0f / 450 - 1e-4f) << i;
        // A shot can be late by at most one frame, and never early. The small extra term absorbs
        // rounding in the summed time.
        EXPECT_LE(shots[i] - shots[i - 1], 60.0f / 450 + kDt + 1e-4f) << i;
    }
}

TEST_F(FirearmScene, ABurstFiresThreeShotsATenthApartAndTheNextBurstComesAfterThePause) {
    Hold(8, 100, ET::FireMode::Burst);
    for (int i = 0; i < 80; ++i) {
        hub->AttackContinuously.Try();
        Frames(1, kDt);
    }
    // In 0.8 s there is room for one full burst and two shots of the second; its third would be
    // due at 0.85.
    ASSERT_EQ(shots.size(), 5u);
    // The second burst starts 0.65 s after the first one started, which is 0.45 s after its last
    // shot.
    const float expected[] = {0, 0.1f, 0.2f, 0.65f, 0.75f};
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[0], expected[i], 1.5f * kDt) << i;
    // Every shot of a burst costs a round and a point of durability: 8 - 5 = 3 and 100 - 5 = 95.
    EXPECT_EQ(Rounds(), 3);
    EXPECT_FLOAT_EQ(DurabilityLeft(), 95);
}

// A burst ends at the weapon's limits, and a later shot of it never wears or destroys what
// the hands hold by then.
TEST_F(FirearmScene, ABurstStopsAtTheLastRoundAtWearOutAndWhenTheHandsChange) {
    // The recording tryer is needed here because the burst has to meet empty hands after the
    // pistol is worn out.
    hub->DestroyEquippedItem.SetTryer(TryerDelegate::Bind<&FirearmScene::RecordDestroy>(this));
    struct Case {
        const char* name;
        int rounds;
        float durability;
        bool swapAfterFirstShot;
        size_t shots;
        bool pistolDestroyed;
    } cases[] = {{"two rounds", 2, 100, false, 2, false},
                 {"worn out on the second shot", 8, 2, false, 2, true},
                 {"hands changed after the first shot", 8, 2, true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destroyed.clear();
        Hold(c.rounds, c.durability, ET::FireMode::Burst);
        // A second reference, since the hub and the hands may have let go of the pistol by the
        // time it is checked.
        const SavableItemPtr pistol = item;
        ItemDataPtr data;
        database->FindItemById(kMeat, data);
        const SavableItemPtr meat = std::make_shared<SavableItem>(data, 20);
        ASSERT_TRUE(hub->AttackOnce.Try());
        if (c.swapAfterFirstShot) {
            // An ordinary change, not an instant one: the rest of the burst falls into the holster
            // time, while the hub already names the meat.
            ASSERT_TRUE(hub->ChangeEquippedItem.Try(meat, false));
        }
        // A whole burst takes 0.2 s, so a third shot would have been seen by now.
        Seconds(0.5f);
        EXPECT_EQ(shots.size(), c.shots);
        if (c.rounds < 8) {
            EXPECT_EQ(pistol->GetPropertyValue("Magazine")->IntRange().Current(), 0);
        }
        EXPECT_EQ(destroyed.size(), c.pistolDestroyed ? 1u : 0u);
        if (c.pistolDestroyed) {
            EXPECT_EQ(destroyed[0], pistol);
        }
        if (c.swapAfterFirstShot) {
            EXPECT_EQ(hub->EquippedItem.Get(), meat);
            // The stack is still whole, so no leftover shot was charged to it.
            EXPECT_EQ(meat->CurrentInStack(), 20);
        }
        // Every case starts from empty hands, whether the pistol was kept, destroyed or swapped.
        ASSERT_TRUE(hub->ChangeEquippedItem.Try(nullptr, true));
        Frames(2, kDt);
    }
}

TEST_F(FirearmScene, RaysStayWithinTheSpreadConeAroundTheViewAndSpreadLessWhileAiming) {
    gun->m_NormalSpread = 2;
    gun->m_AimSpread = 0.5f;
    // The reach is raised well above the wall's distance of 100, so a slanted ray cannot fall
    // short of it.
    gun->m_MaxDistance = 500;
    DamageLog& wall = Wall(100, 2000);
    Hold(8);
    struct Case {
        const char* name;
        float yaw;
        bool aim;
        float spread;
    } cases[] = {{"straight ahead", 0, false, 2}, {"turned", 30, false, 2}, {"aiming", 0, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall.events.clear();
        eye->GetTransform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        if (c.aim) {
            // Aiming is started through the regular attempt, which works because Hold has waited
            // out the draw time.
            ASSERT_TRUE(hub->Aim.TryStart());
        }
        // A fixed seed makes the run repeatable, so the lower bound on the widest ray does not
        // depend on luck.
        Random::InitState(25);
        // DoHitscan is called directly, which casts a ray without the rules for attacking: 300
        // rays need neither rounds nor pauses.
        for (int i = 0; i < 300; ++i) gun->DoHitscan(camera);
        ASSERT_EQ(wall.events.size(), 300u);
        // Read after the turn, so the cone is measured around the view and not around the world's
        // z axis.
        const Vector3 forward = eye->GetTransform().Forward();
        float widest = 0;
        for (const HealthEventData& hit : wall.events)
            widest = std::max(widest, Vector3::Angle(forward, hit.HitDirection));
        // About both axes at most: the diagonal of the square of deflections.
        EXPECT_LE(widest, c.spread * std::sqrt(2.0f) + 0.01f);
        EXPECT_GE(widest, 0.8f * c.spread) << "the rays do spread";
        // Seeding again repeats the first ray, so the hit added last is compared with the very
        // first one.
        Random::InitState(25);
        gun->DoHitscan(camera);
        EXPECT_NEAR(Vector3::Angle(wall.events.back().HitDirection, wall.events.front().HitDirection), 0,
                    1e-3f)
            << "the same seed, the same ray";
        hub->Aim.ForceStop();
    }
}

TEST_F(FirearmScene, DamageAndPushFallWithDistanceToNothingAtTheReach) {
    struct Case {
        float distance, damage;
    } cases[] = {{1, 15 * 0.99f}, {120, 7.5f}, {149.5f, 0.2f}};
    Hold(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        DamageLog& wall = Wall(c.distance);
        gun->DoHitscan(camera);
        ASSERT_EQ(wall.events.size(), 1u);
        // Damage arrives as a negative change in health, hence the sign.
        EXPECT_NEAR(-wall.events[0].Delta, c.damage, 0.25f);
        EXPECT_NEAR(wall.events[0].HitImpulse, -wall.events[0].Delta, 1e-4f) << "same curve, same maxima";
        EXPECT_EQ(wall.events[0].Damager.Get(), hub);
        // The nearer wall has to go first, or it would catch the ray meant for the next, more
        // distant one.
        engine->Destroy(&wall.GameObject());
        Frames(1, kDt);
    }
    DamageLog& far = Wall(151);
    gun->DoHitscan(camera);
    EXPECT_TRUE(far.events.empty()) << "beyond the reach";

    // The falloff can be asked without a scene. The second argument is the reach: its sign does
    // not matter, and a reach of 0 gives 0 and not a division by zero.
    RayImpact impact;
    EXPECT_FLOAT_EQ(impact.GetDamageAtDistance(-5, 150), 15) << "clamped to the near end";
    EXPECT_FLOAT_EQ(impact.GetDamageAtDistance(400, 150), 0) << "clamped to the far end";
    EXPECT_FLOAT_EQ(impact.GetImpulseAtDistance(120, -150), impact.GetImpulseAtDistance(120, 150));
    EXPECT_FLOAT_EQ(impact.GetDamageAtDistance(10, 0), 0) << "no reach";
}

TEST_F(FirearmScene, AShotMarksTheSurfaceThrowsACaseAndATracerAndIsHeard) {
    gun->m_Tracer = "Tracer";
    gun->m_ShellTemplate = "Shell";
    DamageLog& wall = Wall(10);
    Hold(8);
    int heard = 0;
    struct Ear {
        int* count;
        void On() { ++*count; }
    } ear{&heard};
    audio->LastGunshot.AddChangeListener(Callback<void()>::Bind<&Ear::On>(&ear));
    // A real attack and not a bare DoHitscan, since the announcement, the case and the tracer are
    // to be checked along with the hit.
    ASSERT_TRUE(hub->AttackOnce.Try());
    // The listener has been called by the time the attempt returns, so no frame is needed.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(audio->LastGunshot.Get().EntityThatShot.Get(), hub);
    EXPECT_NEAR(Vector3::Distance(audio->LastGunshot.Get().Position, gun->GetTransform().Position()), 0,
                1e-4f);

    SceneObject* decal = engine->Find("Decal");
    ASSERT_NE(decal, nullptr);
    // The mark is a child of what was hit and goes along when that moves. The impact effect has no
    // parent and stays where it was made.
    EXPECT_EQ(decal->GetTransform().Parent(), &wall.GetTransform());
    // The wall's face is at 10 and the mark at 9.99; the gap keeps the two surfaces from lying in
    // the same plane.
    EXPECT_NEAR(decal->GetTransform().Position().z, 10 - 0.01f, 1e-3f) << "lifted off the surface";
    EXPECT_NEAR(Vector3::Angle(decal->GetTransform().Up(), {0, 0, -1}), 0, 0.1f) << "standing on the normal";
    SceneObject* effect = engine->Find("Impact");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
    SceneObject* tracer = engine->Find("Tracer");
    ASSERT_NE(tracer, nullptr);
    EXPECT_NEAR(Vector3::Angle(tracer->GetTransform().Forward(), Vector3::Forward()), 0, 0.1f);
    SceneObject* shell = engine->Find("Shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_GT(shell->GetComponent<Rigidbody>()->Velocity().x, 0) << "ejected to the weapon's right";

    // Without a surface table a hit still hurts, but leaves nothing.
    engine->Destroy(decal);
    engine->Destroy(effect);
    Frames(1, kDt);
    game->SetSurfaceDatabase(nullptr);
    wall.events.clear();
    gun->DoHitscan(camera);
    EXPECT_EQ(wall.events.size(), 1u);
    EXPECT_EQ(engine->Find("Decal"), nullptr);
    EXPECT_EQ(engine->Find("Impact"), nullptr);
}

TEST_F(FirearmScene, AHitWithoutAnyoneToHurtPushesTheBody) {
    Rigidbody* crate = nullptr;
    engine->Build([&] {
        Floor(0.5f);
        // The crate stands in the line of sight and has no receiver for damage, so the hit can
        // show only as a push.
        crate = &Crate("Crate", {0, 1, 5});
    });
    Hold(8);
    gun->DoHitscan(camera);
    // The push shows in the velocity once the physics has been stepped.
    Steps(2);
    EXPECT_GT(crate->Velocity().z, 0.5f);
}

// A companion put on an object without its weapon says which one is missing and still
// draws the object.
TEST_F(FirearmScene, ACompanionWithoutItsWeaponSaysSoAndStillDraws) {
    struct Case {
        const char* kind;
        // The lambdas state a reference as their return type, because a deduced one would drop the
        // reference and copy the component.
        std::function<FPAnimator&(SceneObject&)> add;
    } cases[] = {
        {"Bow", [](SceneObject& o) -> FPAnimator& { return o.AddComponent<FPBowAnimator>(); }},
        {"Spear", [](SceneObject& o) -> FPAnimator& { return o.AddComponent<FPSpearAnimator>(); }},
        {"Hitscan", [](SceneObject& o) -> FPAnimator& { return o.AddComponent<FPHitscanAnimator>(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto controller = std::make_shared<AnimatorController>();
        // The object sets these triggers by name, so the controller has to know them even in this
        // small form.
        controller->AddTrigger("Draw").AddTrigger("Holster");
        controller->AddLayer("Base").AddState("Idle", 1, true);
        Animator* animator = nullptr;
        FPObject* object = nullptr;
        engine->Build([&] {
            SceneObject& held = Make(c.kind, &player().GetTransform());
            // A plain held object and not a bow, spear or firearm: this is the mismatch that the
            // companion has to report.
            object = &held.AddComponent<FPObject>();
            animator = &held.AddComponent<Animator>(controller);
            c.add(held).m_Animator = Handle<Animator>(animator);
        });
        object->GameObject().SetActive(true);  // a held object puts itself away when it wakes
        // The kind appears twice in the text, so the message names both the companion's type and
        // the component it lacks.
        const std::string error = std::string("The animator is of type ") + c.kind + ", but no " + c.kind +
                                  " script found on this game object!";
        EXPECT_TRUE(log.Contains(LogLevel::Error, error));
        // Drawing without an item is enough here. The error must not keep the companion from
        // passing the draw on to its animator.
        object->On_Draw(nullptr);
        EXPECT_TRUE(animator->GetBool("Draw")) << "the draw trigger is set";
    }
}

}  // namespace
}  // namespace cw::test

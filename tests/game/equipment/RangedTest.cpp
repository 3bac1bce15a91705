// The bow and its arrows: flight, sticking, bouncing, the damage of a stuck shaft, and the
// bow's aim and shot rules.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/core/IDamageable.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPBow.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPSpear.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/player/surfaces/SurfaceDatabase.h"
#include "game/player/surfaces/SurfaceIdentity.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

// Records the health events it receives.
class DamageLog : public Component, public IDamageable {
public:
    void ReceiveDamage(const HealthEventData& data) override { events.push_back(data); }
    std::vector<HealthEventData> events;
};

// Shots fly along +z from x = 0 and y = 1, and boards stand across that line, so a test needs to
// choose just a distance and a speed and then step the physics.
class RangedScene : public PhysicsFixture {
protected:
    RangedScene() {
        auto table = std::make_shared<SurfaceDatabase>();
        auto wood = std::make_shared<SurfaceData>();
        wood->m_Name = "Wood";
        wood->m_Textures = {"wood"};
        wood->m_IsPenetrable = true;
        table->m_Surfaces = {wood};  // no default entry: anything else is unknown
        // The controller publishes the table once it finds the player and its world camera.
        engine->Build([&] {
            SceneObject& player = Make("Player");
            hub = &player.AddComponent<PlayerEventHandler>();
            eye = &Make("World Camera", &player.GetTransform());
            eye->GetTransform().SetPosition({0, 1, 0});
            camera = &eye->AddComponent<Camera>();
            Make("GameController").AddComponent<GameController>().m_SurfaceDatabase = table;
        });
        // The mass feeds the impulse checked later: 0.1 at a speed of 50 gives 5. Rotation is
        // frozen so that contacts can't turn the shaft.
        engine->RegisterTemplate("Arrow", [](SceneObject& root) {
            root.SetName("Arrow");
            root.AddComponent<BoxCollider>().SetSize({0.02f, 0.02f, 0.6f});
            Rigidbody& body = root.AddComponent<Rigidbody>();
            body.SetMass(0.1f);
            body.SetFreezeRotation(true);
            SceneObject& pivot = root.GetScene().CreateObject("Pivot", &root.GetTransform());
            SceneObject& model = root.GetScene().CreateObject("Model", &root.GetTransform());
            ShaftedProjectile& shaft = root.AddComponent<ShaftedProjectile>();
            shaft.m_Pivot = &pivot;
            shaft.m_Model = &model;
        });
    }

    // A static board of wood (or of an unknown surface) whose near face is at z = `near`.
    SceneObject& Board(const char* name, float near, float thickness, bool wood = true) {
        SceneObject* board = nullptr;
        engine->Build([&] {
            // The centre lies half the thickness behind the near face: a 0.02 board at 10 is
            // centred at 10.01. So the expected hit point is the same for thick and thin boards.
            board = &Box(name, {0, 1, near + thickness / 2}, {4, 4, thickness}).GameObject();
            if (wood) board->AddComponent<SurfaceIdentity>().m_Texture = "wood";
        });
        return *board;
    }

    // An arrow at (0, 1, 0) flying along +z at `speed`.
    ShaftedProjectile& Shoot(float speed, EntityEventHandler* launcher = nullptr) {
        SceneObject* arrow =
            engine->Instantiate("Arrow", {0, 1, 0}, Quaternion::LookRotation(Vector3::Forward()));
        ShaftedProjectile* shaft = arrow->GetComponent<ShaftedProjectile>();
        shaft->m_LaunchSpeed = speed;
        shaft->Launch(launcher);
        return *shaft;
    }

    PlayerEventHandler* hub = nullptr;
    SceneObject* eye = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RangedScene, AFastArrowSticksInWoodAtTheHitPointWithoutPassingThrough) {
    struct Case {
        const char* name;
        float thickness;
        // At 150 m/s a shaft crosses 2 cm in about 0.13 ms, far less than a usual physics step, so
        // comparing positions after each step would find the arrow already behind the plank.
        float speed;
    } cases[] = {{"tree", 1.0f, 50}, {"2 cm plank", 0.02f, 50}, {"2 cm plank", 0.02f, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.speed));
        SceneObject& board = Board(c.name, 10, c.thickness);
        ShaftedProjectile& arrow = Shoot(c.speed);
        Steps(60);
        ASSERT_TRUE(arrow.Done());
        EXPECT_TRUE(arrow.Stuck());
        // As a child of the board the arrow moves along with it. Being kinematic keeps the physics
        // from pulling it out, and as a trigger the shaft doesn't push other bodies.
        EXPECT_EQ(arrow.GetTransform().Parent(), &board.GetTransform());
        const Vector3 at = arrow.GetTransform().Position();
        // The hit point plus the penetration offset along the flight.
        EXPECT_NEAR(at.z, 10 + arrow.m_PenetrationOffset, 0.05f);
        EXPECT_NEAR(at.x, 0, 0.01f);
        EXPECT_TRUE(arrow.GameObject().GetComponent<Rigidbody>()->IsKinematic());
        EXPECT_TRUE(arrow.GameObject().GetComponent<Collider>()->IsTrigger());
        // Each case puts its board at z = 10, so a board or arrow left over could stop the next
        // arrow.
        engine->Destroy(&board);
        engine->Destroy(&arrow.GameObject());
        Steps(1);
    }
}

TEST_F(RangedScene, ASlowArrowOrOneAtAnUnknownSurfaceBouncesAndDealsNoDamage) {
    struct Case {
        const char* name;
        bool wood;
        // Each case fails one condition for sticking: 15 is below the threshold of 20 although
        // wood can be penetrated, while 50 is above it but the surface is unknown.
        float speed;
    } cases[] = {{"slow into wood", true, 15}, {"fast into stone", false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& board = Board(c.name, 3, 0.5f, c.wood);
        DamageLog* damage = nullptr;
        engine->Build([&] { damage = &board.AddComponent<DamageLog>(); });
        ShaftedProjectile& arrow = Shoot(c.speed);
        arrow.m_PenetrationThreeshold = 20;
        Steps(30);
        ASSERT_TRUE(arrow.Done());
        EXPECT_FALSE(arrow.Stuck());
        EXPECT_TRUE(damage->events.empty());
        EXPECT_FALSE(arrow.GameObject().GetComponent<Rigidbody>()->IsKinematic());
        EXPECT_EQ(arrow.GetTransform().Parent(), nullptr);
        engine->Destroy(&board);
        engine->Destroy(&arrow.GameObject());
        Steps(1);
    }
}

TEST_F(RangedScene, AStuckArrowDamagesWhatItHitForTheLauncher) {
    SceneObject& target = Board("Deer", 5, 0.5f);
    DamageLog* damage = nullptr;
    engine->Build([&] { damage = &target.AddComponent<DamageLog>(); });
    ShaftedProjectile& arrow = Shoot(50, hub);
    Steps(30);
    ASSERT_EQ(damage->events.size(), 1u);
    // Delta is a change in health, so 100 damage arrives as -100. HitPoint lies on the near face
    // at z = 5, without the penetration offset in the arrow's own position. The impulse is speed
    // times mass, 50 * 0.1 = 5.
    const HealthEventData& hit = damage->events[0];
    EXPECT_NEAR(hit.Delta, -100, 1);  // nearly no speed lost over 5 m
    EXPECT_EQ(hit.Damager.Get(), hub);
    EXPECT_NEAR(hit.HitPoint.z, 5, 0.01f);
    EXPECT_NEAR(hit.HitDirection.z, 1, 0.01f);
    EXPECT_NEAR(hit.HitImpulse, 50 * 0.1f, 0.5f);
    EXPECT_EQ(arrow.EntityThatLaunched(), hub);
}

TEST_F(RangedScene, DamageFallsWithTheSpeedLost) {
    ShaftedProjectile& arrow = Shoot(50);
    struct Case {
        // Damage isn't proportional to speed: after a launch at 50, a fifth of that speed still
        // does half of the 100. Anything faster than the launch is capped at 100.
        float speed, damage;
    } cases[] = {{50, 100}, {60, 100}, {10, 50}, {0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(arrow.DamageAtSpeed(c.speed), c.damage, 0.01f) << c.speed;
}

TEST_F(RangedScene, ASecondLaunchIsRefused) {
    ShaftedProjectile& arrow = Shoot(50);
    Steps(1);
    const Vector3 velocity = arrow.GameObject().GetComponent<Rigidbody>()->Velocity();
    // Facing up, a second launch would send the arrow along +y and take away its z velocity of
    // about 50. An unchanged z shows that the call had no effect beyond the warning.
    arrow.GetTransform().SetRotation(Quaternion::LookRotation(Vector3::Up()));
    arrow.Launch(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(ShaftedProjectile::kAlreadyLaunchedWarning)));
    EXPECT_NEAR(arrow.GameObject().GetComponent<Rigidbody>()->Velocity().z, velocity.z, 0.01f);
}

// A player with a bow, a spear and a piece of meat, looking along +z from (0, 1, 0).
class HeldScene : public RangedScene {
protected:
    HeldScene() {
        engine->Build([&] {
            SceneObject& owner = Make("Inventory Controller");
            owner.AddComponent<InventoryController>().m_ItemDatabase = std::make_shared<ItemDatabase>();
            SceneObject& fpEye = Make("First Person Camera", &eye->GetTransform());
            Camera& fpCamera = fpEye.AddComponent<Camera>();
            SceneObject& equipment = Make("Equipment", &fpEye.GetTransform());
            bow = &Make("Bow", &equipment.GetTransform()).AddComponent<FPBow>();
            bow->m_ObjectName = "Bow";
            bow->m_ArrowTemplate = "Arrow";
            // The spear throws the same template as the bow, so Shafts counts spears as well as
            // arrows.
            spear = &Make("Spear", &equipment.GetTransform()).AddComponent<FPSpear>();
            spear->m_ObjectName = "Spear";
            spear->m_SpearTemplate = "Arrow";
            Make("Meat", &equipment.GetTransform()).AddComponent<FPObject>().m_ObjectName = "Meat";
            manager = &equipment.AddComponent<FPManager>();
            manager->m_WorldCamera = camera;
            manager->m_FPCamera = &fpCamera;
        });
    }

    // Puts `name` in the hands (with a durability when not negative) and waits out the draw.
    SavableItemPtr Hold(const char* name, float durability) {
        PropertyValueList properties;
        if (durability >= 0) properties.push_back(Durability(durability));
        SavableItemPtr held = std::make_shared<SavableItem>(Def(name, 1, "Tools", std::move(properties)), 1);
        // EXPECT because ASSERT returns from the function and compiles only where the return type
        // is void. Callers keep the returned pointer to read the wear of the item in the hands.
        EXPECT_TRUE(hub->ChangeEquippedItem.Try(held, true));
        Frames(static_cast<int>((manager->m_DrawTime + 0.1f) / kFrame));
        return held;
    }

    int Shafts() const { return static_cast<int>(engine->FindObjectsOfType<ShaftedProjectile>().size()); }
    static float DurabilityOf(const SavableItemPtr& held) {
        ItemProperty::Value* value = nullptr;
        return held->FindPropertyValue("Durability", value) ? value->Float().Current() : -1;
    }

    FPBow* bow = nullptr;
    FPSpear* spear = nullptr;
    FPManager* manager = nullptr;
};

class BowTest : public HeldScene {
protected:
    BowTest() { item = Hold("Bow", 10); }
    int Arrows() const { return Shafts(); }
    float DurabilityLeft() const { return DurabilityOf(item); }
    SavableItemPtr item;
};

TEST_F(BowTest, AShotLoosesAnArrowEndsTheAimAndTheBowWaitsBeforeAimingAgain) {
    EXPECT_FALSE(hub->AttackOnce.Try()) << "no shot without aiming";
    EXPECT_EQ(Arrows(), 0);
    // Each shot needs its own aim, since the shot ends it, and costs one point of durability, 10
    // to 9. The wait between shots shows at the aim: TryStart is refused until it is over.
    ASSERT_TRUE(hub->Aim.TryStart());
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_EQ(Arrows(), 1);
    EXPECT_FALSE(hub->Aim.Active());
    EXPECT_FLOAT_EQ(DurabilityLeft(), 9);
    EXPECT_FALSE(hub->Aim.TryStart()) << "aim refused until the next shot is allowed";
    Frames(static_cast<int>(bow->m_MinTimeBetweenShots / kFrame) + 2);
    EXPECT_TRUE(hub->Aim.TryStart());
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_EQ(Arrows(), 2);
}

TEST_F(BowTest, TheArrowFliesToWhereTheViewCentreAims) {
    SceneObject& tree = Board("Tree", 15, 1);
    ASSERT_TRUE(hub->Aim.TryStart());
    ASSERT_TRUE(hub->AttackOnce.Try());
    Steps(60);
    const std::vector<ShaftedProjectile*> arrows = engine->FindObjectsOfType<ShaftedProjectile>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(arrows[0]->Stuck());
    EXPECT_EQ(arrows[0]->GetTransform().Parent(), &tree.GetTransform());
    // The board is 4 wide, so an arrow almost 2 off to the side would stick as well; this check
    // ties the flight to the view centre.
    EXPECT_NEAR(arrows[0]->GetTransform().Position().x, 0, 0.05f);
}

TEST_F(BowTest, WithoutAnArrowTemplateTheShotCountsButLaunchesNothing) {
    // With an unregistered name there is nothing to launch. The shot is still accepted and starts
    // the wait, but the bow doesn't wear, and the log has to name it so that the setup can be
    // corrected.
    bow->m_ArrowTemplate = "No Such Arrow";
    ASSERT_TRUE(hub->Aim.TryStart());
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_EQ(Arrows(), 0);
    EXPECT_TRUE(log.ContainsSubstring("No arrow template is assigned"));
    EXPECT_TRUE(log.ContainsSubstring("Bow"));
    EXPECT_FLOAT_EQ(DurabilityLeft(), 10);
    EXPECT_GT(bow->NextTimeCanShoot(), Time::Now());
}

TEST_F(BowTest, WithoutAnArrowInTheInventoryTheBowDoesNotShoot) {
    // Naming an item makes the shot depend on the inventory, which is empty here; the other bow
    // tests leave this field alone. Unlike a missing template this refuses the shot outright, so
    // the aim goes on.
    bow->m_ArrowItem = "Arrow";
    ASSERT_TRUE(hub->Aim.TryStart());
    EXPECT_FALSE(hub->AttackOnce.Try());
    EXPECT_EQ(Arrows(), 0);
    EXPECT_TRUE(hub->Aim.Active());
    EXPECT_FLOAT_EQ(DurabilityLeft(), 10);
}

// Wear follows the item rule: a bow whose durability falls to 0 or below breaks, also one
// that skips exactly 0.
TEST_F(BowTest, ABowWornToZeroOrBelowBreaks) {
    struct Case {
        float durability;
        // A shot costs 1: 1 leaves 0 and 0.5 leaves -0.5, both broken, while 1.5 leaves 0.5 and
        // the bow survives.
        bool breaks;
    } cases[] = {{1, true}, {0.5f, true}, {1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.durability);
        int destroyed = 0;
        struct Recorder {
            int* count;
            // The comma expression counts the request to destroy the item, then returns true to
            // accept it.
            bool On() { return ++*count, true; }
        } recorder{&destroyed};
        hub->DestroyEquippedItem.SetTryer(TryerDelegate::Bind<&Recorder::On>(&recorder));
        // The shot of the previous pass started a wait that would refuse the next aim, so it has
        // to run out first.
        Frames(static_cast<int>(bow->m_MinTimeBetweenShots / kFrame) + 2);
        item = Hold("Bow", c.durability);
        ASSERT_TRUE(hub->Aim.TryStart());
        ASSERT_TRUE(hub->AttackOnce.Try());
        EXPECT_EQ(destroyed, c.breaks ? 1 : 0);
    }
}

TEST_F(BowTest, AHolsteredBowDoesNotBlockAiming) {
    ASSERT_TRUE(hub->Aim.TryStart());
    ASSERT_TRUE(hub->AttackOnce.Try());
    EXPECT_TRUE(hub->ChangeEquippedItem.Try(nullptr, true));
    Frames(2);
    // The wait started by the shot binds the bow while it is in the hands; kept after the swap, it
    // would block the aim of the next item. The bow's own check is called directly, so that no
    // other condition decides.
    EXPECT_TRUE(bow->OnTryStart_Aim());
}

class SpearTest : public HeldScene {};

TEST_F(SpearTest, AThrowKeepsTheAimReleasesTheSpearLaterAndNeedsAFreshPressAfterTheInterval) {
    const SavableItemPtr held = Hold("Spear", 5);
    EXPECT_FALSE(hub->AttackOnce.Try()) << "no throw without aiming";
    ASSERT_TRUE(hub->Aim.TryStart());
    // A throw has two stages: the attempt is accepted at once, and the shaft appears after
    // m_SpawnDelay. Unlike the bow, the spear keeps the aim, so the second throw needs no new
    // TryStart.
    EXPECT_TRUE(hub->AttackOnce.Try());
    EXPECT_TRUE(hub->Aim.Active());
    EXPECT_EQ(Shafts(), 0) << "still in the hand";
    EXPECT_FALSE(hub->AttackOnce.Try()) << "within the throw interval";
    Frames(static_cast<int>(spear->m_SpawnDelay / kFrame) + 2);
    EXPECT_EQ(Shafts(), 1);
    EXPECT_FLOAT_EQ(DurabilityOf(held), 4);
    Frames(static_cast<int>(spear->m_MinTimeBetweenThrows / kFrame));
    EXPECT_TRUE(hub->AttackOnce.Try());
}

TEST_F(SpearTest, AThrownSpearSticksWhereItHit) {
    SceneObject& tree = Board("Tree", 8, 1);
    Hold("Spear", 5);
    ASSERT_TRUE(hub->Aim.TryStart());
    ASSERT_TRUE(hub->AttackOnce.Try());
    // No shaft exists before the release, so these frames must run before the steps of the flight.
    Frames(static_cast<int>(spear->m_SpawnDelay / kFrame) + 2);
    Steps(40);
    const std::vector<ShaftedProjectile*> shafts = engine->FindObjectsOfType<ShaftedProjectile>();
    ASSERT_EQ(shafts.size(), 1u);
    EXPECT_TRUE(shafts[0]->Stuck());
    EXPECT_EQ(shafts[0]->GetTransform().Parent(), &tree.GetTransform());
}

TEST_F(SpearTest, AWornOutSpearThrownJustBeforeASwapTakesNothingElse) {
    // A single throw uses up this durability. The swap comes before the release, so the break
    // falls due with the meat in the hands; removing whatever is equipped then would take the
    // meat.
    Hold("Spear", 1);
    ASSERT_TRUE(hub->Aim.TryStart());
    ASSERT_TRUE(hub->AttackOnce.Try());
    const SavableItemPtr meat = std::make_shared<SavableItem>(Def("Meat", 20, "Food"), 20);
    ASSERT_TRUE(hub->ChangeEquippedItem.Try(meat, true));
    Frames(static_cast<int>(spear->m_SpawnDelay / kFrame) + 4);
    EXPECT_EQ(Shafts(), 1) << "the spear had left the hand";
    EXPECT_EQ(hub->EquippedItem.Get(), meat);
}

}  // namespace
}  // namespace cw::test

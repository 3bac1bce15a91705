// The creature spawners: herds topped up while the player looks away, cannibals kept up to
// a limit at their tagged points, the resetter's fixed set, the time-of-day rule.

#include <gtest/gtest.h>

#include <random>

#include "engine/scene/Time.h"
#include "game/ai/AIGroup.h"
#include "game/ai/CannibalResetter.h"
#include "game/ai/CannibalSpawner.h"
#include "game/core/EntityEventHandler.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

// Spawners made by Group and Spawner share one clock, the field now. A test turns day into night
// by assigning it, with no call to the spawners.
class SpawnerTest : public EngineFixture {
protected:
    SpawnerTest() {
        // The smallest thing the spawners can count: a root with an event hub and health above
        // zero. Living and the random test recognise creatures by the same two marks.
        engine->RegisterTemplate("Creature/beast", [](SceneObject& root) {
            root.SetName("Cannibal beast");
            root.AddComponent<EntityEventHandler>().Health.SetAndDontUpdate(100);
        });
        engine->RegisterTemplate("Rock", [](SceneObject& root) { root.SetName("Rock"); });
    }
    std::vector<EntityEventHandler*> Hubs() const { return engine->FindObjectsOfType<EntityEventHandler>(); }
    // Counts from the scene and not from the spawners, so it can check their figures. A killed
    // creature may still be found by Hubs, which is why its health is looked at.
    int Living() const {
        int n = 0;
        for (EntityEventHandler* hub : Hubs()) n += hub->Health.Get() > 0;
        return n;
    }
    // Health drops before the death is announced, so a listener that reads it while handling Death
    // already finds 0.
    static void Kill(EntityEventHandler& hub) {
        hub.Health.Set(0);
        hub.Death.Send();
    }
    // The player at the origin looking along +z.
    Transform& Viewer() {
        SceneObject& o = Make("Player");
        return o.GetTransform();
    }
    AIGroup& Group(const Vector3& at, Transform& player, SpawnMode mode = SpawnMode::AllDay) {
        AIGroup* group = nullptr;
        engine->Build([&] {
            SceneObject& o = Make("Herd");
            o.GetTransform().SetPosition(at);
            group = &o.AddComponent<AIGroup>();
            group->m_Templates = {"Creature/beast"};
            group->m_SpawnMode = mode;
            group->m_SpawnInterval = 5;
            group->m_Player = &player.GameObject();
            // The function reads now when it is called and keeps no copy, so a later change of the
            // field reaches a group that is already running.
            group->m_TimeOfDay = [this] { return now; };
        });
        return *group;
    }
    CannibalSpawner& Spawner(int points, int max, SpawnMode mode = SpawnMode::AllDay) {
        CannibalSpawner* spawner = nullptr;
        engine->Build([&] {
            for (int i = 0; i < points; ++i) {
                SceneObject& p = Make("Point");
                p.SetTag("Spawn Point");
                // The points stand 10 apart along x, and all of them have z 50. A test can
                // therefore tell that a creature came from a point by its z alone.
                p.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0, 50});
            }
            spawner = &Make("Spawner").AddComponent<CannibalSpawner>();
            spawner->m_ShowGUI = false;
            spawner->m_Templates = {"Creature/beast"};
            spawner->m_MaxCount = max;
            spawner->m_SpawnMode = mode;
            spawner->m_SpawnInterval = 3;
            spawner->m_TimeOfDay = [this] { return now; };
        });
        return *spawner;
    }

    ET::TimeOfDay now = ET::TimeOfDay::Day;
};

TEST_F(SpawnerTest, TheTimeOfDayRule) {
    using T = ET::TimeOfDay;
    struct Case {
        SpawnMode mode;
        T now;
        bool allowed;
    };
    // Pairs each of the three modes with both times, so a mode that ignored the clock would fail
    // one of its two rows unless it is AllDay.
    const Case cases[] = {{SpawnMode::AtNight, T::Night, true}, {SpawnMode::AtNight, T::Day, false},
                          {SpawnMode::AtDaytime, T::Day, true}, {SpawnMode::AtDaytime, T::Night, false},
                          {SpawnMode::AllDay, T::Day, true},    {SpawnMode::AllDay, T::Night, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSpawningAllowed(c.mode, c.now), c.allowed) << static_cast<int>(c.mode);
    // An empty function counts as day, so going by the table above the AtNight mode is not allowed
    // without a clock.
    EXPECT_EQ(ReadTimeOfDay({}), T::Day);  // without a clock it is day
}

TEST_F(SpawnerTest, GroupFillsAtStartAndTopsUpOnlyBehindThePlayer) {
    Transform& player = Viewer();
    AIGroup& herd = Group({0, 0, 30}, player);  // straight ahead
    Frames(1);
    // The first fill ignores where the player looks: the herd is straight ahead and yet complete
    // after one frame. The rule about looking away applies to the later replacements.
    EXPECT_EQ(herd.AliveCount(), 3);
    EXPECT_EQ(herd.SpawnPoints().size(), 3u);
    // A point may be up to 10 away along x and along z, so the furthest is the corner of that
    // square, 10 times the square root of 2. The factor 1.4143 is that root rounded up.
    for (const Vector3& p : herd.SpawnPoints()) EXPECT_LE(Vector3::Distance(p, {0, 0, 30}), 10 * 1.4143f);
    Kill(*Hubs()[0]);
    Frames(60 * 10);  // the interval is long over, but the player looks at the herd
    EXPECT_EQ(herd.AliveCount(), 2);

    player.SetEulerAngles({0, 90, 0});  // exactly beside: the dot product is 0, still no spawn
    Frames(2);
    EXPECT_EQ(herd.AliveCount(), 2);
    // The player's back is now to the herd. The interval ran out long ago, so a single frame is
    // enough for the replacement.
    player.SetEulerAngles({0, 180, 0});
    Frames(1);
    EXPECT_EQ(herd.AliveCount(), 3);
    EXPECT_EQ(Living(), 3);
}

TEST_F(SpawnerTest, GroupAtNightWaitsWithoutMovingItsTimer) {
    Transform& player = Viewer();
    player.SetEulerAngles({0, 180, 0});  // looking away from the start
    AIGroup& pack = Group({0, 0, 30}, player, SpawnMode::AtNight);
    Frames(60 * 20);
    EXPECT_EQ(pack.AliveCount(), 0);
    // The timer stays at 0 through the day, so the interval has long passed when night falls and
    // the first night frame can spawn at once.
    EXPECT_EQ(pack.LastUpdateTime(), 0);
    now = ET::TimeOfDay::Night;
    Frames(1);
    EXPECT_EQ(pack.AliveCount(), 1);  // the first night frame, then one per interval
    // The interval is 5 seconds. After 4 there is still one creature, and 2 more seconds bring the
    // second. The pack grows singly because its start fell in the daytime, when no fill was
    // allowed.
    Frames(60 * 4);
    EXPECT_EQ(pack.AliveCount(), 1);
    Frames(60 * 2);
    EXPECT_EQ(pack.AliveCount(), 2);
}

TEST_F(SpawnerTest, CannibalsNeverAboveTheLimitAndOnlyAtNightWhenRestricted) {
    CannibalSpawner& spawner = Spawner(3, 4, SpawnMode::AtNight);
    Frames(60 * 30);
    EXPECT_EQ(spawner.AliveCount(), 0);
    EXPECT_EQ(spawner.SpawnPoints().size(), 3u);
    now = ET::TimeOfDay::Night;
    // A minute at an interval of 3 seconds has room for about twenty spawns, so it is the limit of
    // 4 that stops them and not the time.
    Frames(60 * 60);
    EXPECT_EQ(spawner.AliveCount(), 4);
    EXPECT_EQ(Living(), 4);
    Kill(*Hubs()[1]);
    // No frame has passed since the kill: the count has to follow the death itself, not the next
    // update.
    EXPECT_EQ(spawner.AliveCount(), 3);
    Frames(60 * 4);
    EXPECT_EQ(spawner.AliveCount(), 4);
    for (EntityEventHandler* hub : Hubs()) {
        if (hub->Health.Get() > 0) {
            EXPECT_EQ(hub->GetTransform().Position().z, 50);  // at a point
        }
    }
}

TEST_F(SpawnerTest, ASpawnerWithItsOwnTagLeavesTheOtherPointsAlone) {
    engine->Build([&] {
        // Left at the origin with the default tag. A spawner that ignored its own tag would place
        // creatures here, and the check on z 80 at the end would catch them.
        Make("Player start").SetTag("Spawn Point");
        SceneObject& far = Make("Far point");
        far.SetTag("Cannibal Point");
        far.GetTransform().SetPosition({0, 0, 80});
    });
    CannibalSpawner* spawner = nullptr;
    engine->Build([&] {
        spawner = &Make("Spawner").AddComponent<CannibalSpawner>();
        spawner->m_ShowGUI = false;
        spawner->m_Templates = {"Creature/beast"};
        spawner->m_SpawnMode = SpawnMode::AllDay;
        spawner->m_SpawnPointTag = "Cannibal Point";
    });
    Frames(60 * 100);
    ASSERT_EQ(spawner->SpawnPoints().size(), 1u);
    EXPECT_EQ(spawner->SpawnPoints()[0]->Name(), "Far point");
    // Interval and limit keep their defaults in this test, so it asks for a lower bound instead of
    // an exact number.
    EXPECT_GE(spawner->AliveCount(), 3);
    for (EntityEventHandler* hub : Hubs()) EXPECT_EQ(hub->GetTransform().Position().z, 80);
}

TEST_F(SpawnerTest, SpawnersWithoutTemplatesOrPointsOrHubs) {
    CannibalSpawner& none = Spawner(0, 5);
    Frames(60 * 10);
    EXPECT_EQ(none.AliveCount(), 0);
    EXPECT_TRUE(Hubs().empty());

    // A clone without a hub stays in the world uncounted, so the timer keeps making them.
    none.m_Templates = {"Rock"};
    SceneObject& p = Make("Point");
    p.SetTag("Spawn Point");
    // The point was made after the spawner had started, so the start is run again by hand to
    // collect it.
    none.Start();
    Frames(60 * 10);
    EXPECT_EQ(none.AliveCount(), 0);
    int rocks = 0;
    scene->ForEachObject([&](SceneObject& o) { rocks += o.Name() == "Rock"; });
    // Ten seconds at an interval of 3 give at least three spawns. The limit of 5 does not come
    // into play, since the count stays at 0.
    EXPECT_GE(rocks, 3);
}

TEST_F(SpawnerTest, RemoveAllForgetsEverySpawnedCannibal) {
    CannibalSpawner& spawner = Spawner(2, 3);
    Frames(60 * 10);
    ASSERT_EQ(spawner.AliveCount(), 3);
    spawner.m_EnableSpawning = false;  // else the next frame may bring one back
    spawner.RemoveAll();
    Frames(1);
    EXPECT_EQ(spawner.AliveCount(), 0);
    EXPECT_TRUE(Hubs().empty());
}

// Seeded random deaths, removals and frames: the spawners' counts follow the living.
TEST_F(SpawnerTest, CountsFollowTheLivingThroughRandomDeaths) {
    // The seeds are fixed so that a failure can be repeated. The standard defines the numbers
    // mt19937 gives for a seed, and plain remainders keep the rolls the same with other libraries.
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        Transform& player = Viewer();
        player.SetEulerAngles({0, 180, 0});
        AIGroup& herd = Group({0, 0, 30}, player);
        CannibalSpawner& spawner = Spawner(2, 6);
        Frames(1);
        for (int step = 0; step < 200; ++step) {
            const int roll = static_cast<int>(rng() % 10);
            std::vector<EntityEventHandler*> alive;
            for (EntityEventHandler* hub : Hubs())
                if (hub->Health.Get() > 0) alive.push_back(hub);
            // A death comes in about three steps out of ten. The test for an empty list must come
            // before the remainder, which would otherwise divide by zero.
            if (roll < 3 && !alive.empty()) Kill(*alive[rng() % alive.size()]);
            // From 1 to 120 frames, so the checks fall at uneven moments within the intervals of 5
            // and 3 seconds.
            Frames(static_cast<int>(rng() % 120) + 1);
            int inHerd = 0, elsewhere = 0;
            // Both spawners use the same template, so the parent tells their creatures apart: the
            // herd's hang under its own transform and the rest are the cannibal spawner's.
            for (EntityEventHandler* hub : Hubs())
                if (hub->Health.Get() > 0)
                    (hub->GetTransform().Parent() == &herd.GetTransform() ? inHerd : elsewhere)++;
            ASSERT_EQ(herd.AliveCount(), inHerd) << seed << " " << step;
            ASSERT_EQ(spawner.AliveCount(), elsewhere) << seed << " " << step;
            ASSERT_LE(spawner.AliveCount(), spawner.m_MaxCount);
            ASSERT_LE(herd.AliveCount(), herd.m_MaxCount);
        }
        engine->DestroyImmediate(&herd.GameObject());
        engine->DestroyImmediate(&spawner.GameObject());
        // Creatures can outlive their spawner, so what is left is cleared here. Hubs returns its
        // own list, which stays valid while the objects in it are destroyed.
        for (EntityEventHandler* hub : Hubs()) engine->DestroyImmediate(&hub->GameObject());
        // The points themselves stay in the scene. Without losing their tag they would be found by
        // the next seed's spawner along with its own two.
        scene->ForEachObject([&](SceneObject& o) {
            if (o.CompareTag("Spawn Point")) o.SetTag("Untagged");
        });
    }
}

TEST_F(SpawnerTest, ResetterRecreatesTheSameSet) {
    CannibalResetter* resetter = nullptr;
    Transform* container = nullptr;
    engine->Build([&] {
        container = &Make("Cannibals").GetTransform();
        resetter = &Make("Resetter").AddComponent<CannibalResetter>();
        resetter->m_CannibalTemplate = "Creature/beast";
        resetter->m_Container = &container->GameObject();
        for (float x : {1.0f, 2.0f, 3.0f}) {
            Transform& point = Make("Point").GetTransform();
            point.SetPosition({x, 0, 7});
            point.SetEulerAngles({0, 30 * x, 0});
            resetter->m_SpawnPoints.emplace_back(&point.GameObject());
        }
    });
    Frames(1);
    // Reads the children in container order, so comparing two results checks the places as well as
    // the sequence.
    auto positions = [&] {
        std::vector<Vector3> out;
        for (Transform* child : container->Children()) out.push_back(child->Position());
        return out;
    };
    const std::vector<Vector3> first = positions();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2], (Vector3{3, 0, 7}));
    Kill(*container->GetChild(0)->GameObject().GetComponent<EntityEventHandler>());
    resetter->ResetCannibals();
    Frames(1);
    // Exactly the same three entries: a dead creature that was not replaced or an old set that was
    // not removed would change the list.
    EXPECT_EQ(positions(), first);
    EXPECT_EQ(Living(), 3);
}

}  // namespace
}  // namespace cw::test

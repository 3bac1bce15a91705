// The edge cases of sight, hearing, movement, hunger and the single actions.

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/LogEntry.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Time.h"
#include "game/ai/HelpStrings.h"
#include "game/ai/ScriptUtilities.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "tests/game/ai/CreatureFixture.h"

namespace cw::test {
namespace {

// Shared set-up for the tests. Registry must run before Gunshot, because audio is null until
// Registry has created the AudioUtils; Watcher does not call it.
class SensesTest : public CreatureTest {
protected:
    // A creature at the origin facing +z with its eyes 2 m up (level with a player's aim point).
    AIBrain& Watcher(int viewAngle = 120, float searchDelay = 0.1f) {
        CreatureSpec spec{{std::make_shared<Chase>(), std::make_shared<Attack>()},
                          {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)}};
        spec.searchDelay = searchDelay;
        AIBrain& brain = Creature({0, 1, 0}, 0, std::move(spec));
        // The eyes are a child of the creature, so the local offset of 1 on a creature standing at
        // y 1 gives the height of 2.
        SceneObject& eyes = Make("Eyes", &brain.GetTransform());
        eyes.GetTransform().SetLocalPosition({0, 1, 0});
        Settings(brain).m_Detection.m_Eyes = &eyes;
        Settings(brain).m_Detection.m_ViewAngle = viewAngle;
        return brain;
    }
    // Tells whether a target is held, which is not the same as seeing it: HasVisibleTarget can be
    // false while this is true, as the wall test shows.
    bool Tracks(AIBrain& brain) { return Settings(brain).Detection().HasTarget(); }
    // Writes the shot into the LastGunshot value, which the patrol tests expect to reach a
    // listening patrol at once, without a frame in between.
    void Gunshot(const Vector3& at) { audio->LastGunshot.Set(cw::Gunshot(at, {})); }
    void Registry() {
        SceneObject& o = Make("GameController");
        audio = &o.AddComponent<AudioUtils>();
        o.AddComponent<GameController>();
    }
    AudioUtils* audio = nullptr;
};

// The player stands 3 m straight ahead, so neither the angle nor a wall can explain the missing
// target; the zero delay is the one thing left.
TEST_F(SensesTest, ASearchDelayOfZeroNeverTracksAnyone) {
    Ground();
    Player({0, 1, 3});
    AIBrain& brain = Watcher(120, 0);
    // Six times the frames that are enough with the default delay in the next test, so a search
    // that was merely slow would have happened by now.
    Frames(60);
    EXPECT_FALSE(Tracks(brain));
    EXPECT_EQ(brain.WorldState().Find(HelpStrings::AI::IS_PLAYER_IN_SIGHT)->Text(), "False");
}

TEST_F(SensesTest, TheViewConeIsHalfTheViewAngleByIntegerHalving) {
    struct Case {
        int viewAngle;
        float offDegrees;
        bool seen;
    };
    // 121 / 2 is 60 in integers, so 59.5 degrees is seen and 60.5 is not. 122 / 2 is 61, which
    // lets 60.5 in. The last row puts the player on the limit itself, 60 against 60, and that
    // counts as outside.
    const Case cases[] = {{121, 59.5f, true}, {121, 60.5f, false}, {122, 60.5f, true}, {120, 60.0f, false}};
    Ground();
    for (const Case& c : cases) {
        const float a = c.offDegrees * 3.14159265f / 180;
        // The creature faces +z, so the sine goes to x and the cosine to z. The player is 4 m away
        // in each case and only the angle changes.
        SceneObject& player = Player({4 * std::sin(a), 1, 4 * std::cos(a)});
        AIBrain& brain = Watcher(c.viewAngle);
        Frames(10);
        EXPECT_EQ(Tracks(brain), c.seen) << c.viewAngle << " " << c.offDegrees;
        EXPECT_EQ(brain.WorldState().Find(HelpStrings::AI::IS_PLAYER_IN_SIGHT)->Text(),
                  c.seen ? "True" : "False");
        // Both go at once, before the next case makes its own pair; a player left over from an
        // earlier row could be picked up by the next creature and spoil its result.
        engine->DestroyImmediate(&brain.GameObject());
        engine->DestroyImmediate(&player);
    }
}

TEST_F(SensesTest, ATargetBehindAWallIsNotPickedUpButOneThatWalksBehindItStaysTracked) {
    Ground();
    // The wall reaches from x -1.5 to 1.5 at z 2. The straight line from the creature to (0, 1, 4)
    // passes through it, while the line to (4, 1, 4) is at x 2 when it gets to z 2 and so misses
    // it.
    Box("Wall", {0, 2, 2}, {3, 4, 0.3f});
    SceneObject& hidden = Player({0, 1, 4});
    hidden.SetLayer(0);  // on the obstacle layer: its own body never hides it
    AIBrain& brain = Watcher();
    // The player was moved to layer 0, so the spot mask is widened to take in that layer too;
    // otherwise the mask and not the wall could be what hides it.
    Settings(brain).m_Detection.m_SpotMask = Layers::kAll;
    Frames(10);
    EXPECT_FALSE(Tracks(brain));

    // 45 degrees to the side, inside the half angle of 60, so the cone does not stand in the way
    // of the sighting.
    hidden.GetTransform().SetPosition({4, 1, 4});  // in the open
    Frames(10);
    ASSERT_TRUE(Tracks(brain));
    hidden.GetTransform().SetPosition({0, 1, 4});  // behind the wall, still inside the sphere
    Frames(10);
    EXPECT_TRUE(Tracks(brain));
    // Losing sight and losing the target are separate: the wall ends the first at once, while the
    // second lasts until the player leaves the sphere.
    EXPECT_FALSE(Settings(brain).Detection().HasVisibleTarget());
    hidden.GetTransform().SetPosition({0, 1, 14});  // out of the sphere
    Frames(10);
    EXPECT_FALSE(Tracks(brain));
}

// With a local player whose body is the mover's capsule, sight measures that capsule rather
// than asking the physics world: the same colliders in range either way, at the rim, above
// and below, and none while the body is off or off the spot mask.
TEST_F(SensesTest, ThePlayersBodyIsInRangeExactlyWhenThePhysicsWorldSaysSo) {
    Registry();
    Ground();
    AIBrain& brain = Watcher();
    SceneObject& player = Make("Player");
    player.SetLayer(kPlayerLayer);
    player.AddComponent<PlayerEventHandler>();
    CharacterController& body = player.AddComponent<CharacterController>();
    // With the centre at 0.9, half the height, the capsule stands with its feet at the object's
    // position and its top at 1.8.
    body.SetHeight(1.8f);
    body.SetRadius(0.4f);
    body.SetCenter({0, 0.9f, 0});
    Frames(1);
    // Makes sure that the measured path is really the one under test: the shortcut is about the
    // local player's body, so this player has to be registered as that.
    ASSERT_EQ(GameController::LocalPlayer(), player.GetComponent<PlayerEventHandler>());
    EntityDetection& sight = Settings(brain).m_Detection;
    sight.m_ViewRadius = 5;
    const Vector3 creature = brain.GetTransform().Position();
    auto playerInFullQuery = [&] {
        int n = 0;
        // The full query may return other colliders in range as well, so the player's own are
        // counted; the comparison adds 1 for a match and 0 otherwise.
        for (Collider* c : sight.GetCollidersInRange()) n += &c->GameObject() == &player;
        return n;
    };
    // Counts both outcomes, because the comparison in the loop would also hold if the two queries
    // came back empty at each position.
    int inside = 0, outside = 0;
    // The values straddle the rim. Sideways the limit is the view radius 5 plus the capsule radius
    // 0.4, so 5.39 is in and 5.41 is out. Straight up or down it is 5 plus half the height, 5.9,
    // which lies between 5.85 and 5.95.
    for (float dx : {0.0f, 3.0f, 5.3f, 5.39f, 5.41f, 6.0f})
        for (float dy : {-7.2f, -5.95f, -5.85f, -2.0f, 0.0f, 4.0f, 5.5f, 5.85f, 5.95f}) {
            // Taking off the body's centre makes dx and dy the offset of the capsule's middle from
            // the creature, not of its feet; the limits above rely on that.
            player.GetTransform().SetPosition(creature + Vector3{dx, dy, 0} - body.Center());
            Frames(1);
            const int full = playerInFullQuery();
            const std::vector<Collider*>& fast = sight.GetPlayerCollidersInRange();
            EXPECT_EQ(static_cast<int>(fast.size()), full) << dx << " " << dy;
            (full ? inside : outside)++;
        }
    EXPECT_GT(inside, 10);
    EXPECT_GT(outside, 10);

    player.GetTransform().SetPosition(creature + Vector3{2, 0, 0});
    Frames(1);
    EXPECT_EQ(sight.GetPlayerCollidersInRange().size(), 1u);
    // The body stays 2 m away and enabled, so the mask alone can empty the list. The mask is
    // opened again before the body is switched off, which keeps the two causes apart.
    sight.m_SpotMask = ~Layers::Bit(kPlayerLayer);
    EXPECT_TRUE(sight.GetPlayerCollidersInRange().empty());
    sight.m_SpotMask = Layers::kAll;
    body.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(sight.GetPlayerCollidersInRange().empty());
}

TEST_F(SensesTest, AGunshotIsHeardStrictlyWithinHearingRange) {
    Ground();
    Registry();
    auto patrol = GeneratedPatrol();
    CreatureSpec spec{
        {std::make_shared<Chase>()}, {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)}, patrol};
    AIBrain& brain = Creature({0, 1, 0}, 0, std::move(spec));
    Settings(brain).m_Movement.m_WalkSpeed = 0;  // it stays where it stands
    Frames(2);
    Patrol& running = Running<Patrol>(brain);
    ASSERT_TRUE(running.IsActive());
    const Vector3 at = brain.GetTransform().Position();
    // The limit case needs a distance of exactly 50. Adding 50 to at.x could round, and this stops
    // the test before it judges a shot slightly off the limit.
    ASSERT_EQ((at - Vector3{at.x + 50, at.y, at.z}).SqrMagnitude(), 2500.0f);
    Gunshot({at.x + 50, at.y, at.z});  // exactly at the default range of 50
    // The shot on the limit comes first: once a nearer one has been heard, a suspected target
    // would be there already and this check could not tell the two apart.
    EXPECT_FALSE(running.SuspectedTarget().has_value());
    Gunshot({at.x + 49.9f, at.y, at.z});
    ASSERT_TRUE(running.SuspectedTarget().has_value());
    EXPECT_EQ(running.SuspectedTarget()->x, at.x + 49.9f);
}

TEST_F(SensesTest, ADamagerBecomesThePatrolsSuspectedTarget) {
    Ground();
    Registry();
    SceneObject& player = Player({5, 1, 5});
    AIBrain& brain = Creature({0, 1, 0}, 0,
                              {{std::make_shared<Chase>()},
                               {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)},
                               GeneratedPatrol(),
                               1});
    Frames(2);
    AIEventHandler& hub = *brain.GameObject().GetComponent<AIEventHandler>();
    // Takes the place of a health component: it accepts each change without applying it, so the
    // attempts succeed and their listeners run.
    struct Vitals {
        bool Try(HealthEventData&) { return true; }
    } vitals;
    // The delegate is bound to the address of a local object, so the attempts have to be made
    // while this test body is still running.
    hub.ChangeHealth.SetTryer(Attempt<HealthEventData>::GenericTryerDelegate::Bind<&Vitals::Try>(&vitals));
    hub.ChangeHealth.Try(HealthEventData(-5));  // nobody: no suspicion
    EXPECT_FALSE(Running<Patrol>(brain).SuspectedTarget().has_value());
    hub.ChangeHealth.Try(HealthEventData(-5, player.GetComponent<PlayerEventHandler>()));
    ASSERT_TRUE(Running<Patrol>(brain).SuspectedTarget().has_value());
    EXPECT_EQ(*Running<Patrol>(brain).SuspectedTarget(), (Vector3{5, 1, 5}));
    // The suspicion is there as soon as the attempt returns; the walk towards it is checked after
    // a frame, once the patrol has had its update.
    Frames(1);
    EXPECT_EQ(Settings(brain).Movement().CurrentDestination(), (Vector3{5, 1, 5}));
}

// A fallback patrol with no waypoints is activated without being asked whether it can: it
// must then do nothing (not walk, not listen) instead of reading an empty list.
TEST_F(SensesTest, APatrolWithoutWaypointsDoesNothing) {
    Ground();
    Registry();
    auto patrol = std::make_shared<Patrol>();
    patrol->m_UsePredefinedPoints = true;
    // Nothing in this scene carries the tag, so the search for predefined points comes back empty
    // and the error below is logged.
    patrol->m_PointTag = "Waypoint";
    AIBrain& brain = Creature(
        {0, 1, 0}, 0,
        {{std::make_shared<Chase>()}, {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)}, patrol});
    Frames(60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No waypoints with tag Waypoint have been setup"));
    Patrol& running = Running<Patrol>(brain);
    EXPECT_EQ(brain.CurrentAction(), &running);
    EXPECT_EQ(running.CurrentIndex(), 0);
    // Called directly, without the brain, so the method itself has to cope with an empty list. It
    // must leave the index at 0.
    running.ChangePatrolPoint();
    EXPECT_EQ(running.CurrentIndex(), 0);
    EXPECT_EQ(Settings(brain).Movement().MovementState(), ET::AIMovementState::Idle);
    EXPECT_EQ(Settings(brain).Movement().CurrentDestination(), Vector3{});
    // The zero vector is both the unset destination and a real place, the origin. The missing path
    // shows that the creature was not sent there.
    EXPECT_FALSE(Settings(brain).Movement().Agent()->HasPath());
    // 3 units away, far inside the default range of 50, so distance is not the reason why it goes
    // unheard.
    Gunshot({3, 1, 0});
    EXPECT_FALSE(running.SuspectedTarget().has_value());
}

// A new patrol suspects nothing, so a creature's first patrol goes to its own point, not to
// the world origin.
TEST_F(SensesTest, ANewPatrolSuspectsNothingAndWalksToItsPoint) {
    Ground();
    EXPECT_FALSE(Patrol().SuspectedTarget().has_value());
    SceneObject& point = Make("Waypoint A");
    point.SetTag("Waypoint");
    point.GetTransform().SetPosition({10, 1, 10});
    auto patrol = std::make_shared<Patrol>();
    patrol->m_UsePredefinedPoints = true;
    patrol->m_PointTag = "Waypoint";
    AIBrain& brain = Creature(
        {5, 1, 5}, 0,
        {{std::make_shared<Chase>()}, {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)}, patrol});
    Frames(10);
    EXPECT_EQ(Settings(brain).Movement().CurrentDestination(), (Vector3{10, 1, 10}));
    EXPECT_EQ(Settings(brain).Movement().MovementState(), ET::AIMovementState::Walking);
    EXPECT_GT(Vector3::Distance(brain.GetTransform().Position(), {5, 1, 5}), 0.1f);
    EXPECT_GT(brain.GetTransform().Position().x, 5);  // towards the point, away from the origin
}

TEST_F(SensesTest, PointsSingleAndSpreadApart) {
    // One predefined point: the index stays 0.
    Patrol single;
    single.SetPointPositions({{1, 0, 1}});
    // Random order passes over the current point, which would leave nothing to pick from when
    // there is just one. This case must come back with the same index.
    single.m_PointSequence = ET::PointOrder::Random;
    single.ChangePatrolPoint();
    EXPECT_EQ(single.CurrentIndex(), 0);
    // Sequenced wraps; random never repeats the current one.
    Patrol many;
    many.SetPointPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        many.ChangePatrolPoint();
        order.push_back(many.CurrentIndex());
    }
    // The index starts at 0 and moves before it is read, so the first value is 1; after 2, the
    // last of three points, it returns to 0.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
    many.m_PointSequence = ET::PointOrder::Random;
    // With three points, a draw that allowed the current one would almost surely repeat within 50
    // tries.
    for (int i = 0; i < 50; ++i) {
        const int before = many.CurrentIndex();
        many.ChangePatrolPoint();
        ASSERT_NE(many.CurrentIndex(), before);
    }
    // Two generated points 2 apart: the second moves by (2, 0, 2); far ones stay.
    std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {20, 0, 0}};
    // The first two points are 2 apart, less than the 5 asked for, so the second is moved from (2,
    // 0, 0) to (4, 0, 2). The third is still 16 away from it in x and is left alone.
    ScriptUtilities::SpreadApart(points, 5);
    EXPECT_EQ(points[1], (Vector3{4, 0, 2}));
    EXPECT_EQ(points[2], (Vector3{20, 0, 0}));
    // Generated points keep the creature's height and stay within the radius (plus the spread).
    SceneObject& o = Make("Centre");
    o.GetTransform().SetPosition({3, 7, 3});
    for (const Vector3& p : ScriptUtilities::GetRandomPositionsAroundTransform(o.GetTransform(), 8, 4, 0)) {
        EXPECT_EQ(p.y, 7);
        EXPECT_LE(Vector3::Distance(p, {3, 7, 3}), 4.001f);
    }
}

TEST_F(SensesTest, AChaseStartingFurtherThanThreeAndAHalfUnitsScreams) {
    struct Case {
        float distance;
        int screams;
    };
    // The limit belongs to the silent side: 3.5 gives no scream and 3.6 gives one.
    const Case cases[] = {{3.5f, 0}, {3.6f, 1}};
    Ground();
    for (const Case& c : cases) {
        auto chase = std::make_shared<Chase>();
        chase->m_InitialScreamAudio.m_Sounds = {Clip("initial scream")};
        AIBrain& brain = Creature({0, 1, 0}, 0,
                                  {{chase, std::make_shared<Attack>()},
                                   {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)},
                                   nullptr,
                                   10});
        Frames(1);  // on the mesh
        // The place is read after the frame has put the creature on the mesh. Measured from the
        // requested position, the distance could be slightly off.
        const Vector3 at = brain.GetTransform().Position();
        SceneObject& player = Player({at.x, at.y, at.z + c.distance});
        ASSERT_EQ(Distance(brain, player), c.distance);
        // Drops what was requested before the chase, so the count below covers this sighting
        // alone.
        recording->ClearRequests();
        Frames(20);  // sighted (0.2 s), planned, activated
        ASSERT_TRUE(Running<Chase>(brain).IsActive()) << c.distance;
        EXPECT_EQ(PlaysOf("initial scream"), c.screams) << c.distance;
        engine->DestroyImmediate(&brain.GameObject());
        engine->DestroyImmediate(&player);
    }
}

TEST_F(SensesTest, AnAttackStaysValidUntilItsSwingEndsEvenWhenTheTargetStepsAway) {
    Ground();
    SceneObject& player = Player({0, 1, 1});
    AIBrain& brain = Watcher();
    Frames(10);
    ASSERT_TRUE(Tracks(brain));
    Attack& attack = Running<Attack>(brain);
    // The test names the target and activates the attack itself, so the outcome does not hang on
    // which action the planner has reached by now.
    Settings(brain).Detection().LastChasedTarget = &player;
    attack.Activate(brain);
    EXPECT_TRUE(attack.StillValid(brain));  // close, tracked
    attack.OnUpdate(brain);                 // swings: 0.8 s
    EXPECT_TRUE(Settings(brain).Animation().GetAnimator()->GetBool("Attack"));
    player.GetTransform().SetPosition({0, 1, 5});  // steps away
    const float swingEnds = attack.NextTimeCanAttack();
    EXPECT_NEAR(swingEnds, Time::Now() + 0.8f, 1e-4f);
    // Stops before the frame that would pass the end of the swing, so validity is checked at times
    // up to that end and not beyond it. The two frames after the loop cross it with one to spare
    // for rounding.
    while (Time::Now() + kFrame <= swingEnds) {
        Frames(1);
        EXPECT_TRUE(attack.StillValid(brain)) << Time::Now();
    }
    Frames(2);
    EXPECT_FALSE(attack.StillValid(brain));
}

TEST_F(SensesTest, MovementRunsOrWalksByTheParametersTheAnimatorHas) {
    Ground();
    AIBrain& brain = Watcher();
    Frames(1);
    EntityMovement& movement = Settings(brain).Movement();
    movement.MoveTo({5, 1, 5}, true);
    EXPECT_EQ(movement.MovementState(), ET::AIMovementState::Running);
    EXPECT_EQ(movement.Agent()->Speed(), 5);
    EXPECT_TRUE(Settings(brain).Animation().IsBoolToggled("Run"));
    movement.MoveTo({5, 1, 5}, false);
    EXPECT_EQ(movement.MovementState(), ET::AIMovementState::Walking);
    EXPECT_EQ(movement.Agent()->Speed(), 2);
    // The frame limit turns a creature that does not arrive into a failed assertion instead of an
    // endless loop. The loop polls with false; the idle state and the cleared Walk flag are
    // checked after the call with true.
    for (int i = 0; i < 600 && !movement.ReachedDestination(false); ++i) Frames(1);
    ASSERT_TRUE(movement.ReachedDestination(true));
    EXPECT_EQ(movement.MovementState(), ET::AIMovementState::Idle);
    EXPECT_FALSE(Settings(brain).Animation().IsBoolToggled("Walk"));
    // An animator without the parameters: the destination changes, speed and state do not.
    Settings(brain).Animation().GetAnimator()->SetController(std::make_shared<AnimatorController>());
    movement.MoveTo({-5, 1, -5}, true);
    EXPECT_EQ(movement.CurrentDestination(), (Vector3{-5, 1, -5}));
    EXPECT_EQ(movement.MovementState(), ET::AIMovementState::Idle);
    // Still the walking speed left from the earlier move, not the 5 of a run.
    EXPECT_EQ(movement.Agent()->Speed(), 2);
    EXPECT_FALSE(Settings(brain).Animation().IsBoolToggled("Run"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Parameter with name Run does not exist."));
}

// The creature's hunger is its own plain object, apart from the health vitals (a component).
TEST_F(SensesTest, HungerComesStrictlyAfterTheRegenerationTimeAndOnlyEatingClearsIt) {
    static_assert(std::is_same_v<decltype(AISettings::m_Vitals), AIEntityVitals>);
    static_assert(!std::is_base_of_v<Component, AIEntityVitals>);
    Ground();
    CreatureSpec spec{{std::make_shared<Chase>()}, {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)}};
    spec.hungerTime = 0.5f;
    AIBrain& brain = Creature({0, 1, 0}, 0, std::move(spec));
    AIEntityVitals& vitals = Settings(brain).Vitals();
    // Two steps of 0.25, which a float holds exactly, so the clock lands on 0.5 without rounding
    // and the strict comparison is really put to the test. One more step makes it 0.75.
    engine->StepSeconds(0.5f, 0.25f);  // t = 0.5: not yet (strictly greater)
    EXPECT_FALSE(vitals.IsHungry());
    Frames(1, 0.25f);
    EXPECT_TRUE(vitals.IsHungry());
    EXPECT_EQ(brain.WorldState().Find(HelpStrings::AI::IS_HUNGRY)->Text(), "True");
    // Puts the last meal in the future. If the flag were worked out anew from the elapsed time it
    // would turn false here, but once raised it has to stay.
    vitals.SetLastTimeFed(Time::Now() + 100);  // time passing alone never clears it
    Frames(4, 0.25f);
    EXPECT_TRUE(vitals.IsHungry());
}

}  // namespace
}  // namespace cw::test

/*
 * Drives an Animator through a small hand-made controller and checks states, parameters, events,
 * fades and layers. The fixture puts the animator on one object next to an EventLog that records
 * the events sent to it. Tests set parameters or call Play, then step time with Frames or Advance
 * and read the state back. Some change the shared controller first and hand it to the animator
 * again with SetController before they step. Step sizes are chosen so that times fall clearly
 * before or after the moment under test.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

using Mode = AnimatorConditionMode;

// Records the animation events it receives; knows only the names it is given.
class EventLog : public Component, public AnimationEventReceiver {
public:
    explicit EventLog(std::vector<std::string> known) : m_known(std::move(known)) {}
    // Returning false for a name not in the list tells the animator that this receiver did not
    // handle the event, which the warning test relies on.
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override {
        if (std::find(m_known.begin(), m_known.end(), name) == m_known.end()) return false;
        calls.push_back(std::string(name));
        last = args;
        // Kept as a string of its own, so that the text can be read after the call whatever args
        // refers to.
        lastString = std::string(args.stringParameter);
        return true;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    std::vector<std::string> calls;
    AnimationEventArgs last;
    std::string lastString;

private:
    std::vector<std::string> m_known;
};

// A creature-like controller: Idle (looping, 1 s) with a hit event at 0.5 s; Walk while
// the bool holds; Attack (0.5 s, once) on the trigger, back to Idle at its end; a Window-like
// Hide (0.5 s) with an event at 0.25 s; Run at a speed parameter.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Walk")
        .AddTrigger("Attack")
        .AddFloat("Run Speed", 1)
        .AddInt("Fire Type")
        .AddFloat("Get Hit Amount");
    AnimatorLayer& base = c->AddLayer("Base");
    // Each state is completed before the next one is added, and the layer before the next layer,
    // so no reference has to stay valid while its container grows.
    AnimatorState& idle = base.AddState("Idle", 1, true);
    // After the time and name come the string, float and int that the receiver gets back in its
    // arguments.
    idle.AddEvent(0.5f, "On_Hit", "left", 2.5f, 7);
    idle.AddTransition("Walk").When(Mode::If, "Walk");
    idle.AddTransition("Attack").When(Mode::If, "Attack");
    base.AddState("Walk", 1, true).AddTransition("Idle").When(Mode::IfNot, "Walk");
    AnimatorState& attack = base.AddState("Attack", 0.5f, false);
    attack.AddEvent(0, "PlayAttackSounds").AddEvent(0.3f, "OnAnimationDamage");
    // Has no condition: reaching normalized time 1 is enough to leave.
    attack.AddTransition("Idle").ExitTime(1);
    base.AddState("Hide", 0.5f, false).AddEvent(0.25f, "On_Woosh");
    AnimatorState& run = base.AddState("Run", 1, false);
    run.speedParameter = "Run Speed";
    // A second layer with weight 0, used by the tests on layer lookup and weights.
    c->AddLayer("Hit", 0).AddState("Empty", 1, true);
    return c;
}

class AnimatorTest : public test::EngineFixture {
protected:
    AnimatorTest() {
        controller = MakeController();
        obj = &Make("creature");
        // "SpawnObject" and "Second", which later tests add to the controller, are left out on
        // purpose here: this log turns them down.
        events = &obj->AddComponent<EventLog>(
            std::vector<std::string>{"On_Hit", "PlayAttackSounds", "OnAnimationDamage", "On_Woosh"});
        animator = &obj->AddComponent<Animator>(controller);
    }
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }

    std::shared_ptr<AnimatorController> controller;
    SceneObject* obj = nullptr;
    EventLog* events = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ControllerIsSound) {
    EXPECT_EQ(controller->Validate(), std::vector<std::string>{});
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
    Frames(2, 0.05f);
    animator->SetTrigger("Attack");
    // A trigger that is set but not yet used reads as true, so GetBool shows whether it is still
    // waiting.
    EXPECT_TRUE(animator->GetBool("Attack"));
    Frames(1, 0.05f);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));
    // Starts at 1 for the entry just seen. The 60 frames cover 3 s, six times the length of
    // Attack, so a trigger that was not used up would show as another entry.
    int entries = 1;
    std::string previous = State();
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.05f);
        if (State() == "Attack" && previous != "Attack") ++entries;
        previous = State();
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(events->Count("PlayAttackSounds"), 1);
    EXPECT_EQ(events->Count("OnAnimationDamage"), 1);
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanTakeItOrItIsReset) {
    animator->SetBool("Walk", true);
    Frames(1, 0.05f);
    ASSERT_EQ(State(), "Walk");
    animator->SetTrigger("Attack");  // Walk has no way to Attack: the trigger waits
    Frames(10, 0.05f);
    EXPECT_TRUE(animator->GetBool("Attack"));
    animator->SetBool("Walk", false);
    // One transition is taken per frame: this frame leads from Walk to Idle, and only the next one
    // from Idle to Attack, with the trigger still waiting.
    Frames(1, 0.05f);
    EXPECT_EQ(State(), "Idle");
    Frames(1, 0.05f);
    EXPECT_EQ(State(), "Attack");
    // Leaves Attack at once, so that the trigger set next could be taken from Idle if the reset
    // did not clear it.
    animator->Play("Idle");
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    Frames(5, 0.05f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, BoolHoldsItsStateWithoutRestartingIt) {
    animator->SetBool("Walk", true);
    Frames(1, 0.05f);
    ASSERT_EQ(State(), "Walk");
    Frames(40, 0.05f);
    EXPECT_EQ(State(), "Walk");
    // The entering frame already advances 0.05 s, and 40 more add 2 s. A looping state keeps
    // counting past 1, so 2.05 means two full passes and a bit; a restart would have brought it
    // back down.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.05f, 1e-4f);
    animator->SetBool("Walk", false);
    Frames(1, 0.05f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateBoolTransitionDoesNotRestartItsDestination) {
    controller->layers[0].AddAnyStateTransition("Run").When(Mode::Greater, "Get Hit Amount", 0.5f);
    // The controller was changed after the animator took it, so it is handed over again.
    animator->SetController(controller);
    animator->SetFloat("Get Hit Amount", 1);
    Frames(1, 0.1f);
    ASSERT_EQ(State(), "Run");
    Frames(5, 0.1f);
    EXPECT_EQ(State(), "Run");
    // One entering frame and five more of 0.1 s make 0.6. If the condition, which still holds,
    // re-entered Run on each frame, the time would stay at 0.1.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
}

TEST_F(AnimatorTest, EventFiresOncePerPassOverItsTime) {
    // The event lies at 0.5 s. The checks are made half a step or more away from it, at 0.45 and
    // 0.55, as adding 0.05 repeatedly in floating point need not land exactly on 0.5.
    Frames(9, 0.05f);  // 0.45 s
    EXPECT_EQ(events->Count("On_Hit"), 0);
    Frames(2, 0.05f);  // 0.55 s
    EXPECT_EQ(events->Count("On_Hit"), 1);
    EXPECT_EQ(events->lastString, "left");
    EXPECT_FLOAT_EQ(events->last.floatParameter, 2.5f);
    EXPECT_EQ(events->last.intParameter, 7);
    EXPECT_EQ(events->last.stateName, "Idle");
    EXPECT_EQ(events->last.animator, animator);
    Frames(18, 0.05f);  // 1.45 s
    EXPECT_EQ(events->Count("On_Hit"), 1);
    Frames(2, 0.05f);  // 1.55 s: the next pass
    EXPECT_EQ(events->Count("On_Hit"), 2);
}

TEST_F(AnimatorTest, LongFramesFireEveryPassTheyCover) {
    // A single step of 3.2 s passes the event at 0.5, 1.5 and 2.5 s and ends before 3.5. It must
    // be sent once for each pass, not once per step.
    animator->Advance(3.2f);  // passes 0, 1 and 2 cross 0.5
    EXPECT_EQ(events->Count("On_Hit"), 3);
}

TEST_F(AnimatorTest, EventWithoutAReceiverWarnsOnce) {
    // Idle was added first, so it is states[0]. In 3 s of frames the event comes up at 0.1, 1.1
    // and 2.1 s, and three unhandled events must still give one warning.
    controller->layers[0].states[0].AddEvent(0.1f, "SpawnObject", "shell");
    animator->SetController(controller);
    Frames(60, 0.05f);
    int warnings = 0;
    for (const auto& e : log.Entries()) warnings += e.message.find("'SpawnObject'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeOneLandsAtTheEnd) {
    // The arguments are state, layer and normalized time, so 1 is the end of the clip, whatever
    // its length in seconds.
    EXPECT_TRUE(animator->Play("Hide", 0, 1));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Hide"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Another 0.5 s, a whole clip length: Hide neither loops nor has a transition, so it stays
    // where it ended.
    Frames(10, 0.05f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_EQ(events->Count("On_Woosh"), 0);  // jumping past an event does not fire it
}

TEST_F(AnimatorTest, PlayFromTheStartFiresTheClipsEvents) {
    animator->Play("Hide", 0, 0);
    // The event is at 0.25 s: four frames reach 0.2 s, two more reach 0.3 s.
    Frames(4, 0.05f);
    EXPECT_EQ(events->Count("On_Woosh"), 0);
    Frames(2, 0.05f);
    EXPECT_EQ(events->Count("On_Woosh"), 1);
    Frames(20, 0.05f);  // a clip played once has one pass
    EXPECT_EQ(events->Count("On_Woosh"), 1);
}

TEST_F(AnimatorTest, PlayKeepsTimeOfTheSameStateAndRejectsUnknownStates) {
    Frames(6, 0.05f);
    // Without a time, playing the state that is already current leaves it at 0.3, while playing
    // another state starts that one at 0.
    animator->Play("Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
    animator->Play("Walk");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_TRUE(animator->Play("Empty"));  // found in layer 1
    EXPECT_EQ(State(1), "Empty");
    EXPECT_FALSE(animator->Play("Nowhere"));
    // With a layer given only that layer is searched, and Idle is in layer 0. A failed Play leaves
    // the current state alone, as the check on Walk shows.
    EXPECT_FALSE(animator->Play("Idle", 1));
    EXPECT_EQ(State(), "Walk");
    EXPECT_TRUE(log.ContainsSubstring("'Nowhere' could not be found"));
}

TEST_F(AnimatorTest, MissingParameterIsReportedAsMissing) {
    EXPECT_FALSE(animator->HasParameter("Nope"));
    EXPECT_TRUE(animator->HasParameter("Walk"));
    EXPECT_TRUE(animator->HasParameter("Walk", AnimatorParameterType::Bool));
    EXPECT_FALSE(animator->HasParameter("Walk", AnimatorParameterType::Trigger));
    EXPECT_EQ(animator->GetFloat("Nope"), 0);
    animator->SetFloat("Nope", 3);
    animator->SetTrigger("Nope");
    EXPECT_FALSE(animator->GetBool("Nope"));
    // The missing name was read twice and written twice above, yet the message may appear only
    // once.
    int warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.message == "[Animator] - Parameter 'Nope' does not exist.";
    EXPECT_EQ(warnings, 1);
    animator->SetFloat("Walk", 1);  // a bool is not a float
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(log.ContainsSubstring("'Walk' is a Bool parameter, not a Float one"));
    std::vector<std::string> names;
    for (const auto& p : animator->Parameters()) names.push_back(p.name);
    // Parameters are listed in the order in which they were added to the controller.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Walk", "Attack", "Run Speed", "Fire Type", "Get Hit Amount"}));
    // An animator without a controller must answer these questions as if it had no parameters.
    Animator empty;
    EXPECT_TRUE(empty.Parameters().empty());
    EXPECT_FALSE(empty.HasParameter("Walk"));
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTime) {
    animator->Play("Run", 0, 0);
    animator->SetFloat("Run Speed", 2);
    Frames(5, 0.05f);
    // Five frames are 0.25 s, doubled by the speed parameter to 0.5 of the 1 s clip. With the
    // animator's own speed at 0 the next five frames add nothing.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 2);
    animator->SetSpeed(0);
    Frames(5, 0.05f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheState) {
    animator->SetTrigger("Attack");
    Frames(1, 0.1f);
    ASSERT_EQ(State(), "Attack");  // entered and advanced 0.1 s of its 0.5 s
    Frames(4, 0.1f);               // at its end now
    EXPECT_EQ(State(), "Attack");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1, 1e-5f);
    // The end was reached in the frame before; the exit transition is taken in the frame after
    // that.
    Frames(1, 0.1f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, CrossFadeRunsBothStatesForItsDuration) {
    // The first transition of Idle leads to Walk. With 0.25 s the fade is still running after
    // frames of 0.1 and 0.2 s and is over at 0.3 s.
    controller->layers[0].states[0].transitions[0].duration = 0.25f;
    animator->SetController(controller);
    animator->SetBool("Walk", true);
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // During the fade the state being left stays the current one, and the destination is reported
    // as the next.
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Walk");
    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1, 0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Walk");
    // Walk has been running since the fade began, so it has 0.3 s behind it when it becomes
    // current instead of starting at 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, IntConditionsCompareWithTheirThreshold) {
    // Equals must match exactly: the value 1 leaves Idle alone, and only 2 leads to Hide.
    controller->layers[0].AddAnyStateTransition("Hide").When(Mode::Equals, "Fire Type", 2);
    animator->SetController(controller);
    animator->SetInteger("Fire Type", 1);
    Frames(2, 0.05f);
    EXPECT_EQ(State(), "Idle");
    animator->SetInteger("Fire Type", 2);
    Frames(1, 0.05f);
    EXPECT_EQ(State(), "Hide");
    EXPECT_EQ(animator->GetInteger("Fire Type"), 2);
}

TEST_F(AnimatorTest, LayerWeightsStartAtTheirDefaultsAndAreClamped) {
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Hit"), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    animator->SetLayerWeight(1, 0.35f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.35f);
    // Weights are held within 0 to 1, so 1.5 is stored as 1. A layer index that does not exist is
    // ignored when written and reads as 0.
    animator->SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
    animator->SetLayerWeight(7, 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(7), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill) {
    animator->SetEnabled(false);
    // A full second, enough to pass the hit event if the disabled animator were still running.
    Frames(20, 0.05f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_EQ(events->Count("On_Hit"), 0);
}

// A receiver that swaps the controller out from under the animator while it dispatches.
class Swapper : public Component, public AnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override {
        // The new controller is empty, so the layer and state whose events are being sent are gone
        // from the animator once this returns.
        args.animator->SetController(std::make_shared<AnimatorController>());
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST_F(AnimatorTest, HandlerMayReplaceTheControllerWhileEventsAreSent) {
    auto& swapper = obj->AddComponent<Swapper>();
    // A second event at the same moment as On_Hit, so that one is still to be sent when the first
    // call swaps the controller.
    controller->layers[0].states[0].AddEvent(0.5f, "Second");
    animator->SetController(controller);
    controller.reset();  // the animator holds the only reference now
    // The swap in the first call drops the animator's reference to the old controller, so the
    // animator must keep what it is iterating over alive until both events are sent.
    animator->Advance(0.6f);
    // On_Hit is also taken by the EventLog on the same object, so the count of 2 shows that one
    // receiver handling an event does not keep it from the others.
    EXPECT_EQ(swapper.calls, 2);  // both events of the pass were still delivered
    EXPECT_EQ(animator->LayerCount(), 0);
    // Advancing with a controller that has no layers must do nothing rather than fail.
    animator->Advance(1);
}

TEST(AnimatorController, ValidateNamesWhatWouldNotWork) {
    AnimatorController c;
    // Each fault gives one of the seven problems: Run is added twice, is a bool used as the speed,
    // and is compared with Greater; the event at 2 s lies beyond the 1 s clip; one transition
    // names a missing state and one a missing parameter; and the any-state transition has no
    // condition.
    c.AddBool("Run").AddBool("Run").AddFloat("Speed");
    AnimatorLayer& l = c.AddLayer("Base");
    AnimatorState& a = l.AddState("A", 1);
    a.speedParameter = "Run";
    a.AddEvent(2, "Late");
    a.AddTransition("Missing").When(Mode::If, "Run");
    a.AddTransition("A").When(Mode::Greater, "Run", 1);
    a.AddTransition("A").When(Mode::If, "Nothing");
    l.AddAnyStateTransition("A");
    const auto problems = c.Validate();
    // The exact count also catches a fault reported twice or a complaint about something valid,
    // which the text search below would not notice.
    EXPECT_EQ(problems.size(), 7u);
    for (const char* text : {"defined twice", "unknown state", "does not fit", "unknown parameter",
                             "neither conditions", "not a float parameter", "outside its clip"}) {
        bool found = false;
        for (const auto& p : problems) found = found || p.find(text) != std::string::npos;
        EXPECT_TRUE(found) << text;
    }
}

}  // namespace
}  // namespace cw

/*
 * Checks when coroutine-based routines start, resume and end. A test component's routines note the
 * frame count and game time at their steps; the tests start one, advance some frames and compare
 * the notes. Starting a routine runs it to its first wait at once, so notes can appear before the
 * next frame. The later tests cover how routines end: by name, with their object or from inside
 * themselves.
 */
#include <vector>

#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// A component whose routines log the frame and time at which each step resumed.
class Runner : public Component {
public:
    std::vector<uint64_t> frames;
    std::vector<float> times;

    void Mark() {
        frames.push_back(Time::FrameCount());
        times.push_back(Time::Now());
    }
    // Makes n waits and n + 1 marks: with n = 2 and a start in frame 1, the marks fall in frames
    // 1, 2 and 3.
    Routine C_EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            Mark();
            co_await NextFrame{};
        }
        Mark();
    }
    Routine C_Seconds(float s) {
        Mark();
        co_await WaitForSeconds{s};
        Mark();
    }
    Routine C_Fixed() {
        co_await WaitForFixedUpdate{};
        Mark();
    }
    Routine C_Child() {
        co_await NextFrame{};
        Mark();
    }
    Routine C_Parent() {
        co_await C_Child();
        co_await C_Child();
        Mark();
    }
    // The coroutine reaches the component through this, so it must not be resumed once the
    // component is gone.
    Routine C_Forever() {
        for (;;) {
            Mark();
            co_await NextFrame{};
        }
    }
};

class Routines : public test::EngineFixture {
protected:
    Runner& runner = Make("runner").AddComponent<Runner>();
};

TEST_F(Routines, RunsAtOnceUntilTheFirstWaitThenOncePerFrame) {
    Frames(1);  // frame 1
    runner.StartRoutine(runner.C_EveryFrame(2));
    EXPECT_EQ(runner.frames, (std::vector<uint64_t>{1}));
    Frames(3);
    EXPECT_EQ(runner.frames, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(Routines, WaitForSecondsResumesOnFirstFrameWithEnoughGameTime) {
    runner.StartRoutine(runner.C_Seconds(0.5f));
    for (int i = 0; i < 10; ++i) Frames(1, 0.1f);
    ASSERT_EQ(runner.times.size(), 2u);
    EXPECT_NEAR(runner.times[1], 0.5f, 1e-5f);
    EXPECT_EQ(runner.frames[1], 5u);
}

TEST_F(Routines, WaitForSecondsNeverResumesEarlyWithUnevenFrames) {
    runner.StartRoutine(runner.C_Seconds(0.25f));
    // Frames of 0.07 never land on 0.25: 0.21 after three is too early, and 0.28 after four is the
    // first time past it.
    const float steps[] = {0.07f, 0.07f, 0.07f, 0.07f, 0.07f};
    for (float s : steps) Frames(1, s);
    ASSERT_EQ(runner.times.size(), 2u);
    EXPECT_GE(runner.times[1], 0.25f);
    EXPECT_LT(runner.times[1] - 0.07f, 0.25f);  // the first frame past the deadline
}

TEST_F(Routines, FixedStepWaitResumesAfterAPhysicsStep) {
    runner.StartRoutine(runner.C_Fixed());
    Frames(1, 0.01f);  // no physics step yet (0.02 s step)
    EXPECT_TRUE(runner.frames.empty());
    Frames(1, 0.01f);
    EXPECT_EQ(runner.frames.size(), 1u);
}

TEST_F(Routines, AwaitingAChildRoutineContinuesWhenItEnds) {
    runner.StartRoutine(runner.C_Parent());
    Frames(3);
    // The first child resumes in frame 1, and its end starts the second child in that same frame.
    // That one resumes in frame 2 and lets the parent mark there too, so handing over costs no
    // extra frame.
    EXPECT_EQ(runner.frames, (std::vector<uint64_t>{1, 2, 2}));
}

TEST_F(Routines, StopByNameAndStopAll) {
    runner.StartRoutine(runner.C_Forever(), "C_Forever");
    runner.StartRoutine(runner.C_Forever(), "Other");
    EXPECT_TRUE(runner.IsRoutineRunning("C_Forever"));
    runner.StopRoutine("C_Forever");
    EXPECT_FALSE(runner.IsRoutineRunning("C_Forever"));
    EXPECT_TRUE(runner.IsRoutineRunning("Other"));
    runner.StopAllRoutines();
    const size_t marks = runner.frames.size();
    Frames(2);
    EXPECT_EQ(runner.frames.size(), marks);
}

TEST_F(Routines, EndWithDestructionAndWithDeactivation) {
    runner.StartRoutine(runner.C_Forever());
    runner.GameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(runner.frames.size(), 1u);
    EXPECT_EQ(engine->Routines().Count(), 0u);
    runner.GameObject().SetActive(true);  // reactivation does not bring it back
    Frames(1);
    EXPECT_EQ(runner.frames.size(), 1u);

    runner.StartRoutine(runner.C_Forever());
    engine->Destroy(&runner.GameObject());
    Frames(3);
    // By now runner refers to a destroyed component, so only the engine is asked.
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
    runner.StartRoutine(runner.C_Forever());
    runner.SetEnabled(false);
    Frames(2);
    // One mark from the start and one from each of the two frames.
    EXPECT_EQ(runner.frames.size(), 3u);
}

TEST_F(Routines, ARoutineMayStopItself) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine C_Run() {
            for (;;) {
                // The stop comes while the routine is running. A C++ coroutine may be destroyed
                // only while suspended, so the body goes on to the co_await and must not be
                // resumed after it; steps stays at 2.
                if (++steps == 2) StopRoutine("C_Run");
                co_await NextFrame{};
            }
        }
    };
    auto& s = Make().AddComponent<SelfStopper>();
    s.StartRoutine(s.C_Run(), "C_Run");
    Frames(4);
    EXPECT_EQ(s.steps, 2);
}

}  // namespace
}  // namespace cw

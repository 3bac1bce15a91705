/*
 * Checks that an exception thrown by a component's life-cycle call stays inside that call: it ends
 * up as one error entry in the log, while the frame, the component and its neighbours carry on. A
 * faulty component throws in one chosen phase, a counting component beside it shows that updates
 * keep coming, and the captured log is read at the end. One parameterized test takes an object
 * through its whole life for nine phases in turn; the others pin the exact message text and a
 * failure ahead of healthy components.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/FailureBoundary.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

// Throws in the phase it is told to, and counts the calls it gets.
class Faulty : public Component {
public:
    explicit Faulty(CallPhase phase) : m_phase(phase) {}
    void Awake() override { Call(CallPhase::Awake); }
    void OnEnable() override { Call(CallPhase::OnEnable); }
    void Start() override { Call(CallPhase::Start); }
    void Update() override { Call(CallPhase::Update); }
    void LateUpdate() override { Call(CallPhase::LateUpdate); }
    void FixedUpdate() override { Call(CallPhase::FixedUpdate); }
    void OnDisable() override { Call(CallPhase::OnDisable); }
    void OnDestroy() override { Call(CallPhase::OnDestroy); }
    void OnApplicationQuit() override { Call(CallPhase::OnApplicationQuit); }
    int calls[kCallPhaseCount] = {};

private:
    void Call(CallPhase phase) {
        // Counted before the throw, so a failed call counts as well.
        ++calls[static_cast<int>(phase)];
        if (phase == m_phase) throw std::runtime_error("broken " + std::string(CallPhaseName(phase)));
    }
    CallPhase m_phase;
};

class Counter : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class FailureBoundary : public EngineFixture, public ::testing::WithParamInterface<CallPhase> {};

// Whatever phase fails, the failure is logged once with the component's type, its object and
// the phase; the component's life cycle goes on and its neighbour never notices.
TEST_P(FailureBoundary, AFailingCallIsLoggedOnceAndTheFrameGoesOn) {
    const CallPhase phase = GetParam();
    SceneObject& object = Make("Crate");
    Faulty& faulty = object.AddComponent<Faulty>(phase);
    Counter& neighbour = object.AddComponent<Counter>();
    // Built now, while the component is alive, because it is destroyed before the log is read.
    const std::string expected =
        FailedCallMessage(&faulty, phase, "broken " + std::string(CallPhaseName(phase)));
    Frames(5, 0.02f);  // a fixed step per frame
    // Switching off and on between frames brings OnDisable and a second OnEnable without costing
    // an update, so 5 + 1 frames give 6 updates below.
    object.SetActive(false);
    object.SetActive(true);
    // The log must still hold one entry however often the quit phase fails.
    engine->RunQuit();
    engine->RunQuit();
    Frames(1, 0.02f);
    EXPECT_EQ(neighbour.updates, 6);
    EXPECT_EQ(faulty.calls[static_cast<int>(CallPhase::Update)], 6) << "the failing component goes on too";
    engine->Destroy(&object);
    // Destroy takes effect during the next frame, so a failing OnDestroy needs this one to show up
    // in the log.
    Frames(1, 0.02f);

    int matching = 0;
    for (const LogEntry& e : log.Entries()) {
        EXPECT_EQ(e.message, expected);
        EXPECT_EQ(e.level, LogLevel::Error);
        EXPECT_EQ(e.context, "Crate");
        ++matching;
    }
    // The loop compared each entry with the expected one, so a count of 1 rules out both a missing
    // entry and a repeated one.
    EXPECT_EQ(matching, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, FailureBoundary,
                         ::testing::Values(CallPhase::Awake, CallPhase::OnEnable, CallPhase::Start,
                                           CallPhase::Update, CallPhase::LateUpdate, CallPhase::FixedUpdate,
                                           CallPhase::OnDisable, CallPhase::OnDestroy,
                                           CallPhase::OnApplicationQuit),
                         [](const auto& test) { return std::string(CallPhaseName(test.param)); });

TEST(FailedCallMessageTest, NamesTheComponentTypeItsObjectAndThePhase) {
    Engine engine;
    SceneObject& object = engine.CreateScene("test").CreateObject("Player");
    const Counter& counter = object.AddComponent<Counter>();
    EXPECT_EQ(
        FailedCallMessage(&counter, CallPhase::Update, "boom"),
        "Update of Counter on 'Player' failed: boom. The call was skipped and the game goes on; further "
        "failures of this call are not logged.");
    // Without a component there is no type or object to name, so the text speaks of a listener
    // instead.
    EXPECT_EQ(
        FailedCallMessage(nullptr, CallPhase::HubCall, "boom"),
        "A hub call to a listener failed: boom. The call was skipped and the game goes on; further failures "
        "of this call are not logged.");
}

// A throwing Update keeps being called (it may recover), is logged only the first time, and
// the components after it still update in the same frame.
TEST_F(EngineFixture, AThrowingUpdateIsLoggedOnceAndTheComponentsAfterItStillRun) {
    Faulty& faulty = Make("Broken").AddComponent<Faulty>(CallPhase::Update);
    Counter& after = Make("After").AddComponent<Counter>();
    Frames(60);
    EXPECT_EQ(faulty.calls[static_cast<int>(CallPhase::Update)], 60);
    EXPECT_EQ(after.updates, 60);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].context, "Broken");
}

}  // namespace
}  // namespace cw::test

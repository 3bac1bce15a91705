/*
 * Checks what the engine tells a FrameProbe about the parts of a frame. Small components and a
 * system give the engine something to call, while Recording turns each report into a "who:part"
 * string in order of arrival. The tests attach it to the engine, run frames and compare the list,
 * or detach it and expect the list to stay empty.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/FrameProbe.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

class Busy : public Component {
public:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

// Its exception must not end the frame: the expected list still has "bad:Update", followed by the
// later parts up to "engine:Destroy".
class Failing : public Component {
public:
    void Update() override { throw std::runtime_error("broken"); }
};

// Overrides just two hooks, yet FixedStep, PreUpdate and PostUpdate are reported for it as well.
class Ticking : public EngineSystem {
public:
    void BeginFrame() override {}
    void EndFrame() override {}
};

// Names each report "who:part" in the order they came.
class Recording : public FrameProbe {
public:
    std::vector<std::string> seen;
    double total = 0;
    void OnSystem(const EngineSystem&, FramePart part, double s) override { Add("system", part, s); }
    void OnComponent(const Component& c, FramePart part, double s) override {
        Add(c.GameObject().Name(), part, s);
    }
    void OnEngine(FramePart part, double s) override { Add("engine", part, s); }

private:
    void Add(const std::string& who, FramePart part, double s) {
        // Indexed by the value of FramePart, so the names must stay in the order of that enum.
        static const char* const kNames[] = {"BeginFrame", "FixedUpdate", "FixedStep", "Start",
                                             "PreUpdate",  "Update",      "Routines",  "PostUpdate",
                                             "LateUpdate", "EndFrame",    "Destroy"};
        seen.push_back(who + ":" + kNames[static_cast<int>(part)]);
        // Zero is allowed, as an empty call can be shorter than the clock can measure.
        EXPECT_GE(s, 0);
        total += s;
    }
};

class FrameProbeTest : public test::EngineFixture {
protected:
    Recording probe;
};

// One frame with one fixed step reports every part once per system and component, in the
// frame's order; a call that fails is still timed.
TEST_F(FrameProbeTest, ReportsEveryPartOfTheFrameInOrder) {
    engine->AddSystem<Ticking>();
    Make("a").AddComponent<Busy>();
    Make("bad").AddComponent<Failing>();
    // A fixed step as long as the frame gives exactly one step per frame.
    engine->GetClock().fixedDeltaTime = kFrame;
    engine->SetFrameProbe(&probe);
    Frames(1);
    // No FixedUpdate appears, because the fixed step comes before Start in the first frame.
    // Routines appear twice, once after the fixed step and once after the updates.
    const std::vector<std::string> expected = {
        "system:BeginFrame", "system:FixedStep", "engine:Routines", "a:Start",         "bad:Start",
        "system:PreUpdate",  "a:Update",         "bad:Update",      "engine:Routines", "system:PostUpdate",
        "a:LateUpdate",      "system:EndFrame",  "engine:Destroy"};
    EXPECT_EQ(probe.seen, expected);
    probe.seen.clear();
    Frames(1);
    ASSERT_GE(probe.seen.size(), 3u);
    // Index 0 is the system's BeginFrame; the component's FixedUpdate now comes right after it.
    EXPECT_EQ(probe.seen[1], "a:FixedUpdate");  // started components now step
}

TEST_F(FrameProbeTest, WithoutAProbeNothingIsReported) {
    Make("a").AddComponent<Busy>();
    engine->SetFrameProbe(&probe);
    Frames(1);
    engine->SetFrameProbe(nullptr);
    // Emptied after the probe is detached, so anything found later must come from the three frames
    // that follow.
    probe.seen.clear();
    Frames(3);
    EXPECT_TRUE(probe.seen.empty());
    EXPECT_EQ(engine->GetFrameProbe(), nullptr);
}

}  // namespace
}  // namespace cw

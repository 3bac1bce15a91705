// A frame of 200 animators (a crowd of creatures): each checks its transitions, advances
// two layers and fires a looping clip's event now and then. No peer exists in the tree;
// the figure to watch is the cost per animator per frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int kAnimators = 200;

class Counter : public cw::Component, public cw::AnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view, const cw::AnimationEventArgs&) override {
        benchmark::DoNotOptimize(++m_calls);
        return true;
    }
    int m_calls = 0;
};

std::shared_ptr<cw::AnimatorController> Creature() {
    using Mode = cw::AnimatorConditionMode;
    auto c = std::make_shared<cw::AnimatorController>();
    c->AddBool("Walk").AddBool("Run").AddBool("Eat").AddTrigger("Attack").AddTrigger("Get Hit").AddFloat(
        "Get Hit Amount");
    cw::AnimatorLayer& base = c->AddLayer("Base");
    for (const char* s : {"Idle", "Walk", "Run", "Eat"}) base.AddState(s, 1.0f, true).AddEvent(0.5f, "Step");
    base.AddState("Attack", 0.8f).AddEvent(0.4f, "OnAnimationDamage").AddTransition("Idle").ExitTime(1);
    base.states[0].AddTransition("Walk").When(Mode::If, "Walk");
    base.states[1].AddTransition("Run").When(Mode::If, "Run");
    base.states[1].AddTransition("Idle").When(Mode::IfNot, "Walk");
    base.AddAnyStateTransition("Attack").When(Mode::If, "Attack");
    c->AddLayer("Hit", 0).AddState("Get Hit", 0.3f);
    return c;
}

void BM_AnimatorFrame(benchmark::State& state) {
    cw::Engine engine;
    cw::Scene& scene = engine.CreateScene("bench");
    const auto controller = Creature();
    for (int i = 0; i < kAnimators; ++i) {
        cw::SceneObject& o = scene.CreateObject("creature");
        o.AddComponent<Counter>();
        o.AddComponent<cw::Animator>(controller).SetBool("Walk", i % 2 == 0);
    }
    engine.GetClock().fixedDeltaTime = 0;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kAnimators);
}

BENCHMARK(BM_AnimatorFrame);

}  // namespace

BENCHMARK_MAIN();

/*
 * Runs the frame: Step advances the clock, then drives fixed steps, pending starts, updates,
 * routines and late updates, and ends with destroys and a requested scene load. A component enters
 * through ActivateComponent, waits in m_pendingStarts until its Start has run, and then sits in
 * the call lists its callbacks ask for. Leaving a list only empties the slot, so a pass under way
 * keeps its positions, and the list is closed up after the pass. With a probe set, the same work
 * is also timed.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/scene/FailureBoundary.h"

namespace cw {
namespace {
Engine* g_current = nullptr;
constexpr double kFixedSlack = 1e-7;  // keeps 0.02-second steps from drifting by rounding
using ProbeClock = std::chrono::steady_clock;
double Since(ProbeClock::time_point start) {
    return std::chrono::duration<double>(ProbeClock::now() - start).count();
}
}  // namespace

Engine::Engine() : m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    // The engine that was current before is put back by the destructor, so engines may nest as
    // long as they are destroyed in reverse order of creation.
    m_previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Components may look at the engine while they are torn down: stay current until done.
    Engine* const self = this;
    g_current = self;
    m_routines.StopEverything();
    m_pendingStarts.clear();
    for (auto& list : m_lists) list.clear();
    m_scenes.clear();
    m_persistent.reset();
    // Systems go after all scenes, so they still exist while components are being torn down.
    m_systems.clear();
    g_current = m_previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine exists");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- the frame

void Engine::Step(float deltaTime) {
    Clock& c = m_clock;
    c.unscaledDeltaTime = deltaTime;
    c.unscaledTime += deltaTime;
    // The cap applies before scaling: with a maximum of 0.25 and a time scale of 2, a frame of 1
    // second adds 0.5 to game time, while the unscaled time gets the full 1. A time scale of 0
    // adds nothing, so no fixed time builds up either.
    c.deltaTime = std::min(deltaTime, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    ++c.frameCount;
    // The routines get the new frame number and time before anything runs, so whatever starts or
    // resumes in this frame sees the same values.
    m_routines.frame = c.frameCount;
    m_routines.now = c.time;

    RunSystems(FramePart::BeginFrame, [](EngineSystem& s) { s.BeginFrame(); });

    c.fixedAccumulator += c.deltaTime;
    // Whole steps are taken and the rest is carried over: a frame of 0.05 with steps of 0.02 runs
    // two and leaves 0.01. The test for a positive step comes first because a step of 0 would
    // never drain the accumulator.
    while (c.fixedDeltaTime > 0 && c.fixedAccumulator + kFixedSlack >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        RunList(kFixedList);
        const float step = c.fixedDeltaTime;
        RunSystems(FramePart::FixedStep, [step](EngineSystem& s) { s.FixedStep(step); });
        c.inFixedStep = false;
        ++m_routines.fixedStep;
        RunEngineWork(FramePart::Routines, [this] { m_routines.ResumeFixedStep(); });
    }

    // Comes before the update pass, so a newly started component gets its first Update in the same
    // frame as its Start.
    RunPendingStarts();
    RunSystems(FramePart::PreUpdate, [](EngineSystem& s) { s.PreUpdate(); });
    RunList(kUpdateList);
    RunEngineWork(FramePart::Routines, [this] { m_routines.ResumeFrame(); });
    RunSystems(FramePart::PostUpdate, [](EngineSystem& s) { s.PostUpdate(); });
    RunList(kLateList);
    RunSystems(FramePart::EndFrame, [](EngineSystem& s) { s.EndFrame(); });

    // Destroys and scene loads wait until here, when none of this frame's call lists is being
    // walked.
    RunEngineWork(FramePart::Destroy, [this] {
        ProcessDestroys(false);
        if (!m_pendingSceneLoad.empty()) {
            // The request is emptied before loading, so one made during the load is kept for the
            // next frame.
            std::string name = std::exchange(m_pendingSceneLoad, {});
            LoadSceneNow(name);
        }
    });
}

template <class Call>
void Engine::RunSystems(FramePart part, Call call) {
    if (!m_probe) {
        for (auto& s : m_systems) call(*s);
        return;
    }
    for (auto& s : m_systems) {
        const auto start = ProbeClock::now();
        call(*s);
        m_probe->OnSystem(*s, part, Since(start));
    }
}

template <class Work>
void Engine::RunEngineWork(FramePart part, Work work) {
    if (!m_probe) return work();
    const auto start = ProbeClock::now();
    work();
    // Tested again because the work itself may have removed the probe.
    if (m_probe) m_probe->OnEngine(part, Since(start));
}

void Engine::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Step(deltaTime);
}

void Engine::StepSeconds(float seconds, float deltaTime) {
    // Counts scaled game time, so at half speed it takes twice the frames. The small margin keeps
    // rounding from adding an extra frame.
    const double until = m_clock.time + seconds - 1e-9;
    while (m_clock.time < until) Step(deltaTime);
}

void Engine::RunList(List list) {
    if (m_probe) return RunListTimed(list);
    // Refers to the vector and not to its storage, so a component enlisted during the pass may
    // make it grow without harm.
    std::vector<Component*>& items = m_lists[list];
    const size_t count = items.size();  // components registered during the pass wait a frame
    switch (list) {
        case kUpdateList:
            for (size_t i = 0; i < count; ++i)
                if (Component* c = items[i]) GuardedCall(c, CallPhase::Update, [c] { c->Update(); });
            break;
        case kLateList:
            for (size_t i = 0; i < count; ++i)
                if (Component* c = items[i]) GuardedCall(c, CallPhase::LateUpdate, [c] { c->LateUpdate(); });
            break;
        case kFixedList:
            for (size_t i = 0; i < count; ++i)
                if (Component* c = items[i])
                    GuardedCall(c, CallPhase::FixedUpdate, [c] { c->FixedUpdate(); });
            break;
    }
    if (m_listDirty[list]) CompactList(list);
}

// The same pass, each call timed for the probe.
void Engine::RunListTimed(List list) {
    static constexpr FramePart kParts[3] = {FramePart::Update, FramePart::LateUpdate, FramePart::FixedUpdate};
    static constexpr CallPhase kPhases[3] = {CallPhase::Update, CallPhase::LateUpdate,
                                             CallPhase::FixedUpdate};
    std::vector<Component*>& items = m_lists[list];
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (!c) continue;
        const auto start = ProbeClock::now();
        GuardedCall(c, kPhases[list], [c, list] {
            if (list == kUpdateList)
                c->Update();
            else if (list == kLateList)
                c->LateUpdate();
            else
                c->FixedUpdate();
        });
        // The call may have destroyed the component: report only what is still listed.
        if (m_probe && items[i] == c) m_probe->OnComponent(*c, kParts[list], Since(start));
    }
    if (m_listDirty[list]) CompactList(list);
}

// Closes the gaps and keeps the order: [A, empty, B] becomes [A, B], and B's stored index goes
// from 2 to 1. The index must follow the move, because Delist empties whatever slot it names.
void Engine::CompactList(List list) {
    std::vector<Component*>& items = m_lists[list];
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[i]->m_listIndex[list] = static_cast<int32_t>(out);
        items[out++] = items[i];
    }
    items.resize(out);
    m_listDirty[list] = false;
}

void Engine::RunPendingStarts() {
    // Start may enable further components; those start in this pass too.
    for (size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Component* c = m_pendingStarts[i].Get();
        if (!c || c->m_started || !c->m_enableCalled) continue;
        // Set before the call, so a Start that disables and re-enables its own component is not
        // queued for a second one.
        c->m_started = true;
        const auto start = m_probe ? ProbeClock::now() : ProbeClock::time_point{};
        GuardedCall(c, CallPhase::Start, [c] { c->Start(); });
        if (m_probe && c == m_pendingStarts[i].Get())
            m_probe->OnComponent(*c, FramePart::Start, Since(start));
        // Start may have destroyed or disabled the component, so the handle and the flag are both
        // read again. If it is already listed, Enlist does nothing.
        if (c == m_pendingStarts[i].Get() && c->m_enableCalled) Register(*c);
    }
    // A component disabled before its Start stays queued. Re-enabling it queues it twice, but the
    // second entry is skipped once m_started is set.
    std::erase_if(m_pendingStarts, [](const Handle<Component>& h) {
        Component* c = h.Get();
        return !c || c->m_started;
    });
}

void Engine::Register(Component& c) {
    static constexpr uint32_t kBits[3] = {kCallUpdate, kCallLateUpdate, kCallFixedUpdate};
    for (int l = 0; l < 3; ++l) {
        if (!(c.m_callbacks & kBits[l])) continue;
        // A pause holds back Update only; the other two lists are still joined.
        if (l == kUpdateList && c.m_updatePaused) continue;
        Enlist(c, static_cast<List>(l));
    }
}

void Engine::Unregister(Component& c) {
    for (int l = 0; l < 3; ++l) Delist(c, static_cast<List>(l));
}

void Engine::Enlist(Component& c, List list) {
    // An index of 0 or more means already listed, which keeps a component from being called twice
    // in a pass.
    if (c.m_listIndex[list] >= 0) return;
    c.m_listIndex[list] = static_cast<int32_t>(m_lists[list].size());
    m_lists[list].push_back(&c);
}

void Engine::Delist(Component& c, List list) {
    const int32_t i = c.m_listIndex[list];
    if (i < 0) return;
    // Emptied and not erased: erasing would shift later entries, making their stored indices wrong
    // and a running pass skip one.
    m_lists[list][static_cast<size_t>(i)] = nullptr;
    c.m_listIndex[list] = -1;
    m_listDirty[list] = true;
}

void Engine::UpdatePauseChanged(Component& c) {
    if (!(c.m_callbacks & kCallUpdate)) return;
    if (c.m_updatePaused)
        Delist(c, kUpdateList);
    else if (c.m_enableCalled && c.m_started)  // a component yet to start is listed after Start
        Enlist(c, kUpdateList);
}

size_t Engine::UpdateListCount() const {
    // Counts filled slots, as the list may hold gaps until it is next compacted.
    size_t n = 0;
    for (const Component* c : m_lists[kUpdateList]) n += c != nullptr;
    return n;
}

void Engine::ActivateComponent(Component& c) {
    SceneObject& owner = *c.m_owner;
    if (!c.m_awoken) {
        // Set before the call, so activating again from within Awake cannot wake it twice.
        c.m_awoken = true;
        GuardedCall(&c, CallPhase::Awake, [&c] { c.Awake(); });
    }
    // Checked after Awake, which may have disabled, deactivated or destroyed the component, or
    // already enabled it through a nested call.
    if (!owner.m_activeInHierarchy || !c.m_enabled || c.m_enableCalled || c.m_destroyRequested) return;
    c.m_enableCalled = true;
    GuardedCall(&c, CallPhase::OnEnable, [&c] { c.OnEnable(); });
    // OnEnable may have disabled the component again; it must then be neither listed nor queued.
    if (!c.m_enableCalled) return;
    if (c.m_started)
        Register(c);
    else
        m_pendingStarts.emplace_back(&c);
}

void Engine::DeactivateComponent(Component& c, bool stopRoutines) {
    if (stopRoutines) m_routines.StopAll(c);
    if (!c.m_enableCalled) return;
    // Cleared before OnDisable runs, so a nested deactivation returns early and OnDisable is
    // called once.
    c.m_enableCalled = false;
    Unregister(c);
    GuardedCall(&c, CallPhase::OnDisable, [&c] { c.OnDisable(); });
}

// ---------------------------------------------------------------- search

void Engine::ForEachLiveObject(const std::function<void(SceneObject&)>& fn) const {
    // Visits the loaded scenes first and the persistent one last, so a search by name or tag
    // prefers a scene's own object over a persistent one.
    auto visit = [&](const Scene& scene) {
        scene.ForEachObject([&](SceneObject& o) {
            if (!o.IsDestroying()) fn(o);
        });
    };
    for (const auto& s : m_scenes) visit(*s);
    visit(*m_persistent);
}

SceneObject* Engine::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachLiveObject([&](SceneObject& o) {
        // The walk cannot be cut short, so the test on found makes the first match win.
        if (!found && o.ActiveInHierarchy() && o.Name() == name) found = &o;
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachLiveObject([&](SceneObject& o) {
        if (!found && o.ActiveInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachLiveObject([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

// ---------------------------------------------------------------- quitting

void Engine::RunQuit() {
    // Components hear of the quit before the systems do.
    RunApplicationQuit();
    for (auto& s : m_systems) s->OnQuit();
}

void Engine::RunApplicationQuit() {
    ForEachLiveObject([&](SceneObject& o) {
        const auto& comps = o.Components();
        // The size is read on each turn because a callback may add components. Only those that
        // woke are told, whether or not they are enabled now.
        for (size_t i = 0; i < comps.size(); ++i)
            if (Component* c = comps[i].get(); c->m_awoken)
                GuardedCall(c, CallPhase::OnApplicationQuit, [c] { c->OnApplicationQuit(); });
    });
}

void Engine::RunApplicationFocus(bool hasFocus) {
    ForEachLiveObject([&](SceneObject& o) {
        const auto& comps = o.Components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (Component* c = comps[i].get(); c->m_awoken)
                GuardedCall(c, CallPhase::OnApplicationFocus,
                            [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    });
    // As with quitting, the systems are told after the components.
    for (auto& s : m_systems) s->OnApplicationFocus(hasFocus);
}

}  // namespace cw

#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/FailureBoundary.h"

namespace cw {
namespace {
Engine* g_current = nullptr;
constexpr double kFixedSlack = 1e-7;  // keeps 0.02-second steps from drifting by rounding
}  // namespace

Engine::Engine() : m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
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
    c.deltaTime = std::min(deltaTime, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    ++c.frameCount;
    m_routines.frame = c.frameCount;
    m_routines.now = c.time;

    for (auto& s : m_systems) s->BeginFrame();

    c.fixedAccumulator += c.deltaTime;
    while (c.fixedDeltaTime > 0 && c.fixedAccumulator + kFixedSlack >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        RunList(kFixedList);
        for (auto& s : m_systems) s->FixedStep(c.fixedDeltaTime);
        c.inFixedStep = false;
        ++m_routines.fixedStep;
        m_routines.ResumeFixedStep();
    }

    RunPendingStarts();
    for (auto& s : m_systems) s->PreUpdate();
    RunList(kUpdateList);
    m_routines.ResumeFrame();
    for (auto& s : m_systems) s->PostUpdate();
    RunList(kLateList);
    for (auto& s : m_systems) s->EndFrame();

    ProcessDestroys(false);
    if (!m_pendingSceneLoad.empty()) {
        std::string name = std::exchange(m_pendingSceneLoad, {});
        LoadSceneNow(name);
    }
}

void Engine::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Step(deltaTime);
}

void Engine::StepSeconds(float seconds, float deltaTime) {
    const double until = m_clock.time + seconds - 1e-9;
    while (m_clock.time < until) Step(deltaTime);
}

void Engine::RunList(List list) {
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
        c->m_started = true;
        GuardedCall(c, CallPhase::Start, [c] { c->Start(); });
        if (c == m_pendingStarts[i].Get() && c->m_enableCalled) Register(*c);
    }
    std::erase_if(m_pendingStarts, [](const Handle<Component>& h) {
        Component* c = h.Get();
        return !c || c->m_started;
    });
}

void Engine::Register(Component& c) {
    static constexpr uint32_t kBits[3] = {kCallUpdate, kCallLateUpdate, kCallFixedUpdate};
    for (int l = 0; l < 3; ++l) {
        if (!(c.m_callbacks & kBits[l]) || c.m_listIndex[l] >= 0) continue;
        c.m_listIndex[l] = static_cast<int32_t>(m_lists[l].size());
        m_lists[l].push_back(&c);
    }
}

void Engine::Unregister(Component& c) {
    for (int l = 0; l < 3; ++l) {
        const int32_t i = c.m_listIndex[l];
        if (i < 0) continue;
        m_lists[l][static_cast<size_t>(i)] = nullptr;
        c.m_listIndex[l] = -1;
        m_listDirty[l] = true;
    }
}

void Engine::ActivateComponent(Component& c) {
    SceneObject& owner = *c.m_owner;
    if (!c.m_awoken) {
        c.m_awoken = true;
        GuardedCall(&c, CallPhase::Awake, [&c] { c.Awake(); });
    }
    if (!owner.m_activeInHierarchy || !c.m_enabled || c.m_enableCalled || c.m_destroyRequested) return;
    c.m_enableCalled = true;
    GuardedCall(&c, CallPhase::OnEnable, [&c] { c.OnEnable(); });
    if (!c.m_enableCalled) return;
    if (c.m_started)
        Register(c);
    else
        m_pendingStarts.emplace_back(&c);
}

void Engine::DeactivateComponent(Component& c, bool stopRoutines) {
    if (stopRoutines) m_routines.StopAll(c);
    if (!c.m_enableCalled) return;
    c.m_enableCalled = false;
    Unregister(c);
    GuardedCall(&c, CallPhase::OnDisable, [&c] { c.OnDisable(); });
}

// ---------------------------------------------------------------- building and templates

void Engine::NoteConstructed(SceneObject& obj) {
    m_constructed.emplace_back(&obj);
}

void Engine::Build(const std::function<void()>& fn) {
    ++m_buildDepth;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Building objects failed: ") + e.what());
    }
    if (--m_buildDepth > 0) return;
    std::vector<Handle<SceneObject>> built = std::move(m_constructed);
    m_constructed.clear();
    for (auto& h : built)
        if (SceneObject* o = h.Get()) o->m_constructing = false;
    ++m_waking;
    for (auto& h : built)
        if (SceneObject* o = h.Get()) o->RefreshActivation();
    --m_waking;
    if (m_waking > 0) return;  // a build made while waking: the outer wake runs the waiting calls
    // Waiting calls may build (and so queue) more; each runs once.
    while (!m_whenBuilt.empty()) {
        std::vector<std::function<void()>> waiting = std::move(m_whenBuilt);
        m_whenBuilt.clear();
        for (auto& call : waiting) call();
    }
}

void Engine::WhenBuilt(std::function<void()> fn) {
    if (m_buildDepth > 0 || m_waking > 0)
        m_whenBuilt.push_back(std::move(fn));
    else
        fn();
}

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    m_templates[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const {
    return m_templates.find(std::string(name)) != m_templates.end();
}

SceneObject* Engine::BuildFromTemplate(const std::string& name, const TemplateBuilder& builder,
                                       const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) {
    SceneObject* root = nullptr;
    Build([&] {
        Scene& scene = parent ? parent->GameObject().GetScene() : ActiveScene();
        root = &scene.CreateObject(name, parent);
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
        builder(*root);
        m_templateOf[root] = name;
    });
    return root;
}

SceneObject* Engine::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    auto it = m_templates.find(std::string(name));
    if (it == m_templates.end()) {
        Log::Error("No template named '" + std::string(name) + "'.");
        return nullptr;
    }
    const TemplateBuilder builder = it->second;  // the builder may register templates
    return BuildFromTemplate(it->first, builder, position, rotation, parent);
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    const std::string& name = TemplateOf(original);
    if (name.empty()) {
        Log::Error("'" + original.Name() + "' was not built from a template and cannot be cloned.");
        return nullptr;
    }
    SceneObject* clone = Instantiate(name, position, rotation, parent);
    if (clone) {
        clone->SetName(original.Name());
        clone->SetTag(original.Tag());
        clone->SetLayer(original.Layer());
    }
    return clone;
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
    const Transform& t = original.GetTransform();
    return Instantiate(original, t.Position(), t.Rotation(), parent);
}

const std::string& Engine::TemplateOf(const SceneObject& obj) const {
    static const std::string none;
    auto it = m_templateOf.find(&obj);
    return it == m_templateOf.end() ? none : it->second;
}

// ---------------------------------------------------------------- scenes

Scene& Engine::ActiveScene() {
    if (m_scenes.empty()) m_scenes.push_back(std::make_unique<Scene>(*this, "Untitled"));
    return *m_scenes.back();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    m_sceneBuilders[std::move(name)] = std::move(builder);
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_sceneBuilders) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

bool Engine::HasScene(std::string_view name) const {
    return m_sceneBuilders.find(std::string(name)) != m_sceneBuilders.end();
}

bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("No scene named '" + std::string(name) + "'.");
        return false;
    }
    m_pendingSceneLoad = std::string(name);
    return true;
}

Scene& Engine::CreateScene(std::string name) {
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *m_scenes.back();
}

bool Engine::LoadSceneNow(std::string_view name) {
    auto it = m_sceneBuilders.find(std::string(name));
    if (it == m_sceneBuilders.end()) {
        Log::Error("No scene named '" + std::string(name) + "'.");
        return false;
    }
    const SceneBuilder builder = it->second;
    UnloadScenes();
    Scene& scene = CreateScene(it->first);
    Build([&] { builder(scene); });
    return true;
}

void Engine::UnloadScenes() {
    for (auto& scene : m_scenes) {
        for (auto& s : m_systems) s->OnSceneUnloading(*scene);
        const std::vector<SceneObject*> roots = scene->Roots();
        for (SceneObject* r : roots) DestroyNow(*r);
    }
    m_scenes.clear();
}

void Engine::DontDestroyOnLoad(SceneObject& obj) {
    Transform& root = obj.GetTransform().Root();
    Scene& from = root.GameObject().GetScene();
    if (&from == m_persistent.get()) return;
    from.RemoveRoot(root.GameObject());
    from.TransferTo(root.GameObject(), *m_persistent);
    m_persistent->AddRoot(root.GameObject());
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    PendingDestroy p;
    p.object = Handle<SceneObject>(obj);
    p.at = m_clock.time + std::max(0.0f, delay);
    if (delay <= 0) obj->m_destroyRequested = true;
    m_pendingDestroys.push_back(p);
}

void Engine::Destroy(Component* component, float delay) {
    if (!component) return;
    PendingDestroy p;
    p.component = Handle<Component>(component);
    p.at = m_clock.time + std::max(0.0f, delay);
    if (delay <= 0) component->m_destroyRequested = true;
    m_pendingDestroys.push_back(p);
}

void Engine::DestroyImmediate(SceneObject* obj) {
    if (obj) DestroyNow(*obj);
}

void Engine::ProcessDestroys(bool all) {
    // OnDestroy may request more destruction; take the due entries first.
    for (int pass = 0; pass < 8 && !m_pendingDestroys.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : m_pendingDestroys) {
            if (all || p.at <= m_clock.time)
                due.push_back(p);
            else
                later.push_back(p);
        }
        m_pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (SceneObject* o = p.object.Get())
                DestroyNow(*o);
            else if (Component* c = p.component.Get())
                DestroyComponentNow(*c);
        }
    }
}

void Engine::DestroyComponentNow(Component& c) {
    SceneObject& owner = *c.m_owner;
    c.m_destroyRequested = true;
    DeactivateComponent(c, true);
    if (c.m_awoken) GuardedCall(&c, CallPhase::OnDestroy, [&c] { c.OnDestroy(); });
    m_routines.StopAll(c);
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(SceneObject& obj) {
    obj.m_destroyRequested = true;
    // Children first, so that nothing below a destroyed object outlives it.
    const std::vector<Transform*> children = obj.GetTransform().Children();
    for (Transform* child : children) DestroyNow(child->GameObject());
    // Indexes, not iterators: the calls below may add components.
    auto& comps = obj.m_components;
    for (size_t i = 0; i < comps.size(); ++i) {
        comps[i]->m_destroyRequested = true;
        DeactivateComponent(*comps[i], true);
    }
    for (size_t i = 0; i < comps.size(); ++i)
        if (Component* c = comps[i].get(); c->m_awoken)
            GuardedCall(c, CallPhase::OnDestroy, [c] { c->OnDestroy(); });
    for (size_t i = 0; i < comps.size(); ++i) m_routines.StopAll(*comps[i]);
    obj.m_activeInHierarchy = false;

    Transform& t = obj.GetTransform();
    Scene& scene = obj.GetScene();
    if (Transform* parent = t.m_parent) {
        std::erase(parent->m_children, &t);
        t.m_parent = nullptr;
    } else {
        scene.RemoveRoot(obj);
    }
    m_templateOf.erase(&obj);
    std::unique_ptr<SceneObject> owned = scene.Release(obj);
    owned.reset();
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase_if(m_systems, [&](const auto& s) { return s.get() == system; });
}

// ---------------------------------------------------------------- search

void Engine::ForEachLiveObject(const std::function<void(SceneObject&)>& fn) const {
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
    RunApplicationQuit();
    for (auto& s : m_systems) s->OnQuit();
}

void Engine::RunApplicationQuit() {
    ForEachLiveObject([&](SceneObject& o) {
        const auto& comps = o.Components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (Component* c = comps[i].get(); c->m_awoken)
                GuardedCall(c, CallPhase::OnApplicationQuit, [c] { c->OnApplicationQuit(); });
    });
}

}  // namespace cw

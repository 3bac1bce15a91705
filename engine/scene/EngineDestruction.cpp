// The engine's destruction queue: delayed and end-of-frame destruction of objects and components.

#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/scene/FailureBoundary.h"

namespace cw {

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

}  // namespace cw

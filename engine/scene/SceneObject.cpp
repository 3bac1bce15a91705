/*
 * Keeps a scene object's effective active state in step with its own flag and its parents, and
 * wakes or shuts down its components when that state flips. SetActive changes just the own flag;
 * RefreshActivation derives the result and passes a change down the tree. Attach wakes a component
 * added to an already active object.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace cw {

SceneObject::SceneObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    m_components.clear();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : m_transform.Children()) child->GameObject().SetLayerRecursively(layer);
}

// Reads the parent's stored result, so a parent must be refreshed before its children.
bool SceneObject::ParentActive() const {
    const Transform* parent = m_transform.Parent();
    return parent ? parent->GameObject().m_activeInHierarchy : true;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActivation();
}

void SceneObject::RefreshActivation() {
    Engine& engine = m_scene->GetEngine();
    // Under an inactive parent SetActive(true) leaves this false; the components wake when the
    // parent's own refresh reaches this object.
    const bool now = m_activeSelf && !m_constructing && ParentActive();
    if (now == m_activeInHierarchy) return;
    // Stored before the calls below, so a nested refresh compares against the new state.
    m_activeInHierarchy = now;
    // Life-cycle calls may add components or children: walk by index and re-check.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (c.m_destroyRequested) continue;
        if (now) {
            if (!m_activeInHierarchy) break;
            engine.ActivateComponent(c);
        } else if (c.m_enableCalled || c.m_awoken) {
            engine.DeactivateComponent(c, true);
        }
    }
    if (m_activeInHierarchy != now) return;  // a call above changed it again and recursed
    // A copy, because life-cycle calls in a child may re-parent objects and alter the live list.
    const std::vector<Transform*> children = m_transform.Children();
    for (Transform* child : children) child->GameObject().RefreshActivation();
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint32_t callbacks) {
    component->m_owner = this;
    component->m_callbacks = callbacks;
    Component& c = *component;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy) m_scene->GetEngine().ActivateComponent(c);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    Transform* t = m_transform.FindDescendant(name);
    return t ? &t->GameObject() : nullptr;
}

}  // namespace cw

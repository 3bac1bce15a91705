/*
 * Owns scene objects in one list and keeps the roots in a second, non-owning list in sibling
 * order. Each object stores its position in the owning list, so Release can find it without a
 * search; every step that moves an object must update that position.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace cw {

Scene::Scene(Engine& engine, std::string name) : m_engine(&engine), m_name(std::move(name)) {}

Scene::~Scene() {
    // Children before parents is not needed: objects only point at each other.
    m_roots.clear();
    m_objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The parent's scene takes the new object, even when the call was made on another scene.
    Scene& owner = parent ? parent->GameObject().GetScene() : *this;
    auto obj = std::make_unique<SceneObject>(owner, std::move(name));
    SceneObject& ref = *obj;
    ref.m_sceneIndex = owner.m_objects.size();
    owner.m_objects.push_back(std::move(obj));
    if (parent) {
        ref.m_transform.m_parent = parent;
        parent->m_children.push_back(&ref.m_transform);
    } else {
        owner.m_roots.push_back(&ref);
    }
    if (m_engine->IsBuilding()) {
        // The mark makes RefreshActivation treat the object as inactive while it is being built.
        ref.m_constructing = true;
        m_engine->NoteConstructed(ref);
    } else {
        ref.RefreshActivation();
    }
    return ref;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        fn(o);
        // Copied after fn has run, so children it added are visited and later changes to the list
        // don't disturb this loop.
        const std::vector<Transform*> children = o.GetTransform().Children();
        for (Transform* c : children) visit(c->GameObject());
    };
    const std::vector<SceneObject*> roots = m_roots;
    for (SceneObject* r : roots) visit(*r);
}

void Scene::AddRoot(SceneObject& obj, int index) {
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        m_roots.push_back(&obj);
    else
        m_roots.insert(m_roots.begin() + index, &obj);
}

void Scene::RemoveRoot(SceneObject& obj) {
    std::erase(m_roots, &obj);
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& obj) {
    const size_t index = obj.m_sceneIndex;
    // The pointer check rejects an object whose stored index belongs to another scene's list.
    if (index >= m_objects.size() || m_objects[index].get() != &obj) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(m_objects[index]);
    // Releasing index 1 of four moves the object at 3 into its place, so list order is not
    // creation order. The last object skips this step, as moving it onto itself would leave null
    // to dereference.
    if (index + 1 != m_objects.size()) {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_sceneIndex = index;
    }
    m_objects.pop_back();
    if (!obj.GetTransform().Parent()) std::erase(m_roots, &obj);
    return out;
}

// Changes ownership and the scene pointer for the whole subtree; the target's root list is not
// touched here.
void Scene::TransferTo(SceneObject& obj, Scene& target) {
    if (auto owned = Release(obj)) {
        owned->m_scene = &target;
        owned->m_sceneIndex = target.m_objects.size();
        target.m_objects.push_back(std::move(owned));
    }
    const std::vector<Transform*> children = obj.GetTransform().Children();
    for (Transform* c : children) TransferTo(c->GameObject(), target);
}

}  // namespace cw

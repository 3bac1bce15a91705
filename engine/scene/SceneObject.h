#pragma once
// A node of a scene: name, tag, layer, active flag, a transform and components.
// Scene objects are created through a Scene (or by instantiating a template) and
// destroyed with Engine::Destroy; the scene owns them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace cw {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    /// True when the tag is exactly `tag`.
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Layer 0..31 (names in Layers.h).
    int Layer() const { return m_layer; }
    void SetLayer(int layer) {
        if (m_layer == layer) return;
        m_layer = layer;
        m_transform.NotifyOwnWatchers();  // colliders are filed by layer
    }
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return *m_scene; }

    /// The object's own active flag.
    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and all its parents (and out of construction).
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates; life-cycle calls follow for this object and its children.
    void SetActive(bool active);
    /// True once Destroy was requested for this object.
    bool IsDestroying() const { return m_destroyRequested; }

    // --- components ---
    /// Adds a component; it wakes at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), OverriddenCallbacks<T>());
        return ref;
    }
    /// The first component of type T (including disabled ones), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyRequested) return t;
        return nullptr;
    }
    /// All components of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyRequested) out.push_back(t);
        return out;
    }
    /// The first T on this object or its descendants (depth-first); inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children())
            if (T* t = child->GameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first T on this object or its parents, or null.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent())
            if (T* c = t->GameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// A descendant by name: a direct child first, otherwise depth-first in child order.
    SceneObject* FindDescendant(std::string_view name) const;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform.Children())
            child->GameObject().template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, uint32_t callbacks);
    void RefreshActivation();  // recompute the hierarchy flag and run life-cycle calls
    bool ParentActive() const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyRequested = false;
    bool m_constructing = false;
    size_t m_sceneIndex = 0;  // position in the owning scene's object list  // built as part of a template or
                              // scene that is not complete yet
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace cw

#pragma once
// A scene: the scene objects of one level (or the persistent objects that survive
// scene loads). It owns its objects; the engine runs their life cycle.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace cw {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    Engine& GetEngine() const { return *m_engine; }

    /// Creates an object under `parent` (or as a root); it is active at once unless
    /// it is being built as part of a template or scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Root objects in sibling order.
    const std::vector<SceneObject*>& Roots() const { return m_roots; }
    /// Number of objects (all levels).
    size_t ObjectCount() const { return m_objects.size(); }
    /// Calls `fn` for every object, parents before children, in sibling order.
    void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

private:
    friend class Engine;
    friend class Transform;
    friend class SceneObject;

    void AddRoot(SceneObject& obj, int index = -1);
    void RemoveRoot(SceneObject& obj);
    /// Moves the ownership of `obj` and its descendants to `target`.
    void TransferTo(SceneObject& obj, Scene& target);
    std::unique_ptr<SceneObject> Release(SceneObject& obj);

    Engine* m_engine;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<SceneObject*> m_roots;
};

}  // namespace cw

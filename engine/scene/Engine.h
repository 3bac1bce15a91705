#pragma once
// The engine's heart: scenes, the frame loop, life cycle, destruction, templates,
// scene search, timed routines and the platform systems. One engine is current at a
// time (the game's, or a test's).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/FrameProbe.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Time.h"

namespace cw {

/// Builds the contents of a template clone under its root object.
using TemplateBuilder = std::function<void(SceneObject& root)>;
/// Builds the contents of a scene.
using SceneBuilder = std::function<void(Scene& scene)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine (the most recently created one still alive).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- the frame ---
    /// Runs one frame of `deltaTime` real seconds: physics steps, Start, Update,
    /// routines, LateUpdate, then end-of-frame destruction and scene loads.
    void Step(float deltaTime);
    /// Runs `frames` frames of `deltaTime` each.
    void StepFrames(int frames, float deltaTime);
    /// Runs frames of `deltaTime` until at least `seconds` of game time have passed.
    void StepSeconds(float seconds, float deltaTime);
    Clock& GetClock() { return m_clock; }
    const Clock& GetClock() const { return m_clock; }
    RoutineScheduler& Routines() { return m_routines; }
    /// Times every part of each following frame into `probe` (null: times nothing). The
    /// probe must outlive its use.
    void SetFrameProbe(FrameProbe* probe) { m_probe = probe; }
    FrameProbe* GetFrameProbe() const { return m_probe; }

    // --- scenes ---
    /// The scene new objects go to (the most recently loaded one).
    Scene& ActiveScene();
    /// The scene whose objects survive scene loads.
    Scene& PersistentScene() { return *m_persistent; }
    /// Loaded scenes (not the persistent one).
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }
    /// Registers a scene builder under `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// The names of the registered scenes, sorted.
    std::vector<std::string> SceneNames() const;
    /// Loads `name` at the end of this frame, replacing the loaded scenes. False if unknown.
    bool LoadScene(std::string_view name);
    /// Loads `name` now (outside a frame: start-up, tests). False if unknown.
    bool LoadSceneNow(std::string_view name);
    /// Creates an empty scene and makes it the active one.
    Scene& CreateScene(std::string name);
    /// Keeps `obj` (a root) alive across scene loads.
    void DontDestroyOnLoad(SceneObject& obj);

    // --- templates ---
    /// Registers a template under `name` (replacing one of the same name).
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    /// The builder registered under `name` (empty when none), so a later step can extend it.
    TemplateBuilder FindTemplate(std::string_view name) const;
    /// A fresh clone of template `name`; its life cycle runs once it is complete. Null if unknown.
    SceneObject* Instantiate(std::string_view name, const Vector3& position = {},
                             const Quaternion& rotation = {}, Transform* parent = nullptr);
    /// A fresh clone of the template `original` was built from (null when it has none).
    SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    /// The template an object was built from (empty text when none).
    const std::string& TemplateOf(const SceneObject& obj) const;
    /// Builds objects in `fn` without waking them; they wake together at the end.
    void Build(const std::function<void()>& fn);
    /// Runs `fn` once everything being built has woken (at once when nothing is being
    /// built): a component that needs others of its scene asks for them from here.
    void WhenBuilt(std::function<void()> fn);

    // --- what components provide to each other ---
    Services& GetServices() { return m_services; }
    const Services& GetServices() const { return m_services; }

    // --- destruction ---
    /// Destroys `obj` and its children at the end of the frame (or after `delay` seconds).
    void Destroy(SceneObject* obj, float delay = 0);
    /// Destroys one component at the end of the frame (or after `delay` seconds).
    void Destroy(Component* component, float delay = 0);
    /// Destroys at once (tests and shutdown; not from inside a component's call).
    void DestroyImmediate(SceneObject* obj);

    // --- search over the loaded scenes and the persistent one ---
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachLiveObject([&](SceneObject& o) {
            if (found || (!includeInactive && !o.ActiveInHierarchy())) return;
            for (const auto& c : o.Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                    found = t;
                    return;
                }
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachLiveObject([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            for (const auto& c : o.Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        });
        return out;
    }
    /// The first active object named `name` (any depth), or null.
    SceneObject* Find(std::string_view name) const;
    /// The first active object tagged `tag`, or null.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// Every active object tagged `tag`.
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    /// Calls `fn` for every object not being destroyed, in all scenes.
    void ForEachLiveObject(const std::function<void(SceneObject&)>& fn) const;

    // --- systems ---
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        m_systems.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Removes and deletes a system.
    void RemoveSystem(EngineSystem* system);

    // --- problems worth one log line ---
    /// True the first time `what` is noted in this engine, false after (a problem that
    /// every frame or every object would repeat is logged once).
    bool NoteOnce(std::string_view what) { return m_noted.emplace(what).second; }

    // --- quitting ---
    /// Asks the main loop to stop after this frame.
    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    /// Calls OnApplicationQuit on every component, then OnQuit on every system.
    void RunQuit();
    /// Calls OnApplicationQuit on every component (the game saves), leaving the systems
    /// running: leaving the level for the menu.
    void RunApplicationQuit();
    /// Calls OnApplicationFocus(hasFocus) on every component, then on every system.
    void RunApplicationFocus(bool hasFocus);

    // --- used by scene objects and components ---
    bool IsBuilding() const { return m_buildDepth > 0; }
    void NoteConstructed(SceneObject& obj);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool stopRoutines);
    void UpdatePauseChanged(Component& c);
    /// Components in the Update pass now (tests).
    size_t UpdateListCount() const;

private:
    struct PendingDestroy {
        Handle<SceneObject> object;
        Handle<Component> component;
        double at = 0;
    };
    enum List { kUpdateList = 0, kLateList = 1, kFixedList = 2 };

    void Register(Component& c);
    void Unregister(Component& c);
    void Enlist(Component& c, List list);
    void Delist(Component& c, List list);
    void RunList(List list);
    void RunListTimed(List list);
    template <class Call>
    void RunSystems(FramePart part, Call call);
    template <class Work>
    void RunEngineWork(FramePart part, Work work);
    void CompactList(List list);
    void RunPendingStarts();
    void ProcessDestroys(bool all);
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void UnloadScenes();
    SceneObject* BuildFromTemplate(const std::string& name, const TemplateBuilder& builder,
                                   const Vector3& position, const Quaternion& rotation, Transform* parent);

    Clock m_clock;
    RoutineScheduler m_routines;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unordered_map<std::string, SceneBuilder> m_sceneBuilders;
    std::unordered_map<std::string, TemplateBuilder> m_templates;
    std::unordered_map<const SceneObject*, std::string> m_templateOf;
    std::string m_pendingSceneLoad;
    std::vector<Component*> m_lists[3];
    bool m_listDirty[3] = {false, false, false};
    std::vector<Handle<Component>> m_pendingStarts;
    std::vector<PendingDestroy> m_pendingDestroys;
    std::vector<Handle<SceneObject>> m_constructed;
    std::vector<std::function<void()>> m_whenBuilt;
    Services m_services;
    FrameProbe* m_probe = nullptr;
    std::unordered_set<std::string> m_noted;
    int m_buildDepth = 0;
    int m_waking = 0;  // > 0 while built objects wake
    bool m_quitRequested = false;
    Engine* m_previous = nullptr;
};

/// Shorthands for the current engine.
inline void Destroy(SceneObject* obj, float delay = 0) {
    Engine::Current().Destroy(obj, delay);
}
inline void Destroy(Component* c, float delay = 0) {
    Engine::Current().Destroy(c, delay);
}

}  // namespace cw

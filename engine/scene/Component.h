#pragma once
// A behaviour attached to a scene object. The engine calls the life-cycle functions;
// a component overrides only those it needs (the engine notices which at compile time
// and calls nothing else, so an idle component costs nothing per frame).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/FailureBoundary.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace cw {

class SceneObject;
class Transform;
class Collider;
struct ControllerColliderHit;
class Engine;

/// Life-cycle functions a component type overrides (see `OverriddenCallbacks`).
enum CallbackBits : uint32_t {
    kCallUpdate = 1u << 0,
    kCallLateUpdate = 1u << 1,
    kCallFixedUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // --- life cycle (called by the engine) ---
    /// Once, when the object is first active (before OnEnable).
    virtual void Awake() {}
    /// Whenever the component becomes enabled and its object active.
    virtual void OnEnable() {}
    /// Once, before the component's first Update.
    virtual void Start() {}
    /// Every frame while enabled and active.
    virtual void Update() {}
    /// Every frame after all Updates and timed routines.
    virtual void LateUpdate() {}
    /// Every physics step.
    virtual void FixedUpdate() {}
    /// Whenever the component stops being enabled and active.
    virtual void OnDisable() {}
    /// Once, when destroyed (only if it ever woke).
    virtual void OnDestroy() {}
    /// When the application quits.
    virtual void OnApplicationQuit() {}
    /// The window lost (false) or regained (true) the focus; false also when the app goes to
    /// the background or is about to be stopped by the system, which may kill it unasked.
    virtual void OnApplicationFocus(bool hasFocus) {}
    /// Trigger contacts between this object's colliders and others.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    /// The character mover on this object touched a collider while moving.
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

    // --- state ---
    /// The scene object this component is attached to.
    SceneObject& GameObject() const { return *m_owner; }
    /// False only while the component is being made, before it joins its object.
    bool IsAttached() const { return m_owner != nullptr; }
    /// The transform of the scene object.
    Transform& GetTransform() const;
    /// The owner's name.
    const std::string& Name() const;
    /// Own enabled flag.
    bool Enabled() const { return m_enabled; }
    /// Enables or disables the component (calls OnEnable/OnDisable as needed).
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_enableCalled; }
    /// True once Destroy was requested for this component or its object.
    bool IsDestroying() const;
    /// Takes the component out of the engine's Update calls (true) or puts it back (false),
    /// for a component with nothing to do until something tells it otherwise: while paused
    /// it costs nothing per frame. LateUpdate and FixedUpdate go on; the pause outlasts
    /// disabling and re-enabling. Put back during the Update pass, it is first called the
    /// next frame, after the components that stayed in.
    void SetUpdatePaused(bool paused);
    bool UpdatePaused() const { return m_updatePaused; }

    // --- timed routines ---
    /// Starts a routine owned by this component; it runs at once until its first wait.
    RoutineId StartRoutine(Routine routine, std::string_view name = {});
    /// Stops every running routine started under `name`.
    void StopRoutine(std::string_view name);
    /// Stops one routine.
    void StopRoutine(RoutineId id);
    /// Stops all routines of this component.
    void StopAllRoutines();
    /// True while a routine started under `name` runs.
    bool IsRoutineRunning(std::string_view name) const;

    /// Which of Update/LateUpdate/FixedUpdate this component's type overrides.
    uint32_t Callbacks() const { return m_callbacks; }

private:
    friend class SceneObject;
    friend class Engine;
    friend void ReportFailedCall(const Component* component, CallPhase phase) noexcept;

    SceneObject* m_owner = nullptr;
    uint32_t m_callbacks = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;
    bool m_destroyRequested = false;
    bool m_updatePaused = false;
    int32_t m_listIndex[3] = {-1, -1, -1};
    mutable uint32_t m_failedPhases = 0;  // phases whose failure was logged (one bit per CallPhase)
};

/// The life-cycle bits that T overrides, worked out from the types of its members.
template <class T>
constexpr uint32_t OverriddenCallbacks() {
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kCallFixedUpdate;
    return bits;
}

}  // namespace cw

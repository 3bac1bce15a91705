#pragma once
// A platform service that the main loop drives (input, physics, audio, user interface,
// storage, rendering). Systems run in the order they were added, at fixed points of
// the frame.

namespace cw {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of a frame, before physics (input polling).
    virtual void BeginFrame() {}
    /// One physics step of `dt` seconds, after the components' FixedUpdate.
    virtual void FixedStep(float dt) {}
    /// After Start calls and before Update (pointer events).
    virtual void PreUpdate() {}
    /// After Update and timed routines, before LateUpdate (animation, navigation).
    virtual void PostUpdate() {}
    /// After LateUpdate (drawing, committing saves).
    virtual void EndFrame() {}
    /// A scene is about to be unloaded.
    virtual void OnSceneUnloading(Scene& scene) {}
    /// The application is quitting (after the components' OnApplicationQuit).
    virtual void OnQuit() {}
    /// The application lost or regained the focus (after the components heard of it).
    virtual void OnApplicationFocus(bool hasFocus) {}
};

}  // namespace cw

#pragma once
// Where a frame's time goes. An engine given a probe times each system's part of each phase,
// each component's call and its own work (timed routines, destruction and scene loads), and
// hands every duration to the probe; without one it times nothing. Profiling benchmarks and
// long runs read it; the game never sets one.

namespace cw {

class Component;
class EngineSystem;

enum class FramePart {
    BeginFrame,
    FixedUpdate,  // components
    FixedStep,    // systems
    Start,
    PreUpdate,
    Update,
    Routines,
    PostUpdate,
    LateUpdate,
    EndFrame,
    Destroy,  // the frame's destructions and scene loads
};

class FrameProbe {
public:
    virtual ~FrameProbe() = default;
    /// A system's share of BeginFrame, FixedStep, PreUpdate, PostUpdate or EndFrame.
    virtual void OnSystem(const EngineSystem& system, FramePart part, double seconds) = 0;
    /// One component's FixedUpdate, Start, Update or LateUpdate.
    virtual void OnComponent(const Component& component, FramePart part, double seconds) = 0;
    /// The engine's own Routines or Destroy work.
    virtual void OnEngine(FramePart part, double seconds) = 0;
};

}  // namespace cw

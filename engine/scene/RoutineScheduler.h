#pragma once
// Owns the running timed routines and resumes them when what they wait for has come.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace cw {

class Component;
class RoutineScheduler;

struct RoutineRecord {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    Component* ownerRaw = nullptr;  // for matching only; liveness goes through `owner`
    Handle<Component> owner;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost suspended coroutine, resumed next
    RoutineWait wait = RoutineWait::None;
    uint64_t waitFrame = 0;
    uint64_t waitFixedStep = 0;
    double resumeAt = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
    bool failed = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes `routine`, runs it until its first wait and keeps it if it has not ended.
    RoutineId Start(Component& owner, Routine routine, std::string_view name);
    /// Stops one routine (deferred until it suspends when it is running now).
    void Stop(RoutineId id);
    /// Stops the routines of `owner` started under `name`.
    void StopNamed(const Component& owner, std::string_view name);
    /// Stops every routine of `owner`.
    void StopAll(const Component& owner);
    /// Stops everything (scene unload, shutdown).
    void StopEverything();
    /// True while a routine of `owner` named `name` runs.
    bool IsRunning(const Component& owner, std::string_view name) const;
    /// Number of live routines.
    size_t Count() const;

    /// Resumes routines whose frame, time or predicate wait is over.
    void ResumeFrame();
    /// Resumes routines waiting for a physics step; call after each step.
    void ResumeFixedStep();

    /// Clock the awaitables read (set by the engine each frame and physics step).
    uint64_t frame = 0;
    uint64_t fixedStep = 0;
    double now = 0;

private:
    void Resume(RoutineRecord& r);
    void Finish(RoutineRecord& r);
    void Compact();

    std::vector<std::unique_ptr<RoutineRecord>> m_records;
    RoutineId m_nextId = 1;
};

}  // namespace cw

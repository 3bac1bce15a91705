/*
 * Runs routines from one wait to the next and destroys their coroutine frames when they end, fail
 * or are stopped. Start runs the first stretch itself; after that, ResumeFrame and ResumeFixedStep
 * compare each record's wait with the public clock fields, which must be advanced before the call.
 * Finished records stay in the list, marked done, until ResumeFrame compacts it, so loops over the
 * list can finish records without shifting it.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace cw {
namespace {
// Game time is summed frame by frame; allow for rounding so that a wait of exactly
// the elapsed time is over on that frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // A record holds a plain coroutine handle, so clearing the list alone would not destroy the
    // frames.
    StopEverything();
    m_records.clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    if (!routine.Valid()) return 0;
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord& r = *record;
    r.scheduler = this;
    r.id = m_nextId++;
    r.ownerRaw = &owner;
    r.owner = Handle<Component>(&owner);
    r.name = std::string(name);
    r.root = routine.Release();
    // The awaiters reach the clock through this pointer, so it must be set before the first
    // resume.
    r.root.promise().record = &r;
    r.leaf = r.root;
    // Each record sits behind a unique_ptr, so r and the promise's pointer to it survive growth of
    // this vector when the routine starts others.
    m_records.push_back(std::move(record));
    const RoutineId id = r.id;
    Resume(r);
    return id;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    // Cleared before resuming, because the coroutine stores its next wait while it runs.
    r.wait = RoutineWait::None;
    r.predicate = nullptr;
    r.running = true;
    r.leaf.resume();
    r.running = false;
    if (r.failed) {
        Log::Error("Routine '" + r.name + "' stopped after an error.");
        r.done = true;
    }
    if (r.done || r.stopRequested) Finish(r);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
    if (r.root) {
        r.root.destroy();
        r.root = {};
    }
    r.done = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& r : m_records) {
        if (r->id != id || r->done) continue;
        // A coroutine's frame must not be destroyed while it is executing. The flag lets Resume
        // finish it at its next suspension.
        if (r->running)
            r->stopRequested = true;
        else
            Finish(*r);
    }
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
    for (auto& r : m_records) {
        if (r->done || r->ownerRaw != &owner || r->name != name) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(*r);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& r : m_records) {
        if (r->done || r->ownerRaw != &owner) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(*r);
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& r : m_records) {
        if (r->done) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(*r);
    }
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(m_records.begin(), m_records.end(), [&](const auto& r) {
        // A routine flagged to stop no longer counts as running here, though Count includes it
        // until it is finished.
        return !r->done && !r->stopRequested && r->ownerRaw == &owner && r->name == name;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_records.begin(), m_records.end(), [](const auto& r) { return !r->done; }));
}

void RoutineScheduler::ResumeFrame() {
    // Routines started while resuming have already run to their first wait.
    const size_t count = m_records.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *m_records[i];
        if (r.done || r.running) continue;
        // Tests whether the owner still exists, not whether it is active.
        if (r.owner.IsEmpty()) {
            Finish(r);
            continue;
        }
        bool due = false;
        switch (r.wait) {
            case RoutineWait::Frame:
                due = frame > r.waitFrame;
                break;
            case RoutineWait::Seconds:
                // A 0.5 s wait begun at 2.0 has resumeAt 2.5; a clock of 2.4999995 passes thanks
                // to the slack. A wait of 0 s still takes one frame.
                due = frame > r.waitFrame && now + kTimeSlack >= r.resumeAt;
                break;
            case RoutineWait::Predicate:
                // A predicate that already held at the co_await does not get this far, since
                // await_ready tested it there.
                due = frame > r.waitFrame && r.predicate && r.predicate();
                break;
            default:
                break;
        }
        if (due) Resume(r);
    }
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    const size_t count = m_records.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *m_records[i];
        if (r.done || r.running || r.wait != RoutineWait::FixedStep) continue;
        if (r.owner.IsEmpty()) {
            Finish(r);
            continue;
        }
        // A wait begun at step 7 is due once the counter reads 8.
        if (fixedStep > r.waitFixedStep) Resume(r);
    }
}

void RoutineScheduler::Compact() {
    // A record still marked running is kept, because Resume goes on using it after the coroutine
    // returns.
    std::erase_if(m_records, [](const auto& r) { return r->done && !r->running; });
}

}  // namespace cw

/*
 * Records what a suspended routine waits for, so that the scheduler can tell when to resume it.
 * Each awaiter stores the innermost coroutine as the record's leaf, with the kind of wait and the
 * clock value it began at. Awaiting a child passes control straight into it, and its end passes
 * control back.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/RoutineScheduler.h"

namespace cw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineRecord* r = p.record;
    // The parent goes on within the same resume. After a failure it is left suspended, and the
    // record is marked done instead.
    if (p.continuation && r && !r->failed) {
        r->leaf = p.continuation;
        return p.continuation;
    }
    if (r) r->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends (with its parents); the failure stays inside the routine.
    if (record) record->failed = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRecord* r = parent.promise().record;
    // Parent and child share one record, so a wait at any depth updates the leaf that the
    // scheduler resumes.
    m_handle.promise().record = r;
    m_handle.promise().continuation = parent;
    if (r) {
        r->leaf = m_handle;
        r->wait = RoutineWait::Child;
    }
    return m_handle;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord* r = h.promise().record;
    r->leaf = h;
    r->wait = RoutineWait::Frame;
    // A wait begun in frame 10 is due from frame 11, not again in frame 10.
    r->waitFrame = r->scheduler->frame;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord* r = h.promise().record;
    r->leaf = h;
    r->wait = RoutineWait::Seconds;
    r->waitFrame = r->scheduler->frame;
    r->resumeAt = r->scheduler->now + static_cast<double>(seconds);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord* r = h.promise().record;
    r->leaf = h;
    r->wait = RoutineWait::FixedStep;
    r->waitFixedStep = r->scheduler->fixedStep;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord* r = h.promise().record;
    r->leaf = h;
    r->wait = RoutineWait::Predicate;
    r->waitFrame = r->scheduler->frame;
    r->predicate = std::move(predicate);
}

}  // namespace cw

#pragma once
// Timed routines on C++20 coroutines. A routine is a coroutine returning `Routine`;
// it waits with `co_await NextFrame{}`, `co_await WaitForSeconds{s}`,
// `co_await WaitForFixedUpdate{}`, `co_await WaitUntil{pred}` or by awaiting another
// routine. The engine resumes routines on the main thread after Update and before
// LateUpdate (fixed-step waits resume right after a physics step).
//
//   Routine C_Burn() { while (burning) { co_await WaitForSeconds{0.1f}; ... } }
//   StartRoutine(C_Burn(), "C_Burn");

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace cw {

struct RoutineRecord;
using RoutineId = uint64_t;

/// What a suspended routine waits for.
enum class RoutineWait : uint8_t { None, Frame, Seconds, FixedStep, Predicate, Child };

class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;       // the running routine this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    /// True when there is a coroutine behind this object.
    bool Valid() const { return static_cast<bool>(m_handle); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a child until it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at which at least `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes right after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at which `predicate` holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace cw

#pragma once
// The one failure boundary between components. Every call the engine makes into a component
// (life cycle, trigger and contact calls) and every hub dispatch to a listener goes through
// `GuardedCall`: a failure thrown by the call is caught there, logged once per component and
// phase (with the component's type, its object and the phase), and the caller goes on as if
// the call had returned. Nothing thrown inside a component reaches another one, the frame
// loop or the player. On the path where nothing throws a guarded call costs nothing but code
// size (table-based unwinding), so it is used on every per-frame call as well.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace cw {

class Component;

/// Where a guarded call was made.
enum class CallPhase : uint8_t {
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    FixedUpdate,
    OnDisable,
    OnDestroy,
    OnApplicationQuit,
    OnApplicationFocus,
    OnTriggerEnter,
    OnTriggerStay,
    OnTriggerExit,
    OnControllerColliderHit,
    HubCall,  // a listener, tryer or handler called by a hub primitive
};
inline constexpr int kCallPhaseCount = static_cast<int>(CallPhase::HubCall) + 1;

/// The phase as written in the log ("Update", "a hub call", ...).
std::string_view CallPhaseName(CallPhase phase);

/// The line logged for a failure of `phase` in `component` ("a listener" when null), with
/// the failure's own text `what`.
std::string FailedCallMessage(const Component* component, CallPhase phase, std::string_view what);

/// Logs the failure being handled (call it inside a catch block): once per component and
/// phase; a failure without a component is logged once per phase and failure text.
[[gnu::cold]] void ReportFailedCall(const Component* component, CallPhase phase) noexcept;

/// Calls `fn`; a failure it throws is reported for `component` and `phase` and goes no further.
template <class Fn>
inline void GuardedCall(const Component* component, CallPhase phase, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
    } catch (...) {
        ReportFailedCall(component, phase);
    }
}

}  // namespace cw

#include "engine/scene/FailureBoundary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace cw {
namespace {

constexpr std::string_view kPhaseNames[kCallPhaseCount] = {
    "Awake",
    "OnEnable",
    "Start",
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "OnDisable",
    "OnDestroy",
    "OnApplicationQuit",
    "OnApplicationFocus",
    "OnTriggerEnter",
    "OnTriggerStay",
    "OnTriggerExit",
    "OnControllerColliderHit",
    "a hub call",
};

// The component's class as its developer wrote it: demangled, without its namespaces.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t open = name.find('<');
    // Searching back from the first '<' leaves template arguments alone: "cw::Holder<cw::Item>"
    // becomes "Holder<cw::Item>". Without a '<' the search starts at the end.
    const size_t cut = name.rfind("::", open);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

std::string CurrentFailureText() {
    try {
        // Rethrows the exception being handled; outside a catch block this would terminate the
        // program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a failure that is no std::exception";
    }
}

}  // namespace

std::string_view CallPhaseName(CallPhase phase) {
    return kPhaseNames[static_cast<int>(phase)];
}

std::string FailedCallMessage(const Component* component, CallPhase phase, std::string_view what) {
    std::string text = phase == CallPhase::HubCall ? std::string("A hub call to ")
                                                   : std::string(CallPhaseName(phase)) + " of ";
    text += component ? TypeName(*component) : std::string("a listener");
    if (component) text += " on '" + component->Name() + "'";
    text += " failed: ";
    text += what;
    text += ". The call was skipped and the game goes on; further failures of this call are not logged.";
    return text;
}

void ReportFailedCall(const Component* component, CallPhase phase) noexcept {
    try {
        const std::string what = CurrentFailureText();
        if (component) {
            // One bit per phase: Update has value 3 and so uses bit 8. A 32-bit mask leaves room
            // beyond the present phases.
            const uint32_t bit = 1u << static_cast<int>(phase);
            if (component->m_failedPhases & bit) return;
            component->m_failedPhases |= bit;
            Log::Error(FailedCallMessage(component, phase, what), component->Name());
            return;
        }
        Engine* engine = Engine::CurrentOrNull();
        // The key includes the failure text, so different failures in one phase are each logged.
        // With no engine to remember them, every failure is logged.
        if (engine && !engine->NoteOnce("failed call " + std::string(CallPhaseName(phase)) + ": " + what))
            return;
        Log::Error(FailedCallMessage(nullptr, phase, what));
    } catch (...) {
        // Reporting must never fail the caller (out of memory while composing the line).
    }
}

}  // namespace cw

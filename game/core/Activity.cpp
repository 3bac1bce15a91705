#include "game/core/Activity.h"

#include "engine/core/Log.h"

namespace cw {

bool Activity::TryStart() {
    if (m_Active) return false;
    if (m_StartTryers.Empty()) {
        Log::Warning(kNoTryerWarning);
        return false;
    }
    if (!m_StartTryers.InvokeUntilFalse()) return false;
    m_Active = true;
    m_OnStart.Invoke();
    return true;
}

bool Activity::TryStop() {
    if (!m_Active) return false;
    // No stop tryer means only ForceStop can end it; that is by design, so no warning.
    if (m_StopTryers.Empty()) return false;
    if (!m_StopTryers.InvokeUntilFalse()) return false;
    m_Active = false;
    m_OnStop.Invoke();
    return true;
}

void Activity::ForceStart() {
    if (m_Active) return;
    m_Active = true;
    m_OnStart.Invoke();
}

void Activity::ForceStop() {
    if (!m_Active) return;
    m_Active = false;
    m_OnStop.Invoke();
}

}  // namespace cw

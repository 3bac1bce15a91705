#pragma once
// A long-running state (running, aiming, sleeping ...) that starts only when every start
// tryer agrees and stops only when every stop tryer agrees; the first refusal wins.
// `Active` changes before the listeners run, so they already see the new state.

#include <string_view>

#include "game/core/Attempt.h"
#include "game/core/Callback.h"
#include "game/core/ListenerList.h"

namespace cw {

class Activity {
public:
    using Listener = Callback<void()>;

    /// The warning logged when a start is tried on an activity nobody can approve.
    static constexpr std::string_view kNoTryerWarning =
        "[Activity] - You tried to start an activity which has no tryer (if no one checks if the "
        "activity can start, it won't start).";

    Activity() = default;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    /// True while the activity runs.
    bool Active() const { return m_Active; }

    /// Appends a start tryer (asked in registration order).
    void AddStartTryer(const TryerDelegate& tryer) { m_StartTryers.Add(tryer); }
    /// Appends a stop tryer (asked in registration order).
    void AddStopTryer(const TryerDelegate& tryer) { m_StopTryers.Add(tryer); }
    /// Appends a listener called on every start.
    void AddStartListener(const Listener& listener) { m_OnStart.Add(listener); }
    /// Appends a listener called on every stop.
    void AddStopListener(const Listener& listener) { m_OnStop.Add(listener); }

    // Defined here so that the transitions, which run every frame for running and
    // aiming, inline at their callers.

    /// Starts when inactive and every start tryer agrees; without start tryers logs a
    /// warning and refuses.
    bool TryStart() {
        if (m_Active) return false;
        if (m_StartTryers.Empty()) {
            WarnNoStartTryer();
            return false;
        }
        if (!m_StartTryers.InvokeUntilFalse()) return false;
        m_Active = true;
        m_OnStart.Invoke();
        return true;
    }
    /// Stops when active and every stop tryer agrees; without stop tryers refuses silently
    /// (only ForceStop can end such an activity, which is by design).
    bool TryStop() {
        if (!m_Active || m_StopTryers.Empty()) return false;
        if (!m_StopTryers.InvokeUntilFalse()) return false;
        m_Active = false;
        m_OnStop.Invoke();
        return true;
    }
    /// Starts without asking anybody (nothing happens when already active).
    void ForceStart() {
        if (m_Active) return;
        m_Active = true;
        m_OnStart.Invoke();
    }
    /// Stops without asking anybody (nothing happens when already inactive).
    void ForceStop() {
        if (!m_Active) return;
        m_Active = false;
        m_OnStop.Invoke();
    }

private:
    /// Logs kNoTryerWarning (out of line: the log is not for the hot path).
    static void WarnNoStartTryer();

    bool m_Active = false;
    ListenerList<bool()> m_StartTryers;
    ListenerList<bool()> m_StopTryers;
    ListenerList<void()> m_OnStart;
    ListenerList<void()> m_OnStop;
};

}  // namespace cw

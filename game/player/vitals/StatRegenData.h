#pragma once
// When a vital may grow back: a pause after the last loss (or run), then a fixed speed.
// Times are game seconds.

namespace cw {

struct StatRegenData {
    bool m_Enabled = true;
    /// Seconds from the last pause until regeneration may start.
    float m_Pause = 2.0f;
    /// Amount regained per second.
    float m_Speed = 10.0f;
    float m_NextRegenTime = 0;

    bool Enabled() const { return m_Enabled; }
    /// Enabled and the pause is over.
    bool CanRegenerate() const;
    /// The pause is not over yet.
    bool IsPaused() const;
    /// What one frame regains.
    float RegenDelta() const;
    /// Starts the pause now.
    void Pause();
};

}  // namespace cw

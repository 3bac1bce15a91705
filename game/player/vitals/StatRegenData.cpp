/*
 * Compares game time with one stored moment that Pause sets; pausing again restarts the wait
 * rather than adding to it.
 */
#include "game/player/vitals/StatRegenData.h"

#include "engine/scene/Time.h"

namespace cw {

bool StatRegenData::CanRegenerate() const {
    return m_Enabled && Time::Now() >= m_NextRegenTime;
}

bool StatRegenData::IsPaused() const {
    return Time::Now() < m_NextRegenTime;
}

float StatRegenData::RegenDelta() const {
    return m_Speed * Time::Delta();
}

void StatRegenData::Pause() {
    m_NextRegenTime = Time::Now() + m_Pause;
}

}  // namespace cw

/*
 * Gates spawning by time of day and passes a creature's death on to the callback its watch was
 * given.
 */
#include "game/ai/SpawnRules.h"

#include "game/core/EntityEventHandler.h"

namespace cw {

bool IsSpawningAllowed(SpawnMode mode, ET::TimeOfDay now) {
    return mode == SpawnMode::AllDay || (mode == SpawnMode::AtNight && now == ET::TimeOfDay::Night) ||
           (mode == SpawnMode::AtDaytime && now == ET::TimeOfDay::Day);
}

ET::TimeOfDay ReadTimeOfDay(const TimeOfDaySource& source) {
    return source ? source() : ET::TimeOfDay::Day;
}

DeathWatch::DeathWatch(EntityEventHandler& hub, Callback onDeath)
    : m_Hub(&hub), m_OnDeath(std::move(onDeath)) {
    hub.Death.AddListener(Message<>::Listener::Bind(*this));
}

void DeathWatch::operator()() {
    // Death carries no argument, so the hub comes from the handle; with the hub gone or no
    // callback, nothing happens.
    if (EntityEventHandler* hub = m_Hub.Get(); hub && m_OnDeath) m_OnDeath(*hub);
}

}  // namespace cw

#pragma once
// What the creature spawners share: when spawning is allowed, where the time of day comes
// from, and the watch each spawner keeps on a spawned creature's death.

#include <cstdint>
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "game/core/ET.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

enum class SpawnMode : int32_t { AtNight = 0, AtDaytime = 1, AllDay = 2 };

/// Reads the world clock's state; a spawner without one takes it to be day.
using TimeOfDaySource = std::function<ET::TimeOfDay()>;

/// Spawning is allowed all day, at night in the night mode, by day in the day mode.
bool IsSpawningAllowed(SpawnMode mode, ET::TimeOfDay now);
/// The state `source` reads, or day without a source.
ET::TimeOfDay ReadTimeOfDay(const TimeOfDaySource& source);

/// Subscribed to one creature's Death: calls back with that creature's hub. It is tied to
/// its own life, so a spawner that goes first leaves no call behind.
class DeathWatch : public Lifetime {
public:
    using Callback = std::function<void(EntityEventHandler&)>;
    DeathWatch(EntityEventHandler& hub, Callback onDeath);

    void operator()();
    EntityEventHandler* Hub() const { return m_Hub.Get(); }

private:
    Handle<EntityEventHandler> m_Hub;
    Callback m_OnDeath;
};

}  // namespace cw

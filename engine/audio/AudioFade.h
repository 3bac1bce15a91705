#pragma once
// Volume fades as timed routines: start them on a component (StartRoutine). A fade ends
// early, doing nothing more, when its source is destroyed.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace cw {

/// Changes the volume linearly from its value now to `target` over `duration` seconds of
/// game time, landing exactly on `target` (at once when the duration is not positive).
Routine FadeVolume(Handle<AudioSource> source, float target, float duration);
/// Moves the volume towards `target` by `ratePerSecond` × frame time each frame until it
/// is there (a rate that is not positive sets it at once).
Routine FadeVolumeAtRate(Handle<AudioSource> source, float target, float ratePerSecond);

}  // namespace cw

#include "engine/audio/AudioFade.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace cw {

Routine FadeVolume(Handle<AudioSource> source, float target, float duration) {
    if (!source) co_return;
    target = Mathf::Clamp01(target);
    const float start = source->Volume();
    // Elapsed time from the clock, not summed frame times, so the fade ends on time.
    const double begin = Time::NowPrecise();
    double elapsed = 0;
    while (duration > 0 && elapsed < duration) {
        co_await NextFrame{};
        if (!source) co_return;
        elapsed = Time::NowPrecise() - begin;
        source->SetVolume(Mathf::Lerp(start, target, static_cast<float>(elapsed / duration)));
    }
    source->SetVolume(target);
}

Routine FadeVolumeAtRate(Handle<AudioSource> source, float target, float ratePerSecond) {
    if (!source) co_return;
    target = Mathf::Clamp01(target);
    const float distance = std::fabs(target - source->Volume());
    // A constant rate is a linear fade of known duration; timing it by the clock keeps it
    // from drifting a frame late through summed rounding.
    co_await FadeVolume(source, target, ratePerSecond > 0 ? distance / ratePerSecond : 0.0f);
}

}  // namespace cw

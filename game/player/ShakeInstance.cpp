/*
 * Produces the offsets of one camera shake, one physics step per UpdateShake call. The fade level
 * scales the noise, and the sustain flag decides whether that level may rise or must fall;
 * CurrentState derives the phase from both. StartFadeIn and StartFadeOut redirect a shake that is
 * already running.
 */
#include "game/player/ShakeInstance.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace cw {

namespace {
// A random start in the noise usually keeps shakes that begin together from moving alike.
float RandomTick() {
    return static_cast<float>(Random::Range(-100, 100));
}
}  // namespace

ShakeInstance::ShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime)
    : Magnitude(magnitude),
      Roughness(roughness),
      fadeOutDuration(fadeOutTime),
      fadeInDuration(fadeInTime),
      sustain(fadeInTime > 0),
      currentFadeTime(fadeInTime > 0 ? 0.0f : 1.0f),
      tick(RandomTick()) {}

ShakeInstance::ShakeInstance(float magnitude, float roughness)
    : Magnitude(magnitude), Roughness(roughness), sustain(true), tick(RandomTick()) {}

Vector3 ShakeInstance::UpdateShake() {
    const float t = Time::FixedDelta();
    amt.x = IsWeapon ? -1.0f : Mathf::PerlinNoise(tick, 0) - 0.5f;
    amt.y = Mathf::PerlinNoise(0, tick) - 0.5f;
    amt.z = Mathf::PerlinNoise(tick, tick) - 0.5f;

    // With a fade-in of 0.2 s and 0.02 s steps the level reaches 1 after about ten updates; the
    // next one clears sustain and already takes off the first fade-out step below.
    if (fadeInDuration > 0 && sustain) {
        if (currentFadeTime < 1)
            currentFadeTime += t / fadeInDuration;
        else if (fadeOutDuration > 0)
            sustain = false;
    }
    // Without a fade-out time the shake ends at once (instead of a fade level of minus infinity).
    if (!sustain) currentFadeTime = fadeOutDuration > 0 ? currentFadeTime - t / fadeOutDuration : 0.0f;

    tick += t * Roughness * roughMod * (sustain ? 1.0f : currentFadeTime);
    return amt * (Magnitude * magnMod * currentFadeTime);
}

ShakeState ShakeInstance::CurrentState() const {
    if (currentFadeTime < 1 && sustain && fadeInDuration > 0) return ShakeState::FadingIn;
    if (currentFadeTime > 0 && !sustain) return ShakeState::FadingOut;
    if (currentFadeTime <= 0 && !sustain) return ShakeState::Inactive;
    return ShakeState::Sustained;
}

void ShakeInstance::StartFadeIn(float time) {
    if (time == 0) currentFadeTime = 1;
    fadeInDuration = time;
    // Without a fade-out time UpdateShake does not clear sustain, so the shake holds until
    // StartFadeOut.
    fadeOutDuration = 0;
    sustain = true;
}

void ShakeInstance::StartFadeOut(float time) {
    if (time == 0) currentFadeTime = 0;
    fadeOutDuration = time;
    fadeInDuration = 0;
    sustain = false;
}

}  // namespace cw

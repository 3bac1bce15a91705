#pragma once
// One running camera shake: Perlin noise on three axes scaled by a magnitude and a fade
// level that rises over the fade-in time and falls over the fade-out time. Each update
// advances the fade by one physics step, whatever the frame time. A weapon shake kicks
// its first axis to a constant instead of noise.

#include "engine/math/Vector3.h"
#include "game/player/ShakeState.h"

namespace cw {

class ShakeInstance {
public:
    ShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// A shake that holds until StartFadeOut.
    ShakeInstance(float magnitude, float roughness);

    bool IsWeapon = false;
    float Magnitude = 0;
    float Roughness = 0;
    Vector3 PositionInfluence;
    Vector3 RotationInfluence;
    bool DeleteOnInactive = true;

    /// One step of noise times magnitude and fade.
    Vector3 UpdateShake();
    void StartFadeIn(float time);
    void StartFadeOut(float time);

    float ScaleRoughness() const { return roughMod; }
    void SetScaleRoughness(float scale) { roughMod = scale; }
    float ScaleMagnitude() const { return magnMod; }
    void SetScaleMagnitude(float scale) { magnMod = scale; }
    float NormalizedFadeTime() const { return currentFadeTime; }
    ShakeState CurrentState() const;
    bool IsShaking() const { return CurrentState() != ShakeState::Inactive; }
    bool IsFadingIn() const { return CurrentState() == ShakeState::FadingIn; }
    bool IsFadingOut() const { return CurrentState() == ShakeState::FadingOut; }

private:
    float roughMod = 1;
    float magnMod = 1;
    float fadeOutDuration = 0;
    float fadeInDuration = 0;
    bool sustain = false;
    float currentFadeTime = 0;
    float tick = 0;
    Vector3 amt;
};

}  // namespace cw

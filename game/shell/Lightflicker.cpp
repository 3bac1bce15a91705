/*
 * Varies a light's intensity smoothly by sampling Perlin noise at the current game time.
 */
#include "game/shell/Lightflicker.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

void Lightflicker::OnEnable() {
    if (m_Started) return;
    m_Started = true;
    randomintensity = Random::Range(0.0f, 6.0f);
}

void Lightflicker::Update() {
    // Fetched anew each frame, so no pointer to a removed light is kept.
    mylight = GameObject().GetComponent<Light>();
    if (!mylight) return;
    // With the default bounds, noise 0.5 gives intensity 1.5.
    const float noise = Mathf::PerlinNoise(randomintensity, Time::Now());
    mylight->SetIntensity(Mathf::Lerp(minFlickerIntensity, maxFlickerIntensity, noise));
}

}  // namespace cw

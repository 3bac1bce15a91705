#pragma once
// A flickering light: each frame its intensity lies between the two bounds by Perlin noise
// along game time, on a noise row of its own so that two flames never flicker alike.

#include "engine/scene/Component.h"

namespace cw {

class Light;

class Lightflicker : public Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    /// The light on this object (looked up every frame; none: nothing happens).
    Light* mylight = nullptr;
    /// This light's noise row, 0..6, chosen when it first becomes active.
    float randomintensity = 0;

    void OnEnable() override;
    void Update() override;

private:
    bool m_Started = false;
};

}  // namespace cw

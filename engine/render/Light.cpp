/*
 * Bounds a light's numeric settings as they are set and gathers the enabled lights of the current
 * engine.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"

namespace cw {

void Light::SetIntensity(float intensity) {
    m_Intensity = std::isnan(intensity) || intensity < 0 ? 0 : intensity;
}

void Light::SetRange(float range) {
    m_Range = std::isnan(range) || range < 0 ? 0 : range;
}

void Light::SetSpotAngle(float degrees) {
    if (!std::isnan(degrees)) m_SpotAngle = std::clamp(degrees, 1.0f, 179.0f);
}

float Light::InnerSpotAngle() const {
    // Limited on reading, not on setting, so the stored angle survives a narrow cone: inner 20
    // with spot 10 reads 10, and reads 20 again once the spot angle returns to 30.
    return std::min(m_InnerSpotAngle, m_SpotAngle);
}

void Light::SetInnerSpotAngle(float degrees) {
    if (!std::isnan(degrees)) m_InnerSpotAngle = std::clamp(degrees, 0.0f, 179.0f);
}

std::vector<Light*> Light::ActiveLights() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    std::vector<Light*> out;
    for (Light* l : engine->FindObjectsOfType<Light>())
        if (l->Enabled()) out.push_back(l);
    return out;
}

}  // namespace cw

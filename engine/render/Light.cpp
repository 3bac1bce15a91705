#include "engine/render/Light.h"

#include <cmath>

#include "engine/scene/Engine.h"

namespace cw {

void Light::SetIntensity(float intensity) {
    m_Intensity = std::isnan(intensity) || intensity < 0 ? 0 : intensity;
}

void Light::SetRange(float range) { m_Range = std::isnan(range) || range < 0 ? 0 : range; }

std::vector<Light*> Light::ActiveLights() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    std::vector<Light*> out;
    for (Light* l : engine->FindObjectsOfType<Light>())
        if (l->Enabled()) out.push_back(l);
    return out;
}

}  // namespace cw

/*
 * Keeps one process-wide set of scene lighting values and works out fog from it. The setters write
 * into the object returned by Current, and FogFactor reads that same object on each call, so a
 * change counts from the next call on. Density and ambient intensity are cleaned on the way in,
 * while the fog distances are stored as given and sorted out in FogFactor.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace cw {

namespace {
// These initialisers are also what Reset restores, so a new setting needs its default here.
struct Settings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
    Color ambient{0.212f, 0.227f, 0.259f, 1};
    float ambientIntensity = 1;
    std::shared_ptr<Material> skybox;
};

Settings& Current() {
    // Built on first use and assigned in place by Reset, so references handed out by the getters
    // stay valid but show later values.
    static Settings s;
    return s;
}

float NonNegative(float v) {
    // NaN needs its own test because NaN < 0 is false.
    return std::isnan(v) || v < 0 ? 0.0f : v;
}
}  // namespace

void RenderSettings::Reset() {
    Current() = Settings{};
}

bool RenderSettings::Fog() {
    return Current().fog;
}
void RenderSettings::SetFog(bool on) {
    Current().fog = on;
}
FogMode RenderSettings::GetFogMode() {
    return Current().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    const int m = static_cast<int>(mode);
    // An enum class can hold any int through a cast, so the range is checked before storing.
    if (m >= 1 && m <= 3) Current().fogMode = mode;
}
float RenderSettings::FogDensity() {
    return Current().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    Current().fogDensity = NonNegative(density);
}
const Color& RenderSettings::FogColor() {
    return Current().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    Current().fogColor = color;
}
float RenderSettings::FogStartDistance() {
    return Current().fogStart;
}
void RenderSettings::SetFogStartDistance(float distance) {
    Current().fogStart = distance;
}
float RenderSettings::FogEndDistance() {
    return Current().fogEnd;
}
void RenderSettings::SetFogEndDistance(float distance) {
    Current().fogEnd = distance;
}

const Color& RenderSettings::AmbientLight() {
    return Current().ambient;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    Current().ambient = color;
}
float RenderSettings::AmbientIntensity() {
    return Current().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    Current().ambientIntensity = NonNegative(intensity);
}

const std::shared_ptr<Material>& RenderSettings::Skybox() {
    return Current().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    Current().skybox = std::move(material);
}

float RenderSettings::FogFactor(float distance) {
    const Settings& s = Current();
    if (!s.fog) return 1;
    const float d = std::max(distance, 0.0f);
    switch (s.fogMode) {
        case FogMode::Linear: {
            const float span = s.fogEnd - s.fogStart;
            // With the end at or before the start there is no ramp to divide by, so fog becomes a
            // hard edge at fogEnd.
            if (span <= 0) return d >= s.fogEnd ? 0.0f : 1.0f;
            // With start 0 and end 300, a distance of 75 leaves 225 / 300 = 0.75.
            return std::clamp((s.fogEnd - d) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return std::exp(-s.fogDensity * d);
        case FogMode::ExponentialSquared: {
            // At density 0.01 and distance 50, x is 0.5 and about 0.78 remains, against 0.61 in
            // plain exponential mode.
            const float x = s.fogDensity * d;
            return std::exp(-x * x);
        }
    }
    return 1;
}

}  // namespace cw

#pragma once
// The lighting settings of the scene being played: fog, ambient light and the sky.
// One set is current for the process; a scene builder sets what its level wants, and
// Reset returns to the defaults (tests, scene changes).
//
// Fog modes are numbered as engines of this kind number them: linear 1, exponential 2,
// exponential squared 3. Linear fog grows from FogStartDistance to FogEndDistance;
// exponential fog keeps exp(-density * d) of the surface, squared exp(-(density * d)^2).

#include <memory>

#include "engine/math/Color.h"

namespace cw {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

namespace RenderSettings {
/// Restores every setting to its default (no fog, grey ambient light, no sky material).
void Reset();

bool Fog();
void SetFog(bool on);
FogMode GetFogMode();
/// Sets the mode; values outside 1..3 are ignored.
void SetFogMode(FogMode mode);
float FogDensity();
/// Sets the density (negative values and NaN read as 0).
void SetFogDensity(float density);
const Color& FogColor();
void SetFogColor(const Color& color);
float FogStartDistance();
void SetFogStartDistance(float distance);
float FogEndDistance();
void SetFogEndDistance(float distance);

/// The ambient light colour (before AmbientIntensity).
const Color& AmbientLight();
void SetAmbientLight(const Color& color);
float AmbientIntensity();
/// Sets the ambient intensity (negative values and NaN read as 0).
void SetAmbientIntensity(float intensity);

/// The sky material (a "Skybox/Blended" material reads its "_Blend" float), or null.
const std::shared_ptr<Material>& Skybox();
void SetSkybox(std::shared_ptr<Material> material);

/// The fraction of a surface's colour left after fog over `distance` metres with the
/// current settings (1 without fog).
float FogFactor(float distance);
}  // namespace RenderSettings

}  // namespace cw

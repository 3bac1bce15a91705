#pragma once
// The graphics quality of the process: low, medium (the default) or high. It decides how
// far the world is drawn and whether and how finely directional lights cast shadows; the
// renderer reads it every frame, so a settings screen may change it at any time.
//
//   low     no shadows, drawn to 200 m
//   medium  shadows over 40 m around the view (1024-texel map), drawn to 350 m
//   high    shadows over 60 m around the view (2048-texel map), drawn to the camera's far plane

#include <optional>
#include <string_view>

namespace cw {

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

struct GraphicsQualityLevels {
    int shadowMapSize = 0;   // texels a side; 0: no shadows
    float shadowRadius = 0;  // metres around the view the shadow map covers
    float drawDistance = 0;  // metres; 0: as far as the camera's far plane
};

namespace Graphics {
GraphicsQuality Quality();
void SetQuality(GraphicsQuality quality);
/// What a quality level means.
GraphicsQualityLevels Levels(GraphicsQuality quality);
/// What the current quality means.
inline GraphicsQualityLevels Levels() {
    return Levels(Quality());
}
/// "low", "medium", "high".
std::string_view QualityName(GraphicsQuality quality);
/// The quality of a name written as QualityName writes it; none for anything else.
std::optional<GraphicsQuality> QualityFromName(std::string_view name);
}  // namespace Graphics

}  // namespace cw

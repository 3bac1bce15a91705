/*
 * Keeps one process-wide quality setting and translates a level into shadow and draw-distance
 * numbers, or to and from its name.
 */
#include "engine/render/GraphicsQuality.h"

namespace cw::Graphics {

namespace {
GraphicsQuality g_quality = GraphicsQuality::Medium;
}

GraphicsQuality Quality() {
    return g_quality;
}

void SetQuality(GraphicsQuality quality) {
    // A value cast from an integer outside the enum is ignored and the previous quality stays.
    if (quality == GraphicsQuality::Low || quality == GraphicsQuality::Medium ||
        quality == GraphicsQuality::High)
        g_quality = quality;
}

GraphicsQualityLevels Levels(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return {0, 0, 200};
        case GraphicsQuality::High:
            return {2048, 60, 0};
        case GraphicsQuality::Medium:
            break;
    }
    // Medium shares this return with values outside the enum, so the function has a result for any
    // input.
    return {1024, 40, 350};
}

std::string_view QualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::High:
            return "high";
        case GraphicsQuality::Medium:
            break;
    }
    return "medium";
}

std::optional<GraphicsQuality> QualityFromName(std::string_view name) {
    // Comparing against QualityName keeps the spellings in one place; the match is exact, so
    // "High" finds nothing.
    for (const GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
        if (name == QualityName(q)) return q;
    return std::nullopt;
}

}  // namespace cw::Graphics

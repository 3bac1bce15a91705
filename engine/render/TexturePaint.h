#pragma once
// The textures the renderer paints itself (the game ships no image files): for each name a
// base colour, a brightness noise and optional vertical streaks (bark, wood). Which names
// exist and how they look is the game's palette, set from its content; a material naming a
// texture that is not painted shows its plain colour.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace cw {

struct TexturePaint {
    std::string name;
    Color base = Color::White();
    float noise = 0;    // strength of the brightness noise, 0..1
    float streaks = 0;  // share of vertical streaks, 0..1
};

/// Replaces the painted textures (textures already made keep their look until remade).
void SetTexturePaints(std::vector<TexturePaint> paints);
/// The painted textures, in the order they were set.
const std::vector<TexturePaint>& TexturePaints();
/// The paint of `name`, or null.
const TexturePaint* FindTexturePaint(std::string_view name);

}  // namespace cw

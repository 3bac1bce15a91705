#pragma once
// The names whose icons have been drawn from their models (the window build renders them once
// at start). Sprites of such icons are named "model-icon:<name>"; a name without one keeps
// whatever stood in for it (a coloured tile with a letter).

#include <string>
#include <string_view>

namespace cw::ModelIcons {

/// The sprite name of the icon of `name`.
std::string SpriteName(std::string_view name);
/// True when the icon of `name` has been drawn.
bool Has(std::string_view name);
/// True when `sprite` is the sprite of a drawn icon.
bool IsIconSprite(std::string_view sprite);
/// Records that the icon of `name` has been drawn.
void Add(std::string_view name);
/// Forgets every icon (the renderer that drew them is gone).
void Clear();

}  // namespace cw::ModelIcons

#pragma once
// The inventory's icons drawn from the items' world models, once at start in the window build
// (so they always match the models); without a window the slots keep their lettered tiles.

namespace cw {

class Engine;
class ItemDatabase;
class Renderer;

/// Draws the icon of every item whose world object is a template; answers how many.
int BakeItemIcons(Engine& engine, Renderer& renderer, const ItemDatabase& items);

}  // namespace cw

#pragma once
// The world objects of dropped items: for every item with a world object name, a template
// of that name holding the item's model (content/data/models.json), a box collider around
// it, a rigid body and a pickup of that item. An item without a model shows a plain box of
// its icon's colour, so that nothing thrown is ever invisible.

#include "content/items/ItemModels.h"

namespace cw {
class Engine;
class ItemDatabase;

/// Registers a pickup template for every world object name of `database` that has no
/// template yet (templates registered earlier, with their own looks, are kept).
void RegisterItemPickupTemplates(Engine& engine, const ItemDatabase& database, const ItemModels& models = {});
}  // namespace cw

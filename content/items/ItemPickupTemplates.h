#pragma once
// The world objects of dropped items: for every item with a world object name, a template
// of that name holding a small box with a rigid body and a pickup of that item.

namespace cw {
class Engine;
class ItemDatabase;

/// Registers a pickup template for every world object name of `database` that has no
/// template yet (templates registered earlier, with their own looks, are kept).
void RegisterItemPickupTemplates(Engine& engine, const ItemDatabase& database);
}  // namespace cw

#pragma once
// What the body of each creature kind holds once it is dead (content/data/loot.json), read
// and checked against the creature kinds, and the body's loot container.

#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"

namespace cw {

struct CreatureCatalogue;
struct CreatureKind;
class SceneObject;

/// Fills each kind's loot from the JSON text; false when the report has errors (an unknown
/// creature, a count below 1, an empty item name).
bool ParseCreatureLoot(std::string_view json, CreatureCatalogue& catalogue, CatalogueReport& report);
bool LoadCreatureLoot(const std::string& path, CreatureCatalogue& catalogue, CatalogueReport& report);
std::string ShippedCreatureLootPath();

class LootObject;

/// Adds the loot container of `kind` to a creature's body (searched through its capsule); it
/// starts disabled, so nothing can be taken from a living creature.
LootObject& AddCreatureLoot(SceneObject& root, const CreatureKind& kind);

}  // namespace cw

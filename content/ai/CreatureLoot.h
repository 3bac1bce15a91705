#pragma once
// What the body of each creature kind holds once it is dead (content/data/loot.json), read
// and checked against the creature kinds, and the body's loot container.

#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

struct CreatureCatalogue;
struct CreatureKind;
class SceneObject;

/// Fills each kind's loot from the JSON text; false when the report has errors (an unknown
/// creature, a count below 1, an empty item name).
bool ParseCreatureLoot(std::string_view json, CreatureCatalogue& catalogue, CatalogueReport& report);
bool LoadCreatureLoot(const std::string& path, CreatureCatalogue& catalogue, CatalogueReport& report);
std::string ShippedCreatureLootPath();

/// The body's loot: while it is disabled nothing can be taken; enabled (on death) it leaves
/// the kind's items beside the body as pickups, once.
class CreatureLootDrop : public Component {
public:
    std::vector<std::pair<std::string, int32_t>> m_Items;

    bool Dropped() const { return m_Dropped; }
    void OnEnable() override;

private:
    bool m_Dropped = false;
};

/// Adds the loot container of `kind` to a creature's body; it starts disabled.
Handle<Component> AddCreatureLoot(SceneObject& root, const CreatureKind& kind);

}  // namespace cw

#pragma once
// The templates of the gathering content, one per kind of loot.json:
// - each mineable kind under its name ("Pine Tree", "Rock", "Berry Bush"): the mineable
//   component configured from its kind and table, with a collider the view ray hits. A tree
//   kind carries only its trunk's collider, because the terrain draws the tree itself;
// - its destroyed form: "<name> Felled" for trees (a stump that stays for a while and a trunk
//   that falls as a rigid body and lies for a while), "<name> Rubble" for rocks;
// - each loot container under its name ("Chest", "Well"): its look by shape (a box with a lid,
//   or a ring of stones round water), its generators, and a RefillAtDawn when it refills.

#include <string>
#include <vector>

#include "game/stations/LootItem.h"

namespace cw {

class Engine;
class MineableObject;
struct LootCatalogue;
struct MineableKind;

/// Seconds a felled trunk lies before it vanishes; the stump stays longer, rubble between.
inline constexpr float kFelledTrunkSeconds = 30;
inline constexpr float kStumpSeconds = 300;
inline constexpr float kRubbleSeconds = 60;

/// The template names of a kind's destroyed form (empty when the kind leaves none).
std::string DestroyedFormName(const MineableKind& kind);

/// Configures `mineable` from `kind` with the entries of its loot table.
void ConfigureMineable(MineableObject& mineable, const MineableKind& kind, const std::vector<LootItem>& loot);

/// Registers every template above with `engine` (they keep copies of what they need).
void RegisterGatheringTemplates(Engine& engine, const LootCatalogue& catalogue);

}  // namespace cw

#pragma once
// The placed stations' templates, one per kind name: "Campfire" and "Furnace" (a smelting
// station with its fire, crackle, light and flame effect) and "Anvil". Each is the item's
// world model scaled to its place in the world, a box collider the view ray finds, the
// station and the piece's kind.

#include <string>
#include <vector>

#include "content/items/ItemModels.h"

namespace cw {

class Engine;

/// The kind names of the station templates.
const std::vector<std::string>& StationPieceKinds();
/// Registers the station templates (their models from `models`, a plain box when missing).
void RegisterStationTemplates(Engine& engine, const ItemModels& models);

}  // namespace cw

#pragma once
// The templates of the building pieces, made from the piece catalogue: boxes of wood and
// stone with their colliders, the sockets, the boxes of the checks, a hub with piece vitals
// and the death that removes the piece. Placeable pieces (campfire, furnace ...) get their
// behaviour from the subsystem that owns it, through `DecoratePlaceable`.

#include <functional>
#include <string>

#include "content/building/PieceCatalogue.h"

namespace cw {

class Engine;
class SceneObject;

/// Layer of placed pieces and their sockets.
inline constexpr int kBuildingLayer = 11;
inline constexpr const char* kBuildingLayerName = "Building";

/// Registers one template per piece, named after it.
void RegisterPieceTemplates(Engine& engine, const PieceCatalogue& catalogue);
/// Adds `decorate` to what the template of the placeable `pieceName` builds (after the piece
/// itself: the root carries its hub, vitals and BuildingPiece; its parts are its children).
/// Call it from an install step, before or after the building step.
void DecoratePlaceable(Engine& engine, const std::string& pieceName,
                       std::function<void(SceneObject& root)> decorate);
/// The layer mask the builder snaps to and the one that carries and blocks free placement.
uint32_t BuildingPieceMask();
uint32_t FreePlacementMask();

}  // namespace cw

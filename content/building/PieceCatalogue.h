#pragma once
// The building pieces as authored in content/data/pieces.json: names, materials, health, the
// placement, support and terrain boxes, the visible parts (boxes of a material, each with its
// collider), the sockets with the pieces they accept, and the spaces. Read once, checked
// against the item database (materials must be items, placeables must be placeable items).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/building/BuildingSpace.h"
#include "game/building/PieceBox.h"
#include "game/items/RequiredItem.h"

namespace cw {

class ItemDatabase;

struct PiecePart {
    Vector3 center;
    Vector3 size{1, 1, 1};
    Vector3 rotation;  // Euler degrees
    std::string material;
};

struct PieceSocketOffset {
    std::string piece;
    Vector3 offset;
    Vector3 rotation;
};

struct PieceSocket {
    Vector3 position;
    float radius = 1.0f;
    std::vector<PieceSocketOffset> accepts;
};

/// A door leaf that swings about a hinge (piece-local points).
struct PieceDoor {
    PiecePart leaf;
    Vector3 hinge;
    Vector3 openRotation{0, -100, 0};
    float animationSpeed = 6;
};

struct PieceDefinition {
    std::string name;
    std::string category;
    bool placeable = false;
    std::vector<RequiredItem> materials;
    float health = 100;
    PieceBox box;
    std::optional<PieceBox> stabilityBox;
    std::optional<PieceBox> terrainProbe;
    BuildingSpace neededSpace = BuildingSpace::None;
    std::vector<BuildingSpace> occupies;
    bool requiresSockets = false;
    bool checkStability = true;
    float outOfGroundHeight = 0;
    std::vector<PiecePart> parts;
    std::vector<PieceSocket> sockets;
    std::optional<PieceDoor> door;
};

struct PieceCatalogue {
    std::map<std::string, Color> materials;
    /// Menu categories in order; the first is the empty one.
    std::vector<std::string> categories;
    std::vector<PieceDefinition> pieces;

    const PieceDefinition* Find(const std::string& name) const;
};

/// Reads and checks the catalogue; null when it has errors (all reported). `items` (when
/// given) checks materials and placeables against the item database.
std::shared_ptr<PieceCatalogue> LoadPieceCatalogue(const std::string& path, CatalogueReport& report,
                                                   const ItemDatabase* items);
std::shared_ptr<PieceCatalogue> ParsePieceCatalogue(const std::string& json, CatalogueReport& report,
                                                    const ItemDatabase* items);
std::string ShippedPieceCataloguePath();
/// Reads a space's authored name ("Wall"); false for an unknown name.
bool ParseBuildingSpace(const std::string& text, BuildingSpace& out);
/// The name of a space as authored ("Wall"), or empty.
std::string BuildingSpaceName(BuildingSpace space);

}  // namespace cw

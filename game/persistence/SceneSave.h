#pragma once
// Keeps the player's constructions across restarts: every placed piece's kind, position and
// rotation (the placement records, rewritten whole after each change of the set of pieces)
// and the contents of the stations among them (item records, one station at a time, under
// the station's id: its index among the pieces). On level start it recreates the pieces and
// hands each station its contents.
//
// Departures from the plain rule, each to keep saves whole:
// - While the level is torn down (quit, scene change) the placement is not rewritten, so the
//   records never shrink to the pieces that happened to remain.
// - When a placement save gives a station a new id, its contents are written under the new
//   id in the same frame (one store transaction), so a reload never hands a station another
//   one's contents or nothing.
// - A piece is given the contents stored for the piece the load just made, and a stored kind
//   whose component the piece lacks is skipped; a piece that cannot be recreated therefore
//   shifts nothing.
// - The anvil's input record is read as an item id and a durability (one item at that wear).
// - Contents are also written when the inventory screen closes (all storage boxes) and when
//   the game quits (every station).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/building/PlacementSave.h"
#include "game/persistence/ScenePieces.h"
#include "game/stations/StationSave.h"

namespace cw {

class SceneSave : public PlacementSave, public StationSave {
public:
    static constexpr std::string_view kIdKey = "OBJID";
    static constexpr std::string_view kTypeKey = "OBJTYPE";
    static constexpr std::string_view kPositionKey = "OBJPOS";
    static constexpr std::string_view kRotationKey = "OBJROT";
    static constexpr std::string_view kItemTypeKey = "OBJITMTYPE";
    static constexpr std::string_view kFuelKey = "OBJFUEL";
    static constexpr std::string_view kInputKey = "OBJINPUT";
    static constexpr std::string_view kLootKey = "OBJLOOT";

    static constexpr std::string_view kAnvil = "Anvil";
    static constexpr std::string_view kCampfire = "Campfire";
    static constexpr std::string_view kFurnace = "Furnace";
    static constexpr std::string_view kStorageBox = "Storage Box";

    static constexpr std::string_view kComponentNotFound = "Component not found.";
    static constexpr std::string_view kBuildingNotFound = "Building not found.";
    static constexpr std::string_view kBuildingTypeNotFound = "Building type not found.";
    static constexpr std::string_view kSaveItemsError = "Save items error!";
    static constexpr std::string_view kLoadItemsError = "Load items error!";
    static constexpr std::string_view kUnknownObjectType = "Unknown object type.";
    /// Followed by the stored kind and ")".
    static constexpr std::string_view kUnknownStoredType = "Unknown object type. (";

    /// Recreates the stored pieces and hands the stations their contents.
    void LoadObjectPlacing();
    /// Rewrites the placement records from the pieces now under the buildings parent.
    void SaveObjectPlacing() override;
    void SaveObjectItems(int32_t id) override;
    /// Hands `piece` (just recreated) the contents stored under `id`.
    void LoadObjectItems(int32_t id, SceneObject* piece);
    /// Writes the contents of every station among the pieces.
    void SaveAllStations();
    /// True while the level is being torn down.
    bool TearingDown() const;

    /// The key of record `name` for station id `id` ("OBJLOOT" and 3 give "OBJLOOT3").
    static std::string ItemKey(std::string_view name, int32_t id);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Configured.
    /// Parent of every placed piece; holds no children before loading.
    Handle<SceneObject> buildings;
    /// The level's placement system.
    std::shared_ptr<ScenePieces> pieces;
    /// Load when the level starts (tests load by hand).
    bool m_LoadOnStart = true;

    void OnChanged_InventoryState();

private:
    /// The piece a station id names: the child at that index when its station has that id,
    /// else the child whose station has it, else (unless `exactOnly`) the child at that index.
    SceneObject* PieceForId(int32_t id, bool exactOnly = false) const;
    void WriteItemRecords(int32_t id, SceneObject* piece);

    bool m_Quitting = false;
    bool m_Loading = false;
};

}  // namespace cw

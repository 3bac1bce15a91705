#pragma once
// Connects the player to the placement engine: shows a preview of the chosen piece while
// the held item allows building or is itself placeable, runs the engine every frame, turns
// the preview and places it, paying the piece's materials from the inventory or using up
// the held placeable.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/building/BuildingHelpers.h"
#include "game/player/WeaponShake.h"

namespace cw {

class AudioSource;
class ItemContainer;
class PlayerEventHandler;

class PlayerBuilder : public Component {
public:
    static constexpr std::string_view kPlaceableProperty = "Is Placeable";
    static constexpr std::string_view kBuildingProperty = "Allows Building";
    static constexpr std::string_view kMissingMaterialsText = "You don't have all the required materials: \n";
    /// {0} item name, {1} amount; one per required item.
    static constexpr std::string_view kMissingItemText = "<color=yellow>{0}</color> x {1}, ";
    static constexpr float kMessageLineHeight = 48;

    // Configured.
    BuildingHelpers m_BuildingHelpers;
    float m_RotationSpeed = 120;
    Handle<AudioSource> m_AudioSource;
    GenericShake m_PlaceShake;

    BuildingHelpers& GetBuildingHelpers() { return m_BuildingHelpers; }
    BuildingPiece* SelectedPiece() const;

    bool Try_Place();
    bool Try_RotateObject(float rotationSign);
    bool HasRequiredItems();
    bool CanPlace() const { return m_BuildingHelpers.PlacementAllowed(); }
    void UpdatePreview();

    void Start() override;
    void Update() override;

    void OnChanged_EquippedItem();
    void OnChanged_SelectedBuildable();
    /// Success listener of PlaceObject: places a building-plan piece (a placeable was placed by the tryer).
    void OnSucceded_PlaceObject();

private:
    ItemContainer* Inventory();
    bool EquippedHas(std::string_view property) const;

    Handle<PlayerEventHandler> m_Player;
    Handle<ItemContainer> m_InventoryContainer;
    Handle<BuildingPiece> m_SelectedPiece;
};

}  // namespace cw

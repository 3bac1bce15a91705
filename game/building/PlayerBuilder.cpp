/*
 * Connects the player's equipped item and selected buildable to a placement preview, and turns
 * place and rotate attempts into actions on it. A change of either value rebuilds the preview, and
 * Update looks for snaps and manages it while it exists. Placing takes two paths: for a placeable
 * item Try_Place sets the piece down and uses up one of the stack, while for a building tool it
 * checks and removes the materials and OnSucceded_PlaceObject then places the piece. Start must
 * run first, since it hooks these handlers to the player.
 */
#include "game/building/PlayerBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FormatText.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceTemplates.h"
#include "game/core/GameController.h"
#include "game/core/ItemSelectionMethod.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/SavableItem.h"
#include "game/ui/MessageDisplayer.h"

namespace cw {

BuildingPiece* PlayerBuilder::SelectedPiece() const {
    return m_SelectedPiece.Get();
}

void PlayerBuilder::Start() {
    PlayerEventHandler* player = GameController::LocalPlayer();
    if (!player) player = GameObject().GetComponentInParent<PlayerEventHandler>();
    m_Player = player;
    m_BuildingHelpers.Initialize(GetTransform(), player, m_AudioSource.Get());
    if (!player) return;
    player->PlaceObject.SetTryer(TryerDelegate::Bind<&PlayerBuilder::Try_Place>(this));
    player->PlaceObject.AddListener(Attempt<>::Listener::Bind<&PlayerBuilder::OnSucceded_PlaceObject>(this));
    player->RotateObject.SetTryer(
        Attempt<float>::GenericTryerDelegate::Bind<&PlayerBuilder::Try_RotateObject>(this));
    player->EquippedItem.AddChangeListener(
        Value<SavableItemPtr>::Listener::Bind<&PlayerBuilder::OnChanged_EquippedItem>(this));
    player->SelectedBuildable.AddChangeListener(
        Value<Handle<BuildingPiece>>::Listener::Bind<&PlayerBuilder::OnChanged_SelectedBuildable>(this));
    Inventory();
    // Whatever was equipped before the builder started counts as just equipped.
    if (player->EquippedItem.Get()) OnChanged_EquippedItem();
}

// Looked up on demand and cached; while there is no GUI the result is null and the next call tries
// again.
ItemContainer* PlayerBuilder::Inventory() {
    if (!m_InventoryContainer)
        if (GUIController* gui = GUIController::Instance())
            m_InventoryContainer = gui->FindContainer(InventoryController::kInventoryName);
    return m_InventoryContainer.Get();
}

bool PlayerBuilder::EquippedHas(std::string_view property) const {
    const PlayerEventHandler* player = m_Player.Get();
    const SavableItemPtr& item = player ? player->EquippedItem.Get() : SavableItemPtr{};
    return item && item->HasProperty(property);
}

void PlayerBuilder::Update() {
    // Cleared each frame before the search, so a socket found in the last frame does not linger
    // once the snap is gone.
    m_BuildingHelpers.SetHasSocket(false);
    if (m_BuildingHelpers.PreviewExists()) m_BuildingHelpers.LookForSnaps();
    if (m_BuildingHelpers.PreviewExists()) m_BuildingHelpers.ManagePreview();
}

void PlayerBuilder::OnChanged_EquippedItem() {
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    const SavableItemPtr item = player->EquippedItem.Get();
    if (item && item->HasProperty(kPlaceableProperty)) {
        BuildingPiece* piece = nullptr;
        // The item's world object carries the piece; an item whose world object is only its
        // dropped form has its piece under the item's own name.
        if (PieceTemplates* templates = PieceTemplates::Current()) {
            if (item->ItemData()) piece = templates->Find(item->ItemData()->WorldObject());
            if (!piece) piece = templates->Find(item->Name());
        }
        player->SelectedBuildable.Set(Handle<BuildingPiece>(piece));
        player->CanShowObjectPreview.Set(true);
    }
    // Brings back the piece last chosen with the building tool, which a placeable item equipped in
    // between may have replaced in SelectedBuildable.
    if (item && item->HasProperty(kBuildingProperty)) player->SelectedBuildable.Set(m_SelectedPiece);
    // Setting the value may already have rebuilt the preview through OnChanged_SelectedBuildable,
    // but an item with neither property sets nothing and still needs the old preview cleared.
    UpdatePreview();
}

void PlayerBuilder::OnChanged_SelectedBuildable() {
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    // Only a choice made with the building tool is remembered; a placeable item's own piece must
    // not overwrite it.
    if (EquippedHas(kBuildingProperty)) m_SelectedPiece = player->SelectedBuildable.Get();
    UpdatePreview();
}

void PlayerBuilder::UpdatePreview() {
    if (m_BuildingHelpers.PreviewExists()) m_BuildingHelpers.ClearPreview();
    PlayerEventHandler* player = m_Player.Get();
    BuildingPiece* piece = player ? player->SelectedBuildable.Get().Get() : nullptr;
    // This class does not clear SelectedBuildable when the tool is put away, so the equipped item
    // must be checked as well.
    if (piece && (EquippedHas(kBuildingProperty) || EquippedHas(kPlaceableProperty))) {
        m_BuildingHelpers.SpawnPreview(piece->GameObject());
        if (BuildingPiece* preview = m_BuildingHelpers.CurrentPreviewPiece()) {
            const auto& renderers = preview->Renderers();
            MeshRenderer* first = renderers.empty() ? nullptr : renderers.front().Get();
            if (first && first->SharedMaterial())
                m_BuildingHelpers.SetPreviewColor(first->SharedMaterial()->GetColor());
        }
        return;
    }
    m_BuildingHelpers.ClearPreview();
}

bool PlayerBuilder::Try_RotateObject(float rotationSign) {
    const PlayerEventHandler* player = m_Player.Get();
    if (!player || player->ViewLocked.Get() || !m_BuildingHelpers.PreviewExists()) return false;
    // Adds one signed step to the offset: with a rotation speed of 15, an offset of 30 and a sign
    // of -1 give 15.
    m_BuildingHelpers.SetRotationOffset(m_BuildingHelpers.RotationOffset() + m_RotationSpeed * rotationSign);
    return true;
}

bool PlayerBuilder::HasRequiredItems() {
    const BuildingPiece* piece = m_BuildingHelpers.CurrentPreviewPiece();
    if (!piece) return false;
    const ItemContainer* inventory = Inventory();
    // Every entry must be covered; without an inventory the first requirement fails, but a piece
    // that requires nothing still passes.
    for (const RequiredItem& required : piece->m_RequiredItems)
        if (!inventory || inventory->GetItemCount(required.m_Name) < required.m_Amount) return false;
    return true;
}

bool PlayerBuilder::Try_Place() {
    PlayerEventHandler* player = m_Player.Get();
    BuildingPiece* preview = m_BuildingHelpers.CurrentPreviewPiece();
    if (!player || !m_BuildingHelpers.PreviewExists() || !preview || !m_BuildingHelpers.PlacementAllowed())
        return false;
    if (EquippedHas(kPlaceableProperty)) {
        const SavableItemPtr item = player->EquippedItem.Get();
        m_BuildingHelpers.PlacePiece();
        preview->m_BuildAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get(), 1);
        m_PlaceShake.Shake(1);
        // One of the stack is used up: 3 become 2, while a last single item is removed through
        // DestroyEquippedItem.
        if (item->CurrentInStack() >= 2)
            item->SetCurrentInStack(item->CurrentInStack() - 1);
        else
            player->DestroyEquippedItem.Try();
        return true;
    }
    if (HasRequiredItems()) {
        preview->m_BuildAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, m_AudioSource.Get(), 1);
        m_PlaceShake.Shake(1);
        // Removal waits until HasRequiredItems has passed for all entries, so an attempt refused
        // for missing materials takes nothing.
        if (ItemContainer* inventory = Inventory())
            for (const RequiredItem& required : preview->m_RequiredItems)
                inventory->RemoveItems(required.m_Name, required.m_Amount);
        return true;
    }
    // The message lists the full requirements, including items the player already has enough of.
    std::string text(kMissingMaterialsText);
    for (const RequiredItem& required : preview->m_RequiredItems)
        text += FormatText(kMissingItemText, {required.m_Name, std::to_string(required.m_Amount)});
    if (MessageDisplayer* messages = MessageDisplayer::Instance())
        messages->PushMessage(text, Color::Clear(), kMessageLineHeight);
    return false;
}

void PlayerBuilder::OnSucceded_PlaceObject() {
    if (EquippedHas(kPlaceableProperty)) return;
    m_BuildingHelpers.PlacePiece();
}

}  // namespace cw

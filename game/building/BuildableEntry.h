#pragma once
// A piece's entry in a building category: clicking it chooses the piece (the hub's
// SelectedBuildable becomes the piece's template); the pointer entering it reports it, so
// the wheel's highlighted piece can follow the pointer.

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/Message.h"

namespace cw {

class BuildingPiece;
class PlayerEventHandler;

class BuildableEntry : public Button {
public:
    // Configured.
    Handle<BuildingPiece> m_Piece;

    /// Sent with the entry when the pointer enters it.
    Message<BuildableEntry> Hovered;

    /// Sets the local player's SelectedBuildable to this entry's piece.
    void Choose();

    void Awake() override;
    void OnPointerEnter(const PointerEventData& eventData) override;
};

}  // namespace cw

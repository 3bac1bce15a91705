#include "game/building/BuildableEntry.h"

#include "game/building/BuildingPiece.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

void BuildableEntry::Choose() {
    if (PlayerEventHandler* player = GameController::LocalPlayer()) player->SelectedBuildable.Set(m_Piece);
}

void BuildableEntry::OnPointerEnter(const PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    Hovered.Send(*this);
}

void BuildableEntry::Awake() {
    Button::Awake();
    // A click from the pointer and one from code (Press) both choose.
    Handle<BuildableEntry> self(this);
    OnClick().AddListener([self] {
        if (BuildableEntry* entry = self.Get()) entry->Choose();
    });
}

}  // namespace cw

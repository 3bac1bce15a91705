#pragma once
// A selectable that calls its click listeners when the left button is pressed and released
// over it while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Listeners called on every click.
    UiEvent<>& OnClick() { return m_OnClick; }
    /// Clicks the button from code (only when active and interactable).
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    UiEvent<> m_OnClick;
};

}  // namespace cw

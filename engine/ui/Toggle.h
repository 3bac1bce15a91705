#pragma once
// An on/off switch: a left click while interactable flips it. The graphic (a check mark) is
// enabled exactly while it is on. Listeners hear every real change.

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_IsOn; }
    /// Sets the state; listeners are told when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    /// The graphic shown while on.
    Graphic* CheckGraphic() const { return m_Graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    /// Listeners called with the new state.
    UiEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void UpdateGraphic();
    Handle<Graphic> m_Graphic;
    UiEvent<bool> m_OnValueChanged;
    bool m_IsOn = false;
};

}  // namespace cw

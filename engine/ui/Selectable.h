#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider, slots). It tracks its state
// from pointer and selection events: Disabled when not interactable (itself or a canvas
// group above it), else Pressed while the left button is down on it, else Selected while it
// is the selected object, else Highlighted while the pointer is over it, else Normal. A left
// press on an interactable selectable selects it. The state tints its target graphic.
//
// Derived widgets that override a handler call the base version first ("normal handling").

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace cw {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressed{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color selected{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color disabled{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    };

    /// The own interactable flag.
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    /// Own flag and every canvas group above allow interaction, and the component is active.
    bool IsInteractable() const;
    /// The state now (see above).
    SelectionState CurrentSelectionState() const;
    /// The graphic tinted by the state (none: no tint).
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    /// True while this is the event system's selected object.
    bool IsSelected() const;
    /// Makes this the selected object (nothing without an event system).
    void Select();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnSelect(const BaseEventData& eventData) override;
    void OnDeselect(const BaseEventData& eventData) override;

protected:
    /// Applies the state tint to the target graphic now.
    void ApplyTint();

private:
    Handle<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};

}  // namespace cw

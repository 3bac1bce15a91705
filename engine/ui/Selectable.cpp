/*
 * Derives the visual state of a widget from two pointer flags, its interactability and the event
 * system's current selection. Event handlers update the flags and tint the target graphic at once;
 * LateUpdate repeats the tinting each frame. The state itself is computed on demand and never
 * stored.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace cw {

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::EffectiveInteractable(GameObject());
}

bool Selectable::IsSelected() const {
    EventSystem* es = EventSystem::Current();
    return es && es->CurrentSelectedGameObject() == &GameObject();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: a selected widget under the pointer reports
    // Selected, not Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // Does nothing while the event system is already changing the selection, so a select or
    // deselect handler cannot start a nested change through here.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(&GameObject());
}

void Selectable::Awake() {
    // The usual set-up: the image on the same object shows the state.
    if (m_TargetGraphic.IsEmpty()) m_TargetGraphic = GameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A disabled component gets no exit or up event through ExecuteEvents, so flags left set would
    // still be there when it is enabled again.
    m_PointerInside = false;
    m_PointerDown = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // Catches changes that come without an event, such as SetInteractable, SetColors or a canvas
    // group being switched.
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    // An inactive or disabled widget shows the normal tint, whatever its state would be.
    switch (IsActiveAndEnabled() ? CurrentSelectionState() : SelectionState::Normal) {
        case SelectionState::Normal:
            g->SetTint(m_Colors.normal);
            break;
        case SelectionState::Highlighted:
            g->SetTint(m_Colors.highlighted);
            break;
        case SelectionState::Pressed:
            g->SetTint(m_Colors.pressed);
            break;
        case SelectionState::Selected:
            g->SetTint(m_Colors.selected);
            break;
        case SelectionState::Disabled:
            g->SetTint(m_Colors.disabled);
            break;
    }
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_PointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_PointerInside = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable; Disabled outranks it, but the widget turns Pressed if
    // it becomes interactable while the button is held.
    m_PointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    m_PointerDown = false;
    ApplyTint();
}

void Selectable::OnSelect(const BaseEventData&) {
    ApplyTint();
}

void Selectable::OnDeselect(const BaseEventData&) {
    ApplyTint();
}

}  // namespace cw

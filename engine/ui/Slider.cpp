/*
 * Keeps a number inside a range and maps it to and from a position along one axis of a rectangle.
 * Pointer presses and drags become a fraction in SetFromPointer, then pass through
 * SetNormalizedValue to SetValue, which clamps, stores and notifies. UpdateVisuals goes the other
 * way, turning the stored value into anchors for the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace cw {

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    if (minValue > maxValue) std::swap(minValue, maxValue);
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    // SetValue returns early when the number is unchanged, yet its fraction may have moved: 0.5 is
    // half of 0..1 but 0.05 of 0..10. Hence the separate UpdateVisuals call.
    SetValue(m_Value);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    SetValue(m_Value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero; it counts as fraction 0.
    if (m_MaxValue <= m_MinValue) return 0;
    return (m_Value - m_MinValue) / (m_MaxValue - m_MinValue);
}

void Slider::SetValue(float value, bool notify) {
    if (std::isnan(value)) return;
    value = std::clamp(value, m_MinValue, m_MaxValue);
    if (m_WholeNumbers) value = std::round(value);
    if (value == m_Value) return;
    m_Value = value;
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = m_FillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At t = 0.25, RightToLeft fills from 0.75 to 1 and LeftToRight from 0 to 0.25.
        if (reversed)
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    Vector2 local;
    if (!UiLayout::ScreenToLocal(GameObject(), screenPoint, local)) return;
    const Rect r = UiLayout::LocalRect(GameObject());
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // r.x is the rectangle's edge relative to its pivot: with width 200 and a centred pivot it is
    // -100, so local.x = 50 gives 150 / 200 = 0.75.
    float t = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    t = std::clamp(t, 0.0f, 1.0f);
    if (m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.Button != PointerButton::Left || !IsInteractable()) return;
    SetFromPointer(eventData.Position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(eventData.Position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.UseDragThreshold = false;
}

}  // namespace cw

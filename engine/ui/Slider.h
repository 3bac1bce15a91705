#pragma once
// A value between MinValue and MaxValue set by pressing or dragging along the slider's
// rectangle. The fill rectangle stretches from the start to the value; the handle rectangle
// sits at the value. Listeners hear every real change.

#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace cw {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return m_MinValue; }
    float MaxValue() const { return m_MaxValue; }
    /// Sets the range (swapped when min > max) and re-clamps the value.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d) {
        m_Direction = d;
        UpdateVisuals();
    }
    float Value() const { return m_Value; }
    /// Sets the value (clamped, rounded with WholeNumbers; NaN ignored); listeners are told
    /// when it changed and `notify` is set.
    void SetValue(float value, bool notify = true);
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(m_MinValue + (m_MaxValue - m_MinValue) * t); }
    void SetFillRect(RectTransform* rect) {
        m_FillRect = rect;
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* rect) {
        m_HandleRect = rect;
        UpdateVisuals();
    }
    UiEvent<float>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void SetFromPointer(const Vector2& screenPoint);
    void UpdateVisuals();
    Handle<RectTransform> m_FillRect;
    Handle<RectTransform> m_HandleRect;
    UiEvent<float> m_OnValueChanged;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    float m_Value = 0;
    bool m_WholeNumbers = false;
};

}  // namespace cw

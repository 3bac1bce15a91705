/*
 * Positions, tints and toggles four separately assigned arm images as one crosshair; an arm
 * without an image is skipped.
 */
#include "game/player/interaction/DynamicCrosshair.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cw {

namespace {
void Place(const Handle<Image>& arm, const Vector2& position) {
    if (Image* image = arm.Get())
        if (auto* rect = image->GameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition(position);
}
}  // namespace

void DynamicCrosshair::SetDistance(float distance) {
    Place(m_Left, {-distance, 0});
    Place(m_Right, {distance, 0});
    Place(m_Down, {0, -distance});
    Place(m_Up, {0, distance});
    // Kept even when no arm could be placed, because CrosshairData::Update eases from this value
    // on the next frame.
    m_Distance = distance;
}

void DynamicCrosshair::SetColor(const Color& color) {
    for (const Handle<Image>* arm : {&m_Left, &m_Right, &m_Down, &m_Up})
        if (Image* image = arm->Get()) image->SetColor(color);
}

void DynamicCrosshair::SetActive(bool active) {
    // Switches the objects of the arms, which is what CrosshairData::IsActive looks at.
    for (const Handle<Image>* arm : {&m_Left, &m_Right, &m_Down, &m_Up})
        if (Image* image = arm->Get()) image->GameObject().SetActive(active);
}

}  // namespace cw

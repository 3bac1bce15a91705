#pragma once
// A crosshair of four arms whose distance from the centre grows with movement.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Image;

class DynamicCrosshair : public Component {
public:
    float m_Distance = 32;
    Handle<Image> m_Left;
    Handle<Image> m_Right;
    Handle<Image> m_Down;
    Handle<Image> m_Up;

    float Distance() const { return m_Distance; }
    /// Places the four arms `distance` units from the centre in their directions.
    void SetDistance(float distance);
    void SetColor(const Color& color);
    void SetActive(bool active);
};

}  // namespace cw

#pragma once
// The small bar on a slot that shows how worn its item is: filled to the durability ratio
// and coloured by sampling a gradient at that fill.

#include "engine/math/Gradient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace cw {

class DurabilityBar : public Component {
public:
    /// Shows or hides the bar (its background object).
    void SetActive(bool active);
    /// Fills the bar to `durability` (0..1) and colours it from the gradient.
    void SetFillAmount(float durability);
    bool Active() const { return m_Active; }
    float Durability() const { return m_Durability; }

    // Configured.
    Handle<SceneObject> m_Background;
    Handle<Image> m_Bar;
    Gradient m_ColorGradient;

private:
    float m_Durability = 1;
    bool m_Active = false;
};

}  // namespace cw

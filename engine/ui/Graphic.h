#pragma once
// Base of the widgets that draw something (Image, Text). A graphic is what the pointer hits:
// only enabled graphics on active objects with RaycastTarget set are hit, inside their
// rectangle. Its drawn colour is Color times the tint its selectable sets times the alpha
// of the canvas groups above it.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace cw {

class Graphic : public Component {
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    /// Sets only the alpha of the colour.
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    /// The state tint set by a selectable that targets this graphic (white when none).
    const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& tint) { m_Tint = tint; }
    /// Colour times tint (before canvas-group alpha).
    Color DrawColor() const { return m_Color * m_Tint; }

private:
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_RaycastTarget = true;
};

}  // namespace cw

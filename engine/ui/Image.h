#pragma once
// A rectangle filled with a sprite (by name) or, without a sprite, with its plain colour.
// A filled image shows only FillAmount of itself: horizontally from the left (or right),
// vertically from the bottom (or top), or radially about its centre starting at the top,
// clockwise unless told otherwise. Fill changes only the drawing, never hit testing.

#include <string>

#include "engine/ui/Graphic.h"

namespace cw {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& Sprite() const { return m_Sprite; }
    /// Sets the sprite name (empty: plain colour).
    void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }
    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float FillAmount() const { return m_FillAmount; }
    /// Sets the fill (clamped to [0, 1]; NaN reads as 0).
    void SetFillAmount(float amount);
    /// Horizontal: false fills from the left, true from the right. Vertical: bottom / top.
    bool FillFromEnd() const { return m_FillFromEnd; }
    void SetFillFromEnd(bool on) { m_FillFromEnd = on; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on) { m_FillClockwise = on; }
    /// Keeps the sprite's aspect ratio inside the rectangle when drawn.
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }

private:
    std::string m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1;
    bool m_FillFromEnd = false;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace cw

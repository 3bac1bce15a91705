#pragma once
// A light: a directional light (sun, moon) shines along its object's forward axis;
// point and spot lights (fires, torches, lamps) light what lies within their range.
// A spot light shines along its object's forward axis inside a cone of SpotAngle (full
// angle): at full strength within InnerSpotAngle, fading smoothly to nothing at the
// cone's edge. A disabled light (or one on an inactive object) lights nothing.

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace cw {

class Light : public Component {
public:
    /// Numbered as engines of this kind number them (spot 0, directional 1, point 2).
    enum class Type { Spot = 0, Directional = 1, Point = 2 };
    enum class Shadows { None = 0, Hard = 1, Soft = 2 };

    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float Intensity() const { return m_Intensity; }
    /// Sets the intensity (negative values and NaN read as 0).
    void SetIntensity(float intensity);
    float Range() const { return m_Range; }
    /// Sets the range in metres of point and spot lights (negative values and NaN read as 0).
    void SetRange(float range);
    /// Full cone angle in degrees of a spot light.
    float SpotAngle() const { return m_SpotAngle; }
    /// Sets the full cone angle (clamped to [1, 179]; NaN is ignored).
    void SetSpotAngle(float degrees);
    /// Full angle in degrees within which a spot light shines at full strength (at most
    /// the spot angle).
    float InnerSpotAngle() const;
    /// Sets the inner angle (clamped to [0, 179]; NaN is ignored).
    void SetInnerSpotAngle(float degrees);
    Shadows GetShadows() const { return m_Shadows; }
    void SetShadows(Shadows shadows) { m_Shadows = shadows; }

    /// Enabled lights on active objects of the current engine.
    static std::vector<Light*> ActiveLights();

private:
    Type m_Type = Type::Point;
    Color m_Color = Color::White();
    float m_Intensity = 1;
    float m_Range = 10;
    float m_SpotAngle = 30;
    float m_InnerSpotAngle = 20;
    Shadows m_Shadows = Shadows::None;
};

}  // namespace cw

#pragma once
// One crosshair: for one item (or the default), simple (one image) or dynamic (four arms
// that widen with movement), coloured differently over a creature.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/player/interaction/DynamicCrosshair.h"

namespace cw {

class Image;
class PlayerEventHandler;

enum class CrosshairType { Simple = 0, Dynamic = 1 };

struct CrosshairData {
    /// The item definition name this crosshair belongs to.
    std::string m_ItemName;
    bool m_HideWhenAiming = true;
    Color m_NormalColor = Color::White();
    Color m_OnEntityColor = Color::Red();
    CrosshairType m_Type = CrosshairType::Simple;
    Handle<Image> m_Image;
    std::string m_Sprite;
    Vector2 m_Size{64, 64};
    Handle<DynamicCrosshair> m_Crosshair;
    float m_IdleDistance = 32;
    float m_CrouchDistance = 24;
    float m_WalkDistance = 36;
    float m_RunDistance = 48;
    float m_JumpDistance = 54;

    const std::string& ItemName() const { return m_ItemName; }
    bool HideWhenAiming() const { return m_HideWhenAiming; }

    /// One frame: colour over a creature and, for a dynamic one, the arm distance.
    void Update(PlayerEventHandler& player);
    void SetActive(bool active);
    /// Whether it is shown now.
    bool IsActive() const;
};

}  // namespace cw

#pragma once
// The player's hurt feedback on screen: the blood screen flashes by the size of every blow,
// and an arrow round the screen centre points to where a blow came from, turning with the
// view while it shows.

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/combat/ImageFader.h"
#include "game/core/GUIBehaviour.h"

namespace cw {

class RectTransform;
class PlayerEventHandler;
struct HealthEventData;

class DamageGUI : public GUIBehaviour {
public:
    ImageFader m_BloodScreenFader;
    Handle<RectTransform> m_IndicatorRT;
    ImageFader m_IndicatorFader;
    /// Distance of the arrow from the screen centre, in canvas units.
    int m_IndicatorDistance = 128;
    /// The player hub (empty: the local player when it starts).
    Handle<PlayerEventHandler> m_Player;

    const Vector3& LastHitPoint() const { return m_LastHitPoint; }

    void Start() override;
    void Update() override;

private:
    void OnSucceded_ChangeHealth(const HealthEventData& data);
    /// Turns the arrow about the screen centre towards the last hit, seen from the player.
    void PointIndicator();

    Vector3 m_LastHitPoint;
};

}  // namespace cw

/*
 * Shows the local player's health losses through two faders, one for the blood screen and one for
 * the direction arrow. A loss starts the fades and stores the hit point; Update then re-aims the
 * arrow from that point for as long as its fader runs.
 */
#include "game/combat/DamageGUI.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

void DamageGUI::Start() {
    if (!m_Player) m_Player = GameController::LocalPlayer();
    if (PlayerEventHandler* player = m_Player.Get())
        player->ChangeHealth.AddListener(
            Attempt<HealthEventData>::Listener::Bind<&DamageGUI::OnSucceded_ChangeHealth>(this));
}

void DamageGUI::OnSucceded_ChangeHealth(const HealthEventData& data) {
    if (data.Delta >= 0) return;
    m_BloodScreenFader.DoFadeCycle(*this, std::fabs(data.Delta) / 100);
    // A zero hit point counts as no known origin, so such a loss flashes the blood screen without
    // an arrow.
    if (data.HitPoint != Vector3::Zero()) {
        m_LastHitPoint = data.HitPoint;
        m_IndicatorFader.DoFadeCycle(*this, 1);
        // At once: the arrow shows from this frame on, and must not show where it last was.
        PointIndicator();
    }
}

void DamageGUI::Update() {
    if (m_IndicatorFader.Fading()) PointIndicator();
}

void DamageGUI::PointIndicator() {
    PlayerEventHandler* player = m_Player.Get();
    RectTransform* indicator = m_IndicatorRT.Get();
    if (!player || !indicator) return;
    Vector3 look = player->LookDirection.Get();
    look.y = 0;
    Vector3 toHit = m_LastHitPoint - player->GetTransform().Position();
    toHit.y = 0;
    // With either flat vector at zero there is no bearing to compute, and the arrow keeps its last
    // pose.
    if (look.SqrMagnitude() == 0 || toHit.SqrMagnitude() == 0) return;
    look = look.Normalized();
    toHit = toHit.Normalized();
    const float angle = Vector3::Angle(look, toHit);
    // Angle has no side, so the cross product, which points left of the view, supplies it. Looking
    // along +z at a hit on +x, the dot product is -1 and the turn is -90 degrees, which puts the
    // arrow at (128, 0), on the right.
    const float sign = Vector3::Dot(Vector3::Cross(look, Vector3::Up()), toHit) < 0 ? -1.0f : 1.0f;
    Transform& t = indicator->GetTransform();
    t.SetLocalRotation(Quaternion::AngleAxis(angle * sign, Vector3::Forward()));
    const Vector3 up = t.LocalRotation() * Vector3::Up();
    indicator->SetAnchoredPosition(
        {up.x * static_cast<float>(m_IndicatorDistance), up.y * static_cast<float>(m_IndicatorDistance)});
}

}  // namespace cw

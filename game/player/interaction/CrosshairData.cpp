/*
 * Colours, spaces and toggles one crosshair through either a DynamicCrosshair or a single image,
 * depending on its type. Update picks the colour from the hub's latest raycast record, then eases
 * dynamic arms towards a distance chosen from the player's activities. SetActive and IsActive fall
 * back to the image when a dynamic crosshair has no DynamicCrosshair assigned.
 */
#include "game/player/interaction/CrosshairData.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

namespace {
// Creatures mark their hit colliders' objects with this tag.
constexpr std::string_view kHitBoxTag = "HitBox";

bool OverEntity(const PlayerEventHandler& player) {
    const RaycastDataPtr& data = player.RaycastData.Get();
    if (!data) return false;
    const Collider* collider = data->HitInfo.Collider.Get();
    return collider && collider->GameObject().Tag() == kHitBoxTag;
}
}  // namespace

void CrosshairData::Update(PlayerEventHandler& player) {
    const bool onEntity = OverEntity(player);
    const Color& color = onEntity ? m_OnEntityColor : m_NormalColor;
    if (m_Type == CrosshairType::Dynamic) {
        DynamicCrosshair* crosshair = m_Crosshair.Get();
        if (!crosshair) return;
        crosshair->SetColor(color);
        float target = m_IdleDistance;
        // The first active entry wins, so a jump begun while Walk is still active keeps the walk
        // distance.
        if (player.Crouch.Active())
            target = m_CrouchDistance;
        else if (player.Walk.Active())
            target = m_WalkDistance;
        else if (player.Run.Active())
            target = m_RunDistance;
        else if (player.Jump.Active())
            target = m_JumpDistance;
        // At 0.02 s per frame the step covers a fifth of the gap: from 32 towards 48 it gives
        // 35.2.
        crosshair->SetDistance(Mathf::Lerp(crosshair->Distance(), target, 10 * Time::Delta()));
    } else if (Image* image = m_Image.Get()) {
        image->SetColor(color);
    }
}

void CrosshairData::SetActive(bool active) {
    if (m_Type == CrosshairType::Dynamic && m_Crosshair) {
        m_Crosshair->SetActive(active);
    } else if (Image* image = m_Image.Get()) {
        image->SetEnabled(active);
        // Sprite and size are set on each call, so crosshairs sharing one image each bring their
        // own look.
        image->SetSprite(m_Sprite);
        if (auto* rect = image->GameObject().GetComponent<RectTransform>()) rect->SetSizeDelta(m_Size);
    }
}

bool CrosshairData::IsActive() const {
    if (m_Type == CrosshairType::Dynamic && m_Crosshair) {
        // The left arm answers for the four, which SetActive switches together.
        const Image* arm = m_Crosshair->m_Left.Get();
        return arm && arm->GameObject().ActiveSelf();
    }
    const Image* image = m_Image.Get();
    return image && image->Enabled();
}

}  // namespace cw

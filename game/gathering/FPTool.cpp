/*
 * Adds gathering to a melee hit: the player's ray data leads to the struck object, and a null at
 * any stage of that lookup leaves just the melee hit.
 */
#include "game/gathering/FPTool.h"

#include "engine/scene/SceneObject.h"
#include "game/core/RaycastData.h"
#include "game/gathering/MineableObject.h"

namespace cw {

void FPTool::On_Hit() {
    FPMelee::On_Hit();
    PlayerEventHandler* player = Player();
    const RaycastDataPtr ray = player ? player->RaycastData.Get() : nullptr;
    SceneObject* struck = ray ? ray->HitObject.Get() : nullptr;
    if (MineableObject* mineable = struck ? struck->GetComponent<MineableObject>() : nullptr)
        mineable->OnToolHit(m_ToolPurposes, m_DamagePerHit, m_Efficiency);
}

}  // namespace cw

/*
 * Wears a mineable object down hit by hit and pays out loot. OnToolHit takes the health first and
 * gives loot after, so the blow that destroys the object still pays. Each payout draws one entry
 * by its chance. When the health runs out, DestroyObject puts the replacement in place, removes
 * the object and sends Destroyed; m_IsDestroyed turns later hits away.
 */
#include "game/gathering/MineableObject.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/FormatText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ColorUtils.h"
#include "game/core/GameEvents.h"
#include "game/core/ProbabilityUtils.h"
#include "game/ui/MessageDisplayer.h"

namespace cw {

void MineableObject::OnToolHit(const std::vector<ToolPurpose>& purposes, float damage, float efficiency) {
    if (m_IsDestroyed) return;
    if (std::find(purposes.begin(), purposes.end(), m_RequiredToolPurpose) == purposes.end()) return;
    ReceiveDamage(damage);
    if (!m_Loot.empty()) GiveLootToPlayer(efficiency);
}

void MineableObject::ReceiveDamage(float damage) {
    if (m_IsDestroyed) return;
    // Resistance is the share of damage held off: at 0.25, a hit of 20 takes 15, and at 1 it takes
    // nothing.
    m_CurrentHealth -= (1 - m_Resistance) * damage;
    // This limit is the smallest positive normal float, so in practice the object goes at 0 or
    // below.
    if (m_CurrentHealth < std::numeric_limits<float>::min()) DestroyObject();
}

std::vector<float> MineableObject::GetLootProbabilities() const {
    std::vector<float> chances;
    chances.reserve(m_Loot.size());
    for (const LootItem& entry : m_Loot) chances.push_back(entry.SpawnChance());
    return chances;
}

void MineableObject::GiveLootToPlayer(float amountFactor) {
    if (m_Loot.empty()) return;
    // The chances are listed in the order of m_Loot, so the index drawn from them fits the loot
    // list.
    const int index = ProbabilityUtils::RandomChoiceFollowingDistribution(GetLootProbabilities());
    const LootItem& entry = m_Loot[static_cast<size_t>(index)];
    int32_t added = 0;
    entry.AddToInventory(added, amountFactor);
    // What counts is the amount that AddToInventory reports back: below 1 there is neither an
    // event nor a message.
    if (added < 1) return;
    if (GameEvents* events = GameEvents::Current())
        events->Gathered.Send(GatherReport{GameObject().Name(), entry.ItemName(), added,
                                           m_RequiredToolPurpose == ToolPurpose::CutWood});
    if (!m_ShowGatherMessage) return;
    if (MessageDisplayer* messages = MessageDisplayer::Instance()) {
        const std::string colour = ColorUtils::ColorToHex(Color32::FromColor(m_LootNameColor));
        messages->PushMessage(FormatText(kGatheredMessage, {colour, entry.ItemName(), std::to_string(added)}),
                              m_MessageColor, kMessageLineHeight);
    }
}

void MineableObject::DestroyObject() {
    // A second hit in the same frame must not leave a second felled trunk behind.
    if (m_IsDestroyed) return;
    m_IsDestroyed = true;
    Engine& engine = GameObject().GetScene().GetEngine();
    if (!m_DestroyedObject.empty()) {
        const Transform& transform = GetTransform();
        // The offset is given in the object's own space and turns with it, while the replacement
        // itself is placed without rotation.
        const Vector3 at = transform.Position() + transform.TransformVector(m_DestroyedObjectOffset);
        engine.Instantiate(m_DestroyedObject, at, Quaternion::Identity());
    }
    engine.Destroy(&GameObject());
    Destroyed.Send();
}

}  // namespace cw

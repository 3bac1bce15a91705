#pragma once
// A tree or rock the player works with tools. A tool of the required purpose damages it
// (less its resistance) and every such hit gives one entry of its loot table straight into
// the inventory, with a gather message. At zero health it is replaced by its destroyed form
// (a felled trunk, rubble), once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/core/Message.h"
#include "game/gathering/ToolPurpose.h"
#include "game/stations/LootItem.h"

namespace cw {

class MineableObject : public Component {
public:
    /// {0}: the item name's colour as "#RRGGBB", {1}: the item's name, {2}: the units added.
    static constexpr std::string_view kGatheredMessage = "Gathered <color={0}>{1}</color> x {2}";
    static constexpr int kMessageLineHeight = 16;

    /// Sent once, when the object is destroyed.
    Message<> Destroyed;

    float Health() const { return m_CurrentHealth; }
    bool IsDestroyed() const { return m_IsDestroyed; }

    /// With the required purpose among `purposes`: damage, then one loot entry (also on the
    /// destroying hit). Any other tool does nothing.
    void OnToolHit(const std::vector<ToolPurpose>& purposes, float damage, float efficiency);
    /// Lowers health by the share of `damage` the resistance lets through; destroys at zero.
    void ReceiveDamage(float damage);
    /// One entry drawn by the chances, its amount scaled by `amountFactor`, into the inventory.
    void GiveLootToPlayer(float amountFactor);
    /// The destroyed form in place, this object gone, Destroyed sent; later calls do nothing.
    void DestroyObject();
    /// The entries' chances in table order.
    std::vector<float> GetLootProbabilities() const;

    // Configured.
    ToolPurpose m_RequiredToolPurpose = ToolPurpose::CutWood;
    float m_Resistance = 0.5f;
    std::string m_DestroyedObject;  // template name; empty: none
    Vector3 m_DestroyedObjectOffset;
    std::vector<LootItem> m_Loot;
    bool m_ShowGatherMessage = true;
    Color m_MessageColor{0.5f, 0.5f, 0.5f, 1};
    Color m_LootNameColor{1, 0.92156863f, 0.015686275f, 1};
    float m_CurrentHealth = 100;

private:
    bool m_IsDestroyed = false;
};

}  // namespace cw

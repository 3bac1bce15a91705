#pragma once
// Base of every held object: one per holdable item, under the equipment manager, inactive
// until drawn. It knows which item it was drawn for and since when, and announces its draw
// and holster so that its animator and motion follow.

#include <string>

#include "game/core/Message.h"
#include "game/core/PlayerBehaviour.h"
#include "game/items/ItemPropertyValue.h"
#include "game/items/SavableItem.h"

namespace cw {

class FPObject : public PlayerBehaviour {
public:
    /// The item property whose value wears down with use.
    static constexpr std::string_view kDurabilityProperty = "Durability";

    /// Sent when the object is drawn.
    Message<> Draw;
    /// Sent when the object is holstered.
    Message<> Holster;

    /// Must equal the name of the item the object stands for.
    std::string m_ObjectName = "Unnamed";
    /// Field of view of the first-person camera while this object is out.
    int m_TargetFOV = 45;

    const std::string& ObjectName() const { return m_ObjectName; }
    int TargetFOV() const { return m_TargetFOV; }
    /// True from draw to holster.
    bool IsEnabled() const { return m_IsEnabled; }
    /// The item the object was drawn for (empty when holstered).
    const SavableItemPtr& CorrespondingItem() const { return m_CorrespondingItem; }
    /// Game time of the last draw.
    float LastDrawTime() const { return m_LastDrawTime; }
    /// The drawn item's durability value, or null when it has none (or the object is holstered).
    ItemProperty::Value* Durability() const { return m_Durability; }

    /// Runs the component's wake once and puts the object away until it is drawn.
    void Awake() override;

    virtual void On_Draw(const SavableItemPtr& item);
    virtual void On_Holster();

protected:
    bool m_IsEnabled = false;
    SavableItemPtr m_CorrespondingItem;
    float m_LastDrawTime = 0;
    ItemProperty::Value* m_Durability = nullptr;
};

}  // namespace cw

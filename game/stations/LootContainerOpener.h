#pragma once
// The loot screen: the inventory controller's way of opening a container. It switches the
// inventory to the Loot state and shows the container's holders in its panel.

#include "engine/scene/Handle.h"
#include "game/core/GUIBehaviour.h"

namespace cw {

class ItemContainer;
class LootObject;

class LootContainerOpener : public GUIBehaviour {
public:
    /// The open container (empty before the first opening).
    LootObject* CurrentLootObject() const;

    /// Only while the inventory is closed: switches it to Loot and binds the panel to the
    /// container's holders.
    bool Try_OpenLootContainer(Handle<LootObject> loot);

    void OnEnable() override;

    // Configured.
    Handle<ItemContainer> m_ItemContainer;

private:
    Handle<LootObject> m_CurLootObject;
    bool m_Installed = false;
};

}  // namespace cw

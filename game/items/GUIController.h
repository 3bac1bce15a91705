#pragma once
// The interface root: finds containers by name, knows the player hub and the canvas, tells
// whether the pointer rests on a selection blocker, and plays the inventory's open and close
// sounds when the inventory state changes. Its object survives scene loads.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Callback.h"
#include "game/core/CallbackSlot.h"
#include "game/core/ET.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/ItemProperty.h"

namespace cw {

class ItemContainer;

class GUIController : public MonoSingleton<GUIController> {
public:
    /// Plays an interface sound flat; installed by the audio layer (unset: silent).
    using SoundHook = Callback<void(const ItemProperty::SoundClip&)>;

    /// The player hub, taken from the scene registry when created.
    PlayerEventHandler* Player() const { return m_Player.Get(); }
    /// Every container below the controller, active or not, collected when created.
    const std::vector<Handle<ItemContainer>>& Containers() const { return m_Containers; }
    Canvas* GetCanvas() const { return m_Canvas.Get(); }
    const std::string& Font() const { return m_Font; }

    /// The first container named exactly `name`; logs a warning and answers null when none.
    /// The container named `name`, or null without a warning (for containers that may be absent).
    ItemContainer* FindContainer(std::string_view name) const;
    ItemContainer* GetContainer(std::string_view name) const;
    /// True while the pointer is over one of the selection blockers.
    bool MouseOverSelectionKeeper() const;
    /// Plays the close sound when `state` is Closed, the open sound otherwise (the
    /// inventory's State listener calls it).
    void On_InventoryStateChanged(ET::InventoryState state);
    /// Routes interface sounds to the audio layer.
    void SetSoundHook(const SoundHook& hook) { m_PlaySound = hook; }

    void Awake() override;

    // Configured.
    Handle<Canvas> m_Canvas;
    Handle<SceneObject> m_GUICamera;
    std::string m_Font;
    std::vector<Handle<RectTransform>> m_SelectionBlockers;
    ItemProperty::SoundClip m_InventoryOpenClip;
    ItemProperty::SoundClip m_InventoryCloseClip;

private:
    Handle<PlayerEventHandler> m_Player;
    std::vector<Handle<ItemContainer>> m_Containers;
    CallbackSlot<void(const ItemProperty::SoundClip&)> m_PlaySound;
};

}  // namespace cw

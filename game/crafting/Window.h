#pragma once
// The animated panel of the game's screens: it follows the inventory controller's state
// (open with the inventory, or only in one state, or only by hand), drives its animation
// controller's "Show", "Hide" and "Refresh" triggers and speeds, and locks its canvas
// group while closed. `reciptwindow` and `craftingmenu` are its two variants on the
// crafting screen. It lives in cw::gui because cw::Window is the platform's window.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/ET.h"

namespace cw {

class CanvasGroup;
class InventoryController;

namespace gui {

class Window : public Component {
public:
    enum class OpenTrigger { InventoryOpened = 0, SpecificState = 1, Manual = 2 };

    /// Seconds after a gradual close at which the canvas group is locked.
    static constexpr float kDisableDelay = 0.5f;

    ~Window() override;

    bool IsOpen() const { return m_IsOpen; }

    /// Opens (a window already open only fires "Refresh").
    virtual void Open();
    /// Closes: at once (the "Hide" state at its end) or gradually ("Hide", locked after 0.5 s).
    virtual void Close(bool instant);
    /// Fires "Refresh".
    virtual void Refresh();
    /// Locks the canvas group: not interactable, not catching the pointer.
    void Disable();
    /// Copies the three speeds into the animation controller (when there is one).
    void UpdateAnimatorParams();

    void Start() override;
    void OnDestroy() override;

    // Configured.
    float m_HideSpeed = 1.3f;
    float m_ShowSpeed = 1.3f;
    float m_RefreshSpeed = 1.3f;
    OpenTrigger m_OpenTrigger = OpenTrigger::InventoryOpened;
    ET::InventoryState m_StateTrigger = ET::InventoryState::Normal;
    Handle<Animator> m_Animator;

protected:
    /// True when the inventory's state opens this window under its trigger rule.
    bool OpensFor(const InventoryController& inventory) const;
    /// Marks the window open, takes its own animation controller, sets its speeds and
    /// begins following the inventory controller's state (the first steps of Start).
    void BeginOpen();
    /// Begins following the inventory controller's state.
    void ListenToInventory();
    /// Opens a closed window: unlocks it and fires "Show" (with the speeds first when asked).
    void Show(bool updateSpeeds);
    /// Closes an open window: at once (the "Hide" state at its end, locked now) or gradually
    /// (locked after 0.5 s, with the "Hide" trigger when asked).
    void Hide(bool instant, bool fireHide);
    /// Reacts to a change of the inventory controller's state.
    virtual void OnChanged_State();
    void SetTrigger(std::string_view trigger);
    void SetGroupOpen(bool open);
    Routine C_DisableLater();

    bool m_IsOpen = false;
    Handle<InventoryController> m_Inventory;
};

}  // namespace gui
}  // namespace cw

/*
 * Turns inventory state changes into open and close calls, and those into animator triggers and a
 * locked or unlocked canvas group. OnChanged_State asks OpensFor and then calls the virtual Open
 * or Close, which variants replace while sharing Show and Hide. m_IsOpen decides between opening
 * and refreshing, and keeps a closed window from closing twice.
 */
#include "game/crafting/Window.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/items/InventoryController.h"

namespace cw::gui {

namespace {
using StateListener = Value<ET::InventoryState>::Listener;
}  // namespace

Window::~Window() = default;

void Window::Start() {
    // The window has to be marked open first, because Close does nothing on a closed one and the
    // initial lock would be skipped.
    BeginOpen();
    Close(true);
}

void Window::BeginOpen() {
    m_IsOpen = true;
    // Replaces whatever handle was configured with the animator on this window's own object.
    m_Animator = Handle<Animator>(GameObject().GetComponent<Animator>());
    UpdateAnimatorParams();
    ListenToInventory();
}

void Window::OnDestroy() {
    // The listener is removed only if the controller still exists; it may be destroyed before the
    // window.
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.RemoveChangeListener(StateListener::Bind<&Window::OnChanged_State>(this));
    m_Inventory.Reset();
}

void Window::ListenToInventory() {
    m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.AddChangeListener(StateListener::Bind<&Window::OnChanged_State>(this));
}

bool Window::OpensFor(const InventoryController& inventory) const {
    if (inventory.IsClosed()) return false;
    if (m_OpenTrigger == OpenTrigger::InventoryOpened) return true;
    // Manual falls through to false here, so any state change closes a manual window that is open.
    return m_OpenTrigger == OpenTrigger::SpecificState && inventory.State.Is(m_StateTrigger);
}

void Window::OnChanged_State() {
    const InventoryController* inventory = m_Inventory.Get();
    if (inventory && OpensFor(*inventory))
        Open();
    else
        Close(false);
}

void Window::Open() {
    if (m_IsOpen)
        SetTrigger("Refresh");
    else
        Show(true);
}

void Window::Close(bool instant) {
    if (m_IsOpen) Hide(instant, true);
}

void Window::Show(bool updateSpeeds) {
    // Cancels a pending C_DisableLater; otherwise a window reopened within 0.5 s of closing would
    // be locked while showing.
    StopAllRoutines();
    SetGroupOpen(true);
    if (updateSpeeds) UpdateAnimatorParams();
    SetTrigger("Show");
    m_IsOpen = true;
}

void Window::Hide(bool instant, bool fireHide) {
    UpdateAnimatorParams();
    if (instant) {
        // Starts the state at its end, so no closing motion is seen.
        if (Animator* animator = m_Animator.Get()) animator->Play("Hide", 0, 1);
        Disable();
    } else {
        if (fireHide) SetTrigger("Hide");
        // The group stays unlocked until the delay has passed, although m_IsOpen turns false at
        // once.
        StartRoutine(C_DisableLater(), "C_DisableLater");
    }
    m_IsOpen = false;
}

void Window::Refresh() {
    SetTrigger("Refresh");
}

void Window::Disable() {
    SetGroupOpen(false);
}

void Window::UpdateAnimatorParams() {
    Animator* animator = m_Animator.Get();
    if (!animator) return;
    animator->SetFloat("Hide Speed", m_HideSpeed);
    animator->SetFloat("Show Speed", m_ShowSpeed);
    animator->SetFloat("Refresh Speed", m_RefreshSpeed);
}

void Window::SetTrigger(std::string_view trigger) {
    if (Animator* animator = m_Animator.Get()) animator->SetTrigger(trigger);
}

void Window::SetGroupOpen(bool open) {
    if (CanvasGroup* group = GameObject().GetComponent<CanvasGroup>()) {
        group->SetInteractable(open);
        group->SetBlocksRaycasts(open);
    }
}

Routine Window::C_DisableLater() {
    co_await WaitForSeconds{kDisableDelay};
    Disable();
}

}  // namespace cw::gui

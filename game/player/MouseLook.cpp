/*
 * Each frame, while the pointer is captured and the player is awake and alive, smoothed input is
 * added to a pitch and a yaw, which are then written to the two roots and published as the look
 * direction. The inventory's state decides who has the pointer: opening it frees the pointer,
 * closing it captures the pointer again and rereads the settings. The handle taken at start is
 * kept so that the listener is removed from the same inventory on destruction.
 */
#include "game/player/MouseLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/DebugOverlay.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/player/InputManager.h"

namespace cw {

namespace {

void CapturePointer(bool captured) {
    Input::SetCursorLocked(captured);
    Input::SetCursorVisible(!captured);
}

}  // namespace

void MouseLook::Start() {
    if (!m_LookRoot) {
        Log::Error("[MouseLook] - No look root assigned on '" + Name() + "', please assign the look root!",
                   Name());
        // Nothing is subscribed or captured yet, so a view without a look root leaves the pointer
        // alone.
        SetEnabled(false);
        return;
    }
    // The view starts facing the way the player was placed.
    if (SceneObject* root = m_PlayerRoot.Get())
        m_LookAngles.y = Mathf::DeltaAngle(0, root->GetTransform().LocalEulerAngles().y);
    ReadSettings();
    m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&MouseLook::OnChanged_InventoryState>(this));
    CapturePointer(true);
}

void MouseLook::OnDestroy() {
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.RemoveChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&MouseLook::OnChanged_InventoryState>(this));
    m_Inventory.Reset();
}

void MouseLook::ReadSettings() {
    const KeyValueStore& store = Prefs();
    const std::string sensitivityKey(kSensitivityKey), invertKey(kInvertKey);
    if (store.HasKey(sensitivityKey)) {
        const float sensitivity = store.GetFloat(sensitivityKey, m_Sensitivity);
        // A stored zero would freeze the view, a negative value would reverse it and a non-finite
        // one would spoil the angles, so the current sensitivity stays.
        if (std::isfinite(sensitivity) && sensitivity > 0) m_Sensitivity = sensitivity;
    }
    if (store.HasKey(invertKey)) m_Invert = store.GetInt(invertKey, m_Invert ? 1 : 0) != 0;
}

void MouseLook::OnChanged_InventoryState() {
    const InventoryController* inventory = m_Inventory.Get();
    m_InventoryIsOpen = inventory && !inventory->IsClosed();
    CapturePointer(!m_InventoryIsOpen);
    if (!m_InventoryIsOpen) ReadSettings();  // the settings may have changed meanwhile
}

void MouseLook::Update() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    // ViewLocked is tested before it is refreshed below, so a menu closed earlier in this frame
    // lets the view turn only from the next one.
    if (!player->ViewLocked.Get() && Input::CursorLocked() && !player->Sleep.Active() &&
        player->Health.Get() > 0)
        LookAround();
    player->ViewLocked.Set(Input::CursorLocked() ? player->SelectBuildable.Active() : true);

    if (!m_ShowLockButton) return;
    // Escape with the building menu open closes the menu and leaves the view captured.
    if (m_CanUnlock && Input::GetKeyDown(KeyCode::Escape) && !player->SelectBuildable.Active())
        CapturePointer(false);
    // An open inventory has freed the pointer itself and captures it on closing, so no lock button
    // is offered meanwhile.
    if (!Input::CursorLocked() && !m_InventoryIsOpen) {
        if (DebugOverlay::BeginWindow("Pointer") && DebugOverlay::Button(kLockButtonLabel.data()))
            CapturePointer(true);
        DebugOverlay::EndWindow();
    }
}

void MouseLook::LookAround() {
    PlayerEventHandler* player = Player();
    const float dt = Time::Delta();
    CalculateMouseInput(dt);
    // At sensitivity 5 an input of 0.2 changes the pitch by -1 degree, or by +1 when inverted.
    m_LookAngles.x += m_CurrentMouseLook.x * m_Sensitivity * (m_Invert ? 1.0f : -1.0f);
    m_LookAngles.y += m_Sensitivity * m_CurrentMouseLook.y;
    m_LookAngles.x = ClampAngle(m_LookAngles.x, m_DefaultLookLimits.x, m_DefaultLookLimits.y);
    // The roll eases toward its target: at 60 frames per second and roll speed 3, each frame
    // covers 0.05 of the remaining gap.
    m_CurrentRollAngle =
        Mathf::Lerp(m_CurrentRollAngle, player->LookInput.Get().x * m_RollAngle, dt * m_RollSpeed);
    ApplyAngles();
}

void MouseLook::ApplyAngles() {
    // The player root first, so that the look direction takes both angles.
    if (SceneObject* playerRoot = m_PlayerRoot.Get())
        playerRoot->GetTransform().SetLocalRotation(Quaternion::Euler(0, m_LookAngles.y, 0));
    if (SceneObject* lookRoot = m_LookRoot.Get()) {
        lookRoot->GetTransform().SetLocalRotation(Quaternion::Euler(m_LookAngles.x, 0, m_CurrentRollAngle));
        if (PlayerEventHandler* player = Player())
            player->LookDirection.Set(lookRoot->GetTransform().Forward());
    }
}

void MouseLook::SetLookAngles(float pitch, float yaw) {
    m_LookAngles = {ClampAngle(pitch, m_DefaultLookLimits.x, m_DefaultLookLimits.y), yaw};
    ApplyAngles();
}

// Removes at most one full turn before clamping: 370 becomes 10, but 270 is not wrapped to -90, so
// limits of -60 and 90 give 90.
float MouseLook::ClampAngle(float angle, float min, float max) {
    if (angle > 360)
        angle -= 360;
    else if (angle < -360)
        angle += 360;
    return std::clamp(angle, min, max);
}

void MouseLook::CalculateMouseInput(float deltaTime) {
    const uint64_t frame = Time::FrameCount();
    // A second call in the same frame keeps the earlier result instead of buffering the input
    // twice.
    if (m_LastLookFrame == frame) return;
    m_LastLookFrame = frame;
    const InputManager* input = GameController::InputManager();
    m_SmoothMove = input ? Vector2{input->GetAxisRaw("Mouse Y"), input->GetAxisRaw("Mouse X")} : Vector2{};
    m_SmoothSteps = std::clamp(m_SmoothSteps, 1, 20);
    m_SmoothWeight = std::clamp(m_SmoothWeight, 0.0f, 1.0f);
    // Trimming before the append leaves up to m_SmoothSteps + 1 samples: with 10 steps, 11 are
    // held and the newest 10 are averaged.
    while (m_SmoothBuffer.size() > static_cast<size_t>(m_SmoothSteps))
        m_SmoothBuffer.erase(m_SmoothBuffer.begin());
    m_SmoothBuffer.push_back(m_SmoothMove);

    // Newest first; the oldest sample only keeps the window's length and is never used.
    const float ratio = deltaTime > 0 ? m_SmoothWeight / (deltaTime * 60) : 0;
    // With a smooth weight of 0.4 the ratio is 0.4 at 60 frames per second, giving weights 1, 0.4,
    // 0.16; at 30 it is 0.2, so older frames fade sooner. A zero delta leaves only the newest
    // sample.
    Vector2 sum;
    float weight = 1, weights = 0;
    for (size_t i = m_SmoothBuffer.size() - 1; i >= 1; --i) {
        sum += m_SmoothBuffer[i] * weight;
        weights += weight;
        weight *= ratio;
    }
    // With a single sample buffered the loop does not run; the floor of 1 then avoids a division
    // by zero and the view stays still for that frame.
    m_CurrentMouseLook = sum / std::max(1.0f, weights);
}

}  // namespace cw

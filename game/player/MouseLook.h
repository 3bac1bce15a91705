#pragma once
// Turns pointer (or touch-look) motion into the two look angles: the player root turns
// left and right (yaw), the look root tilts up and down (pitch, within the limits) and
// rolls a little while turning. The raw input is smoothed over the last few frames with
// weights that follow the frame rate. It publishes the look direction and the hub's
// ViewLocked flag (locked while the pointer is free or the building menu is open).
//
// The look sensitivity and inverted vertical look are player settings kept in the store
// under kSensitivityKey (float, degrees per unit of input) and kInvertKey (int, 0 or 1);
// they are read when the view starts and whenever the inventory closes.

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class InventoryController;

class MouseLook : public PlayerBehaviour {
public:
    static constexpr std::string_view kSensitivityKey = "LOOKSENSITIVITY";
    static constexpr std::string_view kInvertKey = "LOOKINVERT";
    static constexpr std::string_view kLockButtonLabel = "Lock Cursor (Hit 'Esc' to unlock)";

    /// Tilts (pitch) and rolls; required.
    Handle<SceneObject> m_LookRoot;
    /// Turns (yaw).
    Handle<SceneObject> m_PlayerRoot;
    bool m_Invert = false;
    bool m_ShowLockButton = true;
    bool m_CanUnlock = true;
    float m_Sensitivity = 5;
    int m_SmoothSteps = 10;
    float m_SmoothWeight = 0.4f;
    float m_RollAngle = 10;
    float m_RollSpeed = 3;
    /// Lower and upper pitch limit, degrees.
    Vector2 m_DefaultLookLimits{-60, 90};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LookAround();
    void CalculateMouseInput(float deltaTime);
    static float ClampAngle(float angle, float min, float max);
    void OnChanged_InventoryState();

    /// Pitch (x) and yaw (y), degrees.
    const Vector2& LookAngles() const { return m_LookAngles; }
    /// Turns the view at once (a debug command); the pitch is kept within the limits.
    void SetLookAngles(float pitch, float yaw);
    /// The smoothed input of the last sample (x from the vertical axis, y from the horizontal).
    const Vector2& CurrentMouseLook() const { return m_CurrentMouseLook; }
    /// Reads the look settings from the store (missing keys keep the configured values).
    void ReadSettings();

private:
    void ApplyAngles();

    float m_CurrentRollAngle = 0;
    bool m_InventoryIsOpen = false;
    Vector2 m_LookAngles;
    uint64_t m_LastLookFrame = UINT64_MAX;
    Vector2 m_CurrentMouseLook;
    Vector2 m_SmoothMove;
    std::vector<Vector2> m_SmoothBuffer;
    Handle<InventoryController> m_Inventory;
};

}  // namespace cw

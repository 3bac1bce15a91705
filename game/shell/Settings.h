#pragma once
// The player's settings, kept in the store and applied at once:
//
//   key                        kind    default  meaning
//   "settings.masterVolume"    float   1        everything heard, 0..1
//   "settings.effectsVolume"   float   1        the world's sounds, 0..1
//   "LOOKSENSITIVITY"          float   5        look degrees per unit of input (the view reads it)
//   "LOOKINVERT"               int     0        1: moving the pointer up looks down
//   "settings.fieldOfView"     float   65       vertical field of view, degrees (50..100)
//   "settings.touchMode"       int     0        1: on-screen controls (from the next start)
//   "settings.quality"         string  medium   "low", "medium" or "high" (Graphics::SetQuality)
//   "settings.showFrameTime"   int     0        1: the frame time readout is shown
//   "settings.guidance"        int     1        1: the newcomer's hints and first goals show
//
// Key bindings live beside them under "settings.key." (KeyBindings.h). Every key starting
// "settings." and the two look keys are settings: a new game keeps them.

#include <functional>
#include <string_view>

#include "engine/render/GraphicsQuality.h"

namespace cw {

struct GameSettings {
    float m_MasterVolume = 1;
    float m_EffectsVolume = 1;
    float m_LookSensitivity = 5;
    bool m_InvertLook = false;
    float m_FieldOfView = 65;
    bool m_TouchMode = false;
    GraphicsQuality m_Quality = GraphicsQuality::Medium;
    bool m_ShowFrameTime = false;
    bool m_ShowGuidance = true;

    bool operator==(const GameSettings&) const = default;
};

namespace Settings {
inline constexpr std::string_view kPrefix = "settings.";
inline constexpr const char* kMasterVolumeKey = "settings.masterVolume";
inline constexpr const char* kEffectsVolumeKey = "settings.effectsVolume";
inline constexpr const char* kSensitivityKey = "LOOKSENSITIVITY";
inline constexpr const char* kInvertKey = "LOOKINVERT";
inline constexpr const char* kFieldOfViewKey = "settings.fieldOfView";
inline constexpr const char* kTouchModeKey = "settings.touchMode";
inline constexpr const char* kQualityKey = "settings.quality";
inline constexpr const char* kShowFrameTimeKey = "settings.showFrameTime";
inline constexpr const char* kGuidanceKey = "settings.guidance";
inline constexpr float kMinFieldOfView = 50;
inline constexpr float kMaxFieldOfView = 100;
inline constexpr float kMinSensitivity = 0.5f;
inline constexpr float kMaxSensitivity = 20;

/// True for the keys a new game keeps.
bool IsSettingKey(std::string_view key);
/// The stored settings; missing or unreadable values give the defaults, values out of
/// range are brought into it.
GameSettings Load();
/// Writes every setting.
void Save(const GameSettings& settings);
/// Applies them now: volume, quality, the main camera's field of view, the view's look
/// settings, the frame time readout (through the hook, when one is set) and the guidance.
void Apply(const GameSettings& settings);
/// Who shows the frame time readout (the window); empty: nobody.
void SetFrameTimeHook(std::function<void(bool)> hook);
}  // namespace Settings

}  // namespace cw

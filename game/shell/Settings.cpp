/*
 * Moves the settings between the key-value store, a GameSettings value and the running game. Load
 * reads and bounds them, Save writes them, and Apply pushes them into graphics, audio, camera,
 * look and guidance. Neither Load nor Save touches the running game, so a change shows only after
 * Apply.
 */
#include "game/shell/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/guidance/Guidance.h"
#include "game/player/MouseLook.h"

namespace cw {

namespace {
std::function<void(bool)>& FrameTimeHook() {
    // A function-local static is built on first use, so the hook can be set without depending on
    // static initialization order.
    static std::function<void(bool)> hook;
    return hook;
}

float ReadFloat(const KeyValueStore& store, const char* key, float fallback, float min, float max) {
    const float value = store.GetFloat(key, fallback);
    // A stored volume of 1.7 becomes 1. NaN would pass through clamp unchanged, hence the finite
    // check first.
    return std::isfinite(value) ? std::clamp(value, min, max) : fallback;
}

bool ReadFlag(const KeyValueStore& store, const char* key, bool fallback) {
    return store.GetInt(key, fallback ? 1 : 0) != 0;
}
}  // namespace

bool Settings::IsSettingKey(std::string_view key) {
    // SaveReset::NewGame deletes every key this rejects, so a new setting needs the prefix or its
    // own comparison here.
    return key.starts_with(kPrefix) || key == kSensitivityKey || key == kInvertKey;
}

GameSettings Settings::Load() {
    const KeyValueStore& store = Prefs();
    // The default-constructed values serve as fallbacks for missing entries.
    GameSettings s;
    s.m_MasterVolume = ReadFloat(store, kMasterVolumeKey, s.m_MasterVolume, 0, 1);
    s.m_EffectsVolume = ReadFloat(store, kEffectsVolumeKey, s.m_EffectsVolume, 0, 1);
    s.m_LookSensitivity =
        ReadFloat(store, kSensitivityKey, s.m_LookSensitivity, kMinSensitivity, kMaxSensitivity);
    s.m_InvertLook = ReadFlag(store, kInvertKey, s.m_InvertLook);
    s.m_FieldOfView = ReadFloat(store, kFieldOfViewKey, s.m_FieldOfView, kMinFieldOfView, kMaxFieldOfView);
    s.m_TouchMode = ReadFlag(store, kTouchModeKey, s.m_TouchMode);
    // An unknown quality name keeps the default.
    s.m_Quality = Graphics::QualityFromName(store.GetString(kQualityKey)).value_or(s.m_Quality);
    s.m_ShowFrameTime = ReadFlag(store, kShowFrameTimeKey, s.m_ShowFrameTime);
    s.m_ShowGuidance = ReadFlag(store, kGuidanceKey, s.m_ShowGuidance);
    return s;
}

// Values are written as given; the ranges are enforced when Load reads them back.
void Settings::Save(const GameSettings& s) {
    KeyValueStore& store = Prefs();
    store.SetFloat(kMasterVolumeKey, s.m_MasterVolume);
    store.SetFloat(kEffectsVolumeKey, s.m_EffectsVolume);
    store.SetFloat(kSensitivityKey, s.m_LookSensitivity);
    store.SetInt(kInvertKey, s.m_InvertLook ? 1 : 0);
    store.SetFloat(kFieldOfViewKey, s.m_FieldOfView);
    store.SetInt(kTouchModeKey, s.m_TouchMode ? 1 : 0);
    store.SetString(kQualityKey, std::string(Graphics::QualityName(s.m_Quality)));
    store.SetInt(kShowFrameTimeKey, s.m_ShowFrameTime ? 1 : 0);
    store.SetInt(kGuidanceKey, s.m_ShowGuidance ? 1 : 0);
}

void Settings::Apply(const GameSettings& s) {
    Graphics::SetQuality(s.m_Quality);
    // Targets that do not exist yet are skipped, so a camera or look component created later needs
    // another Apply.
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->SetMasterVolume(s.m_MasterVolume);
        audio->SetEffectsVolume(s.m_EffectsVolume);
    }
    if (Camera* camera = Camera::Main()) camera->SetFieldOfView(s.m_FieldOfView);
    if (Engine* engine = Engine::CurrentOrNull()) {
        if (MouseLook* look = engine->FindObjectOfType<MouseLook>()) {
            look->m_Sensitivity = s.m_LookSensitivity;
            look->m_Invert = s.m_InvertLook;
        }
        if (Guidance* guidance = engine->FindObjectOfType<Guidance>()) guidance->SetShown(s.m_ShowGuidance);
    }
    // Calling an empty std::function throws, so the hook is tested first.
    if (FrameTimeHook()) FrameTimeHook()(s.m_ShowFrameTime);
}

void Settings::SetFrameTimeHook(std::function<void(bool)> hook) {
    // Only stores the hook; it first hears the flag at the next Apply.
    FrameTimeHook() = std::move(hook);
}

}  // namespace cw

#pragma once
// A lamp the player can switch by looking at it and pressing interact; it may also follow
// the clock, lit by night and dark by day. Every mode applies the clock's state once when
// the lamp first becomes active.

#include <string_view>

#include "engine/scene/Handle.h"
#include "game/core/InteractableObject.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class AudioSource;
class Light;

class Lamp : public InteractableObject {
public:
    enum class Mode : int32_t { TimeOfDay_Dependent = 0, Manual = 5, Both = 10 };

    static constexpr std::string_view kNoLightError = "No Light component assigned to this Lamp!";

    // Configured.
    Mode m_Mode = Mode::TimeOfDay_Dependent;
    Handle<Light> m_Light;
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_ToggleAudio;

    /// True while the light exists and is enabled.
    bool State() const;

    void Start() override;
    void OnDestroy() override;
    void OnInteract(PlayerEventHandler& player) override;
    void OnChanged_TimeOfDay_State();

private:
    bool FollowsClock() const { return m_Mode != Mode::Manual; }
    bool m_Listening = false;
};

}  // namespace cw

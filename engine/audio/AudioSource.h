#pragma once
// A sound emitter on a scene object. It plays its own clip (Play, looping when Loop is set)
// and any number of one-shots on top (PlayOneShot); all of them follow the source's
// position, volume and pitch while they play, and stop when the source is stopped,
// disabled or destroyed. Sounds go to the engine's AudioSystem; without one nothing plays.

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace cw {

class AudioSource : public Component {
public:
    /// The name of the temporary object PlayClipAtPoint creates.
    static constexpr const char* kOneShotObjectName = "One shot audio";

    // --- configuration ---
    /// The clip Play plays (may be null).
    const AudioClipPtr& Clip() const { return m_clip; }
    /// The clip Play plays (a change takes effect at the next Play).
    void SetClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    /// Volume 0..1.
    float Volume() const { return m_volume; }
    /// Sets the volume (clamped to [0, 1]); playing sounds follow.
    void SetVolume(float volume);
    /// Playback speed factor 0..3.
    float Pitch() const { return m_pitch; }
    /// Sets the playback speed factor (clamped to [0, 3]); playing sounds follow.
    void SetPitch(float pitch);
    /// Full-volume distance of a spatial sound.
    float MinDistance() const { return m_minDistance; }
    /// Distance up to which a spatial sound is heard at full volume (at least 0).
    void SetMinDistance(float distance);
    /// Distance from which a spatial sound gets no quieter.
    float MaxDistance() const { return m_maxDistance; }
    /// Distance beyond which a spatial sound gets no quieter (at least the minimum).
    void SetMaxDistance(float distance);
    /// 0 flat .. 1 spatial.
    float SpatialBlend() const { return m_spatialBlend; }
    /// 0 plays flat, 1 fully spatial (clamped to [0, 1]).
    void SetSpatialBlend(float blend);
    /// True when Play loops the clip.
    bool Loop() const { return m_loop; }
    /// Makes the next Play loop (or not).
    void SetLoop(bool loop) { m_loop = loop; }
    /// True when the clip plays whenever the source becomes enabled and active.
    bool PlayOnAwake() const { return m_playOnAwake; }
    /// Plays the clip whenever the source becomes enabled and active.
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }
    /// True while the source is silenced (its sounds go on, unheard).
    bool Mute() const { return m_mute; }
    /// Silences the source or lets it be heard again.
    void SetMute(bool mute) { m_mute = mute; }

    // --- playing ---
    /// Plays the clip from its start (restarting it if it plays); one-shots go on.
    /// Nothing without a clip, or while the source is disabled or inactive.
    void Play();
    /// Plays `clip` once on top of whatever plays, at volume × `volumeScale`.
    /// Nothing (and a warning) without a clip; nothing while disabled or inactive.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void Stop();
    /// True while the clip or a one-shot of this source plays.
    bool IsPlaying() const;
    /// Plays `clip` once, fully spatial, at `position` from a temporary object that is
    /// destroyed when the clip ends. Null when there is no clip or no engine.
    static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume = 1);

    /// How a sound of this source at `volumeScale` sounds now.
    VoiceParams CurrentParams(float volumeScale = 1) const;

    /// Plays the clip when PlayOnAwake is set.
    void OnEnable() override;
    /// Stops every sound of the source.
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = 0;
        float scale = 1;
    };
    VoiceId StartVoice(const AudioClipPtr& clip, float volumeScale, bool loop);

    AudioClipPtr m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    float m_minDistance = 1;
    float m_maxDistance = 500;
    float m_spatialBlend = 0;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_mute = false;
    VoiceId m_main = 0;
    std::vector<Voice> m_voices;  // the clip's voice and the one-shots'
};

}  // namespace cw

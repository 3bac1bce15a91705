#pragma once
// What the audio system asks of a back end: start a voice (one playing clip), change its
// volume, pitch and position while it plays, stop it, and ask whether it still plays.
// Back ends: RecordingAudioBackend (tests, headless runs), AudioMixer (software mixing),
// SdlAudioBackend (the mixer behind a sound device).

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"

namespace cw {

class AudioSource;

/// Names one playing clip; 0 names none.
using VoiceId = std::uint32_t;

/// How a voice sounds now.
struct VoiceParams {
    float volume = 1;         // 0..1, already including one-shot scales
    float pitch = 1;          // playback speed factor, 0..3
    Vector3 position{};       // world position of the emitter
    float spatialBlend = 0;   // 0 flat (no distance or direction), 1 fully spatial
    float minDistance = 1;    // full volume up to here
    float maxDistance = 500;  // attenuation stops here
};

/// One request to play a clip.
struct PlayRequest {
    AudioClipPtr clip;
    Handle<AudioSource> source;  // empty for plays that belong to no source
    VoiceParams params;
    bool loop = false;
    double time = 0;  // game time of the request
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; 0 when it cannot be played (no clip).
    virtual VoiceId Play(const PlayRequest& request) = 0;
    /// Changes a playing voice (ignored for voices that ended).
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    /// Stops a voice (ignored for voices that ended).
    virtual void Stop(VoiceId voice) = 0;
    /// Stops every voice.
    virtual void StopAll() = 0;
    /// True while the voice plays.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// The ear: its position and rotation (its right side hears the right channel).
    virtual void SetListener(const Vector3& position, const Quaternion& rotation) = 0;
    /// Scales everything heard (0..1).
    virtual void SetMasterVolume(float volume) = 0;
    /// Game time now, once per frame (back ends that do not play in real time use it).
    virtual void Advance(double now) {}
    /// A short name for logs ("recording", "mixer", "sdl").
    virtual const char* Name() const = 0;
};

}  // namespace cw

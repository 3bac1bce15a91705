#pragma once
// The software mixer: plays voices into an interleaved stereo float buffer at its output
// rate. Clips of any rate are resampled linearly, scaled by pitch; spatial voices are
// attenuated by distance from the listener (full volume up to the minimum distance, then
// minimum / distance, held from the maximum distance on) and panned by the side they are
// on. Voices are set from the main thread while the device thread mixes, so every call
// takes the mixer's lock.

#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace cw {

class AudioMixer : public AudioBackend {
public:
    /// A mixer producing `outputRate` frames per second.
    explicit AudioMixer(int outputRate = 48000);

    VoiceId Play(const PlayRequest& request) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetListener(const Vector3& position, const Quaternion& rotation) override;
    void SetMasterVolume(float volume) override;
    const char* Name() const override { return "mixer"; }

    /// Mixes `frames` stereo frames into `out` (2 × frames floats, overwritten), advancing
    /// every voice; ended voices are dropped. Output is clamped to [-1, 1].
    void Mix(float* out, int frames);
    /// Output frames per second.
    int OutputRate() const { return m_outputRate; }
    /// Number of voices playing now.
    int VoiceCount() const;

    /// Volume factor for a listener at `distance` from a spatial voice.
    static float DistanceGain(float distance, float minDistance, float maxDistance);

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        VoiceParams params;
        double cursor = 0;  // position in clip frames
        bool loop = false;
    };
    void Gains(const VoiceParams& p, float& left, float& right) const;

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    VoiceId m_next = 1;
    int m_outputRate;
    float m_masterVolume = 1;
    Vector3 m_listenerPosition{};
    Quaternion m_listenerRotation{};
};

}  // namespace cw

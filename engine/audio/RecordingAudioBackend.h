#pragma once
// A back end that plays nothing and keeps every play request, for tests and headless
// runs. A voice counts as playing from its request until its clip would have ended at its
// pitch (a looping voice until it is stopped), measured in the game time given to Advance.

#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace cw {

class RecordingAudioBackend : public AudioBackend {
public:
    /// Requests kept at most; beyond it the oldest half is forgotten.
    static constexpr size_t kMaxRequests = 10000;

    VoiceId Play(const PlayRequest& request) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetListener(const Vector3& position, const Quaternion& rotation) override;
    void SetMasterVolume(float volume) override { m_masterVolume = volume; }
    void Advance(double now) override { m_now = now; }
    const char* Name() const override { return "recording"; }

    /// The accepted play requests, oldest first (the latest kMaxRequests at most).
    const std::vector<PlayRequest>& Requests() const { return m_requests; }
    /// Forgets the recorded requests (voices keep playing).
    void ClearRequests() { m_requests.clear(); }
    /// The latest parameters of a voice (its request's when never updated); null when unknown.
    const VoiceParams* Params(VoiceId voice) const;
    /// Number of voices playing now.
    int PlayingCount() const;
    /// Number of Stop calls that stopped a playing voice.
    int StopCount() const { return m_stops; }
    const Vector3& ListenerPosition() const { return m_listenerPosition; }
    float MasterVolume() const { return m_masterVolume; }

private:
    struct Voice {
        VoiceParams params;
        double end = std::numeric_limits<double>::infinity();
        bool stopped = false;
    };
    std::vector<PlayRequest> m_requests;
    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
    double m_now = 0;
    int m_stops = 0;
    float m_masterVolume = 1;
    Vector3 m_listenerPosition{};
};

}  // namespace cw

#pragma once
// The sound device: an SDL audio device (48 kHz stereo float) whose callback runs the
// software mixer. Open returns null when no device can be opened; the audio system then
// records instead.

#include <memory>

#include "engine/audio/AudioMixer.h"

namespace cw {

class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens the default device; null when SDL's audio or the device cannot be opened.
    /// A paused device does not call the mixer until Resume (tests mix by hand).
    static std::unique_ptr<SdlAudioBackend> Open(bool startPaused = false);

    VoiceId Play(const PlayRequest& request) override { return m_mixer.Play(request); }
    void Update(VoiceId voice, const VoiceParams& params) override { m_mixer.Update(voice, params); }
    void Stop(VoiceId voice) override { m_mixer.Stop(voice); }
    void StopAll() override { m_mixer.StopAll(); }
    bool IsPlaying(VoiceId voice) const override { return m_mixer.IsPlaying(voice); }
    void SetListener(const Vector3& p, const Quaternion& r) override { m_mixer.SetListener(p, r); }
    void SetMasterVolume(float volume) override { m_mixer.SetMasterVolume(volume); }
    const char* Name() const override { return "sdl"; }

    /// The mixer the device callback runs (call Mix directly on a paused device).
    AudioMixer& Mixer() { return m_mixer; }
    /// Starts or stops the device's callback.
    void SetPaused(bool paused);

private:
    static constexpr int kRate = 48000;
    SdlAudioBackend();
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned m_device = 0;
    bool m_quitOnClose = true;
    AudioMixer m_mixer;
};

}  // namespace cw

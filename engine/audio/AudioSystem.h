#pragma once
// The engine's audio service: owns the back end, starts the voices of audio sources and
// flat sounds, and once per frame moves the ear to the current listener and hands every
// playing source's position, volume and pitch to its voices.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Handle.h"

namespace cw {

class Engine;
class RecordingAudioBackend;

class AudioSystem : public EngineSystem {
public:
    enum class BackendKind {
        Recording,  // keep play requests (tests, headless runs)
        Device,     // the SDL sound device; recording when none can be opened
    };
    /// The line logged when the device cannot be opened.
    static constexpr const char* kNoDeviceMessage =
        "[AudioSystem] - No audio device could be opened; sounds are recorded, not played.";

    /// A system on `backend` (a recording back end when null).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    /// Adds an audio system of `kind` to `engine` and returns it.
    static AudioSystem& Install(Engine& engine, BackendKind kind);
    /// The current engine's audio system, or null.
    static AudioSystem* Current();

    /// The back end sounds go to.
    AudioBackend& Backend() { return *m_backend; }
    /// The back end when it is a recording one, else null.
    RecordingAudioBackend* Recording() const;

    /// Starts a voice for `source` (used by AudioSource).
    VoiceId PlayFromSource(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool loop);
    /// Plays `clip` once, flat, at `volume` (0..1), belonging to no source. 0 when not played.
    VoiceId PlayFlat(const AudioClipPtr& clip, float volume = 1);
    /// Stops a voice.
    void Stop(VoiceId voice) { m_backend->Stop(voice); }
    /// True while a voice plays.
    bool IsPlaying(VoiceId voice) const { return voice != 0 && m_backend->IsPlaying(voice); }
    /// Scales everything heard (0..1).
    void SetMasterVolume(float volume) { m_backend->SetMasterVolume(volume); }
    /// Scales the sounds of audio sources (the world's effects), not flat sounds (0..1).
    void SetEffectsVolume(float volume) { m_effectsVolume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    float EffectsVolume() const { return m_effectsVolume; }

    /// Tells the back end the game time of this frame.
    void BeginFrame() override;
    /// Moves the ear to the listener and hands each sounding source's values to its voices.
    void EndFrame() override;
    /// Stops every sound.
    void OnQuit() override;

private:
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<Handle<AudioSource>> m_sounding;  // sources that started voices
    float m_effectsVolume = 1;
};

}  // namespace cw

/*
 * Turns play requests from sources and flat sounds into voices of one back end. Starting a
 * source's voice also puts a handle to that source in m_sounding; EndFrame walks that list, drops
 * finished voices, refreshes the rest and forgets sources with none left. BeginFrame passes the
 * game time on first, so the checks in EndFrame run against the current frame's clock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {
    // Guarantees m_backend is never null, so the other methods use it unchecked.
    if (!m_backend) m_backend = std::make_unique<RecordingAudioBackend>();
}

AudioSystem::~AudioSystem() {
    m_backend->StopAll();
}

AudioSystem& AudioSystem::Install(Engine& engine, BackendKind kind) {
    std::unique_ptr<AudioBackend> backend;
    if (kind == BackendKind::Device) {
        backend = SdlAudioBackend::Open();
        // Not fatal: the null back end passed on below makes the constructor choose the recording
        // one.
        if (!backend) Log::Info(kNoDeviceMessage);
    }
    return engine.AddSystem<AudioSystem>(std::move(backend));
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

RecordingAudioBackend* AudioSystem::Recording() const {
    return dynamic_cast<RecordingAudioBackend*>(m_backend.get());
}

VoiceId AudioSystem::PlayFromSource(AudioSource& source, const AudioClipPtr& clip, float volumeScale,
                                    bool loop) {
    PlayRequest request;
    request.clip = clip;
    request.source = Handle<AudioSource>(&source);
    request.params = source.CurrentParams(volumeScale);
    request.params.volume *= m_effectsVolume;
    request.loop = loop;
    request.time = Time::NowPrecise();
    const VoiceId id = m_backend->Play(request);
    // Id 0 means nothing was started. A source already listed is not added twice, or EndFrame
    // would update its voices twice per frame.
    if (id != 0 && std::find(m_sounding.begin(), m_sounding.end(), request.source) == m_sounding.end())
        m_sounding.push_back(request.source);
    return id;
}

VoiceId AudioSystem::PlayFlat(const AudioClipPtr& clip, float volume) {
    PlayRequest request;
    request.clip = clip;
    // No source is set and m_sounding is untouched, so EndFrame never changes this volume
    // afterwards.
    request.params.volume = Mathf::Clamp01(volume);
    request.time = Time::NowPrecise();
    return m_backend->Play(request);
}

void AudioSystem::BeginFrame() {
    m_backend->Advance(Time::NowPrecise());
}

void AudioSystem::EndFrame() {
    if (AudioListener* ear = AudioListener::Current()) {
        const Transform& t = ear->GetTransform();
        m_backend->SetListener(t.Position(), t.Rotation());
    } else {
        m_backend->SetListener({}, {});
    }
    // A destroyed source stopped its voices when it was disabled; just forget it.
    std::erase_if(m_sounding, [&](const Handle<AudioSource>& handle) {
        AudioSource* source = handle.Get();
        if (!source) return true;
        // Finished voices go first, so only playing ones are updated and an emptied source leaves
        // the list.
        std::erase_if(source->m_voices,
                      [&](const AudioSource::Voice& v) { return !m_backend->IsPlaying(v.id); });
        for (const AudioSource::Voice& v : source->m_voices) {
            VoiceParams params = source->CurrentParams(v.scale);
            // CurrentParams is asked afresh, so the effects volume must be applied again: 0.8 at
            // effects volume 0.5 gives 0.4.
            params.volume *= m_effectsVolume;
            m_backend->Update(v.id, params);
        }
        return source->m_voices.empty();
    });
}

void AudioSystem::OnQuit() {
    m_backend->StopAll();
}

}  // namespace cw

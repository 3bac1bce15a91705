/*
 * Turns play requests into voices of the engine's AudioSystem and keeps their ids in m_voices,
 * with m_main marking the one that belongs to the clip. Play and PlayOneShot both start sounds
 * through StartVoice. The setters only store values; AudioSystem::EndFrame reads them back through
 * CurrentParams and also drops ended voices from m_voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

void AudioSource::SetVolume(float volume) {
    m_volume = Mathf::Clamp01(volume);
}
void AudioSource::SetPitch(float pitch) {
    m_pitch = Mathf::Clamp(pitch, 0.0f, 3.0f);
}
void AudioSource::SetMinDistance(float distance) {
    m_minDistance = std::max(0.0f, distance);
    // A minimum raised past the maximum drags it along: 600 against the default 500 makes both
    // 600.
    m_maxDistance = std::max(m_maxDistance, m_minDistance);
}
void AudioSource::SetMaxDistance(float distance) {
    m_maxDistance = std::max(distance, m_minDistance);
}
void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = Mathf::Clamp01(blend);
}

VoiceParams AudioSource::CurrentParams(float volumeScale) const {
    VoiceParams p;
    // The product is clamped, not the scale, so a scale above 1 can lift a quiet source: 0.5 × 1.5
    // gives 0.75.
    p.volume = m_mute ? 0.0f : Mathf::Clamp01(m_volume * volumeScale);
    p.pitch = m_pitch;
    p.position = GetTransform().Position();
    p.spatialBlend = m_spatialBlend;
    p.minDistance = m_minDistance;
    p.maxDistance = m_maxDistance;
    return p;
}

VoiceId AudioSource::StartVoice(const AudioClipPtr& clip, float volumeScale, bool loop) {
    if (!IsActiveAndEnabled() || IsDestroying()) return 0;
    AudioSystem* audio = GameObject().GetScene().GetEngine().GetSystem<AudioSystem>();
    if (!audio) return 0;
    const VoiceId id = audio->PlayFromSource(*this, clip, volumeScale, loop);
    // The scale is kept with the id because every later update recomputes the volume from it. Id 0
    // means no voice started.
    if (id != 0) m_voices.push_back({id, volumeScale});
    return id;
}

void AudioSource::Play() {
    if (!m_clip) return;
    // m_main may name a voice that already ended, since EndFrame prunes only m_voices; the erase
    // then finds nothing.
    if (m_main != 0) {
        if (AudioSystem* audio = GameObject().GetScene().GetEngine().GetSystem<AudioSystem>())
            audio->Stop(m_main);
        std::erase_if(m_voices, [&](const Voice& v) { return v.id == m_main; });
        m_main = 0;
    }
    m_main = StartVoice(m_clip, 1, m_loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[AudioSource] - PlayOneShot was called without a clip.", Name());
        return;
    }
    StartVoice(clip, std::max(0.0f, volumeScale), false);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = GameObject().GetScene().GetEngine().GetSystem<AudioSystem>())
        for (const Voice& v : m_voices) audio->Stop(v.id);
    m_voices.clear();
    m_main = 0;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = GameObject().GetScene().GetEngine().GetSystem<AudioSystem>();
    if (!audio) return false;
    // The ids alone prove nothing: an ended voice stays listed until the next EndFrame.
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const Voice& v) { return audio->IsPlaying(v.id); });
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume) {
    Engine* engine = Engine::CurrentOrNull();
    if (!clip || !engine) return nullptr;
    SceneObject& obj = engine->ActiveScene().CreateObject(kOneShotObjectName);
    obj.GetTransform().SetPosition(position);
    auto& source = obj.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetSpatialBlend(1);
    source.SetVolume(volume);
    // Comes after the setters because the play request takes a snapshot of position, blend and
    // volume.
    source.Play();
    // Game time runs at the time scale while the sound plays in real time.
    engine->Destroy(&obj, clip->Length() * std::max(Time::Scale(), 0.01f));
    return &source;
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace cw

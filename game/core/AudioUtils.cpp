/*
 * Plays flat sounds, fades volumes and builds audio sources. Awake must run before Play2D can be
 * heard, as it creates the source that Play2D uses.
 */
#include "game/core/AudioUtils.h"

#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cw {

void AudioUtils::Awake() {
    // A child at this object's origin, with full volume and minimum distance 1.
    m_2DAudioSource = Handle<AudioSource>(CreateAudioSource(k2DSourceName, &GetTransform(), {}, true, 1, 1));
}

void AudioUtils::Play2D(const AudioClipPtr& clip, float volume) {
    // An empty handle makes the call a silent no-op.
    if (AudioSource* source = m_2DAudioSource.Get()) source->PlayOneShot(clip, volume);
}

std::string AudioUtils::FadeName(const AudioSource& source) {
    // One fade per source: the name carries the source's identity.
    return "C_LerpVolumeOverTime " + std::to_string(source.SlotIndex()) + ":" +
           std::to_string(source.SlotGeneration());
}

void AudioUtils::LerpVolumeOverTime(AudioSource* source, float volume, float speed) {
    if (!source) return;
    const std::string name = FadeName(*source);
    // Stopped first because both fades share the name; otherwise two routines would pull the same
    // volume towards different targets.
    StopRoutine(name);
    StartRoutine(FadeVolumeAtRate(Handle<AudioSource>(source), volume, speed), name);
}

AudioSource* AudioUtils::CreateAudioSource(const std::string& name, Transform* parent,
                                           const Vector3& localPosition, bool is2D, float startVolume,
                                           float minDistance) {
    // Without a parent the object goes into this component's own scene.
    Scene& scene = parent ? parent->GameObject().GetScene() : GameObject().GetScene();
    SceneObject& obj = scene.CreateObject(name, parent);
    obj.GetTransform().SetLocalPosition(localPosition);
    auto& source = obj.AddComponent<AudioSource>();
    source.SetSpatialBlend(is2D ? 0.0f : 1.0f);
    source.SetVolume(startVolume);
    source.SetMinDistance(minDistance);
    // The new object keeps the source, so callers must not delete it; Awake holds it through a
    // handle.
    return &source;
}

}  // namespace cw

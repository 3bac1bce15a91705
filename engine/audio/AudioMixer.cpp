/*
 * Sums playing voices into stereo blocks. The control methods edit the voice list and listener
 * under one mutex, and Mix holds the same mutex while it works out each voice's gains, resamples
 * its clip at a fractional cursor and adds the result to the buffer. Gains and pitch are read once
 * per block, so an Update is heard from the next Mix call on.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

AudioMixer::AudioMixer(int outputRate) : m_outputRate(outputRate > 0 ? outputRate : 48000) {}

VoiceId AudioMixer::Play(const PlayRequest& request) {
    // Refusing empty clips here lets Mix index samples and use the frame count as a divisor.
    if (!request.clip || request.clip->FrameCount() == 0) return 0;
    std::lock_guard lock(m_mutex);
    Voice v;
    v.id = m_next++;
    // When the counter wraps it skips 0, which means no voice.
    if (m_next == 0) m_next = 1;
    v.clip = request.clip;
    v.params = request.params;
    v.loop = request.loop;
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

void AudioMixer::Update(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice) v.params = params;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(m_mutex);
    return voice != 0 &&
           std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetListener(const Vector3& position, const Quaternion& rotation) {
    std::lock_guard lock(m_mutex);
    m_listenerPosition = position;
    m_listenerRotation = rotation;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_masterVolume = Mathf::Clamp01(volume);
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_voices.size());
}

// With a range of 1 to 500, distance 4 gives 0.25 and distance 1000 gives 0.002. The lower bound
// on the minimum keeps the division away from zero.
float AudioMixer::DistanceGain(float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-4f);
    maxDistance = std::max(maxDistance, minDistance);
    const float d = std::min(distance, maxDistance);
    return d <= minDistance ? 1.0f : minDistance / d;
}

// The caller must hold m_mutex; it is not recursive, so locking it again here would be an error.
void AudioMixer::Gains(const VoiceParams& p, float& left, float& right) const {
    const float blend = Mathf::Clamp01(p.spatialBlend);
    float gain = Mathf::Clamp01(p.volume) * m_masterVolume;
    float pan = 0;
    if (blend > 0) {
        const Vector3 offset = p.position - m_listenerPosition;
        const float distance = offset.Magnitude();
        gain *= Mathf::Lerp(1.0f, DistanceGain(distance, p.minDistance, p.maxDistance), blend);
        // A sound at the listener has no direction, so it stays centred and the division is
        // skipped.
        if (distance > 1e-4f) {
            const Vector3 local = m_listenerRotation.Inverse() * offset;
            pan = Mathf::Clamp(local.x / distance, -1.0f, 1.0f) * blend;
        }
    }
    // The far side fades out as the sound moves over; the near side stays at full gain.
    left = gain * (1 - std::max(pan, 0.0f));
    // A pan of 0.5 halves the left and leaves the right at full gain.
    right = gain * (1 + std::min(pan, 0.0f));
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        const AudioClip& clip = *v.clip;
        const int count = clip.FrameCount();
        const int channels = clip.Channels();
        const float* samples = clip.Samples().data();
        // A 44100 Hz clip at pitch 1 moves 0.91875 frames per output frame at 48000 Hz. Pitch 0
        // holds the cursor still, so the voice stays in the list.
        const double step =
            std::clamp(v.params.pitch, 0.0f, 3.0f) * clip.SampleRate() / static_cast<double>(m_outputRate);
        float gl = 0, gr = 0;
        Gains(v.params, gl, gr);
        for (int i = 0; i < frames; ++i) {
            if (v.cursor >= count) {
                if (!v.loop) break;
                // Keeping the remainder avoids a jump at the seam: in a 100-frame loop, 100.5
                // becomes 0.5.
                v.cursor = std::fmod(v.cursor, static_cast<double>(count));
            }
            const int a = static_cast<int>(v.cursor);
            // The last frame blends into the first when looping, otherwise into itself, so nothing
            // is read past the end.
            const int b = a + 1 < count ? a + 1 : (v.loop ? 0 : a);
            const float t = static_cast<float>(v.cursor - a);
            const float l0 = samples[static_cast<size_t>(a) * channels];
            const float l1 = samples[static_cast<size_t>(b) * channels];
            const float left = l0 + (l1 - l0) * t;
            float right = left;
            if (channels == 2) {
                const float r0 = samples[static_cast<size_t>(a) * 2 + 1];
                const float r1 = samples[static_cast<size_t>(b) * 2 + 1];
                right = r0 + (r1 - r0) * t;
            }
            out[2 * i] += left * gl;
            out[2 * i + 1] += right * gr;
            v.cursor += step;
        }
    }
    // A looping voice may end a block past its last frame; it is kept and wraps in the next call.
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.cursor >= v.clip->FrameCount(); });
    // Clamping waits for the full sum: two voices at 0.8 reach 1.6 and come out as 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace cw

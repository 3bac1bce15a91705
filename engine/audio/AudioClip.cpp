/*
 * Builds the immutable sample buffers that voices play and reads single samples from them with
 * bounds checks.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace cw {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 1),
      m_channels(channels == 2 ? 2 : 1) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Log::Error("[AudioClip] - A clip needs a positive sample rate and 1 or 2 channels.", name);
        return nullptr;
    }
    // Seven stereo samples become six, or three whole frames. The check above also keeps this
    // modulo from dividing by zero.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    for (float& s : samples) {
        // This test must come before the clamp, because NaN fails both comparisons and would pass
        // through it.
        if (!std::isfinite(s)) s = 0;
        s = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate, channels);
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= FrameCount() || channel < 0 || channel >= m_channels) return 0;
    // Frame 2, channel 1 of a stereo clip is index 5.
    return m_samples[static_cast<size_t>(frame) * m_channels + channel];
}

}  // namespace cw

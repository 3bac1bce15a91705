#pragma once
// A sound: PCM float samples in [-1, 1], interleaved by channel, at a sample rate. Clips are
// immutable once made and shared by every source that plays them.

#include <memory>
#include <string>
#include <vector>

namespace cw {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// A clip from interleaved samples. Prefer Create, which checks its arguments.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    /// A shared clip; null (with a logged error) when the rate is not positive or the
    /// channel count is not 1 or 2. A trailing partial frame is dropped; samples are
    /// clamped to [-1, 1] and non-finite ones become 0.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int sampleRate,
                               int channels = 1);

    /// The clip's name (the key it is known by in the clip library).
    const std::string& Name() const { return m_name; }
    /// Interleaved samples.
    const std::vector<float>& Samples() const { return m_samples; }
    /// Samples per second per channel.
    int SampleRate() const { return m_sampleRate; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return m_channels; }
    /// Number of sample frames (samples per channel).
    int FrameCount() const { return static_cast<int>(m_samples.size()) / m_channels; }
    /// Length in seconds at pitch 1.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(m_sampleRate); }
    /// One sample; 0 outside the clip.
    float Sample(int frame, int channel = 0) const;

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_sampleRate;
    int m_channels;
};

}  // namespace cw

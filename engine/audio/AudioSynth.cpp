/*
 * Builds a sound in one mono float buffer. The Add methods sum into it, LowPass and MakeLoopable
 * rewrite what is there so far, and Finish normalises it and moves it into a clip, so Finish must
 * come last. Noise draws advance m_state, so adding or reordering noisy layers changes the noise
 * of those that follow.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

namespace cw {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// The share of the gap to the input that a one-pole filter closes per sample: 1000 Hz gives about
// 0.25, 0 Hz gives 0.
float OnePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(AudioSynth::kSampleRate));
}

// Rises linearly to 1 at `attack`, then falls by a factor e every `decay` seconds. With attack
// 0.01 and decay 0.1, t = 0.005 gives 0.5 and t = 0.11 gives about 0.37. A decay of 0 holds 1.
float Envelope(float t, float attack, float decay) {
    if (attack > 0 && t < attack) return t / attack;
    return decay > 0 ? std::exp(-(t - attack) / decay) : 1.0f;
}

int ToSample(float seconds) {
    return static_cast<int>(std::lround(std::max(0.0f, seconds) * AudioSynth::kSampleRate));
}
}  // namespace

AudioSynth::AudioSynth(std::uint32_t seed, float seconds)
    : m_buffer(static_cast<size_t>(ToSample(seconds)), 0.0f), m_state(seed * 2654435761u + 0x9E3779B9u) {
    // Xorshift never leaves state 0, and Noise would return -1 forever.
    if (m_state == 0) m_state = 1;
}

float AudioSynth::Noise() {
    // xorshift32: tiny, and good enough for noise.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, shifted to
    // start at -1.
    return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void AudioSynth::AddNoise(float start, float length, float attack, float decay, float lowHz, float highHz,
                          float gain) {
    const int first = ToSample(start);
    const int last = std::min(Size(), first + ToSample(length));
    // The neutral coefficients differ: 1 lets `low` follow the noise unchanged, while 0 keeps
    // `high` at 0 so that nothing is subtracted below.
    const float lowA = lowHz > 0 ? OnePoleCoefficient(lowHz) : 1.0f;
    const float highA = highHz > 0 ? OnePoleCoefficient(highHz) : 0.0f;
    float low = 0, high = 0;
    for (int i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kSampleRate;
        low += lowA * (Noise() - low);
        high += highA * (low - high);
        m_buffer[static_cast<size_t>(i)] += (low - high) * Envelope(t, attack, decay) * gain;
    }
}

void AudioSynth::AddTone(float start, float length, float fromHz, float toHz, float attack, float decay,
                         float gain, Wave wave, float vibratoHz, float vibratoDepth) {
    const int first = ToSample(start);
    const int count = ToSample(length);
    const int last = std::min(Size(), first + count);
    // The glide is even in pitch: 440 to 880 Hz passes about 622 halfway. If either end is not
    // positive, the tone stays at fromHz.
    const float ratio = fromHz > 0 && toHz > 0 ? toHz / fromHz : 1.0f;
    float phase = 0;
    for (int i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kSampleRate;
        // Measured against the full count, not the clipped end, so a tone cut off by the buffer
        // keeps its glide rate.
        const float u = count > 1 ? static_cast<float>(i - first) / static_cast<float>(count - 1) : 0.0f;
        float freq = fromHz * std::pow(ratio, u);
        if (vibratoHz > 0) freq *= 1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        // Phase is summed in cycles rather than computed from t, so a changing frequency causes no
        // jumps. The wrap to [0, 1) is what the wave shapes below expect.
        phase += freq / kSampleRate;
        phase -= std::floor(phase);
        float s = 0;
        switch (wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                s = 2.0f * phase - 1.0f;
                break;
            case Wave::Square:
                s = phase < 0.5f ? 1.0f : -1.0f;
                break;
        }
        m_buffer[static_cast<size_t>(i)] += s * Envelope(t, attack, decay) * gain;
    }
}

void AudioSynth::AddCrackles(int count, float clickLength, float lowHz, float gain) {
    const float total = static_cast<float>(Size()) / kSampleRate;
    for (int i = 0; i < count; ++i) {
        // Leaves room for a whole click before the end; clicks longer than the buffer all start at
        // 0.
        const float at = Uniform() * std::max(0.0f, total - clickLength);
        const float g = gain * (0.3f + 0.7f * Uniform());
        AddNoise(at, clickLength, 0.0005f, clickLength * 0.25f, lowHz, 0, g);
    }
}

void AudioSynth::LowPass(float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    float y = 0;
    for (float& s : m_buffer) {
        y += a * (s - y);
        s = y;
    }
}

void AudioSynth::MakeLoopable(float seconds) {
    // At most half the buffer, so the blended head and the dropped tail never overlap. With 1000
    // samples and n = 200, sample 0 becomes old sample 800, and sample 100 mixes old 100 and 900
    // equally.
    const int n = std::min(ToSample(seconds), Size() / 2);
    const int keep = Size() - n;
    // The last n samples continue the sound past the loop point: blend them into the head,
    // so that the sample after the new end is (nearly) the one the sound would have had.
    for (int i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        float& head = m_buffer[static_cast<size_t>(i)];
        head = head * w + m_buffer[static_cast<size_t>(keep + i)] * (1.0f - w);
    }
    m_buffer.resize(static_cast<size_t>(keep));
}

AudioClipPtr AudioSynth::Finish(std::string name, float peak, bool loop) {
    float largest = 0;
    for (float s : m_buffer) largest = std::max(largest, std::fabs(s));
    // A silent buffer has no peak to scale to and stays silent instead of dividing by zero.
    const float scale = largest > 0 ? peak / largest : 0.0f;
    for (float& s : m_buffer) s *= scale;
    if (!loop) {
        // That is 110 samples, the last one reaching exactly 0. A loop skips this, as the fade
        // would be heard as a dip at every repeat.
        const int fade = std::min(Size(), kSampleRate / 200);  // 5 ms
        for (int i = 0; i < fade; ++i)
            m_buffer[static_cast<size_t>(Size() - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return AudioClip::Create(std::move(name), std::move(m_buffer), kSampleRate, 1);
}

}  // namespace cw

#pragma once
// A small synthesiser for the game's sound effects: a mono buffer at a fixed rate, built
// from noise bursts and tones with attack/decay envelopes and one-pole filters, then
// normalised. It has its own random stream, so making a clip never disturbs the game's
// seeded generator and the same seed always gives the same samples.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cw {

class AudioSynth {
public:
    /// Samples per second of every synthesised clip.
    static constexpr int kSampleRate = 22050;
    enum class Wave { Sine, Triangle, Saw, Square };

    /// A silent buffer of `seconds` (rounded to whole samples) with noise seeded by `seed`.
    AudioSynth(std::uint32_t seed, float seconds);

    /// Number of samples.
    int Size() const { return static_cast<int>(m_buffer.size()); }
    /// The buffer so far.
    const std::vector<float>& Buffer() const { return m_buffer; }
    /// Uniform noise in [-1, 1] from the synth's own stream.
    float Noise();
    /// Uniform in [0, 1] from the synth's own stream.
    float Uniform() { return 0.5f * (Noise() + 1.0f); }

    /// Adds filtered noise from `start` for `length` seconds: linear attack, exponential
    /// decay with time constant `decay`, low-passed at `lowHz` and high-passed at `highHz`
    /// (0 switches a filter off).
    void AddNoise(float start, float length, float attack, float decay, float lowHz, float highHz,
                  float gain);
    /// Adds a tone gliding exponentially from `fromHz` to `toHz`, with vibrato of
    /// `vibratoDepth` (fraction of the frequency) at `vibratoHz`, enveloped as AddNoise.
    void AddTone(float start, float length, float fromHz, float toHz, float attack, float decay, float gain,
                 Wave wave = Wave::Sine, float vibratoHz = 0, float vibratoDepth = 0);
    /// Adds `count` short clicks at random times, each `clickLength` seconds, band-limited
    /// below `lowHz`.
    void AddCrackles(int count, float clickLength, float lowHz, float gain);
    /// Low-passes the whole buffer.
    void LowPass(float cutoffHz);
    /// Makes the buffer loop seamlessly by blending its last `seconds` into its start and
    /// dropping them (the clip gets that much shorter).
    void MakeLoopable(float seconds);
    /// Scales the buffer so that its largest magnitude is `peak`, fades the last few
    /// milliseconds out (unless `loop`), clamps to [-1, 1] and makes the clip.
    AudioClipPtr Finish(std::string name, float peak, bool loop = false);

private:
    std::vector<float> m_buffer;
    std::uint32_t m_state;
};

}  // namespace cw

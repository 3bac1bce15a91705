#pragma once
// How to make one clip with the synthesiser, as plain data: its length, loudness and loop, and
// the layers played into the buffer in order. The game's sound bank is a list of these, read
// from its authored data; the engine only knows how to play a layer.

#include <string>
#include <vector>

#include "engine/audio/AudioSynth.h"

namespace cw {

/// How a material sounds when struck: its noise band, an optional low body resonance and an
/// optional ringing partial (0 leaves them out), and how fast it dies away.
struct SynthMaterial {
    float lowPassHz = 0;
    float highPassHz = 0;
    float bodyHz = 0;
    float ringHz = 0;
    float decay = 0.03f;
};

struct SynthLayer {
    enum class Kind { Noise, Tone, Crackles, LowPass, Strike };
    Kind kind = Kind::Tone;
    float at = 0;        // start, in seconds
    float atSpread = 0;  // plus up to this much, drawn from the synth's stream
    float length = 0;
    float attack = 0;
    float decay = 0;
    float gain = 1;
    float lowPassHz = 0;   // noise, crackles; the cut-off of a low pass
    float highPassHz = 0;  // noise
    float fromHz = 0, toHz = 0;
    float fromSpread = 0;  // tone: plus up to this much Hz, drawn from the synth's stream
    AudioSynth::Wave wave = AudioSynth::Wave::Sine;
    float vibratoHz = 0, vibratoDepth = 0;
    int count = 0;           // crackles: clicks; their length is `length`
    SynthMaterial material;  // strike
    float decayScale = 1;    // strike: the material's decay times this
    float jitter = 0;        // strike: the pitch varies by up to this fraction
};

struct SynthRecipe {
    float length = 0;
    bool loop = false;
    float peak = 0.8f;
    float overlap = 0;  // loops: extra seconds synthesised and folded into the start
    std::vector<SynthLayer> layers;
};

/// Plays every layer of `recipe` into `synth`, in order.
void PlaySynthLayers(AudioSynth& synth, const std::vector<SynthLayer>& layers);
/// The clip `name` made from `recipe` (seeded by its name, so each name has its own noise).
AudioClipPtr SynthesiseClip(const std::string& name, const SynthRecipe& recipe);

}  // namespace cw

/*
 * Renders a recipe into a clip: the name seeds the synth, the layers run in list order on its
 * shared buffer and random stream, and the result is made loopable if asked, then normalised.
 * Layer order therefore affects both filtering and noise.
 */
#include "engine/audio/SynthRecipe.h"

#include <cstdint>

namespace cw {

namespace {

std::uint32_t Seed(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: each name has its own stable noise
    // The cast gives bytes above 127 the same hash whether char is signed or not.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void Strike(AudioSynth& s, const SynthLayer& l, float at) {
    const SynthMaterial& m = l.material;
    // One draw shifts noise cutoff, body and ring together: jitter 0.1 scales them by 0.9 to 1.1.
    // It is drawn even when jitter is 0.
    const float j = 1.0f + (s.Noise() * l.jitter);
    const float decay = m.decay * l.decayScale;
    s.AddNoise(at, 0.3f, 0.002f, decay, m.lowPassHz * j, m.highPassHz, l.gain);
    if (m.bodyHz > 0)
        s.AddTone(at, 0.3f, m.bodyHz * j * 1.4f, m.bodyHz * j, 0.002f, decay * 1.5f, l.gain * 0.8f);
    if (m.ringHz > 0) {
        s.AddTone(at, 0.4f, m.ringHz * j, m.ringHz * j, 0.001f, decay * 3.0f, l.gain * 0.35f);
        s.AddTone(at, 0.4f, m.ringHz * j * 1.51f, m.ringHz * j * 1.5f, 0.001f, decay * 2.0f, l.gain * 0.2f);
    }
}

}  // namespace

void PlaySynthLayers(AudioSynth& s, const std::vector<SynthLayer>& layers) {
    for (const SynthLayer& l : layers) {
        // Spreads draw from the stream only when asked for, so other layers' noise stays put.
        const float at = l.atSpread != 0 ? l.at + l.atSpread * s.Uniform() : l.at;
        switch (l.kind) {
            case SynthLayer::Kind::Noise:
                s.AddNoise(at, l.length, l.attack, l.decay, l.lowPassHz, l.highPassHz, l.gain);
                break;
            case SynthLayer::Kind::Tone: {
                const float from = l.fromSpread != 0 ? l.fromHz + l.fromSpread * s.Uniform() : l.fromHz;
                s.AddTone(at, l.length, from, l.toHz, l.attack, l.decay, l.gain, l.wave, l.vibratoHz,
                          l.vibratoDepth);
                break;
            }
            case SynthLayer::Kind::Crackles:
                // Clicks scatter over the whole buffer; `at` is not used.
                s.AddCrackles(l.count, l.length, l.lowPassHz, l.gain);
                break;
            case SynthLayer::Kind::LowPass:
                // Filters the sum of the layers before it; later ones stay unfiltered.
                s.LowPass(l.lowPassHz);
                break;
            case SynthLayer::Kind::Strike:
                Strike(s, l, at);
                break;
        }
    }
}

AudioClipPtr SynthesiseClip(const std::string& name, const SynthRecipe& recipe) {
    // The overlap is extra material for MakeLoopable to consume: length 2 with overlap 0.5 renders
    // 2.5 seconds and loops at 2.
    AudioSynth synth(Seed(name), recipe.length + recipe.overlap);
    PlaySynthLayers(synth, recipe.layers);
    if (recipe.loop) synth.MakeLoopable(recipe.overlap);
    return synth.Finish(name, recipe.peak, recipe.loop);
}

}  // namespace cw

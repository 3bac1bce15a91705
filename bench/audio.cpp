// The software mixer against SDL's own mixing routine on the same work: 32 flat voices
// of 48 kHz mono float clips mixed into one 1024-frame stereo buffer (a device callback's
// worth). SDL_MixAudioFormat adds one stream at a fixed volume and does nothing else; the
// mixer also resamples, follows pitch and pans, so the ratio is its cost for that. Also:
// synthesising the whole built-in clip library.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace {

constexpr int kVoices = 32;
constexpr int kFrames = 1024;

cw::AudioClipPtr Noise(int seed) {
    std::vector<float> s(48000);
    unsigned x = 12345u + static_cast<unsigned>(seed);
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(x >> 9) / static_cast<float>(1u << 23) - 0.5f;
    }
    return cw::AudioClip::Create("noise", std::move(s), 48000);
}

void BM_AudioMixer(benchmark::State& state) {
    cw::AudioMixer mixer(48000);
    for (int i = 0; i < kVoices; ++i) {
        cw::PlayRequest r;
        r.clip = Noise(i);
        r.params.volume = 0.1f;
        r.loop = true;
        mixer.Play(r);
    }
    std::vector<float> out(kFrames * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVoices * kFrames);
}

// The peer: SDL adds each voice's samples (already stereo, already at the device rate).
void BM_SdlMixAudioFormat(benchmark::State& state) {
    std::vector<std::vector<float>> voices;
    for (int i = 0; i < kVoices; ++i) {
        const auto clip = Noise(i);
        std::vector<float> stereo;
        for (int f = 0; f < kFrames; ++f) stereo.insert(stereo.end(), {clip->Sample(f), clip->Sample(f)});
        voices.push_back(std::move(stereo));
    }
    std::vector<float> out(kFrames * 2);
    const int volume = SDL_MIX_MAXVOLUME / 10;
    for (auto _ : state) {
        SDL_memset(out.data(), 0, out.size() * sizeof(float));
        for (const auto& v : voices)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(v.data()),
                               AUDIO_F32SYS, static_cast<Uint32>(out.size() * sizeof(float)), volume);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVoices * kFrames);
}

void BM_SynthesiseClipLibrary(benchmark::State& state) {
    cw::CatalogueReport report;
    if (!cw::LoadSoundBank(cw::ShippedSoundBankPath(), report))
        state.SkipWithError("the sound bank has errors");
    const auto names = cw::AudioClips::Names();
    for (auto _ : state) {
        cw::AudioClips::Clear();
        for (const auto& n : names) benchmark::DoNotOptimize(cw::AudioClips::Get(n));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}

BENCHMARK(BM_AudioMixer);
BENCHMARK(BM_SdlMixAudioFormat);
BENCHMARK(BM_SynthesiseClipLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct RatioReporter : benchmark::ConsoleReporter {
        double peer = 0, mixer = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                if (r.benchmark_name() == "BM_SdlMixAudioFormat") peer = r.GetAdjustedRealTime();
                if (r.benchmark_name() == "BM_AudioMixer") mixer = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.peer > 0)
        std::printf("AudioMixer / SDL_MixAudioFormat: %.2fx\n", reporter.mixer / reporter.peer);
    benchmark::Shutdown();
    return 0;
}

// The engine's random stream and number text beside the standard library's equivalents,
// each pair in the same run so the ratio can be read off directly.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/core/RandomStream.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {

// Times small engine calls in Google Benchmark loops, one call per pass, with each result handed
// to DoNotOptimize so that the compiler can't drop the work. SampleFloats gives both formatters
// the same 1024 seeded floats, and SampleTexts turns those floats into the text that both parsers
// read, so each pair works on equal input. The noise and rotation benchmarks have no peer and
// change their input on every pass.
void BM_RandomStreamRange(benchmark::State& state) {
    cw::RandomStream s(1);
    for (auto _ : state) benchmark::DoNotOptimize(s.Range(0, 1000));
}
BENCHMARK(BM_RandomStreamRange);

void BM_Mt19937UniformInt(benchmark::State& state) {
    std::mt19937 g(1);
    // This distribution includes both ends, so 0 to 999 gives 1000 possible values.
    std::uniform_int_distribution<int> d(0, 999);
    for (auto _ : state) benchmark::DoNotOptimize(d(g));
}
BENCHMARK(BM_Mt19937UniformInt);

std::vector<float> SampleFloats() {
    cw::RandomStream s(2);
    std::vector<float> v;
    for (int i = 0; i < 1024; ++i) v.push_back(s.Range(-1000.0f, 1000.0f));
    return v;
}

void BM_FormatFloat(benchmark::State& state) {
    const std::vector<float> v = SampleFloats();
    std::size_t i = 0;
    // The mask wraps the index because 1024 is a power of two: i = 1024 reads v[0] again. It must
    // change together with the count in SampleFloats.
    for (auto _ : state) benchmark::DoNotOptimize(cw::FormatFloat(v[i++ & 1023]));
}
BENCHMARK(BM_FormatFloat);

void BM_SnprintfG7(benchmark::State& state) {
    const std::vector<float> v = SampleFloats();
    std::size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v[i++ & 1023]));
        // Building the string makes the peer pay for an owned result and not just for filling the
        // buffer.
        benchmark::DoNotOptimize(std::string(buf));
    }
}
BENCHMARK(BM_SnprintfG7);

std::vector<std::string> SampleTexts() {
    std::vector<std::string> t;
    for (float f : SampleFloats()) t.push_back(cw::FormatFloat(f));
    return t;
}

void BM_TryParseFloat(benchmark::State& state) {
    const std::vector<std::string> t = SampleTexts();
    std::size_t i = 0;
    float out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cw::TryParseFloat(t[i++ & 1023], out));
}
BENCHMARK(BM_TryParseFloat);

void BM_Strtof(benchmark::State& state) {
    const std::vector<std::string> t = SampleTexts();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(std::strtof(t[i++ & 1023].c_str(), nullptr));
}
BENCHMARK(BM_Strtof);

void BM_PerlinNoise(benchmark::State& state) {
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::Mathf::PerlinNoise(x, x * 0.7f));
        x += 0.013f;
    }
}
BENCHMARK(BM_PerlinNoise);

void BM_QuaternionRotateVector(benchmark::State& state) {
    const cw::Quaternion q = cw::Quaternion::Euler(10, 20, 30);
    cw::Vector3 v{1, 2, 3};
    for (auto _ : state) {
        // Each rotation takes the previous result, so the calls form a chain and can't overlap in
        // the processor.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

}  // namespace

BENCHMARK_MAIN();

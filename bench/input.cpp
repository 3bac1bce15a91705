// Cost of the input system per frame: building the state with and without events, and the
// name lookups the game's input mapping makes every frame.

#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"

namespace {

using cw::Input;
using cw::KeyCode;

void BM_InputFrameIdle(benchmark::State& state) {
    Input input;
    for (auto _ : state) {
        input.Update(1.0f / 60);
        benchmark::DoNotOptimize(Input::GetAxis("Vertical"));
    }
}
BENCHMARK(BM_InputFrameIdle);

// A busy frame: a key pressed and released, pointer motion, a scroll step and typed text.
void BM_InputFrameBusy(benchmark::State& state) {
    Input input;
    cw::VirtualInputDevice device(input);
    float x = 0;
    for (auto _ : state) {
        device.PressKey(KeyCode::W);
        device.ReleaseKey(KeyCode::S);
        device.MovePointer({x += 1, 100});
        device.Scroll(1);
        device.TypeText("3");
        input.Update(1.0f / 60);
        benchmark::DoNotOptimize(Input::GetAxis("Vertical"));
    }
}
BENCHMARK(BM_InputFrameBusy);

// The player's input mapping reads about fifteen names per frame; a key query is the peer.
void BM_NamedQueries(benchmark::State& state) {
    Input input;
    input.AddButton("Interact", {KeyCode::E});
    input.AddButton("Run", {KeyCode::LeftShift});
    input.AddButton("Place Object", {KeyCode::Mouse0});
    static const char* const kAxes[] = {"Horizontal", "Vertical",          "Mouse X",
                                        "Mouse Y",    "Mouse ScrollWheel", "Rotate Object"};
    static const char* const kButtons[] = {"Interact", "Jump",         "Run",
                                           "Fire1",    "Place Object", "Open Inventory"};
    for (auto _ : state) {
        float sum = 0;
        for (const char* a : kAxes) sum += Input::GetAxis(a);
        for (const char* b : kButtons) sum += Input::GetButton(b) ? 1.0f : 0.0f;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_NamedQueries);

void BM_KeyQueries(benchmark::State& state) {
    Input input;
    static const KeyCode kKeys[] = {KeyCode::W,     KeyCode::A,      KeyCode::S,         KeyCode::D,
                                    KeyCode::Space, KeyCode::E,      KeyCode::LeftShift, KeyCode::C,
                                    KeyCode::R,     KeyCode::Mouse0, KeyCode::Mouse1,    KeyCode::Tab};
    for (auto _ : state) {
        int sum = 0;
        for (KeyCode k : kKeys) sum += Input::GetKey(k);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_KeyQueries);

}  // namespace

BENCHMARK_MAIN();

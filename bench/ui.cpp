// Cost of the widget tree per frame on an inventory-sized screen: hit testing (the
// incremental tree walk against its peer, testing every widget on its own through
// RectTransform), the event system's frame, the draw list and rich-text parsing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace cw;

// Four panels of 6 x 5 slots, each slot with a frame, an icon and a count text: ~500 objects.
struct InventoryScreen {
    // The pointers in events and rects refer to objects this engine holds, so they are only good
    // while the engine lives.
    Engine engine;
    EventSystem* events = nullptr;
    std::vector<RectTransform*> rects;

    InventoryScreen() {
        Display::SetSize(1920, 1080);
        Scene& scene = engine.CreateScene("bench");
        events = &engine.AddSystem<EventSystem>();
        SceneObject& root = scene.CreateObject("GUI");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().SetReferenceResolution({1280, 720});
        for (int p = 0; p < 4; ++p) {
            SceneObject& panel = scene.CreateObject("Panel", &root.GetTransform());
            // Each panel is anchored to a quarter of the width: p = 2 spans 0.5 to 0.75. The size
            // of -10 keeps it slightly smaller than that quarter.
            panel.AddComponent<RectTransform>().Set({0.25f * p, 0}, {0.25f * p + 0.25f, 1}, {0.5f, 0.5f},
                                                    {-10, -10}, {0, 0});
            panel.AddComponent<Image>();
            for (int i = 0; i < 30; ++i) {
                SceneObject& slot = scene.CreateObject("Slot", &panel.GetTransform());
                auto& rt = slot.AddComponent<RectTransform>();
                // Slots sit on a pitch of 52 with a size of 48, which leaves gaps of 4. Slot 13 is
                // column 1, row 2, so it goes to x = 8 + 52 = 60 and y = -8 - 104 = -112.
                rt.Set({0, 1}, {0, 1}, {0, 1}, {48, 48}, {8.0f + 52 * (i % 6), -8.0f - 52 * (i / 6)});
                slot.AddComponent<Image>();
                // Only the slots are collected, 4 x 30 = 120 of them, so the per-widget peer never
                // tests frames, icons or counts.
                rects.push_back(&rt);
                SceneObject& frame = scene.CreateObject("Frame", &slot.GetTransform());
                frame.AddComponent<RectTransform>().Stretch();
                // The frame covers the whole slot but opts out as a raycast target.
                frame.AddComponent<Image>().SetRaycastTarget(false);
                SceneObject& icon = scene.CreateObject("Icon", &slot.GetTransform());
                icon.AddComponent<RectTransform>().Set({0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {0, 0},
                                                       {0, 0});
                icon.AddComponent<Image>().SetSprite("wood");
                SceneObject& count = scene.CreateObject("Count", &slot.GetTransform());
                count.AddComponent<RectTransform>().Set({1, 0}, {1, 0}, {1, 0}, {30, 16}, {0, 0});
                count.AddComponent<Text>().SetText("12");
            }
        }
        // One frame runs while the screen is being built, outside every timed loop.
        engine.Step(1.0f / 60);
    }
};

// Built on the first call and then shared by every benchmark that asks for it, so a pointer moved
// by one benchmark stays moved for the next. Callers fetch it before their loop to keep the
// construction out of the timing.
InventoryScreen& Screen() {
    static InventoryScreen screen;
    return screen;
}

void BM_HitTest_TreeWalk(benchmark::State& state) {
    auto& s = Screen();
    float x = 0;
    for (auto _ : state) {
        // The probe takes 53 positions: 37, 74 and so on up to 1924, then 0 again. The hit
        // therefore changes between iterations instead of repeating one answer.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(UiTree::Raycast({x, 540}));
    }
    // Each slot counts as four objects with its three children, and the 5 is the root plus four
    // panels: 120 * 4 + 5 = 485.
    state.SetLabel("objects ~" + std::to_string(s.rects.size() * 4 + 5));
}
BENCHMARK(BM_HitTest_TreeWalk);

// Peer: asking every slot's RectTransform on its own (layout worked out per widget).
void BM_HitTest_PerWidgetRectTransform(benchmark::State& state) {
    auto& s = Screen();
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 37;
        RectTransform* top = nullptr;
        // There is no early exit, because a later slot replaces an earlier hit. Every iteration
        // thus pays for all the slots, whatever x is.
        for (RectTransform* rt : s.rects)
            if (rt->ContainsScreenPoint({x, 540})) top = rt;
        benchmark::DoNotOptimize(top);
    }
}
BENCHMARK(BM_HitTest_PerWidgetRectTransform);

void BM_EventSystemFrame(benchmark::State& state) {
    auto& s = Screen();
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 37;
        // The pointer moves before Process, so each measured frame handles a new position.
        s.events->Pointer().MoveTo({x, 700});
        s.events->Process();
    }
}
BENCHMARK(BM_EventSystemFrame);

void BM_DrawListBuild(benchmark::State& state) {
    // Called only to make sure the widgets exist; Build takes no scene argument.
    Screen();
    UiDrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.Commands().size());
    }
}
BENCHMARK(BM_DrawListBuild);

void BM_RichTextParse(benchmark::State& state) {
    // The string is made once outside the loop, so only parsing is timed. It has a coloured run
    // between two plain ones.
    const std::string message = "Picked up <color=yellow>Wood</color> x 3";
    for (auto _ : state) benchmark::DoNotOptimize(RichText::Parse(message, Color::White(), 14));
}
BENCHMARK(BM_RichTextParse);

}  // namespace

BENCHMARK_MAIN();

// The whole logic frame at scale (headless: everything but drawing): the player walked
// about by a bot, 100 creatures of the four kinds, a base of 1,000 placed pieces, 500
// mineable trees, 10 burning campfires and 50 arrows in flight (tests/support/StressScene.h).
//
// BM_StressFrame runs 60 s of game time twice on one scene. The first run times each frame
// whole, in wall time (median_us, p99_us, worst_us) and in the thread's processor time
// (median_cpu_us, worst_cpu_us: what the frame itself used on a shared machine). Goal: median
// at most 1 ms, worst at most 4 ms on one core. The second run hands the engine a frame probe
// and reports each subsystem's share of the probed time (share_<group> in %); a table of the
// costliest systems and component types goes to standard error. The probe's own cost (two
// clock reads a call) is in the second run only. CW_STRESS_FRAMES=n runs n frames each
// instead of 3,600 (for instruction counts under valgrind).

#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/FrameProbe.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "tests/support/Soak.h"

namespace {

using namespace cw;

const int kFrames = [] {
    const char* text = std::getenv("CW_STRESS_FRAMES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 60 * 60;
}();

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    if (out.rfind("cw::", 0) == 0) out.erase(0, 4);
    return out;
}

// The subsystem a component type belongs to, by its name.
std::string GroupOf(const std::string& type) {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kGroups = {
        {"arrows", {"Shaft", "Projectile"}},
        {"creatures",
         {"AI", "Creature", "Brain", "Senses", "Hunger", "attackinng", "Cannibal", "Animal", "Spawner"}},
        {"building", {"Piece", "Building", "Socket"}},
        {"gathering", {"Mineable", "Tree", "Loot", "Pickup"}},
        {"stations", {"Smelting", "Station", "Firelight", "Fire", "Particle", "Anvil"}},
        {"player", {"Player", "FP", "Vitals", "Character", "Motion", "Hotbar", "Equip", "Camera"}},
        {"world", {"TimeOfDay", "Lamp", "Sun", "Moon", "Sky"}},
        {"ui", {"Widget", "Text", "Image", "Canvas", "Message", "Window", "Panel", "Button", "Screen"}},
        {"audio", {"Audio", "Sound"}},
        {"animation", {"Animator"}},
    };
    for (const auto& [group, words] : kGroups)
        for (const std::string& word : words)
            if (type.find(word) != std::string::npos) return group;
    return "other";
}

class ShareProbe : public FrameProbe {
public:
    std::map<std::string, double> byGroup, byName;
    double total = 0;
    // The costliest probed frame, by name.
    std::map<std::string, double> worstFrame;
    double worstTotal = 0;

    /// Closes the frame just stepped.
    void EndFrame() {
        double sum = 0;
        for (const auto& [name, s] : m_frame) sum += s;
        if (sum > worstTotal) {
            worstTotal = sum;
            worstFrame = m_frame;
        }
        m_frame.clear();
    }

    void OnSystem(const EngineSystem& system, FramePart, double s) override {
        const std::string name = TypeName(typeid(system));
        Add(SystemGroup(name), "system " + name, s);
    }
    void OnComponent(const Component& component, FramePart, double s) override {
        const std::string name = TypeName(typeid(component));
        Add(GroupOf(name), name, s);
    }
    void OnEngine(FramePart part, double s) override {
        Add(part == FramePart::Routines ? "routines" : "destruction",
            part == FramePart::Routines ? "routines" : "destroy", s);
    }

private:
    static std::string SystemGroup(const std::string& name) {
        if (name == "PhysicsWorld") return "physics";
        if (name == "NavigationSystem") return "navigation";
        if (name == "StorageSystem") return "storage";
        if (name == "AudioSystem") return "audio";
        if (name == "Input" || name == "EventSystem") return "input";
        return "other";
    }
    void Add(const std::string& group, const std::string& name, double s) {
        byGroup[group] += s;
        byName[name] += s;
        m_frame[name] += s;
        total += s;
    }
    std::map<std::string, double> m_frame;
};

void PrintCostliest(const std::map<std::string, double>& byName, double total, double per,
                    const char* title) {
    std::vector<std::pair<double, std::string>> costliest;
    for (const auto& [name, s] : byName) costliest.emplace_back(s, name);
    std::sort(costliest.rbegin(), costliest.rend());
    std::fprintf(stderr, "%s\n", title);
    for (size_t i = 0; i < costliest.size() && i < 25; ++i)
        std::fprintf(stderr, "%6.2f %%  %9.1f us  %s\n", 100 * costliest[i].first / total,
                     1e6 * costliest[i].first / per, costliest[i].second.c_str());
}

// The timed run, apart so that valgrind can count its instructions alone
// (--collect-atstart=no --toggle-collect='*RunTimedFrames*').
[[gnu::noinline]] void RunTimedFrames(test::StressScene& scene, std::vector<double>& us,
                                      std::vector<double>& cpu) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kFrames; ++i) {
        const double c0 = test::ThreadMilliseconds();
        const auto t0 = Clock::now();
        scene.engine->Step(scene.FrameTime());
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        cpu.push_back(1e3 * (test::ThreadMilliseconds() - c0));
        scene.KeepUp();
    }
}

void BM_StressFrame(benchmark::State& state) {
    for (auto _ : state) {
        SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
        auto scene = std::make_unique<test::StressScene>(2027);
        for (const std::string& problem : scene->problems)
            std::fprintf(stderr, "scene: %s\n", problem.c_str());
        if (!scene->player) {
            state.SkipWithError("the scene could not be built");
            return;
        }
        std::vector<double> us, cpu;
        us.reserve(kFrames);
        cpu.reserve(kFrames);
        RunTimedFrames(*scene, us, cpu);
        state.counters["creatures"] = scene->Creatures();
        state.counters["pieces"] = scene->Pieces();
        state.counters["trees"] = scene->MineableTrees();
        state.counters["burning"] = scene->BurningStations();
        state.counters["arrows"] = scene->ArrowsInFlight();

        ShareProbe probe;
        scene->engine->SetFrameProbe(&probe);
        for (int i = 0; i < kFrames; ++i) {
            scene->Frame();
            probe.EndFrame();
        }
        scene->engine->SetFrameProbe(nullptr);

        std::sort(us.begin(), us.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["worst_us"] = us.back();
        state.counters["median_cpu_us"] = cpu[cpu.size() / 2];
        state.counters["worst_cpu_us"] = cpu.back();
        for (const auto& [group, s] : probe.byGroup) state.counters["share_" + group] = 100 * s / probe.total;
        char title[128];
        std::snprintf(title, sizeof title, "probed frames: %d, mean %.1f us; per frame:", kFrames,
                      1e6 * probe.total / kFrames);
        PrintCostliest(probe.byName, probe.total, kFrames, title);
        std::snprintf(title, sizeof title, "the costliest probed frame, %.1f us:", 1e6 * probe.worstTotal);
        PrintCostliest(probe.worstFrame, probe.worstTotal, 1, title);
        scene.reset();
        SetPrefs(nullptr);
    }
}

}  // namespace

BENCHMARK(BM_StressFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

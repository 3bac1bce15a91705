// The soak: the stress scene (tests/support/StressScene.h) run for hours of game time as
// fast as the machine steps it, checked every game minute (tests/support/Soak.h). Run by
// scripts/soak, not by the test suite.
//
//   bench_soak [--minutes N] [--seed S] [--store PATH] [--frame SECONDS] [--no-limits]
//       runs N minutes (120) of game time in frames of SECONDS (1/60) on a store in memory,
//       or on the file PATH; prints
//       one line a minute and the problems found; exits 1 when any was found. Without
//       --no-limits, a frame's logic above 5 ms and memory growth above 2 % after the tenth
//       minute are problems too.
//   bench_soak --check-store PATH
//       checks a store left by a run that was killed: exits 1 when it is not consistent.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/Soak.h"

int main(int argc, char** argv) {
    using namespace cw;
    double minutes = 120;
    test::StressCounts counts;
    unsigned seed = 2027;
    bool limits = true;
    std::string store, check;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--minutes" && hasValue)
            minutes = std::atof(argv[++i]);
        else if (arg == "--seed" && hasValue)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--store" && hasValue)
            store = argv[++i];
        else if (arg == "--check-store" && hasValue)
            check = argv[++i];
        else if (arg == "--frame" && hasValue)
            counts.frame = static_cast<float>(std::atof(argv[++i]));
        else if (arg == "--no-limits")
            limits = false;
        else {
            std::fprintf(stderr, "bench_soak: unknown or incomplete option '%s'\n", arg.c_str());
            return 2;
        }
    }
    if (!check.empty()) {
        const auto problems = test::CheckKilledStore(check);
        for (const std::string& p : problems) std::printf("problem: %s\n", p.c_str());
        std::printf("%s\n", problems.empty() ? "the store loads consistent" : "the store is NOT consistent");
        return problems.empty() ? 0 : 1;
    }
    std::unique_ptr<KeyValueStore> opened =
        KeyValueStore::Open(store.empty() ? KeyValueStore::kMemoryPath : store);
    if (!opened) {
        std::fprintf(stderr, "bench_soak: cannot open the store '%s'\n", store.c_str());
        return 2;
    }
    SetPrefs(std::move(opened));
    int code = 0;
    {
        if (!(counts.frame > 0 && counts.frame <= 1.0f / 3)) {
            std::fprintf(stderr, "bench_soak: a frame must be more than 0 and at most 1/3 s\n");
            return 2;
        }
        test::StressScene scene(seed, counts);
        for (const std::string& p : scene.problems) std::printf("scene: %s\n", p.c_str());
        if (!scene.player) return 1;
        test::SoakOptions options;
        options.minutes = minutes;
        options.checkLimits = limits;
        options.report = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        const test::SoakResult result = test::RunSoak(scene, options);
        for (const std::string& p : result.problems) std::printf("problem: %s\n", p.c_str());
        std::printf(
            "soak: %d minutes, worst frame %.2f ms, memory %.1f MB at minute 10, peak %.1f MB, %zu "
            "problems\n",
            result.minutes, result.worstFrameMs, static_cast<double>(result.baselineBytes) / (1 << 20),
            static_cast<double>(result.peakBytes) / (1 << 20), result.problems.size());
        code = result.problems.empty() ? 0 : 1;
    }
    SetPrefs(nullptr);
    return code;
}

#pragma once
// A long run of the stress scene (tests/support/StressScene.h) that checks, every minute of
// game time, that the world still holds together: the inventory and the stations' slots
// pass the inventory validator, the building graph holds, and (when asked) the resident
// memory has not grown past its allowance since the settling minutes and no frame's logic
// took longer than its limit. And the check of a store left by a run that was killed: it
// opens whole, its placement records agree with each other, and the level loads from it
// with its pieces and a world that passes the same validators.
//
// Header-only on purpose: the soak program and the short soak test include it.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/items/ItemDragHandler.h"
#include "game/persistence/SceneSave.h"
#include "tests/support/InventoryValidator.h"
#include "tests/support/StressScene.h"

namespace cw::test {

struct SoakOptions {
    double minutes = 120;
    /// Timing and memory limits are checked only when set (never in the test suite).
    bool checkLimits = false;
    /// Of the thread's processor time, so that other work on a shared machine does not count.
    double frameLimitMs = 5;
    double memoryGrowth = 0.02;
    double settleMinutes = 10;
    /// One line a minute (empty: quiet).
    std::function<void(const std::string&)> report;
};

struct SoakResult {
    std::vector<std::string> problems;
    int minutes = 0;
    double worstFrameMs = 0;
    long baselineBytes = 0, peakBytes = 0;
};

/// This thread's processor time in milliseconds: a frame's own work, without the time the
/// shared machine gave to others while it ran.
inline double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

/// The process's resident memory in bytes (0 where it cannot be read).
inline long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

/// Inventory and building problems of the running world, each prefixed by `when`.
inline std::vector<std::string> WorldProblems(Engine& engine, BuildingHolder* holder,
                                              const std::string& when) {
    std::vector<std::string> problems;
    const ItemDragHandler* drag = engine.FindObjectOfType<ItemDragHandler>();
    for (const std::string& p :
         ValidateInventory(WorldHolders(engine), drag ? drag->DraggedItem() : nullptr).problems)
        problems.push_back(when + ": " + p);
    for (const std::string& p : ValidateBuildings(engine, holder)) problems.push_back(when + ": " + p);
    return problems;
}

inline SoakResult RunSoak(StressScene& scene, const SoakOptions& options) {
    SoakResult result;
    const int framesPerMinute = static_cast<int>(60 / scene.FrameTime() + 0.5f);
    const int minutes = static_cast<int>(options.minutes + 0.5);
    for (int minute = 1; minute <= minutes; ++minute) {
        double worst = 0;
        for (int i = 0; i < framesPerMinute; ++i) {
            const double t0 = ThreadMilliseconds();
            scene.engine->Step(scene.FrameTime());
            worst = std::max(worst, ThreadMilliseconds() - t0);
            scene.KeepUp();
        }
        result.minutes = minute;
        result.worstFrameMs = std::max(result.worstFrameMs, worst);
        const std::string when = "minute " + std::to_string(minute);
        for (std::string& p : WorldProblems(*scene.engine, scene.Holder(), when))
            result.problems.push_back(p);
        const long rss = ResidentBytes();
        if (minute == static_cast<int>(options.settleMinutes)) result.baselineBytes = rss;
        result.peakBytes = std::max(result.peakBytes, rss);
        const double growth = result.baselineBytes > 0
                                  ? static_cast<double>(rss - result.baselineBytes) / result.baselineBytes
                                  : 0;
        if (options.checkLimits) {
            if (worst > options.frameLimitMs)
                result.problems.push_back(when + ": a frame's logic took " + std::to_string(worst) + " ms");
            if (result.baselineBytes > 0 && growth > options.memoryGrowth)
                result.problems.push_back(when + ": memory grew by " + std::to_string(100 * growth) + " %");
        }
        if (options.report) {
            char line[256];
            std::snprintf(
                line, sizeof line,
                "%s: rss %.1f MB (%+.2f %%), worst frame %.2f ms, creatures %d, pieces %d, burning %d, "
                "arrows %d",
                when.c_str(), static_cast<double>(rss) / (1 << 20), 100 * growth, worst, scene.Creatures(),
                scene.Pieces(), scene.BurningStations(), scene.ArrowsInFlight());
            options.report(line);
        }
        scene.TopUpCreatures();
        scene.RefuelStations();
    }
    return result;
}

/// How many entries a placement record holds (`separator` after each).
inline size_t RecordEntries(const std::string& text, char separator) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), separator));
}

/// Checks the store at `path` that a killed run left: it opens whole, its four placement
/// records agree, and the level started on it recreates every recorded piece and passes the
/// validators. Leaves no store set.
inline std::vector<std::string> CheckKilledStore(const std::string& path, const StressCounts& counts = {}) {
    std::vector<std::string> problems;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(path);
    if (!store) return {"the store at " + path + " does not open"};
    if (!store->CheckIntegrity()) problems.push_back("the store fails its integrity check");
    const size_t ids = RecordEntries(store->GetString(std::string(SceneSave::kIdKey)), ',');
    const size_t types = RecordEntries(store->GetString(std::string(SceneSave::kTypeKey)), ',');
    const size_t positions = RecordEntries(store->GetString(std::string(SceneSave::kPositionKey)), '|');
    const size_t rotations = RecordEntries(store->GetString(std::string(SceneSave::kRotationKey)), '|');
    if (ids != types || ids != positions || ids != rotations)
        problems.push_back("the placement records disagree: " + std::to_string(ids) + " ids, " +
                           std::to_string(types) + " kinds, " + std::to_string(positions) + " positions, " +
                           std::to_string(rotations) + " rotations");
    SetPrefs(std::move(store));
    {
        auto engine = std::make_unique<Engine>();
        std::unique_ptr<InstalledGame> game = InstallGame(*engine, StressScene::Setup(counts));
        if (!game->Ok() || !engine->LoadSceneNow(kGameSceneName)) {
            problems.push_back("the level does not start on the store: " + game->Errors());
        } else {
            engine->StepFrames(10, counts.frame);
            PlayerEventHandler* player = GameController::LocalPlayer();
            PlayerBuilder* builder = player ? player->GameObject().GetComponent<PlayerBuilder>() : nullptr;
            SceneObject* parent = builder ? builder->GetBuildingHelpers().buildingsParent.Get() : nullptr;
            BuildingHolder* holder = parent ? parent->GetComponent<BuildingHolder>() : nullptr;
            const size_t pieces = holder ? holder->Pieces().size() : 0;
            if (pieces != ids)
                problems.push_back("the level holds " + std::to_string(pieces) +
                                   " pieces, the store records " + std::to_string(ids));
            for (std::string& p : WorldProblems(*engine, holder, "after the restart")) problems.push_back(p);
        }
        game.reset();
        engine.reset();
    }
    SetPrefs(nullptr);
    return problems;
}

}  // namespace cw::test

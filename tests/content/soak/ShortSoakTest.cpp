#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "tests/support/Soak.h"

namespace cw::test {
namespace {

// The scene at a tenth of its size, in frames of 50 ms: minutes of game time in seconds.
StressCounts Small() {
    StressCounts counts;
    counts.creatures = 12;
    counts.pieces = 100;
    counts.trees = 100;
    counts.stations = 3;
    counts.arrows = 8;
    counts.frame = 0.05f;
    return counts;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A few minutes of the stress scene: every minute the inventory, the stations' slots and
// the building graph hold, and the scene keeps its creatures, pieces, fires and arrows.
TEST(ShortSoak, TheWorldHoldsTogetherMinuteAfterMinute) {
    SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
    {
        StressScene scene(7, Small());
        ASSERT_TRUE(scene.problems.empty()) << Joined(scene.problems);
        SoakOptions options;
        options.minutes = 3;
        const SoakResult result = RunSoak(scene, options);
        EXPECT_EQ(result.minutes, 3);
        EXPECT_TRUE(result.problems.empty()) << Joined(result.problems);
        EXPECT_GE(scene.Pieces(), Small().pieces);
        EXPECT_EQ(scene.BurningStations(), Small().stations);
        EXPECT_EQ(scene.ArrowsInFlight(), Small().arrows);
        EXPECT_GT(scene.MineableTrees(), 0);
        EXPECT_GE(scene.Creatures(), Small().creatures / 2);  // topped up each minute
    }
    SetPrefs(nullptr);
}

// The scene runs in a child process on a store file and is killed without warning at a
// random frame; the store it leaves opens whole and the level loads from it consistent.
TEST(ShortSoak, AStoreKilledAtARandomMomentLoadsConsistent) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cw-soak-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "store.db").string();
    std::mt19937 random(std::random_device{}());
    const int killAfter = std::uniform_int_distribution<int>(1, 60)(random);  // frames, in tens
    SCOPED_TRACE("killed after " + std::to_string(killAfter * 10) + " frames");

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SetPrefs(KeyValueStore::Open(path));
        StressScene scene(11, Small());
        for (int frame = 1;; ++frame) {
            scene.Frame();
            if (frame % 10 == 0 && write(ready[1], "f", 1) != 1) _exit(3);
        }
    }
    close(ready[1]);
    char c;
    int tens = 0;
    while (tens < killAfter && read(ready[0], &c, 1) == 1) ++tens;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(tens, killAfter) << "the run ended by itself";
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<std::string> problems = CheckKilledStore(path, Small());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cw::test

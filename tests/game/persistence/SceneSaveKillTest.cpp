// A game that places and destroys pieces and fills furnaces, killed at many moments: every
// restart finds a consistent save (each station piece's contents are its own kind's records).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageSystem.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/persistence/SceneSaveScene.h"

namespace cw::test {
namespace {

// The separator ends an entry instead of standing between two, so "0,1," gives "0" and "1", while
// "0,1" would give just "0". Text after the last separator is dropped, and an empty text gives no
// entries.
std::vector<std::string> Entries(const std::string& text, char separator) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        entries.push_back(text.substr(start, at - start));
    return entries;
}

class SceneSaveKill : public SceneSaveScene {
protected:
    /// The child: loads the level from the file store, then changes the base frame after
    /// frame (each frame's writes are one commit) and reports every frame. It is killed.
    [[noreturn]] void PlayForever(const std::string& path, int reportFd, unsigned seed) {
        Log::SetConsoleEnabled(false);
        // The file store must be in place before BuildLevel, whose scene save loads from it. _exit
        // ends the forked child without running the cleanup inherited from the test process; the
        // parent then reads end of file instead of a frame number.
        if (!OpenPrefs(path)) _exit(3);
        engine->AddSystem<StorageSystem>();
        BuildLevel();
        std::mt19937 random(seed);
        const char* kinds[] = {"Foundation", "Furnace", "Anvil", "Campfire", "Wall"};
        for (int frame = 0;; ++frame) {
            // Roll 0 places a piece and roll 1 destroys one; the rest refuel. With 24 pieces
            // standing, roll 0 falls through to refuelling too, so the base stays bounded.
            const unsigned roll = random() % 4;
            if (roll == 0 && PieceCount() < 24) {
                Place(kinds[random() % 5], {static_cast<float>(random() % 50), 0, 1});
            } else if (roll == 1 && PieceCount() > 0) {
                engine->Destroy(&Piece(random() % PieceCount()));
            } else if (PieceCount() > 0) {
                // Campfires carry the same component as furnaces, so they are refuelled as well;
                // other pieces leave the frame without a change.
                if (auto* furnace = Piece(random() % PieceCount()).GetComponent<SmeltingStation>()) {
                    Put(*furnace->FuelSlot(), K::kWood, 1 + static_cast<int>(random() % 9));
                    furnace->SaveItems();
                }
            }
            Frames(1);
            // The number is sent after the frame has run, so a number read by the parent stands
            // for a finished frame.
            if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(5);
        }
    }
    using K = StationItems;
};

TEST_F(SceneSaveKill, EveryRestartAfterAKillLoadsContentsThatBelongToTheirPieces) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::mt19937 random(7);
    int stationsSeen = 0;
    // The path is shared by all rounds, so a child starts from whatever the previous kill left
    // behind, and damage would carry forward.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayForever(path, fds[1], static_cast<unsigned>(round));
        }
        // The parent must drop its own write end, or a read after the child's death would block
        // instead of returning 0.
        close(fds[1]);
        const int frames = 1 + static_cast<int>(random() % 25);
        int reported = 0;
        for (int n = 0; n < frames; ++n)
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), (ssize_t)sizeof reported)
                << "the game died early";
        // A pause of 0 to 399 microseconds moves the kill to different points within a frame.
        const timespec pause{0, static_cast<long>(random() % 400) * 1000L};
        nanosleep(&pause, nullptr);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting makes sure the child is gone before the store is opened again.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fds[0]);

        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        const auto ids = Entries(store->GetString("OBJID"), ',');
        const auto types = Entries(store->GetString("OBJTYPE"), ',');
        ASSERT_EQ(types.size(), ids.size());
        ASSERT_EQ(Entries(store->GetString("OBJPOS"), '|').size(), ids.size());
        ASSERT_EQ(Entries(store->GetString("OBJROT"), '|').size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            // Ids are the running numbers from 0, so an index finds the piece's entry in each list
            // and also names its item records.
            ASSERT_EQ(ids[i], std::to_string(i));
            if (types[i] != "Furnace" && types[i] != "Campfire" && types[i] != "Anvil") continue;
            ++stationsSeen;
            // Destroying a piece renumbers those after it. If placement and item records could
            // land separately, a kill in between might leave a furnace listed under an id whose
            // records still say "Anvil".
            EXPECT_EQ(store->GetString("OBJITMTYPE" + ids[i]), types[i]) << "piece " << i;
        }
    }
    EXPECT_GT(stationsSeen, 100);  // the rounds did build stations
}

}  // namespace
}  // namespace cw::test

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TempDir.h"

namespace cw {
namespace {

// The child writes frame after frame, one commit each, like the game's main loop, and
// reports each finished commit through a pipe. It never returns: it is killed.
[[noreturn]] void WriteFramesForever(const std::string& path, int reportFd, std::size_t paddingSize) {
    Log::SetConsoleEnabled(false);
    auto store = KeyValueStore::Open(path);
    if (!store) _exit(3);
    std::int32_t frame = store->GetInt("a");
    const std::string padding(paddingSize, 'p');
    for (;;) {
        ++frame;
        store->SetInt("a", frame);
        store->SetString("pad" + std::to_string(frame % 50), padding + std::to_string(frame));
        store->SetInt("b", frame);
        if (!store->Commit()) _exit(4);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(5);
    }
}

struct CrashCase {
    const char* name;
    std::size_t padding;   // bytes of text written per frame besides the two counters
    int framesBeforeKill;  // in the first round; each later round waits `moreEachRound` more
    int moreEachRound;
};
void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreCrash : public ::testing::TestWithParam<CrashCase> {};

// Kills a writer at different moments and checks what it leaves: a sound file whose
// keys written together in one commit are still equal, holding at least every commit
// the writer had reported.
TEST_P(StoreCrash, AKilledWriterLeavesASoundEarlierState) {
    const CrashCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::int32_t previous = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesForever(path, fds[1], c.padding);
        }
        close(fds[1]);
        // Let it commit a while, then kill it at a moment that varies with the round.
        std::int32_t reported = 0;
        const int framesBeforeKill = c.framesBeforeKill + round * c.moreEachRound;
        for (int n = 0; n < framesBeforeKill; ++n)
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), (ssize_t)sizeof reported)
                << "writer died early";
        const timespec pause{0, round * 150000L};
        nanosleep(&pause, nullptr);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself: " << status;
        // Commits the writer finished after the last one we read are fine to keep as well.
        std::int32_t more = 0;
        while (read(fds[0], &more, sizeof more) == (ssize_t)sizeof more) reported = more;
        close(fds[0]);

        ScopedLogCapture log;
        auto store = KeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.Entries().size(), 0u) << "the killed writer's file was treated as broken";
        EXPECT_TRUE(store->CheckIntegrity());
        const std::int32_t a = store->GetInt("a");
        EXPECT_EQ(a, store->GetInt("b")) << "a commit was torn apart";
        EXPECT_GE(a, reported) << "a reported commit was lost";
        EXPECT_GT(a, previous);
        EXPECT_EQ(store->GetString("pad" + std::to_string(a % 50)),
                  std::string(c.padding, 'p') + std::to_string(a));
        previous = a;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, StoreCrash,
    ::testing::Values(CrashCase{"small_frames", 300, 20, 37},
                      // About six log pages a frame: the log passes the checkpoint size
                      // every few hundred frames, so kills land around background checkpoints.
                      CrashCase{"large_frames_during_checkpoints", 20000, 150, 70}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace cw

// Checkpoints (the log copied back into the file) run off the commit path, keep the log
// bounded, and really reach the file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// What a copy of the store file alone holds at `key` (a copy has no log beside it, so it
// shows exactly what checkpoints put into the file); -1 when the key is not there.
std::int64_t IntInFileAlone(const test::TempDir& dir, const std::string& key) {
    const std::string copy = dir.File("alone.db");
    fs::remove(copy);
    fs::copy_file(dir.File("prefs.db"), copy);
    sqlite3* db = nullptr;
    std::int64_t value = -1;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

std::uintmax_t LogBytes(const test::TempDir& dir) {
    std::error_code ec;
    const auto bytes = fs::file_size(dir.File("prefs.db-wal"), ec);
    return ec ? 0 : bytes;
}

// Waits (generously: a loaded machine syncs slowly) for `n` background checkpoints.
bool WaitForCheckpoints(const KeyValueStore& store, std::uint64_t n) {
    for (int i = 0; i < 2000 && store.BackgroundCheckpoints() < n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return store.BackgroundCheckpoints() >= n;
}

class CheckpointTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ScopedLogCapture log;
};

TEST_F(CheckpointTest, CommitsStayInTheLogUntilASaveCopiesThemIntoTheFile) {
    auto store = KeyValueStore::Open(dir.File("prefs.db"));
    ASSERT_NE(store, nullptr);
    store->SetInt("level", 7);
    ASSERT_TRUE(store->Commit());
    // A frame's commit must not pay for a checkpoint: the file alone does not have it yet.
    EXPECT_EQ(IntInFileAlone(dir, "level"), -1);
    EXPECT_EQ(store->BackgroundCheckpoints(), 0u);

    store->SetInt("level", 8);
    ASSERT_TRUE(store->Save());
    ASSERT_TRUE(WaitForCheckpoints(*store, 1)) << "an explicit save asks for a checkpoint";
    EXPECT_EQ(IntInFileAlone(dir, "level"), 8);

    store->SetInt("level", 9);
    store.reset();  // closing checkpoints the rest and removes the log
    EXPECT_FALSE(fs::exists(dir.File("prefs.db-wal")));
    EXPECT_EQ(IntInFileAlone(dir, "level"), 9);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// A writer committing as fast as it can outruns checkpoints that wait for disk syncs; the
// log must still stop growing near its limit, and everything must survive.
TEST_F(CheckpointTest, TheLogStaysBoundedUnderAWriterThatNeverPauses) {
    auto store = KeyValueStore::Open(dir.File("prefs.db"));
    ASSERT_NE(store, nullptr);
    const std::string text(3000, 't');
    constexpr int kFrames = 3000;  // about three times the limit's worth of log pages
    for (int frame = 1; frame <= kFrames; ++frame) {
        store->SetInt("frame", frame);
        store->SetString("text" + std::to_string(frame % 20), text + std::to_string(frame));
        ASSERT_TRUE(store->Commit());
    }
    // The log file keeps its furthest extent, so its size is the most it ever held.
    const std::uintmax_t pageBytes = 4096 + 24;
    EXPECT_LE(LogBytes(dir), (KeyValueStore::kWalLimitPages + 200) * pageBytes);
    EXPECT_GE(store->BackgroundCheckpoints(), 1u);
    store.reset();
    auto reopened = KeyValueStore::Open(dir.File("prefs.db"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->CheckIntegrity());
    EXPECT_EQ(reopened->GetInt("frame"), kFrames);
    EXPECT_EQ(reopened->GetString("text0"), text + std::to_string(kFrames));
}

}  // namespace
}  // namespace cw

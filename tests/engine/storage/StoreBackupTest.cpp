// Backups taken before a session's first write, and putting one back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreBackups.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/engine/storage/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class BackupTest : public ::testing::Test {
protected:
    // One run of the game: opens the store, writes `progress` (unless negative), closes.
    std::string Session(int progress) {
        auto store = KeyValueStore::Open(path);
        EXPECT_NE(store, nullptr);
        if (!store) return {};
        if (progress >= 0) store->SetInt("progress", progress);
        store->Commit();
        return store->LastBackup();
    }
    int ProgressIn(const std::string& file) {
        std::string error;
        const auto reader = KeyValueStore::OpenForReading(file, error);
        EXPECT_NE(reader, nullptr) << error;
        return reader ? reader->GetInt("progress", -1) : -2;
    }

    test::TempDir dir;
    std::string path = dir.File("prefs.db");
    ScopedLogCapture log;
};

TEST_F(BackupTest, TheFirstWriteOfASessionCopiesTheStoreAsItWas) {
    EXPECT_EQ(Session(1), "") << "an empty store has nothing to keep";
    EXPECT_EQ(Session(-1), "") << "a session that writes nothing needs no copy";
    EXPECT_TRUE(ListBackups(path).empty());

    auto store = KeyValueStore::Open(path);
    store->SetInt("progress", 2);
    ASSERT_TRUE(store->Commit());
    const std::string backup = store->LastBackup();
    ASSERT_FALSE(backup.empty());
    store->SetInt("progress", 3);
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->LastBackup(), backup) << "one copy per session";

    // backups/prefs-YYYYMMDD-HHMMSS.db beside the store, holding what the session found.
    EXPECT_EQ(fs::path(backup).parent_path(), dir.Path() / "backups");
    EXPECT_EQ(fs::path(backup).filename().string().size(), std::string("prefs-20261224-154500.db").size());
    EXPECT_EQ(ListBackups(path), std::vector<std::string>{backup});
    EXPECT_EQ(ProgressIn(backup), 1);
    // A plain file that opens on its own: no WAL mode, nothing left in a log beside it.
    EXPECT_EQ(test::ReadFile(backup).substr(18, 2), std::string("\x01\x01"));
    EXPECT_FALSE(fs::exists(backup + "-wal"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BackupTest, OnlyTheNewestFiveAreKept) {
    Session(0);
    for (int progress = 1; progress <= 7; ++progress) Session(progress);
    const std::vector<std::string> kept = ListBackups(path);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kBackupsKept));
    for (int i = 0; i < kBackupsKept; ++i) EXPECT_EQ(ProgressIn(kept[i]), 2 + i) << kept[i];
    // Files of the player's own in the folder are neither listed nor removed.
    test::WriteFile(BackupFolder(path) + "/prefs-before-the-patch.db", "mine");
    Session(8);
    EXPECT_EQ(ListBackups(path).size(), static_cast<std::size_t>(kBackupsKept));
    EXPECT_EQ(test::ReadFile(BackupFolder(path) + "/prefs-before-the-patch.db"), "mine");
}

TEST_F(BackupTest, ABackupPutBackRestoresEveryKeyAndIsItselfUndoable) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("progress", 1);
        store->SetFloat("HEALTH", 0.1f);
        store->SetString("ITEM", std::string("nul\0inside", 10));
    }
    const std::string backup = Session(2);
    ASSERT_FALSE(backup.empty());
    {
        auto store = KeyValueStore::Open(path);
        store->DeleteAll();
        store->SetString("other", "x");
    }

    std::string error;
    const auto saved = KeyValueStore::OpenForReading(backup, error);
    ASSERT_NE(saved, nullptr) << error;
    auto store = KeyValueStore::Open(path);
    store->ReplaceAllWith(*saved);
    ASSERT_TRUE(store->Save());
    const std::string before = store->LastBackup();
    store.reset();

    const auto restored = KeyValueStore::OpenForReading(path, error);
    ASSERT_NE(restored, nullptr) << error;
    EXPECT_EQ(restored->Count(), 3u);
    EXPECT_EQ(restored->GetInt("progress"), 1);
    EXPECT_EQ(restored->GetFloat("HEALTH"), 0.1f);
    EXPECT_EQ(restored->GetString("ITEM"), std::string("nul\0inside", 10));
    EXPECT_FALSE(restored->HasKey("other"));
    // The store as it was before the restore is a backup of its own.
    const auto undo = KeyValueStore::OpenForReading(before, error);
    ASSERT_NE(undo, nullptr) << error;
    EXPECT_EQ(undo->GetString("other"), "x");
}

}  // namespace
}  // namespace cw

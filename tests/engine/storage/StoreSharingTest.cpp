// One writer per store file, and readers that leave every file as they found it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/engine/storage/TempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Gives every test here its own folder, a store path inside it that does not exist yet, and a
// capture of the log lines written during the test.
class SharingTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Must stay declared after dir: members initialise in declaration order, and this one calls
    // dir.File().
    std::string path = dir.File("prefs.db");
    ScopedLogCapture log;
};

TEST_F(SharingTest, ASecondWriterIsRefusedWhileTheFirstHoldsTheStore) {
    auto first = KeyValueStore::Open(path);
    ASSERT_NE(first, nullptr);
    first->SetInt("progress", 1);
    ASSERT_TRUE(first->Commit());

    StoreOpenFailure failure = StoreOpenFailure::None;
    EXPECT_EQ(KeyValueStore::Open(path, &failure), nullptr);
    EXPECT_EQ(failure, StoreOpenFailure::InUse);
    // Asserted rather than expected, because the next line indexes entry 0. One entry also means
    // that the first writer's open and commit logged nothing.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("the save is in use by another Cinderwood"), std::string::npos);
    EXPECT_TRUE(test::FolderContents(dir.Path()).count("prefs.db"))
        << "the refused writer must not touch the file";

    // A reader is welcome and sees what the writer committed.
    std::string error;
    const auto reader = KeyValueStore::OpenForReading(path, error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->GetInt("progress"), 1);

    // No Commit() follows this change, so the 2 read back below shows that destroying a store
    // saves what is pending.
    first->SetInt("progress", 2);
    first.reset();
    // failure still holds InUse from the refused attempt, so the None check below shows that a
    // successful open resets it.
    auto second = KeyValueStore::Open(path, &failure);
    ASSERT_NE(second, nullptr) << "the lock goes with the store that held it";
    EXPECT_EQ(failure, StoreOpenFailure::None);
    EXPECT_EQ(second->GetInt("progress"), 2);
}

TEST_F(SharingTest, ReadingNeverCreatesMovesOrChangesAFile) {
    {
        // The scope closes the store before the snapshot is taken; the value is saved by that
        // close, as there is no Commit() here either.
        auto store = KeyValueStore::Open(dir.File("good.db"));
        store->SetString("ITEM", "0,1|2,3");
    }
    test::RawExec(dir.File("newer.db"),
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
                  "PRAGMA user_version=5");
    test::RawExec(dir.File("foreign.db"), "CREATE TABLE notes (text)");
    // 5000 bytes of the letter B, which lack the header an SQLite file starts with.
    test::WriteFile(dir.File("garbage.db"), std::string(5000, '\x42'));
    fs::create_directory(dir.File("folder.db"));
    // Taken once the setup is finished, so any later difference comes from a reader.
    const auto before = test::FolderContents(dir.Path());

    struct Case {
        const char* file;
        bool readable;
    };
    // A missing file counts as readable: the reader opens without the file, or even its sub
    // folder, being created.
    const Case cases[] = {{"good.db", true},   {"missing.db", true},  {"sub/missing.db", true},
                          {"newer.db", false}, {"foreign.db", false}, {"garbage.db", false},
                          {"folder.db", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto reader = KeyValueStore::OpenForReading(dir.File(c.file), error);
        EXPECT_EQ(reader != nullptr, c.readable) << error;
        if (!c.readable) {
            // A refusal has to say why. The branch below tests reader again because a failed
            // EXPECT does not stop the test, and a null reader would crash it.
            EXPECT_FALSE(error.empty());
        } else if (reader) {
            reader->SetInt("written", 1);
            EXPECT_FALSE(reader->Commit()) << "a store opened for reading writes nowhere";
        }
        // Compared after each case, so the trace names the file whose opening changed the folder.
        EXPECT_EQ(test::FolderContents(dir.Path()), before);
    }
    std::string error;
    EXPECT_EQ(KeyValueStore::OpenForReading(dir.File("good.db"), error)->GetString("ITEM"), "0,1|2,3");
}

TEST_F(SharingTest, AStoreThatCannotBeWrittenIsLeftAsItIsAndStillReads) {
    // Root ignores the mode bits, so the open for writing below would not be refused.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("progress", 3);
    }
    // Read-only for everyone, the owner included, which leaves reading as the one thing the store
    // can still do.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const auto before = test::FolderContents(dir.Path());
    EXPECT_EQ(KeyValueStore::Open(path), nullptr);
    EXPECT_EQ(test::FolderContents(dir.Path()), before);
    std::string error;
    const auto reader = KeyValueStore::OpenForReading(path, error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->GetInt("progress"), 3);
    chmod(path.c_str(), 0644);
}

}  // namespace
}  // namespace cw

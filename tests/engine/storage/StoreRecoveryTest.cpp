/*
 * Puts unusable, foreign, newer, locked or misplaced things where the store should be and checks
 * what KeyValueStore::Open makes of them. Broken files and other programs' databases are renamed
 * to prefs.db.broken-* with their bytes unchanged, one error is logged and an empty store takes
 * their place. A newer store, a locked one or a folder is left where it is, and Open returns null.
 * Most cases prepare the file with WriteFile or RawExec, open it, then compare the folder and the
 * captured log. The last tests cover the default path and the switch between file and in-memory
 * stores behind Prefs().
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/support/ScopedEnvironment.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

using test::RawExec;
using test::ReadFile;
using test::WriteFile;

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    // rfind with position 0 can only match at the start, so this is a prefix test. "prefs.db"
    // therefore also finds prefs.db-wal, prefs.db.lock and the prefs.db.broken-* files.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

class RecoveryTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Initialized from dir, so it has to be declared after it.
    std::string path = dir.File("prefs.db");
    ScopedLogCapture log;
};

// What lies where the store should be, each of which is no usable store.
struct BrokenCase {
    const char* name;
    // Written to the store's path unchanged and compared later with the file that was moved aside.
    std::string bytes;
};

TEST_F(RecoveryTest, AnUnreadableFileIsMovedAsideAndAFreshStoreOpens) {
    std::string truncated;
    {
        auto good = KeyValueStore::Open(dir.File("good.db"));
        for (int i = 0; i < 200; ++i) good->SetString("k" + std::to_string(i), std::string(100, 'v'));
    }
    // Brings all pages into the main file, since the next line reads that file alone and would
    // miss anything still in the log.
    RawExec(dir.File("good.db"), "PRAGMA wal_checkpoint(TRUNCATE)");
    // With 4096-byte pages the cut falls 904 bytes into the second page: the header is intact, but
    // the pages it counts are gone.
    truncated = ReadFile(dir.File("good.db")).substr(0, 5000);

    const std::vector<BrokenCase> cases = {
        {"garbage", std::string("this is not a database, just some text\n") + std::string(3000, '\x7f')},
        {"truncated database", truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the store and whatever the previous case moved aside; otherwise the count of
        // broken files below would be 2 in the second round. good.db does not match the prefix and
        // stays.
        for (const auto& p : FilesStartingWith(dir.Path(), "prefs.db")) fs::remove(p);
        log.Clear();
        WriteFile(path, c.bytes);

        auto store = KeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Count(), 0u);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        const std::string& line = log.Entries()[0].message;
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find("started a fresh store"), std::string::npos) << line;

        const auto moved = FilesStartingWith(dir.Path(), "prefs.db.broken-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), c.bytes) << "the broken file must be kept as it was";
        // The message has to name the new file, so that a player can find the old data.
        EXPECT_NE(line.find(moved[0].filename().string()), std::string::npos) << line;
        // "prefs.db.broken-YYYYMMDD-HHMMSS"
        EXPECT_EQ(moved[0].filename().string().size(), std::string("prefs.db.broken-20261223-142501").size());

        store->SetInt("after", 1);
        // Closing without a Commit must still save the key, and the reopened store must be the
        // fresh one, not yet another replacement.
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(path)->GetInt("after"), 1);
    }
}

TEST_F(RecoveryTest, TheWriteAheadLogOfABrokenStoreGoesAsideWithIt) {
    // A store whose last frames sit in prefs.db-wal (the writer died before a checkpoint)
    // and whose main file is damaged behind the first page.
    {
        auto store = KeyValueStore::Open(path);
        for (int i = 0; i < 200; ++i) store->SetString("k" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store->Commit());
        // Moves the 200 keys into the main file and empties the log, so that afterwards the log
        // holds only the commit of "old".
        RawExec(path, "PRAGMA wal_checkpoint(TRUNCATE)");
        store->SetString("old", "from the wal");
        ASSERT_TRUE(store->Commit());
        // Copied while the store is still open, because closing it checkpoints the log and removes
        // it.
        fs::copy_file(path + "-wal", dir.File("saved-wal"));
    }
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The first page with the database header survives, so the file still looks like SQLite and
    // the damage shows only in the pages behind it.
    std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
    WriteFile(path, bytes);
    // copy_file refuses to overwrite, so this also relies on the close above having removed the
    // original log.
    fs::copy_file(dir.File("saved-wal"), path + "-wal");

    auto store = KeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    // Left behind, the old log would be replayed into the fresh file.
    EXPECT_EQ(store->Count(), 0u);
    // Frames of the old log applied to the new file would show up here or as extra keys in the
    // count.
    EXPECT_TRUE(store->CheckIntegrity());
    const auto moved = FilesStartingWith(dir.Path(), "prefs.db.broken-");
    EXPECT_EQ(moved.size(), 2u) << "the store and its -wal";
}

TEST_F(RecoveryTest, AStoreFromANewerVersionIsLeftAlone) {
    {
        auto store = KeyValueStore::Open(path);
        store->SetInt("progress", 9);
    }
    // Set through a plain connection after the store has closed, so only the version number
    // differs from a store that opens normally.
    RawExec(path, "PRAGMA user_version=7");
    // Also one that a newer game wrote without WAL: examining it must not switch it over.
    const std::string rollback = dir.File("rollback.db");
    RawExec(rollback,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, extra);"
            "INSERT INTO prefs VALUES ('progress', 'int', 4, 'x'); PRAGMA user_version=2");
    auto before = test::FolderContents(dir.Path());
    for (const std::string& newer : {path, rollback}) {
        SCOPED_TRACE(newer);
        log.Clear();
        // Starts as None, so the check below proves that Open reported the reason itself.
        StoreOpenFailure failure = StoreOpenFailure::None;
        EXPECT_EQ(KeyValueStore::Open(newer, &failure), nullptr);
        EXPECT_EQ(failure, StoreOpenFailure::Unavailable);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("newer version"), std::string::npos)
            << log.Entries()[0].message;
    }
    auto after = test::FolderContents(dir.Path());
    // Lock files are taken out of both listings, so one that Open creates does not count as a
    // change. Erasing a name that is absent does nothing.
    for (const char* lock : {"prefs.db.lock", "rollback.db.lock"}) {
        before.erase(lock);
        after.erase(lock);
    }
    EXPECT_EQ(after, before) << "a newer store must be left byte for byte, with no -wal or -shm beside it";
    // With the version back at 1 the same file opens and still has its value, so the number alone
    // caused the refusal.
    RawExec(path, "PRAGMA user_version=1");
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("progress"), 9);
}

TEST_F(RecoveryTest, AnotherProgramsDatabaseIsSetAsideExactlyAsItWasFound) {
    struct Foreign {
        const char* name;
        const char* sql;
    };
    // A high version is not enough to count as a newer store: the last case has version 9 but no
    // prefs table, so it is set aside, while the version 7 store in the test above stays in place.
    // The second case has the right prefs table, and the extra table alone makes it foreign.
    const Foreign cases[] = {
        {"other tables", "CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')"},
        {"a prefs table among others",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value); CREATE TABLE other "
         "(x)"},
        {"empty, with another program's id", "PRAGMA application_id=1234; PRAGMA user_version=3"},
        {"another program's version 9", "CREATE TABLE things (x); PRAGMA user_version=9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the single moved file found below can only be
        // its own.
        fs::remove_all(dir.Path());
        fs::create_directory(dir.Path());
        log.Clear();
        RawExec(path, c.sql);
        const std::string bytes = ReadFile(path);
        ASSERT_FALSE(bytes.empty());

        auto store = KeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_EQ(log.Entries().size(), 1u);
        const auto moved = FilesStartingWith(dir.Path(), "prefs.db.broken-");
        ASSERT_EQ(moved.size(), 1u) << "only the file itself: it had no log to take along";
        EXPECT_EQ(ReadFile(moved[0]), bytes) << "the foreign file was changed";
    }
}

TEST_F(RecoveryTest, APrefsTableTheStoreCannotWriteIsSetAsideAtOpen) {
    // Left without its closing parenthesis, so that each case can add a column or constraint and
    // close it.
    const std::string layout = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value";
    struct Unwritable {
        const char* name;
        std::string sql;
    };
    // Each of these would fail or distort ordinary writes later. The CHECK refuses "written" with
    // its 7 characters, NOCASE makes "item" and "ITEM" one key, and a TEXT column turns the number
    // 5 into the text '5'.
    const Unwritable cases[] = {
        {"an extra NOT NULL column", layout + ", owner TEXT NOT NULL)"},
        {"no primary key", "CREATE TABLE prefs (key TEXT NOT NULL, type TEXT NOT NULL, value)"},
        {"a CHECK on the value", layout + " CHECK (length(value) < 2))"},
        {"a value that may not be NULL", layout + " NOT NULL)"},
        {"keys that ignore case",
         "CREATE TABLE prefs (key TEXT COLLATE NOCASE PRIMARY KEY, type TEXT, value)"},
        {"a text value column", layout + " TEXT)"},
        {"a trigger",
         layout + "); CREATE TRIGGER keep BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"a view", "CREATE TABLE data (key, type, value); CREATE VIEW prefs AS SELECT * FROM data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path());
        fs::create_directory(dir.Path());
        log.Clear();
        // Version 1 is the one the store accepts, so the layout has to be what gets the file
        // rejected.
        RawExec(path, (c.sql + "; PRAGMA user_version=1").c_str());
        const std::string bytes = ReadFile(path);

        auto store = KeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Count(), 0u);
        ASSERT_EQ(log.Entries().size(), 1u);
        const auto moved = FilesStartingWith(dir.Path(), "prefs.db.broken-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), bytes);
        store->SetString("ITEM", "written");
        EXPECT_TRUE(store->Commit()) << "the fresh store must take the game's writes";
    }
}

TEST_F(RecoveryTest, TheDocumentedLayoutMadeByHandIsUsedAsItIs) {
    // user_version stays at SQLite's default of 0, so a matching layout is accepted without a
    // version mark, and a CHECK on the type column does no harm.
    RawExec(path,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
            " type TEXT NOT NULL CHECK (type IN ('string', 'int', 'float')), value);"
            "INSERT INTO prefs VALUES ('ITEM', 'string', '1,2');");
    auto store = KeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store->GetString("ITEM"), "1,2");
}

TEST_F(RecoveryTest, AStoreLockedByAnotherProcessIsNotMovedAside) {
    // SQLite takes an empty file for an empty database.
    WriteFile(path, "");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // The exclusive transaction stays open during the Open below. The table would make this a
    // foreign database to be set aside, so the test also shows that a lock is not mistaken for
    // damage.
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE other(x); BEGIN EXCLUSIVE; INSERT INTO other VALUES (1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(KeyValueStore::Open(path), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.broken-").empty());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(RecoveryTest, AFolderGivenAsTheStoreIsNeverMoved) {
    fs::create_directory(path);
    // Moving the folder aside would take this file along, so reading it at its old path proves
    // that nothing was renamed.
    WriteFile(path + "/keep.txt", "player files");
    EXPECT_EQ(KeyValueStore::Open(path), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(ReadFile(path + "/keep.txt"), "player files");
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.broken-").empty());
}

TEST_F(RecoveryTest, ADatabaseWithAnotherLayoutIsMovedAside) {
    // The table has the expected name but other columns, so finding "prefs" alone must not be
    // enough.
    RawExec(path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00')");
    auto store = KeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs.db.broken-").size(), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

class EnvironmentTest : public ::testing::Test {
protected:
    void Set(const char* name, const char* value) { m_environment.Set(name, value); }

private:
    test::ScopedEnvironment m_environment;
};

TEST_F(EnvironmentTest, DefaultPathFollowsTheDataHomeRules) {
    // Looks up the home folder in the account database, which does not depend on HOME, for the
    // cases where HOME is unusable.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    // Has to outlive the table below, which keeps pointers into it.
    const std::string accountStore = std::string(account->pw_dir) + "/.local/share/cinderwood/prefs.db";
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null entry stands for an unset variable. Unset, empty and relative values are all passed
    // over: with "relative/dir" and "/home/p" the result is below /home/p/.local/share.
    const Case cases[] = {
        {"/data", "/home/p", "/data/cinderwood/prefs.db"},
        {nullptr, "/home/p", "/home/p/.local/share/cinderwood/prefs.db"},
        {"", "/home/p", "/home/p/.local/share/cinderwood/prefs.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/cinderwood/prefs.db"},
        // Without an absolute HOME, "~" is the account's home folder, never the current one.
        {nullptr, nullptr, accountStore.c_str()},
        {nullptr, "relative/home", accountStore.c_str()},
        {"", "", accountStore.c_str()},
    };
    for (const auto& c : cases) {
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(EnvironmentTest, AnEmptyPathOpensTheDefaultStoreAndCreatesItsFolder) {
    test::TempDir dir;
    // Points the default path into the temporary folder, so the test does not touch the real store
    // of whoever runs it.
    Set("XDG_DATA_HOME", dir.Path().c_str());
    {
        auto store = KeyValueStore::Open("");
        ASSERT_NE(store, nullptr);
        store->SetInt("x", 1);
    }
    EXPECT_TRUE(fs::exists(dir.Path() / "cinderwood" / "prefs.db"));
}

TEST(CurrentStore, IsInMemoryUntilSetAndCommitsTheStoreItReplaces) {
    // The current store is shared by the whole process, so drop whatever an earlier test may have
    // left.
    SetPrefs(nullptr);
    Prefs().SetInt("onit", 0);
    EXPECT_TRUE(Prefs().HasKey("onit"));
    EXPECT_EQ(Prefs().Path(), ":memory:");

    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    EXPECT_TRUE(OpenPrefs(path));
    // Keys written to the in-memory store are not carried over into the file that replaces it.
    EXPECT_FALSE(Prefs().HasKey("onit"));
    Prefs().SetString("ITEM", "saved on replace");
    // No Commit comes before this, so the key can only reach the file through the replacement.
    SetPrefs(nullptr);
    EXPECT_EQ(KeyValueStore::Open(path)->GetString("ITEM"), "saved on replace");
}

TEST(CurrentStore, FallsBackToMemoryWhenTheFileCannotBeHad) {
    ScopedLogCapture log;
    test::TempDir dir;
    const std::string blocker = dir.File("file");
    WriteFile(blocker, "x");
    // A folder that cannot be created because a file is in the way.
    EXPECT_FALSE(OpenPrefs(blocker + "/sub/prefs.db"));
    EXPECT_EQ(Prefs().Path(), ":memory:");
    // The fallback has to work as a normal store, so that the game can run on without saving.
    Prefs().SetInt("a", 1);
    EXPECT_EQ(Prefs().GetInt("a"), 1);
    EXPECT_GE(log.Entries().size(), 1u);
    // Leaves no store from this test behind as the current one.
    SetPrefs(nullptr);
}

}  // namespace
}  // namespace cw

/*
 * Checks a persistent key-value store built on SQLite, both through its own calls and by looking
 * into its file. Writes go into a buffer that reads already see; Commit, Save or closing the store
 * brings them to the file, so tests compare the buffered state with the state after a commit or a
 * reopen. Each test gets its own temporary folder and log capture. Separate SQLite connections
 * stand in for another reader, a process holding the write lock, or a person inspecting the file.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace cw {
namespace {

using namespace std::string_literals;

// Keys and texts that break stores which build SQL by hand or stop at a NUL or newline.
const std::vector<std::string> kAwkwardTexts = {
    ""s,
    "plain"s,
    "it's \"quoted\"; DROP TABLE prefs; --"s,
    "line one\nline two\r\n\ttabbed"s,
    "Gr\xC3\xBC\xC3\x9F"
    "e \xE2\x9C\x93"s,
    "nul\0inside"s,
    "\xFF\xFE not UTF-8"s,
    "OBJPOS17"s,
    std::string(10000, 'x'),
};

const std::vector<std::int32_t> kInts = {0,
                                         1,
                                         -1,
                                         42,
                                         -123456789,
                                         std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min()};

// Beside plain values these hold the edges: both zeros, 2^24, above which a float no longer holds
// every whole number, the smallest normal and subnormal, the largest finite values and both
// infinities.
const std::vector<float> kFloats = {0.0f,
                                    -0.0f,
                                    0.1f,
                                    -1.5f,
                                    3.14159274f,
                                    0.333333343f,
                                    16777216.0f,
                                    -87.5f,
                                    1e-7f,
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::max(),
                                    -std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};

// Differs from == in two ways: NaN matches NaN, and 0.0 does not match -0.0.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

class StoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> OpenFile() {
        auto store = KeyValueStore::Open(path);
        // Not ASSERT_NE: a fatal check returns without a value, so it compiles only in void
        // functions.
        EXPECT_NE(store, nullptr);
        return store;
    }

    // SQLite's counter that moves whenever another connection commits to the file.
    std::int64_t DataVersion(sqlite3* db) {
        // Commits made through db itself do not move the counter, and its values can be compared
        // only when they come from the same open connection.
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const std::int64_t v = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return v;
    }

    test::TempDir dir;
    // Uses dir, so it has to be declared after it: members are initialised in the order of
    // declaration.
    std::string path = dir.File("prefs.db");
    ScopedLogCapture log;
};

// Writes every kind with awkward keys and values, then reads them back before the commit,
// after it, and from a store reopened from the file.
TEST_F(StoreTest, EveryKindRoundTripsThroughTheFile) {
    auto check = [&](const KeyValueStore& store, const char* stage) {
        SCOPED_TRACE(stage);
        for (std::size_t i = 0; i < kAwkwardTexts.size(); ++i) {
            SCOPED_TRACE(i);
            // Each text is also part of its key, so keys face the same NULs, quotes and line
            // breaks. The prefix keeps the empty text from giving an empty key.
            EXPECT_EQ(store.GetString("s:" + kAwkwardTexts[i]), kAwkwardTexts[i]);
        }
        for (std::size_t i = 0; i < kInts.size(); ++i)
            EXPECT_EQ(store.GetInt("i" + std::to_string(i)), kInts[i]);
        for (std::size_t i = 0; i < kFloats.size(); ++i) {
            // 99 is not among the written values, so a lost key cannot pass for a stored 0.
            const float got = store.GetFloat("f" + std::to_string(i), 99.0f);
            EXPECT_TRUE(SameFloat(got, kFloats[i])) << "wrote " << kFloats[i] << ", read " << got;
        }
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        // 9 texts, 7 ints, 15 floats and the NaN make 32 keys; fewer would mean lost or merged
        // keys.
        EXPECT_EQ(store.Count(), kAwkwardTexts.size() + kInts.size() + kFloats.size() + 1);
    };
    {
        auto store = OpenFile();
        for (const auto& text : kAwkwardTexts) store->SetString("s:" + text, text);
        for (std::size_t i = 0; i < kInts.size(); ++i) store->SetInt("i" + std::to_string(i), kInts[i]);
        for (std::size_t i = 0; i < kFloats.size(); ++i) store->SetFloat("f" + std::to_string(i), kFloats[i]);
        // SQLite turns a bound NaN into NULL, so this value cannot simply travel as a number.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        check(*store, "buffered");
        ASSERT_TRUE(store->Commit());
        check(*store, "committed");
    }
    auto reopened = OpenFile();
    check(*reopened, "reopened");
    EXPECT_TRUE(reopened->CheckIntegrity());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(StoreTest, MissingKeysAndOtherKindsReadAsDefaults) {
    auto store = KeyValueStore::Open(KeyValueStore::kMemoryPath);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetFloat("none"), 0.0f);
    EXPECT_EQ(store->GetString("none", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("none", 7), 7);
    EXPECT_EQ(store->GetFloat("none", 2.5f), 2.5f);
    EXPECT_FALSE(store->HasKey("none"));

    store->SetInt("n", 5);
    store->SetFloat("x", 1.25f);
    store->SetString("t", "12");
    // Kinds are not converted: the int 5 does not read as 5.0, nor the text "12" as 12. The getter
    // returns its default instead.
    EXPECT_EQ(store->GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("n", "d"), "d");
    EXPECT_EQ(store->GetInt("x", -1), -1);
    EXPECT_EQ(store->GetInt("t", -1), -1);
    EXPECT_EQ(store->GetFloat("t"), 0.0f);

    // Writing another kind replaces the key, kind included.
    store->SetFloat("n", 0.5f);
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetFloat("n"), 0.5f);
    StoreValueKind kind{};
    ASSERT_TRUE(store->TryGetKind("n", kind));
    EXPECT_EQ(kind, StoreValueKind::Float);
}

TEST_F(StoreTest, DeletesReachTheFile) {
    {
        auto store = OpenFile();
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        store->SetString("onit", "x");
        ASSERT_TRUE(store->Commit());
        EXPECT_TRUE(store->DeleteKey("drop"));
        // The result tells whether the key was there. The second delete finds nothing, although
        // the first has not been committed yet.
        EXPECT_FALSE(store->DeleteKey("drop"));
        EXPECT_FALSE(store->DeleteKey("never"));
        EXPECT_FALSE(store->HasKey("drop"));
        EXPECT_EQ(store->GetInt("drop"), 0);
        ASSERT_TRUE(store->Commit());
    }
    {
        auto store = OpenFile();
        EXPECT_TRUE(store->HasKey("keep"));
        EXPECT_FALSE(store->HasKey("drop"));
        // A full reset followed by the first-run key in the same frame keeps only that key.
        store->DeleteAll();
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_FALSE(store->HasKey("keep"));
        // This write comes after the reset and has to survive it. It also turns the key from a
        // string into an int.
        store->SetInt("onit", 0);
        ASSERT_TRUE(store->Commit());
    }
    auto store = OpenFile();
    ASSERT_EQ(store->Keys().size(), 1u);
    EXPECT_EQ(store->Keys()[0].key, "onit");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt("onit", -1), 0);
}

TEST_F(StoreTest, CommitWritesOnlyWhenSomethingChanged) {
    auto store = OpenFile();
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    const auto before = DataVersion(reader);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(DataVersion(reader), before);

    store->SetInt("a", 1);
    EXPECT_TRUE(store->HasPendingChanges());
    const auto buffered = DataVersion(reader);
    EXPECT_EQ(buffered, before) << "a buffered write reached the file before Commit";
    // Save moves the version just as a Commit would, and the Commit after it finds nothing left to
    // write.
    EXPECT_TRUE(store->Save());
    const auto afterFirst = DataVersion(reader);
    EXPECT_NE(afterFirst, before);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(DataVersion(reader), afterFirst);
    sqlite3_close(reader);
}

TEST_F(StoreTest, AFailedCommitKeepsItsChangesAndIsRetried) {
    auto store = OpenFile();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Commit());
    // Another process holds the write lock, so commits cannot get through.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take no lock before its first
    // statement, and the commit below would get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("a", 2);
    // What remains to be committed is a reset plus b = 3; the a = 2 written before it must not
    // reappear on the retry.
    store->DeleteAll();
    store->SetInt("b", 3);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a failing store must not flood the log every frame";
    EXPECT_EQ(store->GetInt("b"), 3);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingChanges());
    // Closing commits too, but nothing was pending any more, so the reopened content comes from
    // the retried commit.
    store.reset();
    auto reopened = OpenFile();
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_EQ(reopened->GetInt("b"), 3);
}

TEST_F(StoreTest, ClosingCommitsPendingWrites) {
    // The temporary store lives until the end of this statement, so it is closed before the next
    // line opens the file.
    KeyValueStore::Open(path)->SetString("quit", "saved");
    EXPECT_EQ(OpenFile()->GetString("quit"), "saved");
}

// The file layout is documented for people reading saves with the sqlite3 tool.
TEST_F(StoreTest, FileHoldsOneRowPerKeyWithItsKindAndAPlainValue) {
    {
        auto store = OpenFile();
        store->SetString("ITEM", "a;b");
        store->SetInt("FPSINDEX", -3);
        store->SetFloat("HEALTH", 0.75f);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // typeof shows how SQLite stored the value; quote gives it as an SQL literal, hence the quotes
    // round 'a;b' in the expected row.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), quote(value) FROM prefs ORDER BY key",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 4; ++c)
            row += std::string(c ? "|" : "") + (const char*)sqlite3_column_text(stmt, c);
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_stmt* mode = nullptr;
    // WAL mode is recorded in the file, so a fresh connection reports what the store has set.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    sqlite3_step(mode);
    EXPECT_STREQ((const char*)sqlite3_column_text(mode, 0), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"FPSINDEX|int|integer|-3", "HEALTH|float|real|0.75",
                                              "ITEM|string|text|'a;b'"}));
}

TEST_F(StoreTest, KeysListsEveryKeySortedWithValueText) {
    auto store = KeyValueStore::Open(KeyValueStore::kMemoryPath);
    store->SetFloat("b", 0.70710677f);
    store->SetInt("a", -4);
    store->SetString("c", "x y");
    store->SetFloat("d", 12345678.0f);
    // No commit came before, so the list has to include buffered writes.
    const auto keys = store->Keys();
    ASSERT_EQ(keys.size(), 4u);
    std::vector<std::string> lines;
    for (const auto& e : keys) lines.push_back(e.key + " " + StoreValueKindName(e.kind) + " " + e.value);
    // Floats are shown with 7 significant digits, so the text is for reading and not for restoring
    // the value: 12345678 becomes 1.234568E+07, which is 12345680.
    EXPECT_EQ(lines, (std::vector<std::string>{"a int -4", "b float 0.7071068", "c string x y",
                                               "d float 1.234568E+07"}));
}

TEST_F(StoreTest, InMemoryStoresAreSeparateAndLeaveNoFile) {
    auto one = KeyValueStore::Open(":memory:");
    auto two = KeyValueStore::Open(":memory:");
    one->SetInt("a", 1);
    // Committed first, so that the key's absence from the other store is not just a matter of
    // buffering.
    EXPECT_TRUE(one->Commit());
    EXPECT_FALSE(two->HasKey("a"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(StoreTest, OpenCreatesMissingFolders) {
    // SQLite creates a database file but not its folders, so the store has to make a, b and c
    // before opening.
    const std::string nested = dir.File("a/b/c/prefs.db");
    {
        auto store = KeyValueStore::Open(nested);
        ASSERT_NE(store, nullptr);
        store->SetInt("x", 3);
    }
    EXPECT_EQ(KeyValueStore::Open(nested)->GetInt("x"), 3);
}

}  // namespace
}  // namespace cw

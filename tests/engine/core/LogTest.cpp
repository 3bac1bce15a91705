/*
 * Checks that messages sent through the static Log functions reach the registered sinks word for
 * word, with their level and context. Nearly every test holds a ScopedLogCapture, which listens as
 * a sink of its own and keeps the console off until it goes out of scope, so captures can nest.
 * The sink list and the console switch are shared state, which is why a test that adds a sink also
 * removes it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ConsoleSink.h"
#include "engine/core/FileSink.h"
#include "engine/core/Log.h"

namespace cw {
namespace {

TEST(Log, CaptureSeesExactTextsLevelsAndContexts) {
    ScopedLogCapture capture;
    const char* fixed =
        "[SavableItem] - This SavableItem is not initialized, probably it was loaded and not "
        "initialized! (call OnLoad() after loading / deserializing).";
    Log::Warning(fixed, "Axe");
    Log::Info("Building type not found.");
    // The braces, the percent sign and the line break would come out changed if the log took its
    // text for a format string.
    Log::Error("Picked up <color=yellow>{0}</color> x {1} 100%s\nsecond line");

    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.sink->Contains(LogLevel::Warning, fixed));
    EXPECT_EQ(capture.Entries()[0].context, "Axe");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Building type not found."));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "Building type not found."));  // level matters
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Building type not found"));      // exact text
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Picked up <color=yellow>{0}</color> x {1} 100%s\nsecond line"));
    EXPECT_TRUE(capture.ContainsSubstring("<color=yellow>"));
    EXPECT_TRUE(capture.sink->ContainsSubstring(LogLevel::Error, "second"));
    EXPECT_FALSE(capture.sink->ContainsSubstring(LogLevel::Info, "second"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    capture.Clear();
    EXPECT_EQ(capture.sink->Count(), 0u);
}

TEST(Log, ScopedCaptureSilencesTheConsoleAndRestoresIt) {
    ASSERT_TRUE(Log::IsConsoleEnabled());
    {
        ScopedLogCapture outer;
        EXPECT_FALSE(Log::IsConsoleEnabled());
        {
            ScopedLogCapture inner;
            Log::Info("both");
            EXPECT_EQ(inner.Count(LogLevel::Info), 1u);
        }
        EXPECT_FALSE(Log::IsConsoleEnabled());  // the inner capture restores the outer's setting
        Log::Info("outer only");
        // Two, because the outer capture also heard "both" while the inner one was active:
        // captures listen side by side and do not replace each other.
        EXPECT_EQ(outer.Count(LogLevel::Info), 2u);
    }
    EXPECT_TRUE(Log::IsConsoleEnabled());
}

TEST(Log, SinksAreAddedOnceAndRemoved) {
    ScopedLogCapture quiet;
    auto sink = std::make_shared<CaptureSink>();
    Log::AddSink(sink);
    // Neither the repeated pointer nor the null one may add an entry to the list; a second entry
    // for the same sink would make the count after "one" 2.
    Log::AddSink(sink);
    Log::AddSink(nullptr);
    Log::Info("one");
    EXPECT_EQ(sink->Count(), 1u);
    Log::RemoveSink(sink);
    Log::Info("two");
    EXPECT_EQ(sink->Count(), 1u);
    // This capture was listening all along, so its two entries prove that "two" was sent and only
    // the removed sink missed it.
    EXPECT_EQ(quiet.sink->Count(), 2u);
}

// A sink that logs while being written to must not deadlock the log.
class EchoSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        // Answers "ping" alone, so a "pong" that comes back to this sink ends the recursion.
        if (entry.message == "ping") Log::Info("pong");
    }
};

TEST(Log, SinksMayLogFromInsideWrite) {
    ScopedLogCapture capture;
    auto echo = std::make_shared<EchoSink>();
    Log::AddSink(echo);
    Log::Info("ping");
    Log::RemoveSink(echo);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "pong"));
}

TEST(Log, ConsoleSendsInformationToStdoutAndProblemsToStderr) {
    // Writes to the sink directly, past Log, so the console switch plays no part here.
    ConsoleSink console;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    console.Write({LogLevel::Info, "hello", ""});
    console.Write({LogLevel::Warning, "careful", "Furnace"});
    console.Write({LogLevel::Error, "broken", ""});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[Info] hello\n");
    EXPECT_EQ(err, "[Warning] careful (Furnace)\n[Error] broken\n");
}

TEST(Log, FileSinkWritesEveryLineAtOnce) {
    const auto path = std::filesystem::temp_directory_path() / "cw_log_test.txt";
    {
        // The block ends the sink and the reading stream before the file is removed below.
        auto file = std::make_shared<FileSink>(path.string());
        ASSERT_TRUE(file->IsOpen());
        ScopedLogCapture quiet;
        Log::AddSink(file);
        Log::Info("first");
        Log::Error("second", "Player");
        // Readable before the sink is closed: nothing waits in a buffer.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "[Info] first\n[Error] second (Player)\n");
        Log::RemoveSink(file);
    }
    std::filesystem::remove(path);

    FileSink nowhere("/nonexistent-dir/for/sure/log.txt");
    EXPECT_FALSE(nowhere.IsOpen());
    nowhere.Write({LogLevel::Info, "dropped", ""});  // no crash
}

}  // namespace
}  // namespace cw

/*
 * Tests timed input scripts from their text form to the game state they cause, and the registry
 * that composes snapshot lines. The parse tests feed strings to InputScript::Parse and check
 * either the command list or the error list. The run tests go further: Play hands the parsed
 * script to an InputScriptPlayer, which drives the fixture's Input through a virtual device while
 * the engine steps frame by frame. The snapshot test uses SnapshotRegistry's static state, so it
 * clears that state at both ends to stay independent of other tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScriptPlayer.h"
#include "engine/input/SnapshotRegistry.h"
#include "tests/engine/input/InputFixture.h"

namespace cw {
namespace {

using test::InputFixture;
using Kind = InputScriptCommand::Kind;

TEST(InputScriptParse, ReadsEveryCommand) {
    const InputScript s = InputScript::Parse(
        "# a comment\n"
        "\n"
        "0.5 key W down\n"
        "2.0 key W up   # trailing comment\n"
        "2.5 tap E\n"
        "3.0 axis \"Mouse X\" 4\n"
        "3.1 text 3\n"
        "4.0 pointer 640 360\n"
        "4.1 mouse 0 down\r\n"
        "4.2 scroll -1\n"
        "4.3 touch 2 move 10 20\n"
        "5.0 snapshot\n"
        "60 quit",
        "input.txt");
    ASSERT_TRUE(s.Ok()) << s.Errors().front();
    const auto& c = s.Commands();
    // Asserted rather than expected, because the checks below index up to c[10].
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, Kind::Key);
    EXPECT_EQ(c[0].key, KeyCode::W);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].time, 0.5);
    EXPECT_EQ(c[1].action, InputScriptCommand::Action::Up);
    EXPECT_EQ(c[2].kind, Kind::Tap);
    // The quotes keep the space inside one argument and are not part of the stored name.
    EXPECT_EQ(c[3].text, "Mouse X");
    EXPECT_EQ(c[3].x, 4);
    // The argument of text stays a string even when it looks like a number.
    EXPECT_EQ(c[4].text, "3");
    EXPECT_EQ(c[5].x, 640);
    EXPECT_EQ(c[5].y, 360);
    // This line ends in \r\n; a carriage return left on "down" would make it a bad argument and
    // fail the Ok() check above.
    EXPECT_EQ(c[6].number, 0);
    EXPECT_EQ(c[7].x, -1);
    EXPECT_EQ(c[8].action, InputScriptCommand::Action::Move);
    EXPECT_EQ(c[9].kind, Kind::Snapshot);
    EXPECT_EQ(c[10].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(c[10].time, 60);
}

TEST(InputScriptParse, BadLinesAreReportedWithTheirLineNumbers) {
    struct Case {
        const char* line;
        const char* error;
    };
    // A time must be a plain, non-negative number, so "-1" and "nan" fail just as a word does.
    // Numbers use a point whatever the locale, which is why "1,5" is refused.
    const Case cases[] = {
        {"1.0 jump", "unknown command 'jump'"},
        {"key W down", "bad time 'key' (expected seconds, then a command)"},
        {"-1 quit", "bad time '-1' (expected seconds, then a command)"},
        {"nan quit", "bad time 'nan' (expected seconds, then a command)"},
        {"1.0", "missing command after the time"},
        {"1 key Foo down", "unknown key 'Foo'"},
        {"1 key W sideways", "expected 'down' or 'up', got 'sideways'"},
        {"1 key W", "missing arguments (usage: key KEY down|up)"},
        {"1 tap E E", "too many arguments (usage: tap KEY)"},
        {"1 axis \"Mouse X\" fast", "bad number 'fast'"},
        {"1 axis \"Mouse X 4", "unterminated quote"},
        {"1 pointer 1,5 3", "bad number '1,5'"},
        {"1 mouse 7 down", "bad mouse button '7'"},
        {"1 snapshot now", "too many arguments (usage: snapshot)"},
        {"1 touch 1 press 0 0", "expected 'down', 'move' or 'up', got 'press'"},
    };
    for (const Case& c : cases) {
        const InputScript s =
            InputScript::Parse(std::string("0 snapshot\n# fine\n") + c.line + "\n1 quit\n", "input.txt");
        ASSERT_EQ(s.Errors().size(), 1u) << c.line;
        EXPECT_EQ(s.Errors()[0], std::string("input.txt:3: ") + c.error);
        EXPECT_FALSE(s.Ok());
    }
}

TEST(InputScriptParse, EveryBadLineIsReported) {
    const InputScript s = InputScript::Parse("0 jump\n1 key W down\n2 fly\n", "s.txt");
    EXPECT_EQ(s.Errors(), (std::vector<std::string>{"s.txt:1: unknown command 'jump'",
                                                    "s.txt:3: unknown command 'fly'"}));
}

TEST(InputScriptParse, CommandsApplyInTimeOrderAndFileOrderForTies) {
    const InputScript s = InputScript::Parse("2 quit\n1 key W down\n1 snapshot\n0.5 tap E\n", "s.txt");
    ASSERT_TRUE(s.Ok());
    std::vector<int> lines;
    for (const auto& c : s.Commands()) lines.push_back(c.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 2, 3, 1}));
}

// Load reports the failure through Errors(), in the same way as a parse error but without a line
// number, since no line was read.
TEST(InputScriptParse, MissingFileIsAnError) {
    const InputScript s = InputScript::Load("/nonexistent/input.txt");
    ASSERT_EQ(s.Errors().size(), 1u);
    EXPECT_EQ(s.Errors()[0], "/nonexistent/input.txt: cannot read the input script");
}

// Plays a script the way the headless run does: advance with the time before each frame.
class InputScriptRun : public InputFixture {
protected:
    // Runs up to the given number of frames and calls afterFrame once the engine has stepped each
    // one. A failed ASSERT in here leaves only Play, not the test that called it.
    void Play(const char* text, int frames, const std::function<void(int frame)>& afterFrame) {
        InputScript s = InputScript::Parse(text, "test.txt");
        ASSERT_TRUE(s.Ok()) << s.Errors().front();
        InputScriptPlayer player(std::move(s), VirtualInputDevice(input));
        // Runs inside Advance, before the frame is stepped, so the count recorded is that of the
        // frames already finished.
        player.onSnapshot = [&] { snapshots.push_back(engine->GetClock().frameCount); };
        for (int frame = 1; frame <= frames; ++frame) {
            // Before frame n the clock reads (n-1)/60, so commands at time 0 are already in effect
            // for frame 1.
            player.Advance(engine->GetClock().unscaledTime);
            // Quit is checked before Frames(), so the frame stored in quitBefore is the first one
            // that did not run.
            if (player.QuitRequested()) {
                quitBefore = frame;
                return;
            }
            Frames();
            afterFrame(frame);
        }
    }
    std::vector<uint64_t> snapshots;
    // Stays 0 when the script does not quit within the frames given.
    int quitBefore = 0;
};

TEST_F(InputScriptRun, HoldingWForOneSecondGivesVerticalOneForExactlyThoseFrames) {
    std::vector<int> forward;
    // 180 frames are three seconds, which leaves idle frames on both sides of the press to check
    // for 0.
    Play("0.5 key W down\n1.5 key W up\n", 180, [&](int frame) {
        if (Input::GetAxisRaw("Vertical") == 1)
            forward.push_back(frame);
        else
            EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0) << frame;
    });
    // Frame n covers the time [(n-1)/60, n/60): frames 31 to 90 are the second from 0.5 to 1.5.
    ASSERT_EQ(forward.size(), 60u);
    EXPECT_EQ(forward.front(), 31);
    EXPECT_EQ(forward.back(), 90);
}

TEST_F(InputScriptRun, TapTextAxisAndMouseReachTheInput) {
    std::vector<std::string> seen;
    // The release at 0.05 falls on 3/60, the start of frame 4, so the button shows in frames 1 to
    // 3. The axis value is not cleared by a frame and still reads 4 at the end, while the text
    // lasts one frame.
    Play("0 tap E\n0 text 3\n0 axis \"Mouse X\" 4\n0 pointer 640 360\n0 mouse 0 down\n0.05 mouse 0 up\n", 4,
         [&](int frame) {
             std::string s;
             if (Input::GetKeyDown(KeyCode::E)) s += "E down ";
             if (Input::GetKeyUp(KeyCode::E)) s += "E up ";
             s += "text[" + Input::InputString() + "] ";
             if (Input::GetMouseButton(0)) s += "mouse ";
             s += "x" + std::to_string(static_cast<int>(Input::GetAxisRaw("Mouse X")));
             seen.push_back(s);
         });
    EXPECT_EQ(Input::MousePosition(), (Vector2{640, 360}));
    // Frame 1: the pointer jumped from (0, 0), which counts as motion (64 px * 0.1) on top of the 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"E down text[3] mouse x68", "E up text[] mouse x4",
                                              "text[] mouse x4", "text[] x4"}));
}

TEST_F(InputScriptRun, SnapshotsAndQuitHappenAtTheirTimes) {
    // Quit and the second snapshot tie at 1, and file order puts quit first. The clock reaches 1
    // after 60 frames, so the run ends before frame 61, far short of the 600 allowed.
    Play("0.5 snapshot\n1 quit\n1 snapshot\n", 600, [](int) {});
    EXPECT_EQ(snapshots, (std::vector<uint64_t>{30}));  // the snapshot after quit never runs
    EXPECT_EQ(quitBefore, 61);
}

TEST(Snapshot, LineHasTimeFrameAndProviders) {
    SnapshotRegistry::Clear();
    EXPECT_EQ(SnapshotRegistry::Compose(0.5, 30), R"({"time":0.5,"frame":30})");
    // Compose writes "time" itself, so a provider of that name would produce a duplicate key; an
    // empty name is refused too.
    EXPECT_FALSE(SnapshotRegistry::Add("time", [] { return std::string("1"); }));
    EXPECT_FALSE(SnapshotRegistry::Add("", [] { return std::string("1"); }));
    EXPECT_TRUE(SnapshotRegistry::Add("player", [] { return std::string(R"({"health":100})"); }));
    // Covers two things at once: the quotes in the name must be escaped in the output, and an
    // empty result becomes null.
    EXPECT_TRUE(SnapshotRegistry::Add("odd \"name\"", [] { return std::string(); }));
    // A provider that throws must cost only its own value: it becomes null, its name is logged,
    // and the others are still written.
    EXPECT_TRUE(SnapshotRegistry::Add("broken", []() -> std::string { throw std::runtime_error("x"); }));
    // A raw newline would split the snapshot over two lines, so this value is replaced by null.
    EXPECT_TRUE(SnapshotRegistry::Add("two lines", [] { return std::string("1\n2"); }));
    // Adding a known name replaces its provider but keeps its place, so "player" is still written
    // first, now with 50.
    EXPECT_TRUE(SnapshotRegistry::Add("player", [] { return std::string(R"({"health":50})"); }));
    ScopedLogCapture log;
    EXPECT_EQ(
        SnapshotRegistry::Compose(100, 6000),
        R"({"time":100,"frame":6000,"player":{"health":50},"odd \"name\"":null,"broken":null,"two lines":null})");
    EXPECT_TRUE(log.ContainsSubstring("broken"));
    EXPECT_TRUE(SnapshotRegistry::Remove("broken"));
    EXPECT_FALSE(SnapshotRegistry::Remove("broken"));
    SnapshotRegistry::Clear();
    EXPECT_EQ(SnapshotRegistry::Quote("a\tb\x01"), R"("a\tb\u0001")");
}

}  // namespace
}  // namespace cw

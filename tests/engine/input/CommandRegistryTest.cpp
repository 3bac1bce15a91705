/*
 * Exercises text commands from registration to execution. A usage line given to Add fixes a
 * command's name and how many words it takes, and RunLine splits a line, checks it against that
 * usage and returns the handler's result or an error text. The later tests hand the same registry
 * to InputScript::Parse, which reports bad lines up front, and to InputScriptPlayer, which runs
 * the commands at their times while the engine steps frame by frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ScopedLogCapture.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/scene/Engine.h"
#include "tests/engine/input/InputFixture.h"

namespace cw {
namespace {

// A handler that answers with its arguments joined, so tests see what it was given.
CommandResult Echo(const CommandArgs& args) {
    // The comma goes in only once there is text, so Stone and 3 become "Stone,3" and no arguments
    // give an empty string.
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : ",") + a;
    return CommandResult::Ok(text);
}

// Plain words in the usage are required, bracketed ones optional, and a trailing "..." takes any
// number including none. For spawn that means one to four arguments: "spawn" alone is too few and
// "spawn Wolf 1 2 3 4" too many.
TEST(CommandRegistry, UsageLineDecidesHowManyWordsACommandTakes) {
    CommandRegistry r;
    ASSERT_TRUE(r.Add("give ITEM COUNT", Echo));
    ASSERT_TRUE(r.Add("spawn KIND [X] [Y] [Z]", Echo));
    ASSERT_TRUE(r.Add("say WORDS...", Echo));
    struct Case {
        std::string line;
        bool ok;
        std::string text;
    };
    // The text column holds Echo's joined arguments on success and the full error message on
    // failure. A quoted phrase counts as one argument, and a line holding just a comment succeeds
    // with empty text.
    const Case cases[] = {
        {"give Stone 3", true, "Stone,3"},
        {"give \"Small Stone\" 3", true, "Small Stone,3"},
        {"give Stone", false, "missing arguments (usage: give ITEM COUNT)"},
        {"give Stone 3 4", false, "too many arguments (usage: give ITEM COUNT)"},
        {"spawn Wolf", true, "Wolf"},
        {"spawn Wolf 1 2 3", true, "Wolf,1,2,3"},
        {"spawn", false, "missing arguments (usage: spawn KIND [X] [Y] [Z])"},
        {"spawn Wolf 1 2 3 4", false, "too many arguments (usage: spawn KIND [X] [Y] [Z])"},
        {"say", true, ""},
        {"say a b c d e", true, "a,b,c,d,e"},
        {"fly 1", false, "unknown command 'fly'"},
        {"Give Stone 3", false, "unknown command 'Give'"},  // names are exact
        {"give \"Stone 3", false, "unterminated quote"},
        {"   # only a comment", true, ""},
    };
    for (const Case& c : cases) {
        const CommandResult result = r.RunLine(c.line);
        EXPECT_EQ(result.ok, c.ok) << c.line;
        EXPECT_EQ(result.text, c.text) << c.line;
    }
}

TEST(CommandRegistry, RefusesBadRegistrationsReplacesByNameAndCatchesThrowingHandlers) {
    CommandRegistry r;
    EXPECT_FALSE(r.Add("", Echo));
    EXPECT_FALSE(r.Add("give ITEM COUNT", nullptr));
    // Names the script language uses itself cannot be taken over, even with a usage line of their
    // own.
    for (const char* builtIn : {"key KEY down|up", "snapshot", "quit", "tap KEY"})
        EXPECT_FALSE(r.Add(builtIn, Echo));

    ASSERT_TRUE(r.Add("look YAW PITCH", Echo));
    // Replacement covers the usage as well as the handler: "look 1 2" fitted the first
    // registration but is refused under the new one.
    ASSERT_TRUE(r.Add("look ANGLE", [](const CommandArgs&) { return CommandResult::Failed("replaced"); }));
    EXPECT_EQ(r.RunLine("look 1").text, "replaced");
    EXPECT_EQ(r.RunLine("look 1 2").text, "too many arguments (usage: look ANGLE)");

    ASSERT_TRUE(
        r.Add("boom", [](const CommandArgs&) -> CommandResult { throw std::runtime_error("no world"); }));
    // An exception from a handler becomes a failed result made of the command name and the
    // exception's message, so it does not escape RunLine.
    EXPECT_EQ(r.RunLine("boom").text, "boom failed: no world");
    EXPECT_FALSE(r.RunLine("boom").ok);

    // A handler may take its own command away while it runs.
    ASSERT_TRUE(r.Add("once", [&r](const CommandArgs&) {
        // The entry disappears while its handler is still executing, yet the caller must still
        // receive the handler's own result.
        r.Remove("once");
        return CommandResult::Ok("gone");
    }));
    EXPECT_EQ(r.RunLine("once").text, "gone");
    EXPECT_EQ(r.Find("once"), nullptr);
    // Nothing of that name is left, so a second removal reports false.
    EXPECT_FALSE(r.Remove("once"));

    // help lists every usage line by name, or one command's.
    EXPECT_EQ(r.RunLine("help").text, "boom\nhelp [COMMAND]\nlook ANGLE");
    EXPECT_EQ(r.RunLine("help look").text, "look ANGLE");
    EXPECT_EQ(r.RunLine("help fly").text, "unknown command 'fly'");
}

// Of gives null until Install has run, and a repeated Install returns the existing registry
// instead of a fresh one. Commands added to the first engine are not seen by the second, and they
// outlast the second engine's destruction.
TEST(CommandRegistry, BelongsToOneEngine) {
    Engine first;
    EXPECT_EQ(CommandRegistry::Of(first), nullptr);
    CommandRegistry& a = CommandRegistry::Install(first);
    EXPECT_EQ(&CommandRegistry::Install(first), &a);
    a.Add("give ITEM COUNT", Echo);
    {
        Engine second;
        EXPECT_EQ(CommandRegistry::Install(second).Find("give"), nullptr);
    }
    EXPECT_NE(a.Find("give"), nullptr);
}

class ScriptCommands : public test::InputFixture {
protected:
    ScriptCommands() {
        // Each call is recorded with the frame count before the item is checked, so failed calls
        // appear in the list too. Reading args[0] relies on the usage line, which lets the handler
        // run only with two arguments.
        commands.Add("give ITEM COUNT", [this](const CommandArgs& args) {
            calls.push_back(std::to_string(engine->GetClock().frameCount) + ":" + Echo(args).text);
            if (args[0] == "Nothing") return CommandResult::Failed("unknown item 'Nothing'");
            return CommandResult::Ok();
        });
    }
    CommandRegistry commands;
    std::vector<std::string> calls;
};

TEST_F(ScriptCommands, ScriptsAreCheckedAgainstTheRegistryWhenRead) {
    // The first line is valid and must add no error; the other two are both reported, so parsing
    // goes on past a bad line. Line numbers in the messages count from 1.
    const char* text = "0 give Stone 3\n1 give Stone\n2 spawn Wolf\n";
    const InputScript checked = InputScript::Parse(text, "s.txt", &commands);
    EXPECT_EQ(checked.Errors(),
              (std::vector<std::string>{"s.txt:2: missing arguments (usage: give ITEM COUNT)",
                                        "s.txt:3: unknown command 'spawn'"}));
    // Without a registry only the built-in commands are known.
    EXPECT_EQ(InputScript::Parse("0 give Stone 3\n", "s.txt").Errors(),
              (std::vector<std::string>{"s.txt:1: unknown command 'give'"}));
}

TEST_F(ScriptCommands, RegisteredCommandsRunAtTheirTimeAndFailuresAreLogged) {
    // "give Nothing 1" passes the parse because the word count is right; the unknown item comes to
    // light only when the handler runs.
    InputScript s = InputScript::Parse("0.5 give Stone 3\n1 give Nothing 1\n2 quit\n", "s.txt", &commands);
    ASSERT_TRUE(s.Ok()) << s.Errors().front();
    ScopedLogCapture log;
    InputScriptPlayer player(std::move(s), VirtualInputDevice(input), &commands);
    while (!player.QuitRequested()) {
        // Advance comes before Frames, so a command due at 0.5 s sees the count of the 30 frames
        // already finished. The failure at 1 s does not stop the script, or the quit at 2 s would
        // never end this loop.
        player.Advance(engine->GetClock().unscaledTime);
        Frames();
    }
    // Commands run before the frame their time falls in (frame 31 starts at 0.5 s).
    EXPECT_EQ(calls, (std::vector<std::string>{"30:Stone,3", "60:Nothing,1"}));
    EXPECT_EQ(player.FailedCommands(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "s.txt:2: give: unknown item 'Nothing'"));
}

}  // namespace
}  // namespace cw

// cinderwood: plays the game, or runs it headless for tests and bots, and offers
// small tools for players and testers (subcommands).

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/ContentCommand.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"

namespace {

// CLI11's NonNegativeNumber names its range up to the largest double (300 digits).
const CLI::Validator kZeroOrMore(
    [](std::string& text) -> std::string {
        double value = 0;
        try {
            // An empty result accepts the text and any other is the error message. "-3" is refused
            // with "must be 0 or more (not -3)", while "abc" makes stod throw and is left to the
            // conversion.
            value = std::stod(text);
        } catch (...) {
            return {};  // not a number: the conversion says so
        }
        return value < 0 ? "must be 0 or more (not " + text + ")" : std::string();
    },
    "NUMBER >= 0");

}  // namespace

int main(int argc, char** argv) {
    cw::Options options;
    CLI::App app{"Cinderwood: a first-person survival game."};
    app.add_flag("--headless", options.headless, "Run without a window or sound device");
    app.add_flag("--touch", options.touch,
                 "Mobile mode: on-screen stick and buttons, touch look (the mouse works as a finger)");
    app.add_flag("--gles", options.gles,
                 "Draw through OpenGL ES 3.0 (the phone's API) instead of OpenGL 3.3");
    // The field is an optional, so a given --seed 0 differs from no seed at all.
    app.add_option("--seed", options.seed, "Seed of the random number generator");
    // The lower bound matters: RunGame divides 1 by this value to get the length of a headless
    // frame.
    app.add_option("--fps", options.fps, "Frame rate of headless runs")->check(CLI::Range(1, 1000));
    // 0 is accepted and ends the run before its first step.
    app.add_option("--frames", options.frames, "Stop after N frames")->check(kZeroOrMore);
    app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")->check(kZeroOrMore);
    app.add_option("--log", options.logFile, "Also write the log to FILE");
    app.add_option("--store", options.storePath, "Save store file (':memory:' keeps nothing)");
    app.add_option("--input", options.inputScript, "Play an input script (headless runs)");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame and quit");
    app.add_option("--scene", options.scene, "Start in this scene instead of the game's first one");
    app.add_flag("--demo", options.demo,
                 "Play the first day by itself (the bundled script), one line per happening; never saves");
    // At most one subcommand; having none means playing the game.
    app.require_subcommand(0, 1);
    int commandExit = 0;
    cw::AddPrefsCommand(app, options.storePath, commandExit);
    cw::AddContentCommand(app, commandExit);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as a ParseError. exit prints the help or the error
        // message and returns the matching code, which is 0 for help.
        return app.exit(e);
    }
    // A subcommand's callback has already run inside parse, so commandExit is set by now and the
    // game must not start as well.
    if (app.get_subcommands().empty()) return cw::RunGame(options);
    return commandExit;
}

#pragma once
// Options of the `cinderwood` executable.

#include <cstdint>
#include <optional>
#include <string>

namespace cw {

struct Options {
    bool headless = false;
    bool touch = false;  // mobile mode: on-screen controls
    bool gles = false;   // draw through OpenGL ES 3.0 instead of OpenGL 3.3
    std::optional<uint32_t> seed;
    int fps = 60;                   // frame rate of headless runs
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // stop after this much game time
    std::string logFile;
    std::string storePath;  // empty: the default store
    std::string inputScript;
    std::string screenshot;
    std::string scene;  // empty: the game's start scene
    bool demo = false;  // play the bundled first-day script, saying what happens
};

/// Runs the game with `options`; returns the process exit code.
int RunGame(const Options& options);

}  // namespace cw

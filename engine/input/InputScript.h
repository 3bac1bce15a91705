#pragma once
// Input scripts: a small text format that drives a virtual device in headless runs (see
// docs/input-scripts.md). One command per line, each with a time stamp in seconds:
//
//     0.5 key W down
//     2.5 tap E
//     3.0 axis "Mouse X" 4
//     5.0 snapshot
//     60 quit
//
// Commands apply in time order (lines with equal times in file order). A script with any
// bad line is rejected as a whole, with every problem reported as "file:line: message".

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace cw {

struct InputScriptCommand {
    enum class Kind : uint8_t { Key, Tap, Axis, Text, Pointer, Mouse, Scroll, Touch, Snapshot, Quit };
    enum class Action : uint8_t { Down, Up, Move };

    double time = 0;
    int line = 0;
    Kind kind = Kind::Snapshot;
    Action action = Action::Down;
    KeyCode key = KeyCode::None;
    int number = 0;       // mouse button, finger id
    float x = 0, y = 0;   // axis value (x), pointer and touch positions, scroll steps (x)
    std::string text;     // axis name, typed text
};

class InputScript {
public:
    /// Parses `source`; `fileName` prefixes the error messages.
    static InputScript Parse(std::string_view source, std::string_view fileName);
    /// Reads and parses the file at `path`; an unreadable file gives one error.
    static InputScript Load(const std::string& path);

    /// True when the script parsed without errors.
    bool Ok() const { return m_errors.empty(); }
    /// "file:line: message" for each problem, in line order.
    const std::vector<std::string>& Errors() const { return m_errors; }
    /// The commands in the order they apply.
    const std::vector<InputScriptCommand>& Commands() const { return m_commands; }

private:
    std::vector<InputScriptCommand> m_commands;
    std::vector<std::string> m_errors;
};

}  // namespace cw

#pragma once
// Input scripts: a small text format that drives a virtual device in headless runs (see
// docs/input-scripts.md). One command per line, each with a time stamp in seconds:
//
//     0.5 key W down
//     2.5 tap E
//     3.0 axis "Mouse X" 4
//     5.0 snapshot
//     6.0 give Stone 3
//     60 quit
//
// Besides the built-in commands, a line may name a command of a CommandRegistry (`give`
// above), checked against the registry given to Parse. Commands apply in time order (lines
// with equal times in file order). A script with any bad line is rejected as a whole, with
// every problem reported as "file:line: message".

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace cw {

class CommandRegistry;

/// True for the names of the commands every script knows (`key`, `tap`, `axis`, ...).
bool IsBuiltInScriptCommand(std::string_view name);

struct InputScriptCommand {
    enum class Kind : uint8_t {
        Key,
        Tap,
        Axis,
        Text,
        Pointer,
        Mouse,
        Scroll,
        Touch,
        Snapshot,
        Quit,
        Registered
    };
    enum class Action : uint8_t { Down, Up, Move };

    double time = 0;
    int line = 0;
    Kind kind = Kind::Snapshot;
    Action action = Action::Down;
    KeyCode key = KeyCode::None;
    int number = 0;                  // mouse button, finger id
    float x = 0, y = 0;              // axis value (x), pointer and touch positions, scroll steps (x)
    std::string text;                // axis name, typed text
    std::vector<std::string> words;  // a registered command: its name, then its arguments
};

class InputScript {
public:
    /// Parses `source`; `fileName` prefixes the error messages. Lines naming a command of
    /// `commands` (when given) are accepted if their word count suits its usage.
    static InputScript Parse(std::string_view source, std::string_view fileName,
                             const CommandRegistry* commands = nullptr);
    /// Reads and parses the file at `path`; an unreadable file gives one error.
    static InputScript Load(const std::string& path, const CommandRegistry* commands = nullptr);

    /// The file name the script was read from (prefixes run-time messages too).
    const std::string& FileName() const { return m_fileName; }
    /// True when the script parsed without errors.
    bool Ok() const { return m_errors.empty(); }
    /// "file:line: message" for each problem, in line order.
    const std::vector<std::string>& Errors() const { return m_errors; }
    /// The commands in the order they apply.
    const std::vector<InputScriptCommand>& Commands() const { return m_commands; }

private:
    std::string m_fileName;
    std::vector<InputScriptCommand> m_commands;
    std::vector<std::string> m_errors;
};

}  // namespace cw

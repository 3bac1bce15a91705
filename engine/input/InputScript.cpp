/*
 * Reads timed command scripts into a list of commands sorted by time. Load reads the file and
 * passes its text to Parse, which splits each line into words, checks the leading time and lets
 * ParseCommand interpret the rest. Built-in commands are tried first, then those of the optional
 * registry. A bad line is recorded with file name and line number and then skipped, so one pass
 * reports the errors of many lines, and a script with errors may still hold commands.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/CommandWords.h"

namespace cw {
namespace {

using Kind = InputScriptCommand::Kind;
using Action = InputScriptCommand::Action;

// Aliases are matched without regard to case and win over key code names; other names go to
// KeyCodeFromName as written. The caller treats KeyCode::None as an unknown key.
KeyCode ScriptKey(std::string_view name) {
    // Short names people write in scripts, on top of the key code names.
    struct Alias {
        const char* name;
        KeyCode key;
    };
    static constexpr Alias kAliases[] = {
        {"shift", KeyCode::LeftShift},  {"ctrl", KeyCode::LeftControl}, {"control", KeyCode::LeftControl},
        {"alt", KeyCode::LeftAlt},      {"enter", KeyCode::Return},     {"esc", KeyCode::Escape},
        {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},   {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
    };
    std::string lower(name);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Alias& a : kAliases)
        if (lower == a.name) return a.key;
    const KeyCode k = KeyCodeFromName(name);
    // Mouse buttons have their own command.
    return k;
}

std::optional<float> Number(const std::string& word) {
    float v = 0;
    // Infinity and NaN are refused even if the text parses, so positions and axis values stay
    // finite.
    if (!TryParseFloat(word, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> Integer(const std::string& word) {
    int32_t v = 0;
    if (!TryParseInt(word, v)) return std::nullopt;
    return v;
}

// Parses the words after the time stamp into `c`; returns an error text, empty when fine.
std::string ParseCommand(const std::vector<std::string>& w, InputScriptCommand& c,
                         const CommandRegistry* commands) {
    // The caller must pass at least two words, or the subtraction below would wrap around. In "1.5
    // key W down", w[0] is the time, w[1] the command, args is 2 and the arguments start at w[2].
    const std::string& name = w[1];
    const size_t args = w.size() - 2;
    // Doubles as the bounds check: each command calls it before reading w[2] and beyond. An empty
    // result means the count fits.
    auto count = [&](size_t expected, const char* usage) -> std::string {
        if (args == expected) return {};
        return std::string(args < expected ? "missing arguments" : "too many arguments") +
               " (usage: " + usage + ")";
    };
    // Only touch allows "move"; for keys and mouse buttons the word is rejected like any other.
    auto downUp = [&](const std::string& word, bool allowMove) -> std::optional<Action> {
        if (word == "down") return Action::Down;
        if (word == "up") return Action::Up;
        if (allowMove && word == "move") return Action::Move;
        return std::nullopt;
    };
    auto bad = [](const char* what, const std::string& word) {
        return std::string("bad ") + what + " '" + word + "'";
    };

    if (name == "key" || name == "tap") {
        const bool tap = name == "tap";
        if (auto e = count(tap ? 1 : 2, tap ? "tap KEY" : "key KEY down|up"); !e.empty()) return e;
        c.kind = tap ? Kind::Tap : Kind::Key;
        c.key = ScriptKey(w[2]);
        if (c.key == KeyCode::None) return "unknown key '" + w[2] + "'";
        if (!tap) {
            const auto a = downUp(w[3], false);
            if (!a) return "expected 'down' or 'up', got '" + w[3] + "'";
            c.action = *a;
        }
        return {};
    }
    if (name == "axis") {
        if (auto e = count(2, "axis NAME VALUE"); !e.empty()) return e;
        c.kind = Kind::Axis;
        c.text = w[2];
        if (c.text.empty()) return "empty axis name";
        const auto v = Number(w[3]);
        if (!v) return bad("number", w[3]);
        c.x = *v;
        return {};
    }
    if (name == "text") {
        if (auto e = count(1, "text TEXT"); !e.empty()) return e;
        c.kind = Kind::Text;
        c.text = w[2];
        return {};
    }
    if (name == "pointer") {
        if (auto e = count(2, "pointer X Y"); !e.empty()) return e;
        c.kind = Kind::Pointer;
        const auto x = Number(w[2]);
        const auto y = Number(w[3]);
        if (!x) return bad("number", w[2]);
        if (!y) return bad("number", w[3]);
        c.x = *x;
        c.y = *y;
        return {};
    }
    if (name == "mouse") {
        if (auto e = count(2, "mouse BUTTON down|up"); !e.empty()) return e;
        c.kind = Kind::Mouse;
        const auto b = Integer(w[2]);
        // The empty case must be tested first, since *b may only be read when a number was parsed.
        if (!b || *b < 0 || *b >= kMouseButtonCount) return bad("mouse button", w[2]);
        c.number = *b;
        const auto a = downUp(w[3], false);
        if (!a) return "expected 'down' or 'up', got '" + w[3] + "'";
        c.action = *a;
        return {};
    }
    if (name == "scroll") {
        if (auto e = count(1, "scroll STEPS"); !e.empty()) return e;
        c.kind = Kind::Scroll;
        const auto v = Number(w[2]);
        if (!v) return bad("number", w[2]);
        // The single number goes into x, as it does for axis.
        c.x = *v;
        return {};
    }
    if (name == "touch") {
        if (auto e = count(4, "touch FINGER down|move|up X Y"); !e.empty()) return e;
        c.kind = Kind::Touch;
        const auto id = Integer(w[2]);
        if (!id || *id < 0) return bad("finger id", w[2]);
        c.number = *id;
        const auto a = downUp(w[3], true);
        if (!a) return "expected 'down', 'move' or 'up', got '" + w[3] + "'";
        c.action = *a;
        const auto x = Number(w[4]);
        const auto y = Number(w[5]);
        if (!x) return bad("number", w[4]);
        if (!y) return bad("number", w[5]);
        c.x = *x;
        c.y = *y;
        return {};
    }
    if (name == "snapshot" || name == "quit") {
        if (auto e = count(0, name == "quit" ? "quit" : "snapshot"); !e.empty()) return e;
        c.kind = name == "quit" ? Kind::Quit : Kind::Snapshot;
        return {};
    }
    // Asked only after the built-ins, so a registered command that shares a built-in name is not
    // reached from a script. With a null registry the name is reported as unknown.
    if (const ScriptCommand* command = commands ? commands->Find(name) : nullptr) {
        if (auto e = CommandRegistry::CheckArgCount(*command, args); !e.empty()) return e;
        c.kind = Kind::Registered;
        // Drops the time stamp, so words[0] is the command name and its arguments follow.
        c.words.assign(w.begin() + 1, w.end());
        return {};
    }
    return "unknown command '" + name + "'";
}

// Has to list the same names that ParseCommand handles itself; a new built-in must be added in
// both places.
constexpr std::string_view kBuiltIns[] = {"key",   "tap",    "axis",  "text",     "pointer",
                                          "mouse", "scroll", "touch", "snapshot", "quit"};

}  // namespace

bool IsBuiltInScriptCommand(std::string_view name) {
    return std::find(std::begin(kBuiltIns), std::end(kBuiltIns), name) != std::end(kBuiltIns);
}

InputScript InputScript::Parse(std::string_view source, std::string_view fileName,
                               const CommandRegistry* commands) {
    InputScript script;
    script.m_fileName = fileName;
    int lineNumber = 0;
    size_t start = 0;
    // With <= a last line without a line break is handled too: end becomes source.size(), and
    // start moves one past it and ends the loop. Text that ends in a line break yields one more
    // empty line, which is skipped below.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Strips the carriage return of Windows line endings, which would otherwise stick to the
        // last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        auto fail = [&](const std::string& message) {
            script.m_errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                                      message);
        };
        std::vector<std::string> words;
        std::string error;
        if (!SplitCommandWords(line, words, error)) {
            fail(error);
            continue;
        }
        // Blank lines and lines with only a comment have no words; leaving here keeps words[0]
        // below valid.
        if (words.empty()) continue;

        InputScriptCommand c;
        c.line = lineNumber;
        float time = 0;
        // The checks for finite and non-negative times also protect the sort, because NaN would
        // break the ordering that std::stable_sort requires.
        if (!TryParseFloat(words[0], time) || !std::isfinite(time) || time < 0) {
            fail("bad time '" + words[0] + "' (expected seconds, then a command)");
            continue;
        }
        c.time = time;
        if (words.size() < 2) {
            fail("missing command after the time");
            continue;
        }
        if (std::string e = ParseCommand(words, c, commands); !e.empty()) {
            fail(e);
            continue;
        }
        script.m_commands.push_back(std::move(c));
    }
    // Lines may be written in any time order. The sort is stable so that commands with equal times
    // run in file order: a key down and up both at 1.0 keep their sequence.
    std::stable_sort(
        script.m_commands.begin(), script.m_commands.end(),
        [](const InputScriptCommand& a, const InputScriptCommand& b) { return a.time < b.time; });
    return script;
}

// Failure to read is returned as a script with no commands and one error, in the same place where
// syntax errors appear.
InputScript InputScript::Load(const std::string& path, const CommandRegistry* commands) {
    auto unreadable = [&](const std::string& why) {
        InputScript script;
        script.m_fileName = path;
        script.m_errors.push_back(path + ": " + why);
        return script;
    };
    // A folder opens like a file and reads as nothing: an empty script would run forever.
    std::error_code ec;
    // The overload with an error code does not throw; if the check itself fails it yields false
    // and opening the file decides.
    if (std::filesystem::is_directory(path, ec)) return unreadable("is a folder, not an input script");
    // Binary mode leaves line endings as they are in the file; Parse deals with them the same way
    // on each platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable("cannot read the input script");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return unreadable("cannot read the input script");
    return Parse(text.str(), path, commands);
}

}  // namespace cw

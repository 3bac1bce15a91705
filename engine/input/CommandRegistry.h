#pragma once
// Commands that input scripts (`T NAME args...`) and the in-game console run by name:
// debug helpers such as `give ITEM COUNT` or `teleport X Y Z`. Each command has a usage
// line and a handler that takes the argument words and answers ok or failed with a text.
//
// The registry belongs to one engine (it is an engine system), so commands never outlive
// the game that registered them. Register commands when the game is installed, before a
// script is read (the script is checked against the registered names), and let handlers
// look up what they act on when they run (the scene changes under them).
//
// The usage line says how many words a command takes: every word after the name is one
// argument, a word in brackets ("[COUNT]") is optional, and a last word ending in "..."
// takes any number. The registry refuses other counts with the usage line, so handlers
// only check what the words say.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace cw {

class Engine;

/// What running a command gave: ok or failed, and a text for the console or the log.
struct CommandResult {
    bool ok = false;
    std::string text;

    static CommandResult Ok(std::string text = {}) { return {true, std::move(text)}; }
    static CommandResult Failed(std::string text) { return {false, std::move(text)}; }
};

/// The argument words of a command (the name not included).
using CommandArgs = std::vector<std::string>;
using CommandHandler = std::function<CommandResult(const CommandArgs& args)>;

struct ScriptCommand {
    std::string name;
    std::string usage;  // "give ITEM COUNT"
    CommandHandler handler;
    size_t minArgs = 0;
    size_t maxArgs = 0;  // SIZE_MAX: any number
};

class CommandRegistry final : public EngineSystem {
public:
    /// Creates the registry with its own `help` command.
    CommandRegistry();

    /// The registry of `engine`, added to it on first use.
    static CommandRegistry& Install(Engine& engine);
    /// The registry of `engine`, or null when it has none.
    static CommandRegistry* Of(const Engine& engine);

    /// Registers `handler` under the first word of `usage` (replacing a command of that
    /// name); false for an empty usage, an empty handler, or the name of a built-in script
    /// command (`key`, `tap`, `snapshot`, ...).
    bool Add(std::string usage, CommandHandler handler);
    /// Removes the command named `name`; false when there was none.
    bool Remove(std::string_view name);
    /// The command named exactly `name`, or null.
    const ScriptCommand* Find(std::string_view name) const;
    /// Every command, sorted by name.
    std::vector<const ScriptCommand*> Commands() const;

    /// Empty when `argCount` arguments suit the command, else the error text.
    static std::string CheckArgCount(const ScriptCommand& command, size_t argCount);
    /// Runs `words` (the name, then the arguments): an unknown name, a wrong number of
    /// words and a handler that throws all give a failed result with a clear text.
    CommandResult Run(const std::vector<std::string>& words) const;
    /// Splits `line` into words (as scripts do) and runs them; an empty line is ok.
    CommandResult RunLine(std::string_view line) const;

private:
    std::vector<ScriptCommand> m_commands;
};

}  // namespace cw

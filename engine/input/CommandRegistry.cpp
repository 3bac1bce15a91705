/*
 * Keeps named commands and runs them from split words or a whole line. Add derives the name and
 * the argument limits from the usage text, and Run checks a call against those limits before the
 * handler sees it. Failures, including exceptions from handlers, come back as a CommandResult
 * instead of reaching the caller.
 */
#include "engine/input/CommandRegistry.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/input/CommandWords.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Engine.h"

namespace cw {
namespace {

constexpr size_t kAnyNumber = SIZE_MAX;

// Fills the name and the argument counts from the usage line; false when it has no name.
bool ReadUsage(ScriptCommand& command) {
    // For "give ITEM [COUNT]" the limits become 1 and 2; for "tell NAME TEXT..." they become 1 and
    // any number, so the repeated last word may be absent.
    std::vector<std::string> words;
    std::string error;
    if (!SplitCommandWords(command.usage, words, error) || words.empty()) return false;
    command.name = words[0];
    command.minArgs = command.maxArgs = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (i + 1 == words.size() && w.size() >= 3 && w.ends_with("...")) {
            command.maxArgs = kAnyNumber;
            break;
        }
        const bool optional = w.size() >= 2 && w.front() == '[' && w.back() == ']';
        // Arguments are positional, so a required word also makes the optional ones before it
        // required: "x [A] B" needs 2.
        if (!optional) command.minArgs = command.maxArgs + 1;
        ++command.maxArgs;
    }
    return true;
}

}  // namespace

CommandRegistry::CommandRegistry() {
    Add("help [COMMAND]", [this](const CommandArgs& args) {
        if (!args.empty()) {
            const ScriptCommand* c = Find(args[0]);
            if (!c) return CommandResult::Failed("unknown command '" + args[0] + "'");
            return CommandResult::Ok(c->usage);
        }
        std::string text;
        for (const ScriptCommand* c : Commands()) text += (text.empty() ? "" : "\n") + c->usage;
        return CommandResult::Ok(text);
    });
}

CommandRegistry& CommandRegistry::Install(Engine& engine) {
    // Repeated calls return the same registry, so its commands are kept.
    if (CommandRegistry* registry = Of(engine)) return *registry;
    return engine.AddSystem<CommandRegistry>();
}

CommandRegistry* CommandRegistry::Of(const Engine& engine) {
    return engine.GetSystem<CommandRegistry>();
}

bool CommandRegistry::Add(std::string usage, CommandHandler handler) {
    ScriptCommand command{{}, std::move(usage), std::move(handler)};
    // ReadUsage must run before the built-in check, since it fills in the name.
    if (!command.handler || !ReadUsage(command) || IsBuiltInScriptCommand(command.name)) return false;
    for (ScriptCommand& c : m_commands)
        if (c.name == command.name) {
            // Replaced in place, so the entry keeps its position in the list.
            c = std::move(command);
            return true;
        }
    // Growing the vector may move the entries, so pointers from Find or Commands should not be
    // kept across Add or Remove.
    m_commands.push_back(std::move(command));
    return true;
}

bool CommandRegistry::Remove(std::string_view name) {
    return std::erase_if(m_commands, [&](const ScriptCommand& c) { return c.name == name; }) > 0;
}

const ScriptCommand* CommandRegistry::Find(std::string_view name) const {
    for (const ScriptCommand& c : m_commands)
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<const ScriptCommand*> CommandRegistry::Commands() const {
    std::vector<const ScriptCommand*> out;
    for (const ScriptCommand& c : m_commands) out.push_back(&c);
    // Only the pointers are sorted; the stored commands stay in order of registration.
    std::sort(out.begin(), out.end(),
              [](const ScriptCommand* a, const ScriptCommand* b) { return a->name < b->name; });
    return out;
}

std::string CommandRegistry::CheckArgCount(const ScriptCommand& command, size_t argCount) {
    // With limits 1 and 2, a count of 0 gives "missing arguments" and 3 gives "too many
    // arguments".
    if (argCount >= command.minArgs && argCount <= command.maxArgs) return {};
    return std::string(argCount < command.minArgs ? "missing arguments" : "too many arguments") +
           " (usage: " + command.usage + ")";
}

CommandResult CommandRegistry::Run(const std::vector<std::string>& words) const {
    // A blank or comment-only line ends up here. Returning early also keeps words.size() - 1 below
    // from wrapping.
    if (words.empty()) return CommandResult::Ok();
    const ScriptCommand* command = Find(words[0]);
    if (!command) return CommandResult::Failed("unknown command '" + words[0] + "'");
    if (std::string e = CheckArgCount(*command, words.size() - 1); !e.empty())
        return CommandResult::Failed(e);
    // Copied: a handler may remove or replace its own command.
    const CommandHandler handler = command->handler;
    // The catch blocks need the name after the handler ran, when `command` may no longer point to
    // a valid entry.
    const std::string name = command->name;
    try {
        return handler(CommandArgs(words.begin() + 1, words.end()));
    } catch (const std::exception& ex) {
        return CommandResult::Failed(name + " failed: " + ex.what());
    } catch (...) {
        return CommandResult::Failed(name + " failed");
    }
}

CommandResult CommandRegistry::RunLine(std::string_view line) const {
    std::vector<std::string> words;
    std::string error;
    if (!SplitCommandWords(line, words, error)) return CommandResult::Failed(error);
    return Run(words);
}

}  // namespace cw

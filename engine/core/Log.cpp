/*
 * Turns each message into an entry and passes it on the calling thread to the console sink, if
 * enabled, and then to the added sinks in the order they were added. One process-wide state holds
 * the list, its mutex and the console switch, which is atomic and so needs no lock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/ConsoleSink.h"

namespace cw {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::atomic<bool> consoleEnabled{true};
    ConsoleSink console;
};

// The state is created on first use, and C++ makes that thread-safe, so code that runs during
// static initialisation can log too.
LogState& State() {
    // Never destroyed, so objects destroyed at exit may still log.
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, std::string_view context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    LogState& state = State();
    try {
        // The texts are copied inside the try, so a failed allocation drops the line instead of
        // reaching the caller.
        const LogEntry entry{level, std::string(message), std::string(context)};
        // The copied pointers keep the sinks alive for this call, so one removed meanwhile by
        // another thread may still receive this entry.
        std::vector<std::shared_ptr<LogSink>> sinks;
        {
            std::lock_guard lock(state.mutex);
            sinks = state.sinks;
        }
        if (state.consoleEnabled.load()) state.console.Write(entry);
        for (const auto& sink : sinks) sink->Write(entry);
    } catch (...) {
        // Logging must never be the reason a caller fails.
    }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Compares pointers, not targets: two sinks writing to the same path both stay.
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end())
        state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::ClearSinks() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled.store(enabled);
}

bool Log::IsConsoleEnabled() {
    return State().consoleEnabled.load();
}

void Log::SetConsoleToStderr(bool enabled) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.console.SetEverythingToStderr(enabled);
}

}  // namespace cw

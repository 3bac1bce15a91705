#pragma once
// The engine log: information, warnings and errors, each with an optional context (the
// name of the object concerned). Messages reach every sink unchanged, because the game's
// fixed texts are compared character for character.
//
// The console sink is built in and switched with SetConsoleEnabled; AddSink adds further
// sinks (files, captures). The sink list is guarded by a mutex; sinks are called outside
// the lock, so a sink may itself log or change the sink list.

#include <memory>
#include <string_view>

// The sinks come with the log so that one include sets up logging anywhere.
#include "engine/core/CaptureSink.h"
#include "engine/core/ConsoleSink.h"
#include "engine/core/FileSink.h"
#include "engine/core/LogEntry.h"
#include "engine/core/LogSink.h"
#include "engine/core/ScopedLogCapture.h"

namespace cw {

class Log {
public:
    /// Logs an information line.
    static void Info(std::string_view message, std::string_view context = {});
    /// Logs a warning.
    static void Warning(std::string_view message, std::string_view context = {});
    /// Logs an error.
    static void Error(std::string_view message, std::string_view context = {});
    /// Logs at the given level.
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    /// Adds a sink (ignored when null or already added).
    static void AddSink(std::shared_ptr<LogSink> sink);
    /// Removes a sink added with AddSink.
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    /// Removes every added sink (the console stays as set by SetConsoleEnabled).
    static void ClearSinks();
    /// Switches the built-in console sink (on by default).
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    /// Sends the console's information lines to stderr too (stdout then carries only data).
    static void SetConsoleToStderr(bool enabled);
};

}  // namespace cw

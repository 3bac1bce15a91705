#pragma once
// One line of the engine log.

#include <string>
#include <string_view>

namespace cw {

enum class LogLevel { Info, Warning, Error };

/// "Info", "Warning" or "Error".
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // name of the object the line is about; may be empty
};

}  // namespace cw

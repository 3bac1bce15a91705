/*
 * Maps each level to its fixed name, with "Info" for a value outside the enum.
 */
#include "engine/core/LogEntry.h"

namespace cw {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

}  // namespace cw

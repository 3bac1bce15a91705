#include "engine/core/ConsoleSink.h"

#include <cstdio>
#include <string>

namespace cw {

void ConsoleSink::Write(const LogEntry& entry) {
    std::string line = "[";
    line += LogLevelName(entry.level);
    line += "] ";
    line += entry.message;
    if (!entry.context.empty()) line += " (" + entry.context + ")";
    line += '\n';
    std::FILE* stream = entry.level == LogLevel::Info && !m_everythingToStderr ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);  // keep stdout and stderr lines in the order they were logged
}

}  // namespace cw

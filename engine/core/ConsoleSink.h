#pragma once
// Writes information to stdout and warnings and errors to stderr, as
// "[Warning] message" or "[Warning] message (context)". Runs whose stdout is data (state
// snapshots for bots) send information to stderr too.

#include "engine/core/LogSink.h"

namespace cw {

class ConsoleSink final : public LogSink {
public:
    /// Prints the entry with its level prefix.
    void Write(const LogEntry& entry) override;
    /// Sends information lines to stderr as well, leaving stdout to the program's data.
    void SetEverythingToStderr(bool enabled) { m_everythingToStderr = enabled; }

private:
    bool m_everythingToStderr = false;
};

}  // namespace cw

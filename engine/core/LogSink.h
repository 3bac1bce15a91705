#pragma once
// Where log lines go. Sinks receive the message text unchanged.

#include "engine/core/LogEntry.h"

namespace cw {

class LogSink {
public:
    virtual ~LogSink() = default;
    /// Records one entry. Must not throw.
    virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace cw

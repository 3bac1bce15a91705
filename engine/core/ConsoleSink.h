#pragma once
// Writes information to stdout and warnings and errors to stderr, as
// "[Warning] message" or "[Warning] message (context)".

#include "engine/core/LogSink.h"

namespace cw {

class ConsoleSink final : public LogSink {
public:
    /// Prints the entry with its level prefix.
    void Write(const LogEntry& entry) override;
};

}  // namespace cw

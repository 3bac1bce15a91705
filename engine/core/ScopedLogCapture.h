#pragma once
// For tests: captures the log and silences the console while it lives; on destruction it
// removes its sink and restores the console setting it found.

#include <memory>

#include "engine/core/CaptureSink.h"

namespace cw {

class ScopedLogCapture {
public:
    /// Installs `sink` and disables the console.
    ScopedLogCapture();
    /// Removes the sink and restores the console.
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    /// Shortcuts to the captured entries.
    bool Contains(LogLevel level, std::string_view message) const { return sink->Contains(level, message); }
    bool ContainsSubstring(std::string_view text) const { return sink->ContainsSubstring(text); }
    std::size_t Count(LogLevel level) const { return sink->Count(level); }
    const std::vector<LogEntry>& Entries() const { return sink->Entries(); }
    void Clear() { sink->Clear(); }

    const std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();

private:
    bool m_consoleWasEnabled = true;
};

}  // namespace cw

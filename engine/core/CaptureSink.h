#pragma once
// Keeps every entry in memory so tests can assert the exact texts that were logged.

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/LogSink.h"

namespace cw {

class CaptureSink final : public LogSink {
public:
    /// Stores a copy of the entry.
    void Write(const LogEntry& entry) override;
    /// All entries so far, oldest first.
    const std::vector<LogEntry>& Entries() const { return m_entries; }
    /// True when an entry of `level` has exactly this message.
    bool Contains(LogLevel level, std::string_view message) const;
    /// True when any entry's message contains `text`.
    bool ContainsSubstring(std::string_view text) const;
    /// True when an entry of `level` has a message containing `text`.
    bool ContainsSubstring(LogLevel level, std::string_view text) const;
    /// Number of entries of `level`.
    std::size_t Count(LogLevel level) const;
    /// Number of entries.
    std::size_t Count() const;
    /// Forgets all entries.
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
};

}  // namespace cw

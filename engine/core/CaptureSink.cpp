/*
 * Appends entries to a vector and answers each query by scanning it from the oldest entry, so a
 * query takes longer the more has been logged. One mutex is held for the whole of each function
 * here, so one thread may log while another asks.
 */
#include "engine/core/CaptureSink.h"

#include <algorithm>

namespace cw {

void CaptureSink::Write(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
}

// Compares the whole message, case included; the entry's context plays no part.
bool CaptureSink::Contains(LogLevel level, std::string_view message) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

// An empty `text` is found in every message, so the result is then true once one entry exists.
bool CaptureSink::ContainsSubstring(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool CaptureSink::ContainsSubstring(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

std::size_t CaptureSink::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [&](const LogEntry& e) { return e.level == level; }));
}

std::size_t CaptureSink::Count() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void CaptureSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

}  // namespace cw

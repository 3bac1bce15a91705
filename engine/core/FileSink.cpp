/*
 * Formats each entry into one line while holding a mutex, so lines from different threads never
 * mix, and flushes before the lock is released.
 */
#include "engine/core/FileSink.h"

namespace cw {

FileSink::FileSink(const std::string& path, bool append)
    : m_file(path, append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc) {}

void FileSink::Write(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    if (!m_file.is_open()) return;
    m_file << '[' << LogLevelName(entry.level) << "] " << entry.message;
    if (!entry.context.empty()) m_file << " (" << entry.context << ')';
    m_file << '\n';
    m_file.flush();
}

}  // namespace cw

#pragma once
// Writes every entry as one line to a file, flushed at once so a crash loses nothing
// already logged. A file that cannot be opened makes a sink that drops entries.

#include <fstream>
#include <mutex>
#include <string>

#include "engine/core/LogSink.h"

namespace cw {

class FileSink final : public LogSink {
public:
    /// Opens `path`, replacing its contents unless `append`.
    explicit FileSink(const std::string& path, bool append = false);
    /// True when the file is open for writing.
    bool IsOpen() const { return m_file.is_open(); }
    /// Appends "[Level] message (context)" and a newline.
    void Write(const LogEntry& entry) override;

private:
    std::mutex m_mutex;
    std::ofstream m_file;
};

}  // namespace cw

#pragma once
// The claim of one process on a store file: an exclusive flock on "<store>.lock" beside
// it, held as long as the object lives. The game holds it for its whole run and the
// writing `prefs` commands while they write, so a second game or a command finds out at
// once instead of racing the first writer (SQLite alone lets both open the file, and the
// last writer wins). The lock file stays after the lock is released: removing it could
// split later lockers between the old and a new file.

#include <memory>
#include <string>

namespace cw {

class StoreLock {
public:
    enum class Result { Locked, InUse, Failed };

    /// Locks `storePath` (creating the lock file) without waiting. `out` holds the lock on
    /// Locked; on Failed (the lock file cannot be made) `error` says why.
    static Result Acquire(const std::string& storePath, std::unique_ptr<StoreLock>& out, std::string& error);
    /// The lock file of `storePath`.
    static std::string LockFilePath(const std::string& storePath);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    explicit StoreLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace cw

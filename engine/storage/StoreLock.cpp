/*
 * Ties a non-blocking exclusive flock on a sidecar file to an object's lifetime, so destroying the
 * object gives the lock up.
 */
#include "engine/storage/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cw {

std::string StoreLock::LockFilePath(const std::string& storePath) {
    return storePath + ".lock";
}

StoreLock::Result StoreLock::Acquire(const std::string& storePath, std::unique_ptr<StoreLock>& out,
                                     std::string& error) {
    // Drops any lock `out` still holds: flock treats a second open of the same file as a rival,
    // even within one process, and would report InUse.
    out.reset();
    const int fd = open(LockFilePath(storePath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create its lock file: " + std::string(std::strerror(errno));
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close may overwrite errno.
        const int code = errno;
        close(fd);
        if (code == EWOULDBLOCK) return Result::InUse;
        error = "cannot lock it: " + std::string(std::strerror(code));
        return Result::Failed;
    }
    out.reset(new StoreLock(fd));
    return Result::Locked;
}

StoreLock::~StoreLock() {
    if (m_fd >= 0) close(m_fd);  // closing releases the flock
}

}  // namespace cw

#pragma once
// Copies a WAL database's log back into its file on a thread of its own, through a
// connection of its own, so that the copy and its two disk syncs (several milliseconds
// each) never land on the frame that happened to fill the log.
//
// Checkpoints are passive: they never wait for the writer and never hold it up, and a
// process killed in the middle of one leaves a sound file (SQLite replays or keeps the
// log). The writer restarts the log from its beginning once a checkpoint has caught up.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace cw {

class WalCheckpointer {
public:
    /// Opens a second connection to the WAL database at `path` and starts the thread;
    /// null when the connection cannot be had (the caller then checkpoints by itself).
    static std::unique_ptr<WalCheckpointer> Start(const std::string& path);

    /// Lets a running checkpoint finish, stops the thread and closes the connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon; returns at once (requests made meanwhile merge into one).
    void Request();
    /// Drops a pending request and waits until no checkpoint runs, so that the caller can
    /// run one itself (only one connection at a time can checkpoint).
    void WaitUntilIdle();
    /// Number of checkpoints run so far (diagnostics and tests).
    std::uint64_t Completed() const;

private:
    explicit WalCheckpointer(sqlite3* db);
    void Run();

    sqlite3* m_db = nullptr;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_requested = false;
    bool m_running = false;
    bool m_stopping = false;
    std::uint64_t m_completed = 0;
    std::thread m_thread;  // last: it starts once everything above exists
};

}  // namespace cw

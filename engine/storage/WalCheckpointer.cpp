#include "engine/storage/WalCheckpointer.h"

#include <sqlite3.h>

namespace cw {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path) {
    // A SQLite built without thread support cannot share the file across threads.
    if (sqlite3_threadsafe() == 0) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The same syncs as the writer's own checkpoints: the log before the copy, the file
    // after it, so a power cut in between loses nothing that was committed.
    bool ok = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read once so the connection has found the log (older SQLite versions skip the
    // checkpoint of a connection that never read).
    ok = ok && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
}

WalCheckpointer::WalCheckpointer(sqlite3* db) : m_db(db), m_thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Not the last connection (the store's own closes after this one), so closing does
    // not checkpoint.
    sqlite3_close_v2(m_db);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_requested = false;
    m_idle.wait(lock, [this] { return !m_running; });
}

std::uint64_t WalCheckpointer::Completed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completed;
}

void WalCheckpointer::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_requested || m_stopping; });
        if (m_stopping) return;
        m_requested = false;
        m_running = true;
        lock.unlock();
        // Busy or failed: the writer asks again after its next commit, and checkpoints by
        // itself before the log grows too long.
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        m_running = false;
        ++m_completed;
        m_idle.notify_all();
    }
}

}  // namespace cw

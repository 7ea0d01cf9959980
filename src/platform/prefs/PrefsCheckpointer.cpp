#include "platform/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/prefs/PrefsFiles.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Save() may be called after every write; checkpoints closer together than this buy nothing.
constexpr std::chrono::milliseconds kMinCheckpointGap{250};

// A log this long (in pages of 4 KiB) is restarted, not merely copied.
constexpr int kRestartLogPages = 2000;

void LogLine(const std::string& line) {
    std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Checkpoint(sqlite3* db) {
    int logPages = 0;
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, nullptr);
    // A log only starts over when a checkpoint finished before the next write; under a steady stream
    // of writes a passive one never does. The passive pass above copied nearly everything, so making
    // the writer wait for the last frames costs it little.
    if (rc == SQLITE_OK && logPages >= kRestartLogPages)
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        LogLine(std::string("prefs: checkpoint failed: ") + sqlite3_errmsg(db));
}

void Snapshot(sqlite3* db, const std::string& snapshotPath) {
    // VACUUM INTO refuses an existing target; the temporary name is ours alone, so a leftover from an
    // interrupted snapshot may go.
    const std::string temp = snapshotPath + ".tmp";
    std::remove(temp.c_str());
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, temp.data(), static_cast<int>(temp.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        LogLine("prefs: could not write the snapshot " + snapshotPath + ": " + sqlite3_errmsg(db));
        std::remove(temp.c_str());
        return;
    }
    // The copy must be on the disk before it replaces the old snapshot, or a power cut could leave
    // neither.
    prefs_files::SyncFile(temp);
    if (std::rename(temp.c_str(), snapshotPath.c_str()) != 0) {
        LogLine("prefs: could not replace the snapshot " + snapshotPath);
        return;
    }
    prefs_files::SyncFolderOf(snapshotPath);
}

}  // namespace

PrefsCheckpointer::PrefsCheckpointer(std::string path, std::string snapshotPath,
                                     std::chrono::milliseconds interval)
    : path_(std::move(path)), snapshotPath_(std::move(snapshotPath)), interval_(interval) {
    thread_ = std::thread([this] { Run(); });
}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsCheckpointer::RequestCheckpoint() {
    {
        std::lock_guard lock(mutex_);
        checkpointWanted_ = true;
    }
    wake_.notify_one();
}

void PrefsCheckpointer::RequestSnapshot() {
    {
        std::lock_guard lock(mutex_);
        snapshotWanted_ = true;
    }
    wake_.notify_one();
}

void PrefsCheckpointer::Run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        LogLine("prefs: the checkpoint connection to " + path_ + " failed: " + sqlite3_errmsg(db) +
                "; the log is checkpointed only when the game closes");
        sqlite3_close(db);
        db = nullptr;
    } else {
        sqlite3_wal_autocheckpoint(db, 0);
        sqlite3_busy_timeout(db, 200);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }

    std::unique_lock lock(mutex_);
    Clock::time_point lastRun = Clock::now();
    for (;;) {
        Clock::time_point due = lastRun + interval_;
        if (stop_ || snapshotWanted_)
            due = lastRun;
        else if (checkpointWanted_)
            due = lastRun + kMinCheckpointGap;
        if (Clock::now() < due) {
            // Any request re-evaluates the due time.
            wake_.wait_until(lock, due);
            continue;
        }
        const bool snapshot = snapshotWanted_;
        const bool stopping = stop_;
        snapshotWanted_ = checkpointWanted_ = false;
        lock.unlock();
        if (db) {
            Checkpoint(db);
            if (snapshot) Snapshot(db, snapshotPath_);
        }
        lastRun = Clock::now();
        lock.lock();
        if (stopping && !snapshotWanted_) break;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine

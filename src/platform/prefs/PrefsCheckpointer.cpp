#include "platform/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/PrefsSqlite.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Save() may be called after every write; checkpoints closer together than this buy nothing.
constexpr std::chrono::milliseconds kMinCheckpointGap{250};

long long FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(size);
}

}  // namespace

PrefsCheckpointer::PrefsCheckpointer(std::string path, std::string snapshotPath,
                                     std::chrono::milliseconds interval, MemoryPrefStore values)
    : _path(std::move(path)),
      _snapshotPath(std::move(snapshotPath)),
      _interval(interval),
      _values(std::move(values)) {
    _thread = std::thread([this] { Run(); });
}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void PrefsCheckpointer::Changed(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(_mutex);
    _changes.emplace_back(std::string(key), value);
}

void PrefsCheckpointer::RequestCheckpoint(bool urgent) {
    {
        std::lock_guard lock(_mutex);
        _checkpointWanted = true;
        _urgent = _urgent || urgent;
    }
    _wake.notify_one();
}

void PrefsCheckpointer::RequestSnapshot() {
    {
        std::lock_guard lock(_mutex);
        _snapshotWanted = true;
    }
    _wake.notify_one();
}

void PrefsCheckpointer::Checkpoint() {
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Under a steady stream of writes a passive checkpoint never finishes before the next write, so
    // the log never starts over and grows with every write. Past its limit it is emptied whole; the
    // passive pass above copied nearly everything, so the writer waits only for the last frames.
    if (rc == SQLITE_OK && FileSize(_path + "-wal") > kLogLimitBytes)
        rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // One line per run of failures: a full disk fails every round until there is room.
    const bool failed = rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY;
    if (failed && !_checkpointFailing)
        prefs_files::LogLine("prefs: checkpoint of " + _path + " failed: " + prefs_sqlite::ErrorOf(_db));
    _checkpointFailing = failed;
}

void PrefsCheckpointer::Snapshot() {
    // The temporary name is ours alone, so a leftover from an interrupted snapshot may go.
    const std::string temp = _snapshotPath + ".tmp";
    std::remove(temp.c_str());
    prefs_sqlite::Connection copy;
    int rc = SQLITE_OK;
    std::string err = copy.Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (err.empty()) {
        rc = prefs_sqlite::Exec(copy.get(), "PRAGMA journal_mode=OFF");
        if (rc == SQLITE_OK) rc = prefs_sqlite::Exec(copy.get(), prefs_sqlite::kCreateTableSql);
        if (rc == SQLITE_OK) rc = prefs_sqlite::WriteAll(copy.get(), _values);
        if (rc != SQLITE_OK) err = sqlite3_errstr(rc);
    }
    copy.Close();
    if (!err.empty()) {
        if (!_snapshotFailing)
            prefs_files::LogLine("prefs: could not write the snapshot " + _snapshotPath + ": " + err);
        _snapshotFailing = true;
        std::remove(temp.c_str());
        return;
    }
    _snapshotFailing = false;
    // The copy must be on the disk before it replaces the old snapshot, or a power cut could leave
    // neither.
    prefs_files::SyncFile(temp);
    if (std::rename(temp.c_str(), _snapshotPath.c_str()) != 0) {
        prefs_files::LogLine("prefs: could not replace the snapshot " + _snapshotPath);
        return;
    }
    prefs_files::SyncFolderOf(_snapshotPath);
}

void PrefsCheckpointer::Run() {
    prefs_sqlite::Connection conn;
    if (std::string err = conn.Open(_path, SQLITE_OPEN_READWRITE); !err.empty()) {
        prefs_files::LogLine("prefs: the checkpoint connection to " + _path + " failed: " + err +
                             "; the log is checkpointed only when the game closes");
    } else {
        sqlite3_wal_autocheckpoint(conn.get(), 0);
        // The game's writes hold the lock nearly all the time during a burst: only quick, frequent
        // tries find it free between two of them.
        _lockWait.limit = std::chrono::milliseconds(1000);
        _lockWait.longestStep = std::chrono::microseconds(20);
        _lockWait.Install(conn.get());
        prefs_sqlite::Exec(conn.get(), "PRAGMA synchronous=NORMAL");
        _db = conn.get();
    }

    std::vector<std::pair<std::string, PrefValue>> changes;
    std::unique_lock lock(_mutex);
    Clock::time_point lastRun = Clock::now();
    for (;;) {
        Clock::time_point due = lastRun + _interval;
        if (_stop || _snapshotWanted || _urgent)
            due = lastRun;
        else if (_checkpointWanted)
            due = lastRun + kMinCheckpointGap;
        if (Clock::now() < due) {
            // Any request re-evaluates the due time.
            _wake.wait_until(lock, due);
            continue;
        }
        const bool snapshot = _snapshotWanted;
        const bool stopping = _stop;
        _snapshotWanted = _checkpointWanted = _urgent = false;
        changes.swap(_changes);
        lock.unlock();
        for (auto& [key, value] : changes) _values.Put(key, std::move(value));
        changes.clear();
        if (_db) Checkpoint();
        if (snapshot) Snapshot();
        lastRun = Clock::now();
        lock.lock();
        if (stopping && !_snapshotWanted) break;
    }
    lock.unlock();
    _db = nullptr;
}

}  // namespace engine

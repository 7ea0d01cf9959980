#include "platform/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/PrefsSqlite.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Save() may be called after every write; checkpoints closer together than this buy nothing.
constexpr std::chrono::milliseconds kMinCheckpointGap{250};
// How often the worker looks for new journal records.
constexpr std::chrono::milliseconds kJournalLook{20};
// A log this long (in pages) is checkpointed at once rather than at the next round.
constexpr int kLogPagesBeforeCheckpoint = 256;

long long FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(size);
}

}  // namespace

PrefsCheckpointer::PrefsCheckpointer(std::string path, std::string snapshotPath,
                                     std::chrono::milliseconds interval)
    : _path(std::move(path)), _snapshotPath(std::move(snapshotPath)), _interval(interval) {
    if (std::string err = _conn.Open(_path, SQLITE_OPEN_READWRITE); !err.empty()) {
        prefs_files::LogLine("prefs: the worker's connection to " + _path + " failed: " + err +
                             "; values are committed by the game itself and the log is checkpointed only "
                             "when the game closes");
    } else {
        sqlite3_wal_autocheckpoint(_conn.get(), 0);
        // The game's writes hold the lock nearly all the time during a burst: only quick, frequent
        // tries find it free between two of them.
        _lockWait.limit = std::chrono::milliseconds(1000);
        _lockWait.longestStep = std::chrono::microseconds(20);
        _lockWait.Install(_conn.get());
        prefs_sqlite::Exec(_conn.get(), "PRAGMA synchronous=NORMAL");
        // A burst of commits between two timed checkpoints would grow the log without bound.
        sqlite3_wal_hook(
            _conn.get(),
            [](void* self, sqlite3*, const char*, int pages) {
                if (pages >= kLogPagesBeforeCheckpoint)
                    static_cast<PrefsCheckpointer*>(self)->_logGrew = true;
                return SQLITE_OK;
            },
            this);
        _db = _conn.get();
    }
    _thread = std::thread([this] { Run(); });
}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
    if (_conn) sqlite3_wal_hook(_conn.get(), nullptr, nullptr);
    _db = nullptr;
    _conn.Close();
}

void PrefsCheckpointer::CommitFrom(PrefsJournal* journal) {
    {
        std::lock_guard lock(_mutex);
        _journal = journal;
        _journalWanted = true;
    }
    _wake.notify_one();
}

void PrefsCheckpointer::JournalAdded() {
    {
        std::lock_guard lock(_mutex);
        _journalWanted = true;
    }
    _wake.notify_one();
}

PrefsSaveState PrefsCheckpointer::CommitState() const {
    std::lock_guard lock(_mutex);
    return _commitState;
}

void PrefsCheckpointer::RequestCheckpoint(bool urgent) {
    {
        std::lock_guard lock(_mutex);
        _checkpointWanted = true;
        _urgent = _urgent || urgent;
    }
    _wake.notify_one();
}

void PrefsCheckpointer::RequestSnapshot(MemoryPrefStore values, std::uint64_t applied) {
    {
        std::lock_guard lock(_mutex);
        _snapshotValues = std::move(values);
        _snapshotApplied = applied;
        _snapshotWanted = true;
    }
    _wake.notify_one();
}

void PrefsCheckpointer::Commit() {
    std::uint64_t end = 0;
    const std::vector<JournalEntry> entries = _journal->Take(&end);
    const int rc = prefs_sqlite::WriteEntries(_db, entries);
    if (rc == SQLITE_OK) {
        _journal->Release(end);
        if (_commitFailing)
            prefs_files::LogLine("prefs: writing to " + _path + " works again; every value is stored");
        _commitFailing = false;
        _failing = false;
        std::lock_guard lock(_mutex);
        _commitState = {};
        return;
    }
    const std::string reason = prefs_sqlite::ReasonOf(_db, rc);
    // One line per run of failures: a full disk fails every try until there is room.
    if (!_commitFailing) {
        const std::string what =
            entries.size() == 1 ? "\"" + entries[0].key + "\"" : std::to_string(entries.size()) + " values";
        prefs_files::LogLine("prefs: could not write " + what + " to " + _path + ": " + reason +
                             "; the values are kept in the journal and written when writing works again");
    }
    _commitFailing = true;
    _failing = true;
    std::lock_guard lock(_mutex);
    _commitState = {false, prefs_sqlite::ProblemOf(_db, rc), reason};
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

void PrefsCheckpointer::Snapshot(const MemoryPrefStore& values, std::uint64_t applied) {
    // The temporary name is ours alone, so a leftover from an interrupted snapshot may go.
    const std::string temp = _snapshotPath + ".tmp";
    std::remove(temp.c_str());
    prefs_sqlite::Connection copy;
    int rc = SQLITE_OK;
    std::string err = copy.Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (err.empty()) {
        rc = prefs_sqlite::Exec(copy.get(), "PRAGMA journal_mode=OFF");
        if (rc == SQLITE_OK) rc = prefs_sqlite::Exec(copy.get(), prefs_sqlite::kCreateTableSql);
        if (rc == SQLITE_OK) rc = prefs_sqlite::Exec(copy.get(), prefs_sqlite::kCreateJournalTableSql);
        if (rc == SQLITE_OK) rc = prefs_sqlite::WriteAll(copy.get(), values, applied);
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
    MemoryPrefStore snapshotValues;
    std::unique_lock lock(_mutex);
    Clock::time_point lastRun = Clock::now();
    for (;;) {
        Clock::time_point due = lastRun + _interval;
        if (_stop || _snapshotWanted || _urgent)
            due = lastRun;
        else if (_checkpointWanted)
            due = lastRun + kMinCheckpointGap;
        // New records are committed at the next look; after a failed commit, only at a wake-up or
        // a round. The game does not wake the worker for each write (that costs it a system call).
        PrefsJournal* journal = _db ? _journal : nullptr;
        const bool looking = journal && !_commitFailing;
        const bool commitNow = journal && (_journalWanted || (looking && journal->Pending()));
        const Clock::time_point now = Clock::now();
        const bool round = now >= due;
        if (!commitNow && !round) {
            // Any request re-evaluates the due time.
            _wake.wait_until(lock, looking ? std::min(due, now + kJournalLook) : due);
            continue;
        }
        _journalWanted = false;
        bool snapshot = false, stopping = false;
        std::uint64_t snapshotApplied = 0;
        if (round) {
            snapshot = _snapshotWanted;
            stopping = _stop;
            _snapshotWanted = _checkpointWanted = _urgent = false;
            if (snapshot) {
                snapshotValues = std::move(_snapshotValues);
                _snapshotValues = MemoryPrefStore();
                snapshotApplied = _snapshotApplied;
            }
        }
        lock.unlock();
        if (journal) Commit();
        if (_db && (round || _logGrew)) {
            _logGrew = false;
            Checkpoint();
        }
        if (snapshot) Snapshot(snapshotValues, snapshotApplied);
        if (round) lastRun = Clock::now();
        lock.lock();
        if (stopping && !_snapshotWanted) break;
    }
    lock.unlock();
}

}  // namespace engine

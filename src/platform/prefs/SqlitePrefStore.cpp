#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/PrefsFiles.h"

namespace engine {

namespace {

constexpr std::chrono::milliseconds kCheckpointInterval{3000};
// A log this long (in pages) gets the worker's attention at once rather than at its next round
// (the game's own connection writes only where the journal cannot be used).
constexpr int kLogPagesBeforeCheckpoint = 256;
// How long a write waits for a lock: the worker takes one only to empty an overgrown log, and
// another program holding the file must not freeze the game. While writes fail they do not wait.
constexpr std::chrono::milliseconds kLockWait{2000};

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::string path, prefs_sqlite::Connection conn, MemoryPrefStore cache,
                                 std::unordered_set<std::string> unsaved, PrefsSaveState state,
                                 std::uint64_t applied)
    : _path(std::move(path)),
      _conn(std::move(conn)),
      _cache(std::move(cache)),
      _unsaved(std::move(unsaved)),
      _state(std::move(state)),
      _applied(applied) {
    _lockWait.limit = kLockWait;
    if (_conn && !Connect()) return;
    // Values read back from the journal go into the file before the journal is written over.
    if (!_unsaved.empty()) Flush();
    OpenJournal();
}

SqlitePrefStore::~SqlitePrefStore() {
    if (!_unsaved.empty()) Flush();
    // The worker commits what the journal still holds before it stops.
    _checkpointer.reset();
    if (!_unsaved.empty() && (!_journal || !_journal->Pending())) FlushHere();
    _journal.reset();
    if (_conn) {
        sqlite3_wal_hook(_conn.get(), nullptr, nullptr);
        sqlite3_finalize(_insert);
        // Leaves the file complete on its own, flushed; closing the last connection then removes the log.
        prefs_sqlite::Exec(_conn.get(), "PRAGMA synchronous=NORMAL");
        sqlite3_wal_checkpoint_v2(_conn.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    _conn.Close();
}

PrefsSaveState SqlitePrefStore::SaveState() const {
    if (!_state.stored) return _state;
    if (_checkpointer) return _checkpointer->CommitState();
    return {};
}

void SqlitePrefStore::OpenJournal() {
    // Only once every value is in the file: from here on the journal's old records are written over.
    if (_journalTried || !_conn || !_unsaved.empty() || !_checkpointer || !_checkpointer->Connected()) return;
    _journalTried = true;
    _journal = PrefsJournal::Open(_path + ".writes", _applied + 1);
    if (_journal) _checkpointer->CommitFrom(_journal.get());
}

bool SqlitePrefStore::Connect() {
    if (!_conn) {
        int rc = SQLITE_OK;
        std::string err = _conn.Open(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
        if (!err.empty()) {
            Failed(rc, prefs_sqlite::ReasonOf(_conn.get(), rc), "the values");
            return false;
        }
        _lockWait.Install(_conn.get());
        if (int rc2 = prefs_sqlite::Configure(_conn.get()); rc2 != SQLITE_OK) {
            Failed(rc2, prefs_sqlite::ReasonOf(_conn.get(), rc2), "the values");
            _conn.Close();
            return false;
        }
    } else {
        _lockWait.Install(_conn.get());
    }
    if (sqlite3_prepare_v3(_conn.get(), prefs_sqlite::kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &_insert,
                           nullptr) != SQLITE_OK) {
        const int rc = sqlite3_extended_errcode(_conn.get());
        Failed(rc, prefs_sqlite::ReasonOf(_conn.get(), rc), "the values");
        _conn.Close();
        return false;
    }
    _checkpointer = std::make_unique<PrefsCheckpointer>(_path, _path + ".snapshot", kCheckpointInterval);
    // A burst of writes between two timed checkpoints would grow the log without bound.
    sqlite3_wal_hook(
        _conn.get(),
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= kLogPagesBeforeCheckpoint)
                static_cast<SqlitePrefStore*>(self)->_checkpointer->RequestCheckpoint(true);
            return SQLITE_OK;
        },
        this);
    return true;
}

void SqlitePrefStore::Write(std::string_view key, PrefValue value) {
    // The game writes the same value again and again (every setter saves); what is stored already
    // needs no new record.
    const PrefValue* old = _cache.Find(key);
    if (old && _unsaved.empty() && SamePrefValue(*old, value)) return;

    _cache.Put(key, std::move(value));
    if (_journal && _unsaved.empty()) {
        bool wake = false;
        const PrefsJournal::Added added = _journal->Add(key, *_cache.Find(key), &wake);
        // A worker whose commit failed tries again when the game writes again.
        if (wake || _checkpointer->CommitFailing()) _checkpointer->JournalAdded();
        if (added == PrefsJournal::Added::Done) return;
    }
    _unsaved.insert(std::string(key));
    Flush();
}

void SqlitePrefStore::Save() {
    if (!_unsaved.empty()) Flush();
    if (_checkpointer) _checkpointer->RequestCheckpoint();
}

void SqlitePrefStore::Milestone() {
    if (!_unsaved.empty()) Flush();
    if (_checkpointer) _checkpointer->RequestSnapshot(_cache, _journal ? _journal->LastSeq() : _applied);
}

void SqlitePrefStore::Flush() {
    if (_journal)
        FlushToJournal();
    else
        FlushHere();
}

void SqlitePrefStore::FlushToJournal() {
    // While the worker cannot commit, room will not come soon: waiting for it would only freeze the game.
    const bool workerFailing = _checkpointer->CommitFailing();
    const std::chrono::microseconds wait = workerFailing ? std::chrono::microseconds(0) : kLockWait;
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        const PrefValue& value = *_cache.Find(*it);
        bool wake = false;
        PrefsJournal::Added added = _journal->Add(*it, value, &wake);
        if (added == PrefsJournal::Added::Full) {
            _checkpointer->JournalAdded();
            if (_journal->WaitForRoom(*it, value, wait)) added = _journal->Add(*it, value, &wake);
        }
        if (wake) _checkpointer->JournalAdded();
        if (added == PrefsJournal::Added::Done) {
            it = _unsaved.erase(it);
            continue;
        }
        if (added == PrefsJournal::Added::TooLarge && _journal->WaitDrained(wait)) {
            // Committed here, behind every record before it.
            _applied = _journal->LastSeq();
            int rc = prefs_sqlite::Exec(_conn.get(), "BEGIN IMMEDIATE");
            if (rc == SQLITE_OK) rc = CommitOne(*it);
            if (rc == SQLITE_OK) rc = prefs_sqlite::WriteApplied(_conn.get(), _applied);
            if (rc == SQLITE_OK) rc = prefs_sqlite::Exec(_conn.get(), "COMMIT");
            if (rc == SQLITE_OK) {
                it = _unsaved.erase(it);
                continue;
            }
            prefs_sqlite::Exec(_conn.get(), "ROLLBACK");
            Failed(rc, prefs_sqlite::ReasonOf(_conn.get(), rc), "\"" + *it + "\"");
            return;
        }
        ++it;
    }
    if (_unsaved.empty()) {
        if (!_state.stored)
            prefs_files::LogLine("prefs: writing to " + _path + " works again; every value is stored");
        _state = {};
        return;
    }
    if (_state.stored)
        prefs_files::LogLine("prefs: could not keep " + std::to_string(_unsaved.size()) + " values for " +
                             _path +
                             ": the journal is full and the file is not taking its writes; the values are "
                             "kept in memory and written when writing works again");
    _state = workerFailing ? _checkpointer->CommitState()
                           : PrefsSaveState{false, PrefsProblem::Other, "the journal is full"};
}

void SqlitePrefStore::FlushHere() {
    if (!_conn && !Connect()) return;
    if (_journal) _applied = _journal->LastSeq();
    const int rc = CommitAll();
    if (rc != SQLITE_OK) {
        const std::string what = _unsaved.size() == 1 ? "\"" + *_unsaved.begin() + "\""
                                                      : std::to_string(_unsaved.size()) + " values";
        Failed(rc, prefs_sqlite::ReasonOf(_conn.get(), rc), what);
        return;
    }
    _unsaved.clear();
    if (!_state.stored)
        prefs_files::LogLine("prefs: writing to " + _path + " works again; every value is stored");
    _state = {};
    // Writes that found the lock taken waited for it; failing ones do not (see Failed).
    _lockWait.limit = kLockWait;
    OpenJournal();
}

int SqlitePrefStore::CommitOne(const std::string& key) {
    int rc = prefs_sqlite::BindEntry(_insert, key, *_cache.Find(key));
    if (rc == SQLITE_OK) rc = sqlite3_step(_insert);
    sqlite3_reset(_insert);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePrefStore::CommitAll() {
    int rc = prefs_sqlite::Exec(_conn.get(), "BEGIN IMMEDIATE");
    for (auto it = _unsaved.begin(); rc == SQLITE_OK && it != _unsaved.end(); ++it) rc = CommitOne(*it);
    if (rc == SQLITE_OK) rc = prefs_sqlite::WriteApplied(_conn.get(), _applied);
    if (rc == SQLITE_OK) rc = prefs_sqlite::Exec(_conn.get(), "COMMIT");
    if (rc != SQLITE_OK) prefs_sqlite::Exec(_conn.get(), "ROLLBACK");
    return rc;
}

void SqlitePrefStore::Failed(int code, const std::string& reason, const std::string& what) {
    // The game keeps running on the cached values; one line per run of failures.
    if (_state.stored)
        prefs_files::LogLine("prefs: could not write " + what + " to " + _path + ": " + reason +
                             "; the values are kept in memory and written when writing works again");
    _state.stored = false;
    _state.problem = prefs_sqlite::ProblemOf(_conn.get(), code);
    _state.reason = reason;
    _lockWait.limit = std::chrono::microseconds(0);
}

}  // namespace engine

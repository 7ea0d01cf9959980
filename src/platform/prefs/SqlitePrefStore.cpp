#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/PrefsFiles.h"

namespace engine {

namespace {

constexpr std::chrono::milliseconds kCheckpointInterval{3000};
// A log this long (in pages) gets the worker's attention at once rather than at its next round.
constexpr int kLogPagesBeforeCheckpoint = 256;
// How long a write waits for a lock: the worker takes one only to empty an overgrown log, and
// another program holding the file must not freeze the game. While writes fail they do not wait.
constexpr std::chrono::milliseconds kLockWait{2000};

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::string path, prefs_sqlite::Connection conn, MemoryPrefStore cache,
                                 std::unordered_set<std::string> unsaved, PrefsSaveState state)
    : _path(std::move(path)),
      _conn(std::move(conn)),
      _cache(std::move(cache)),
      _unsaved(std::move(unsaved)),
      _state(std::move(state)) {
    _lockWait.limit = kLockWait;
    if (_conn && !Connect()) return;
    if (!_unsaved.empty()) Flush();
}

SqlitePrefStore::~SqlitePrefStore() {
    if (!_unsaved.empty()) Flush();
    _checkpointer.reset();
    if (_conn) {
        sqlite3_wal_hook(_conn.get(), nullptr, nullptr);
        sqlite3_finalize(_insert);
        // Leaves the file complete on its own, flushed; closing the last connection then removes the log.
        prefs_sqlite::Exec(_conn.get(), "PRAGMA synchronous=NORMAL");
        sqlite3_wal_checkpoint_v2(_conn.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    _conn.Close();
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
    _checkpointer =
        std::make_unique<PrefsCheckpointer>(_path, _path + ".snapshot", kCheckpointInterval, _cache);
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
    // The game writes the same value again and again (every setter saves); what is on disk
    // already needs no commit.
    const PrefValue* old = _cache.Find(key);
    if (old && _unsaved.empty() && SamePrefValue(*old, value)) return;

    _cache.Put(key, std::move(value));
    if (_checkpointer) _checkpointer->Changed(key, *_cache.Find(key));
    _unsaved.insert(std::string(key));
    Flush();
}

void SqlitePrefStore::Save() {
    if (!_unsaved.empty()) Flush();
    if (_checkpointer) _checkpointer->RequestCheckpoint();
}

void SqlitePrefStore::Milestone() {
    if (!_unsaved.empty()) Flush();
    if (_checkpointer) _checkpointer->RequestSnapshot();
}

void SqlitePrefStore::Flush() {
    if (!_conn && !Connect()) return;
    const int rc = _unsaved.size() == 1 ? CommitOne(*_unsaved.begin()) : CommitAll();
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

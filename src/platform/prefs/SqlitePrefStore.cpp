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
    : path_(std::move(path)),
      conn_(std::move(conn)),
      cache_(std::move(cache)),
      unsaved_(std::move(unsaved)),
      state_(std::move(state)) {
    lockWait_.limit = kLockWait;
    if (conn_ && !Connect()) return;
    if (!unsaved_.empty()) Flush();
}

SqlitePrefStore::~SqlitePrefStore() {
    if (!unsaved_.empty()) Flush();
    checkpointer_.reset();
    if (conn_) {
        sqlite3_wal_hook(conn_.get(), nullptr, nullptr);
        sqlite3_finalize(insert_);
        // Leaves the file complete on its own, flushed; closing the last connection then removes the log.
        prefs_sqlite::Exec(conn_.get(), "PRAGMA synchronous=NORMAL");
        sqlite3_wal_checkpoint_v2(conn_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    conn_.Close();
}

bool SqlitePrefStore::Connect() {
    if (!conn_) {
        int rc = SQLITE_OK;
        std::string err = conn_.Open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
        if (!err.empty()) {
            Failed(rc, prefs_sqlite::ReasonOf(conn_.get(), rc), "the values");
            return false;
        }
        lockWait_.Install(conn_.get());
        if (int rc2 = prefs_sqlite::Configure(conn_.get()); rc2 != SQLITE_OK) {
            Failed(rc2, prefs_sqlite::ReasonOf(conn_.get(), rc2), "the values");
            conn_.Close();
            return false;
        }
    } else {
        lockWait_.Install(conn_.get());
    }
    if (sqlite3_prepare_v3(conn_.get(), prefs_sqlite::kInsertSql, -1, SQLITE_PREPARE_PERSISTENT, &insert_,
                           nullptr) != SQLITE_OK) {
        const int rc = sqlite3_extended_errcode(conn_.get());
        Failed(rc, prefs_sqlite::ReasonOf(conn_.get(), rc), "the values");
        conn_.Close();
        return false;
    }
    checkpointer_ =
        std::make_unique<PrefsCheckpointer>(path_, path_ + ".snapshot", kCheckpointInterval, cache_);
    // A burst of writes between two timed checkpoints would grow the log without bound.
    sqlite3_wal_hook(
        conn_.get(),
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= kLogPagesBeforeCheckpoint)
                static_cast<SqlitePrefStore*>(self)->checkpointer_->RequestCheckpoint(true);
            return SQLITE_OK;
        },
        this);
    return true;
}

void SqlitePrefStore::Write(std::string_view key, PrefValue value) {
    // The game writes the same value again and again (every setter saves); what is on disk
    // already needs no commit.
    const PrefValue* old = cache_.Find(key);
    if (old && unsaved_.empty() && SamePrefValue(*old, value)) return;

    cache_.Put(key, std::move(value));
    if (checkpointer_) checkpointer_->Changed(key, *cache_.Find(key));
    unsaved_.insert(std::string(key));
    Flush();
}

void SqlitePrefStore::Save() {
    if (!unsaved_.empty()) Flush();
    if (checkpointer_) checkpointer_->RequestCheckpoint();
}

void SqlitePrefStore::Milestone() {
    if (!unsaved_.empty()) Flush();
    if (checkpointer_) checkpointer_->RequestSnapshot();
}

void SqlitePrefStore::Flush() {
    if (!conn_ && !Connect()) return;
    const int rc = unsaved_.size() == 1 ? CommitOne(*unsaved_.begin()) : CommitAll();
    if (rc != SQLITE_OK) {
        const std::string what = unsaved_.size() == 1 ? "\"" + *unsaved_.begin() + "\""
                                                      : std::to_string(unsaved_.size()) + " values";
        Failed(rc, prefs_sqlite::ReasonOf(conn_.get(), rc), what);
        return;
    }
    unsaved_.clear();
    if (!state_.stored)
        prefs_files::LogLine("prefs: writing to " + path_ + " works again; every value is stored");
    state_ = {};
    // Writes that found the lock taken waited for it; failing ones do not (see Failed).
    lockWait_.limit = kLockWait;
}

int SqlitePrefStore::CommitOne(const std::string& key) {
    int rc = prefs_sqlite::BindEntry(insert_, key, *cache_.Find(key));
    if (rc == SQLITE_OK) rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePrefStore::CommitAll() {
    int rc = prefs_sqlite::Exec(conn_.get(), "BEGIN IMMEDIATE");
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) rc = CommitOne(*it);
    if (rc == SQLITE_OK) rc = prefs_sqlite::Exec(conn_.get(), "COMMIT");
    if (rc != SQLITE_OK) prefs_sqlite::Exec(conn_.get(), "ROLLBACK");
    return rc;
}

void SqlitePrefStore::Failed(int code, const std::string& reason, const std::string& what) {
    // The game keeps running on the cached values; one line per run of failures.
    if (state_.stored)
        prefs_files::LogLine("prefs: could not write " + what + " to " + path_ + ": " + reason +
                             "; the values are kept in memory and written when writing works again");
    state_.stored = false;
    state_.problem = prefs_sqlite::ProblemOf(conn_.get(), code);
    state_.reason = reason;
    lockWait_.limit = std::chrono::microseconds(0);
}

}  // namespace engine

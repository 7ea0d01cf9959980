// The SQLite preference store: one table, a read cache loaded at open, one committed write per Set*.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsCheckpointer.h"
#include "platform/prefs/PrefsFiles.h"

namespace engine {

namespace {

// The kind column; values already on disk depend on these numbers.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

constexpr std::chrono::milliseconds kCheckpointInterval{3000};
constexpr int kLogPagesBeforeCheckpoint = 1000;

// The value column has no type, so SQLite keeps integers, reals and text as they were bound.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

void LogLine(const std::string& line) {
    std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// One open connection, closed when dropped.
class Connection {
  public:
    Connection() = default;
    Connection(Connection&& o) noexcept : db_(std::exchange(o.db_, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        Close();
        db_ = std::exchange(o.db_, nullptr);
        return *this;
    }
    ~Connection() { Close(); }

    // Returns "" or why the file could not be opened.
    std::string Open(const std::string& path, int flags) {
        Close();
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) return {};
        std::string why = ErrorOf(db_);
        Close();
        return why;
    }
    void Close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Runs one statement that takes no parameters; returns "" or the error. The first row's first
// column, if any, goes to `firstValue`.
std::string Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db);
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? std::string() : ErrorOf(db);
}

// Checks that `db` is a sound preference file and reads it into `into`. Returns "" when it is sound,
// else the reason as a clause ("is damaged (file is not a database)"). `empty` tells whether the
// file holds no tables at all (a new file).
std::string CheckAndLoad(sqlite3* db, MemoryPrefStore& into, bool* empty) {
    std::string verdict;
    if (std::string err = Exec(db, "PRAGMA quick_check", &verdict); !err.empty())
        return "is damaged (" + err + ")";
    if (verdict != "ok") return "is damaged (quick_check: " + verdict + ")";

    std::string tables;
    if (std::string err = Exec(db, "SELECT count(*) FROM sqlite_schema", &tables); !err.empty())
        return "is damaged (" + err + ")";
    if (empty) *empty = tables == "0";
    if (tables == "0") return {};

    std::string columns;
    if (std::string err = Exec(
            db,
            "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
            &columns);
        !err.empty())
        return "is damaged (" + err + ")";
    if (columns.empty()) return "is not a preference file (it has no prefs table)";
    if (columns != "key,kind,value")
        return "is not a preference file (its prefs table has the columns " + columns + ")";

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return "is damaged (" + ErrorOf(db) + ")";
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key) continue;
        std::string_view k(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case kKindInt: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                into.Put(k, static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v));
                break;
            }
            case kKindFloat:
                into.Put(k, static_cast<float>(sqlite3_column_double(stmt, 2)));
                break;
            case kKindString: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                into.Put(k, std::string(text ? text : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
                break;
            }
            default:
                break;  // a kind from a newer game; not ours to read
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return "is damaged (" + ErrorOf(db) + ")";
    return {};
}

// Opens `path` read-only and reads it; "" when it is a sound preference file.
std::string LoadReadOnly(const std::string& path, MemoryPrefStore& into) {
    Connection conn;
    if (std::string err = conn.Open(path, SQLITE_OPEN_READONLY); !err.empty())
        return "cannot be opened (" + err + ")";
    bool empty = false;
    std::string problem = CheckAndLoad(conn.get(), into, &empty);
    if (problem.empty() && empty) problem = "is empty";
    return problem;
}

// Whether `path` is a sound preference file that holds at least one value.
bool HoldsValues(const std::string& path) {
    MemoryPrefStore values;
    return Exists(path) && LoadReadOnly(path, values).empty() && values.size() > 0;
}

// Sets up the game's connection: the log, its durability level, no automatic checkpoints (they stall
// the write that triggers them; the worker checkpoints instead), and the table.
std::string Configure(sqlite3* db) {
    sqlite3_busy_timeout(db, 1000);
    std::string mode;
    if (std::string err = Exec(db, "PRAGMA journal_mode=WAL", &mode); !err.empty()) return err;
    if (mode != "wal") return "the write-ahead log cannot be used (journal mode " + mode + ")";
    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA journal_size_limit=1048576", kCreateTable})
        if (std::string err = Exec(db, sql); !err.empty()) return err;
    sqlite3_wal_autocheckpoint(db, 0);
    return {};
}

int BindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, kKindInt);
        return sqlite3_bind_int(stmt, 3, *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt, 2, kKindFloat);
        return sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    }
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(stmt, 2, kKindString);
    return sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

class SqlitePrefStore final : public PrefStore {
  public:
    SqlitePrefStore(std::string path, Connection conn, MemoryPrefStore cache)
        : path_(std::move(path)), conn_(std::move(conn)), cache_(std::move(cache)) {
        if (sqlite3_prepare_v3(conn_.get(),
                               "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                               SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK)
            throw std::runtime_error("prefs: " + path_ + ": " + ErrorOf(conn_.get()));
        checkpointer_ = std::make_unique<PrefsCheckpointer>(path_, path_ + ".snapshot", kCheckpointInterval);
        // A burst of writes between two timed checkpoints would grow the log without bound.
        sqlite3_wal_hook(
            conn_.get(),
            [](void* self, sqlite3*, const char*, int pages) {
                if (pages >= kLogPagesBeforeCheckpoint)
                    static_cast<SqlitePrefStore*>(self)->checkpointer_->RequestCheckpoint();
                return SQLITE_OK;
            },
            this);
    }

    ~SqlitePrefStore() override {
        sqlite3_wal_hook(conn_.get(), nullptr, nullptr);
        checkpointer_.reset();
        sqlite3_finalize(insert_);
        // Leaves the file complete on its own; closing the last connection then removes the log.
        sqlite3_wal_checkpoint_v2(conn_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        conn_.Close();
    }

    int GetInt(std::string_view key, int defaultValue) override { return cache_.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) override {
        return cache_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return cache_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override { Write(key, value); }
    void SetFloat(std::string_view key, float value) override { Write(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
    bool HasKey(std::string_view key) override { return cache_.HasKey(key); }
    void Save() override { checkpointer_->RequestCheckpoint(); }
    void Milestone() override { checkpointer_->RequestSnapshot(); }

  private:
    void Write(std::string_view key, PrefValue value) {
        // The game writes the same value again and again (every setter saves); what is on disk
        // already needs no commit.
        const PrefValue* old = cache_.Find(key);
        if (old && unsaved_.empty() && SamePrefValue(*old, value)) return;

        cache_.Put(key, std::move(value));
        if (Commit(key, *cache_.Find(key))) {
            unsaved_.erase(std::string(key));
            // Writing works again: the values that failed before go to the disk now, not only when
            // the game happens to write their keys once more.
            for (auto it = unsaved_.begin(); it != unsaved_.end() && Commit(*it, *cache_.Find(*it));)
                it = unsaved_.erase(it);
            if (failing_ && unsaved_.empty()) LogLine("prefs: writing to " + path_ + " works again");
            failing_ = !unsaved_.empty();
        } else {
            // The game keeps running on the cached value; one line per run of failures.
            if (!failing_)
                LogLine("prefs: could not write \"" + std::string(key) + "\" to " + path_ + ": " +
                        ErrorOf(conn_.get()) + "; the value is kept for this session only");
            failing_ = true;
            unsaved_.insert(std::string(key));
        }
    }

    bool Commit(std::string_view key, const PrefValue& value) {
        sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = BindValue(insert_, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        return rc == SQLITE_DONE;
    }

    const std::string path_;
    Connection conn_;
    MemoryPrefStore cache_;
    sqlite3_stmt* insert_ = nullptr;
    std::unordered_set<std::string> unsaved_;  // keys whose latest value failed to commit
    bool failing_ = false;
    std::unique_ptr<PrefsCheckpointer> checkpointer_;
};

std::string WriteAll(sqlite3* db, const MemoryPrefStore& values) {
    if (std::string err = Exec(db, "BEGIN IMMEDIATE"); !err.empty()) return err;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        std::string err = ErrorOf(db);
        Exec(db, "ROLLBACK");
        return err;
    }
    int rc = SQLITE_DONE;
    values.ForEach([&](const std::string& key, const PrefValue& value) {
        if (rc != SQLITE_DONE) return;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        rc = BindValue(stmt, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
    });
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        std::string err = ErrorOf(db);
        Exec(db, "ROLLBACK");
        return err;
    }
    return Exec(db, "COMMIT");
}

}  // namespace

std::unique_ptr<PrefStore> OpenSqlitePrefs(const std::string& path) {
    if (path == ":memory:") return MakeMemoryPrefs();
    prefs_files::EnsureWritableFolder(path);
    const std::string snapshot = path + ".snapshot";
    constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

    MemoryPrefStore cache;
    Connection conn;
    std::string problem;        // what is wrong with the file, as a clause after its name
    bool keepContents = false;  // sound but read-only: carry its values into a new file
    const bool existed = Exists(path);
    // Nothing is ever deleted, so a store never shrinks to nothing: a file that is missing or holds no
    // values while a snapshot with values sits beside it was cut short (the game was killed while it
    // was being rebuilt), not new.
    if (!existed && HoldsValues(snapshot)) {
        problem = "is missing";
    } else if (existed && access(path.c_str(), R_OK) != 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else if (existed && access(path.c_str(), W_OK) != 0) {
        problem = std::string("cannot be written (") + std::strerror(errno) + ")";
        keepContents = true;
    } else if (std::string err = conn.Open(path, kReadWrite); !err.empty()) {
        problem = "cannot be opened (" + err + ")";
    } else {
        bool empty = false;
        problem = CheckAndLoad(conn.get(), cache, &empty);
        // A file that lost everything while a snapshot sits beside it was cut short, not new.
        if (problem.empty() && empty && existed && Exists(snapshot)) problem = "is damaged (it is empty)";
        if (problem.empty() && cache.size() == 0 && existed && HoldsValues(snapshot))
            problem = "is damaged (it holds no values)";
        if (problem.empty())
            if (std::string err = Configure(conn.get()); !err.empty())
                problem = "cannot be used (" + err + ")";
    }
    if (problem.empty()) return std::make_unique<SqlitePrefStore>(path, std::move(conn), std::move(cache));

    // Recovery: keep the file under another name, then rebuild from the best copy there is.
    conn.Close();
    cache = MemoryPrefStore();
    const std::string moved = existed ? prefs_files::MoveAside(path) : std::string();
    std::string outcome;
    if (keepContents && LoadReadOnly(moved, cache).empty()) {
        outcome = "copied its " + std::to_string(cache.size()) + " preferences into a new file";
    } else if (cache = MemoryPrefStore(); Exists(snapshot)) {
        if (std::string bad = LoadReadOnly(snapshot, cache); bad.empty()) {
            outcome =
                "restored the snapshot of " + prefs_files::ModifiedUtc(snapshot) + " (" + snapshot + ")";
        } else {
            cache = MemoryPrefStore();
            const std::string movedSnapshot = prefs_files::MoveAside(snapshot);
            outcome = "started with empty preferences; the snapshot " + bad + " too and was moved to " +
                      movedSnapshot;
        }
    } else {
        outcome = "started with empty preferences (there is no snapshot)";
    }

    std::string err = conn.Open(path, kReadWrite);
    if (err.empty()) err = Configure(conn.get());
    if (err.empty()) err = WriteAll(conn.get(), cache);
    if (!err.empty()) throw std::runtime_error("prefs: cannot create " + path + ": " + err);
    LogLine("prefs: " + path + " " + problem + (moved.empty() ? "; " : "; moved it to " + moved + " and ") +
            outcome);
    return std::make_unique<SqlitePrefStore>(path, std::move(conn), std::move(cache));
}

}  // namespace engine

/*
 * Wraps the SQLite calls the preference store is built on: it opens and closes the connection,
 * judges and reads a file into memory, prepares a file for writing, and writes values in
 * transactions. Opening code runs CheckAndLoad first and Configure only on a file found sound,
 * since Configure already writes. Errors travel as SQLite result codes, which Failed, ProblemOf,
 * ReasonOf and IsDamage turn into a verdict, a cause and words for the log. Values and the number
 * of the last journal record in them are committed together, which is what lets the journal be
 * replayed from the right record.
 */
#include "platform/prefs/PrefsSqlite.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace engine::prefs_sqlite {

namespace {

// The kind column; values already on disk depend on these numbers.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

Verdict Damaged(const std::string& why) { return {Verdict::Damaged, "is damaged (" + why + ")"}; }

// A failed step of the look at a file, classified by its result.
Verdict Failed(sqlite3* db, int code) {
    if (IsDamage(code)) return Damaged(ErrorOf(db));
    // OpenSqlitePrefs cuts the reason out between the first '(' and the last ')' of this text, so
    // the reason must stay in parentheses; ReasonOf may put a pair of its own inside.
    return {Verdict::Unavailable, "cannot be read (" + ReasonOf(db, code) + ")", ProblemOf(db, code)};
}

}  // namespace

Connection::Connection(Connection&& o) noexcept : _db(std::exchange(o._db, nullptr)) {}

Connection& Connection::operator=(Connection&& o) noexcept {
    Close();
    _db = std::exchange(o._db, nullptr);
    return *this;
}

// Returns "" on success, else the error text. SQLite usually hands out a handle even when opening
// fails, so the message is read from it before Close() releases it. With NOMUTEX, SQLite does no
// locking of its own: two threads must not use the connection at once.
std::string Connection::Open(const std::string& path, int flags, int* code) {
    Close();
    const int rc = sqlite3_open_v2(path.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code) *code = rc;
    if (rc == SQLITE_OK) {
        // From here on results carry detail in their higher bits, which is why the tests below
        // mask with 0xff: 778 (a failed write) & 0xff is 10, SQLITE_IOERR.
        sqlite3_extended_result_codes(_db, 1);
        return {};
    }
    std::string why = ErrorOf(_db);
    Close();
    return why;
}

void Connection::Close() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// SQLite keeps the pointer to this object, so it must outlive the connection or the handler be
// removed first, as Load() does.
void LockWait::Install(sqlite3* db) {
    sqlite3_busy_handler(
        db,
        [](void* self, int attempt) -> int {
            auto& wait = *static_cast<LockWait*>(self);
            const auto now = std::chrono::steady_clock::now();
            // Attempt 0 starts a new wait, so the limit counts for each lock met, not for the
            // connection's whole life.
            if (attempt == 0) wait.started = now;
            if (now - wait.started >= wait.limit) return 0;
            // The pauses run 20, 40, 80, 160, 320 and 640 microseconds, then 1000 each (20 << 6 is
            // 1280, capped). Returning 0 above makes SQLite give up with SQLITE_BUSY.
            const int shift = attempt < 6 ? attempt : 6;
            std::this_thread::sleep_for(
                std::min(std::chrono::microseconds(20 << shift), std::chrono::microseconds(1000)));
            return 1;
        },
        this);
}

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

PrefsProblem ProblemOf(sqlite3* db, int code) {
    // SQLite reports a full disk met while making the log's index as an I/O error; the system's
    // reason is only about this failure when SQLite's is an I/O or open error.
    const bool fromSystem = (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN;
    // Without a connection, or with an error of another sort, this is 0 and the result code alone
    // decides below.
    switch (db && fromSystem ? sqlite3_system_errno(db) : 0) {
        case ENOSPC:
        case EDQUOT:
            return PrefsProblem::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return PrefsProblem::NoPermission;
        default:
            break;
    }
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return PrefsProblem::None;
        case SQLITE_FULL:
            return PrefsProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return PrefsProblem::NoPermission;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsProblem::Locked;
        case SQLITE_IOERR:
            return PrefsProblem::DiskError;
        default:
            return PrefsProblem::Other;
    }
}

// Describes `code` itself rather than the connection's latest error, so a statement run in between
// does not change the main text. A full disk can read "disk I/O error (No space left on device)".
std::string ReasonOf(sqlite3* db, int code) {
    std::string reason = sqlite3_errstr(code);
    const bool fromSystem = (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN;
    const int err = db && fromSystem ? sqlite3_system_errno(db) : 0;
    if (err) reason += std::string(" (") + std::strerror(err) + ")";
    return reason;
}

// A yes here leads to the file being moved aside, so codes for a lock, a full disk or missing
// rights must not be added.
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// Runs the first statement in `sql` to its end and turns SQLITE_DONE into SQLITE_OK. `firstValue`
// gets the first column of the first row, "" for NULL, and is left alone when there is no row.
int Exec(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// `applied` is set only when the rows were read to the end, so callers start it at 0. A failure
// midway leaves the rows read so far in `into`; a caller that tries again must clear it first.
Verdict CheckAndLoad(sqlite3* db, MemoryPrefStore& into, std::uint64_t* applied) {
    std::string verdict;
    if (int rc = Exec(db, "PRAGMA quick_check", &verdict); rc != SQLITE_OK) return Failed(db, rc);
    if (verdict != "ok") return Damaged("quick_check: " + verdict);

    std::string tables;
    if (int rc = Exec(db, "SELECT count(*) FROM sqlite_schema", &tables); rc != SQLITE_OK)
        return Failed(db, rc);
    // A file just created looks like this too. It is reported as sound but empty, and the caller
    // decides from the snapshot whether values were lost.
    if (tables == "0") return {Verdict::Sound, {}, PrefsProblem::None, true};

    std::string columns;
    if (int rc = Exec(db,
                      "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') "
                      "ORDER BY cid)",
                      &columns);
        rc != SQLITE_OK)
        return Failed(db, rc);
    // For a missing table group_concat runs over no rows and gives NULL, which Exec hands back as
    // "".
    if (columns.empty()) return {Verdict::Damaged, "is not a preference file (it has no prefs table)"};
    // The names must match exactly and in order. Any other set gets the file moved aside, so a
    // change to the table's columns must change this test too.
    if (columns != "key,kind,value")
        return {Verdict::Damaged,
                "is not a preference file (its prefs table has the columns " + columns + ")"};

    sqlite3_stmt* stmt = nullptr;
    if (int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
        rc != SQLITE_OK)
        return Failed(db, rc);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key) continue;
        std::string_view k(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case kKindInt: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                // Clamped, not wrapped: a stored 3000000000 is read as 2147483647.
                into.Put(k, static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v));
                break;
            }
            case kKindFloat:
                into.Put(k, static_cast<float>(sqlite3_column_double(stmt, 2)));
                break;
            case kKindString: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                // The length comes from SQLite, so a zero byte inside the text does not end it. It
                // is asked for after the text, when it counts the UTF-8 bytes; NULL gives length
                // 0.
                into.Put(k, std::string(text ? text : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
                break;
            }
            default:
                break;  // a kind from a newer game; not ours to read
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failed(db, rc);
    if (applied) {
        // A file from before the journal, or a snapshot's copy, may have no such table: nothing applied.
        *applied = 0;
        std::string value;
        if (Exec(db, "SELECT applied FROM prefs_journal WHERE id = 0", &value) == SQLITE_OK && !value.empty())
            *applied = std::strtoull(value.c_str(), nullptr, 10);
    }
    return {};
}

int Configure(sqlite3* db) {
    std::string mode;
    if (int rc = Exec(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return rc;
    // Another journal mode means the log file could not be made (its folder is full or read-only).
    if (mode != "wal") return sqlite3_db_readonly(db, "main") == 1 ? SQLITE_READONLY : SQLITE_CANTOPEN;
    // No flush from the game's connection. A commit is in the log once it returns, which a kill of the
    // game cannot undo; what a power cut could undo is made durable by the worker's checkpoints, whose
    // connection flushes the log before copying it and the file after. At NORMAL this connection
    // would also flush the log each time it starts the log over (after every checkpoint that caught
    // up): a write of several milliseconds on the main thread.
    for (const char* sql : {"PRAGMA synchronous=OFF", "PRAGMA journal_size_limit=1048576", kCreateTableSql,
                            kCreateJournalTableSql})
        if (int rc = Exec(db, sql); rc != SQLITE_OK) return rc;
    // Commits on this connection then never stop to copy the log into the file.
    sqlite3_wal_autocheckpoint(db, 0);
    return SQLITE_OK;
}

// SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so key and value must
// stay unchanged until the statement has been stepped.
int BindEntry(sqlite3_stmt* stmt, std::string_view key, const PrefValue& value) {
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) return rc;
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

// Keeps a single row, id 0. Call it inside the transaction that writes the values, or a kill
// between the two would leave a number that does not match them.
int WriteApplied(sqlite3* db, std::uint64_t applied) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs_journal(id, applied) VALUES(0, ?1)", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(applied));
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Entries must come oldest first, because the last one's number is stored for all. With records 41
// to 43, either all three values and the number 43 are committed, or none, and the journal still
// gives them from 41 on.
int WriteEntries(sqlite3* db, const std::vector<JournalEntry>& entries) {
    if (entries.empty()) return SQLITE_OK;
    // Takes the write lock at once, so a lock held elsewhere shows here, before any row is
    // written.
    if (int rc = Exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) return rc;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kInsertSql, -1, &stmt, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < entries.size(); ++i) {
        rc = BindEntry(stmt, entries[i].key, entries[i].value);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // A statement must be reset before it can be bound again. The result is ignored because
        // `rc` already holds the step's error.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) rc = WriteApplied(db, entries.back().seq);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then fail. The
    // rollback's own result is dropped so the caller sees the first error.
    if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
    return rc;
}

// Stores `applied` even when there are no values, so a file started afresh still numbers its
// records past the old ones. Rows already in the table under other keys are not removed.
int WriteAll(sqlite3* db, const MemoryPrefStore& values, std::uint64_t applied) {
    if (int rc = Exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) return rc;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kInsertSql, -1, &stmt, nullptr);
    values.ForEach([&](const std::string& key, const PrefValue& value) {
        // After a failure the remaining calls do nothing, which keeps the first error in `rc`.
        if (rc != SQLITE_OK) return;
        rc = BindEntry(stmt, key, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(stmt);
    });
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) rc = WriteApplied(db, applied);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
    return rc;
}

}  // namespace engine::prefs_sqlite

#pragma once
// The SQLite side of the preference store: one connection, the table, reading a file whole, writing
// values, and telling damage apart from trouble with the disk. Shared by the store, its opening and
// its worker; nothing here decides what to do about a problem.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsJournal.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs_sqlite {

// One open connection, closed when dropped.
class Connection {
  public:
    Connection() = default;
    Connection(Connection&& o) noexcept;
    Connection& operator=(Connection&& o) noexcept;
    ~Connection() { Close(); }

    // Returns "" or why the file could not be opened; `code` gets SQLite's result code.
    std::string Open(const std::string& path, int flags, int* code = nullptr);
    void Close();
    sqlite3* get() const { return _db; }
    explicit operator bool() const { return _db != nullptr; }

  private:
    sqlite3* _db = nullptr;
};

// What a look at a file found. A file is Damaged only when SQLite says it is corrupt or not a
// database, or its contents are not a preference table; anything else that stops the look (a full
// disk, a lock, permissions, an I/O error) is Unavailable: the file may be perfectly sound.
struct Verdict {
    enum Kind { Sound, Damaged, Unavailable } kind = Sound;
    std::string problem;  // a clause after the file's name: "is damaged (...)", "cannot be read (...)"
    PrefsProblem cause = PrefsProblem::None;
    bool empty = false;  // Sound: the file holds no tables at all (a new file)
};

// How long a connection waits for a lock another connection holds: in short steps (20 us growing to
// 1 ms, where SQLite's own wait starts at 1 ms), up to `limit` in all. Owned beside the connection,
// which it must outlive; the owner may change `limit` at any time (zero: fail at once).
struct LockWait {
    std::chrono::microseconds limit{0};
    std::chrono::microseconds longestStep{1000};
    std::chrono::steady_clock::time_point started;
    void Install(sqlite3* db);
};

std::string ErrorOf(sqlite3* db);
// The kind of trouble behind SQLite result `code` (primary or extended) on `db` (may be null), and
// the words for it: SQLite's own, with the system's reason when there is one ("disk I/O error (No
// space left on device)").
PrefsProblem ProblemOf(sqlite3* db, int code);
std::string ReasonOf(sqlite3* db, int code);
// Whether `code` means the bytes themselves are bad.
bool IsDamage(int code);

// Runs one statement without parameters; returns SQLite's result (SQLITE_OK when it completed). The
// first row's first column, if any, goes to `firstValue`.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr);

// Checks that `db` is a sound preference file and reads its values into `into`, and into `applied`
// (when given) the number of the last journal record it holds (0 when it holds none).
Verdict CheckAndLoad(sqlite3* db, MemoryPrefStore& into, std::uint64_t* applied = nullptr);

// The game's connection settings: the write-ahead log, no flushes (the worker's checkpoints flush;
// see the .cpp), no automatic checkpoints (the worker checkpoints), the table. Returns SQLITE_OK or
// the failing result.
int Configure(sqlite3* db);

// Writes every value of `values`, and `applied` as the number of the last journal record they
// include, in one transaction. Returns SQLITE_OK or the failing result.
int WriteAll(sqlite3* db, const MemoryPrefStore& values, std::uint64_t applied);

// Writes `entries` (journal records, oldest first) and the number of the last one in one transaction.
int WriteEntries(sqlite3* db, const std::vector<JournalEntry>& entries);

// Inside a transaction: records `applied` as the number of the last journal record the file holds.
int WriteApplied(sqlite3* db, std::uint64_t applied);

// Binds `key` and `value` to the parameters 1-3 of an INSERT into the table.
int BindEntry(sqlite3_stmt* stmt, std::string_view key, const PrefValue& value);

constexpr const char* kInsertSql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
// One row: how far the write journal (PrefsJournal.h) is in this file.
constexpr const char* kCreateJournalTableSql =
    "CREATE TABLE IF NOT EXISTS prefs_journal(id INTEGER PRIMARY KEY, applied INTEGER NOT NULL)";

}  // namespace engine::prefs_sqlite

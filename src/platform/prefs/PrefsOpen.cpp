// Opening the SQLite preference store: what a file at start-up gets, from a sound file to a damaged
// one, a damaged log, a full disk or a file another program holds.
//
// Only damage moves a file aside: SQLite saying the file is corrupt or not a database, the integrity
// check failing, or a file that is not a preference table. Trouble with the disk (full, read-only,
// locked, I/O errors) leaves every file as it is: the store runs on with the values it could read and
// keeps its writes in memory until they can be written, or, when nothing could be read, the start
// stops with a message saying what and where.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/prefs/PrefsJournal.h"
#include "platform/prefs/PrefsLogCheck.h"
#include "platform/prefs/PrefsSqlite.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace engine {

namespace {

using prefs_sqlite::Connection;
using prefs_sqlite::Verdict;

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// How long the start waits for a lock another program holds before saying so.
constexpr std::chrono::milliseconds kOpenLockWait{1000};

bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

Verdict OpenFailed(int code, const std::string& err) {
    if (prefs_sqlite::IsDamage(code)) return {Verdict::Damaged, "is damaged (" + err + ")"};
    return {Verdict::Unavailable, "cannot be opened (" + err + ")", prefs_sqlite::ProblemOf(nullptr, code)};
}

// Opens `path` with `flags` (after running `setup`, when given) and reads it; `applied` (when given)
// gets the number of the last journal record it holds.
Verdict Load(const std::string& path, int flags, MemoryPrefStore& into, Connection* keep = nullptr,
             const char* setup = nullptr, std::uint64_t* applied = nullptr) {
    Connection conn;
    prefs_sqlite::LockWait wait;
    wait.limit = kOpenLockWait;
    int rc = SQLITE_OK;
    if (std::string err = conn.Open(path, flags, &rc); !err.empty()) return OpenFailed(rc, err);
    wait.Install(conn.get());
    if (setup) {
        // Only a look: closing this connection must not write the log into the file.
        sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        prefs_sqlite::Exec(conn.get(), setup);
    }
    Verdict v = prefs_sqlite::CheckAndLoad(conn.get(), into, applied);
    sqlite3_busy_handler(conn.get(), nullptr, nullptr);  // `wait` goes with this call
    if (keep && v.kind == Verdict::Sound) *keep = std::move(conn);
    return v;
}

// Whether `path` is a sound preference file that holds at least one value.
bool HoldsValues(const std::string& path) {
    MemoryPrefStore values;
    return Exists(path) && Load(path, SQLITE_OPEN_READONLY, values).kind == Verdict::Sound &&
           values.size() > 0;
}

std::string Joined(const std::string& path, const std::string& clause) {
    return "prefs: " + path + " " + clause;
}

// The store for `path` once its values are read: the writes a killed game left in the journal are
// laid over them (and wait to be written into the file, which the store does first).
std::unique_ptr<PrefStore> MakeStore(const std::string& path, Connection conn, MemoryPrefStore cache,
                                     std::uint64_t applied, std::unordered_set<std::string> unsaved = {},
                                     PrefsSaveState state = {}) {
    std::uint64_t highest = 0;
    for (JournalEntry& entry : PrefsJournal::Read(path + ".writes", applied, &highest)) {
        unsaved.insert(entry.key);
        cache.Put(entry.key, std::move(entry.value));
    }
    return std::make_unique<SqlitePrefStore>(path, std::move(conn), std::move(cache), std::move(unsaved),
                                             std::move(state), std::max(applied, highest));
}

// A damaged file: kept under another name, and replaced by the best copy there is.
std::unique_ptr<PrefStore> Recover(const std::string& path, const std::string& problem) {
    const std::string snapshot = path + ".snapshot";
    const std::string moved = Exists(path) ? prefs_files::MoveAside(path) : std::string();
    MemoryPrefStore cache;
    std::uint64_t applied = 0;
    std::string outcome;
    if (Exists(snapshot)) {
        if (Verdict v = Load(snapshot, SQLITE_OPEN_READONLY, cache, nullptr, nullptr, &applied);
            v.kind == Verdict::Sound && !v.empty) {
            outcome =
                "restored the snapshot of " + prefs_files::ModifiedUtc(snapshot) + " (" + snapshot + ")";
        } else if (v.kind == Verdict::Unavailable) {
            throw std::runtime_error(Joined(path, problem) + (moved.empty() ? "" : "; moved it to " + moved) +
                                     ", but the snapshot " + snapshot + " " + v.problem);
        } else {
            cache = MemoryPrefStore();
            applied = 0;
            const std::string movedSnapshot = prefs_files::MoveAside(snapshot);
            outcome = "started with empty preferences; the snapshot " + (v.empty ? "is empty" : v.problem) +
                      " too and was moved to " + movedSnapshot;
        }
    } else {
        outcome = "started with empty preferences (there is no snapshot)";
    }
    // The writes made after the snapshot are still in the journal when it holds every one of them.
    // Over no snapshot at all the journal is not used: a store that starts afresh starts empty.
    std::uint64_t highest = 0;
    std::vector<JournalEntry> later = PrefsJournal::Read(path + ".writes", applied, &highest);
    if (cache.size() > 0 && !later.empty()) {
        for (JournalEntry& entry : later) cache.Put(entry.key, std::move(entry.value));
        outcome += ", with the " + std::to_string(later.size()) + " later writes its journal holds";
    }
    applied = std::max(applied, highest);
    const std::string done =
        Joined(path, problem) + (moved.empty() ? "; " : "; moved it to " + moved + " and ") + outcome;

    Connection conn;
    int rc = SQLITE_OK;
    std::string err = conn.Open(path, kReadWrite, &rc);
    if (err.empty() && (rc = prefs_sqlite::Configure(conn.get())) == SQLITE_OK &&
        (rc = prefs_sqlite::WriteAll(conn.get(), cache, applied)) == SQLITE_OK) {
        prefs_files::LogLine(done);
        return std::make_unique<SqlitePrefStore>(path, std::move(conn), std::move(cache),
                                                 std::unordered_set<std::string>{}, PrefsSaveState{},
                                                 applied);
    }
    const PrefsProblem cause = prefs_sqlite::ProblemOf(conn.get(), rc);
    if (err.empty()) err = prefs_sqlite::ReasonOf(conn.get(), rc);
    conn.Close();
    // The values are safe in the snapshot (and the file moved aside); until the new file can be
    // written they wait in memory.
    prefs_files::LogLine(done + "; the new file cannot be written yet (" + err +
                         "): the values are kept in memory and written when writing works again");
    std::unordered_set<std::string> unsaved;
    cache.ForEach([&](const std::string& key, const PrefValue&) { unsaved.insert(key); });
    PrefsSaveState state{false, cause, err};
    return std::make_unique<SqlitePrefStore>(path, Connection(), std::move(cache), std::move(unsaved), state,
                                             applied);
}

}  // namespace

std::unique_ptr<PrefStore> OpenSqlitePrefs(const std::string& path) {
    if (path == ":memory:") return MakeMemoryPrefs();
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw std::runtime_error("prefs: " + path +
                                 " is a folder, not a preference file; it was left as it is");
    prefs_files::EnsureWritableFolder(path);
    const std::string snapshot = path + ".snapshot";

    // SQLite would drop a damaged log without a word and write over it: keep its bytes first.
    const std::string wal = path + "-wal";
    if (std::string damage = prefs_files::LogDamage(wal, path + "-shm"); !damage.empty()) {
        const std::string copy = prefs_files::CopyAside(wal);
        prefs_files::LogLine(Joined(wal, "is damaged (" + damage + "); kept a copy as " + copy +
                                             "; the store opens with the writes before the damage"));
    }

    // Nothing is ever deleted, so a store never shrinks to nothing: a file that is missing or holds
    // no values while a snapshot with values sits beside it was cut short (the game was killed while
    // it was being rebuilt), not new.
    const bool existed = Exists(path);
    if (!existed && HoldsValues(snapshot)) return Recover(path, "is missing");

    MemoryPrefStore cache;
    std::uint64_t applied = 0;
    Connection conn;
    Verdict v = Load(path, kReadWrite, cache, &conn, nullptr, &applied);
    if (v.kind == Verdict::Unavailable) {
        // Most often the disk is too full for the log's shared index; an exclusive connection keeps
        // that index in memory, so the values can still be read.
        cache = MemoryPrefStore();
        Verdict again =
            Load(path, SQLITE_OPEN_READWRITE, cache, nullptr, "PRAGMA locking_mode=EXCLUSIVE", &applied);
        if (again.kind == Verdict::Unavailable)
            throw std::runtime_error(Joined(path, v.problem) + "; nothing was changed");
        if (again.kind == Verdict::Sound) {
            // v.problem reads "cannot be read (REASON)"; reading worked the second way, writing will not.
            const std::size_t open = v.problem.find('('), close = v.problem.rfind(')');
            const std::string reason = open != std::string::npos && close > open
                                           ? v.problem.substr(open + 1, close - open - 1)
                                           : v.problem;
            prefs_files::LogLine(Joined(path, "cannot be written now (" + reason + "); read its " +
                                                  std::to_string(cache.size()) +
                                                  " values; new values are kept in memory and written when "
                                                  "writing works again"));
            return MakeStore(path, Connection(), std::move(cache), applied, {},
                             PrefsSaveState{false, v.cause, reason});
        }
        v = again;
    }
    if (v.kind == Verdict::Damaged) return Recover(path, v.problem);

    // A file that lost everything while a snapshot sits beside it was cut short, not new.
    if (v.empty && existed && Exists(snapshot)) return Recover(path, "is damaged (it is empty)");
    if (cache.size() == 0 && existed && HoldsValues(snapshot))
        return Recover(path, "is damaged (it holds no values)");

    if (int rc = prefs_sqlite::Configure(conn.get()); rc != SQLITE_OK) {
        if (prefs_sqlite::IsDamage(rc))
            return Recover(path, "is damaged (" + prefs_sqlite::ErrorOf(conn.get()) + ")");
        const std::string why = prefs_sqlite::ReasonOf(conn.get(), rc);
        const PrefsProblem problem = prefs_sqlite::ProblemOf(conn.get(), rc);
        prefs_files::LogLine(
            Joined(path, "cannot be written (" + why + "); read its " + std::to_string(cache.size()) +
                             " values; new values are kept in memory and written when writing works again"));
        conn.Close();
        return MakeStore(path, Connection(), std::move(cache), applied, {},
                         PrefsSaveState{false, problem, why});
    }
    return MakeStore(path, std::move(conn), std::move(cache), applied);
}

}  // namespace engine

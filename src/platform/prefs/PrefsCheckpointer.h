#pragma once
// The worker thread of the SQLite preference store. It holds its own connection to the file and
// - commits the records of the write journal (PrefsJournal) within a few milliseconds of their
//   arrival, in one transaction per batch, then frees their room; a commit that fails (a full disk, a lock
//   another program keeps) leaves them in the journal and is tried again at the next wake-up or round;
// - checkpoints the write-ahead log into the file (PASSIVE: never takes the lock the game's writes
//   need) every `interval`, soon after RequestCheckpoint(), and at once after an urgent request;
// - when the log has grown past its limit (a burst of writes faster than passive checkpoints can
//   follow), checkpoints it whole and truncates it (TRUNCATE: the game's next write waits for that);
// - after RequestSnapshot(), writes the values it is given to `snapshotPath` (a new file, flushed,
//   then renamed over the old snapshot). The snapshot never reads the store's file.
// Requests are cheap (a lock held for a flag, a wake-up) and may be made from the main thread at any
// rate; requests that arrive while one is being served are merged into one.
// The destructor serves what is still requested, then stops and joins the thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefsJournal.h"
#include "platform/prefs/PrefsSqlite.h"

namespace engine {

class PrefsCheckpointer {
  public:
    PrefsCheckpointer(std::string path, std::string snapshotPath, std::chrono::milliseconds interval);
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    // Whether the worker has its connection (opened by the constructor); without one it cannot commit.
    bool Connected() const { return _db != nullptr; }
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // From now on commits the records of `journal`, which outlives this worker.
    void CommitFrom(PrefsJournal* journal);
    // The journal wants its records committed now (it is filling up, or an earlier commit failed).
    void JournalAdded();
    void RequestCheckpoint(bool urgent = false);
    // `values`: everything the game holds, which includes journal record `applied` and those before it.
    void RequestSnapshot(MemoryPrefStore values, std::uint64_t applied);
    // How the last commit of journal records went ({} when it worked or none was tried).
    PrefsSaveState CommitState() const;
    // The same, cheaply: whether the last commit failed (the worker then waits for a wake-up to retry).
    bool CommitFailing() const { return _failing.load(std::memory_order_relaxed); }

    // The log's size past which it is checkpointed whole and truncated.
    static constexpr long long kLogLimitBytes = 4ll << 20;

  private:
    void Run();
    void Commit();
    void Checkpoint();
    void Snapshot(const MemoryPrefStore& values, std::uint64_t applied);

    const std::string _path;
    const std::string _snapshotPath;
    const std::chrono::milliseconds _interval;
    prefs_sqlite::LockWait _lockWait;  // before the connection, which it must outlive
    prefs_sqlite::Connection _conn;
    sqlite3* _db = nullptr;
    bool _checkpointFailing = false;  // worker thread only, like the two below
    bool _snapshotFailing = false;
    bool _commitFailing = false;
    std::atomic<bool> _failing{false};  // _commitFailing, for the game's thread
    bool _logGrew = false;              // the connection's log passed its limit during a commit
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    PrefsJournal* _journal = nullptr;
    PrefsSaveState _commitState;
    MemoryPrefStore _snapshotValues;
    std::uint64_t _snapshotApplied = 0;
    bool _journalWanted = false;
    bool _checkpointWanted = false;
    bool _urgent = false;
    bool _snapshotWanted = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine

#pragma once
// The worker thread of the SQLite preference store. It holds its own connection to the file and
// - checkpoints the write-ahead log into the file (PASSIVE: never takes the lock the game's writes
//   need) every `interval`, soon after RequestCheckpoint(), and at once after an urgent request;
// - when the log has grown past its limit (a burst of writes faster than passive checkpoints can
//   follow), checkpoints it whole and truncates it (TRUNCATE: the game's next write waits for that);
// - after RequestSnapshot(), writes a copy of the store to `snapshotPath` from its own copy of the
//   values (a new file, flushed, then renamed over the old snapshot). The snapshot never reads the
//   store's file, so it takes no lock the game's writes could meet.
// Requests and Changed() are cheap (a lock held for a push, a wake-up) and may be made from the main
// thread at any rate; requests that arrive while one is being served are merged into one.
// The destructor serves what is still requested, then stops and joins the thread.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefsSqlite.h"

namespace engine {

class PrefsCheckpointer {
  public:
    // `values`: what the store holds now; Changed() keeps the worker's copy up to date.
    PrefsCheckpointer(std::string path, std::string snapshotPath, std::chrono::milliseconds interval,
                      MemoryPrefStore values);
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // Every value the store is given, in order (written or not: a snapshot keeps what the game holds).
    void Changed(std::string_view key, const PrefValue& value);
    void RequestCheckpoint(bool urgent = false);
    void RequestSnapshot();

    // The log's size past which it is checkpointed whole and truncated.
    static constexpr long long kLogLimitBytes = 4ll << 20;

  private:
    void Run();
    void Checkpoint();
    void Snapshot();

    const std::string _path;
    const std::string _snapshotPath;
    const std::chrono::milliseconds _interval;
    MemoryPrefStore _values;  // the worker's copy
    sqlite3* _db = nullptr;
    prefs_sqlite::LockWait _lockWait;
    bool _checkpointFailing = false;  // worker thread only, like the two below
    bool _snapshotFailing = false;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::pair<std::string, PrefValue>> _changes;  // given since the worker last looked
    bool _checkpointWanted = false;
    bool _urgent = false;
    bool _snapshotWanted = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine

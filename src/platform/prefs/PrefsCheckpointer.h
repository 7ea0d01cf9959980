#pragma once
// The worker thread of the SQLite preference store. It holds its own connection to the file and
// - checkpoints the write-ahead log into the file (PASSIVE: never waits for, never blocks the game's
//   writes) every `interval`, and soon after RequestCheckpoint();
// - after RequestSnapshot(), checkpoints and then writes a consistent copy of the store to
//   `snapshotPath` (VACUUM INTO a temporary name, flushed, then renamed over the old snapshot).
// Requests are cheap (a flag and a wake-up) and may be made from the main thread at any rate;
// requests that arrive while one is being served are merged into one.
// The destructor serves what is still requested, then stops and joins the thread.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class PrefsCheckpointer {
  public:
    PrefsCheckpointer(std::string path, std::string snapshotPath, std::chrono::milliseconds interval);
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    void RequestCheckpoint();
    void RequestSnapshot();

  private:
    void Run();

    const std::string path_;
    const std::string snapshotPath_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool checkpointWanted_ = false;
    bool snapshotWanted_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine

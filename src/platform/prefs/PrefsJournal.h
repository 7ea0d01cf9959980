#pragma once
// The write journal of the SQLite preference store ("<file>.writes"): where a write lands before it
// returns, so the game's thread never waits for SQLite. A write is one record copied into a ring
// that is a shared mapping of a file whose bytes were reserved when it opened: once copied, the
// record is in the kernel's copy of the file, which a kill of the game cannot undo. The store's
// worker takes the records from the ring, commits them to the file in one transaction with the
// number of the last one, and frees their room.
//
// Records carry a sequence number that grows across runs, and a checksum. At open, the records after
// the number the file says it holds are the writes a killed game left behind: read in order from the
// one right after it up to the first missing one (a record cut short by the kill ends the run; older
// records are skipped). A snapshot holds the number too, so a file restored from it gets the writes
// made after it, when the journal still holds every one of them.
//
// Threads: Add() and Drained() on the game's thread; Take() and Release() on the worker's. The two
// meet through two atomic positions and a condition for writes waiting for room.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"

namespace engine {

struct JournalEntry {
    std::uint64_t seq = 0;
    std::string key;
    PrefValue value;
};

class PrefsJournal {
  public:
    // Size of the file and of the ring; a record may take at most a quarter of it.
    static constexpr std::size_t kBytes = 256u << 10;

    // The writes the file at `path` holds after record `applied`, oldest first (none when there is no
    // file, when record `applied` + 1 is not in it, or when another copy of the game holds it). `highest`
    // gets the highest number of any sound record in it (0 when none), so a new run numbers its records past
    // every old one.
    static std::vector<JournalEntry> Read(const std::string& path, std::uint64_t applied,
                                          std::uint64_t* highest);

    // Opens or creates the file at `path` with its bytes reserved; null when it cannot (a full disk,
    // or another copy of the game holds it).
    // The first record added gets number `nextSeq`; what the file held before is cleared, so call
    // it only once the file holds every value Read() found.
    static std::unique_ptr<PrefsJournal> Open(const std::string& path, std::uint64_t nextSeq);
    ~PrefsJournal();
    PrefsJournal(const PrefsJournal&) = delete;
    PrefsJournal& operator=(const PrefsJournal&) = delete;

    enum class Added {
        Done,      // in the file
        Full,      // no room until the worker frees some
        TooLarge,  // a record this size never fits
    };
    // Game thread. `wokeNeeded` is set when the worker should not wait for its next look (the ring
    // is filling up).
    Added Add(std::string_view key, const PrefValue& value, bool* wokeNeeded);
    // Game thread: waits up to `limit` until a record of this key and value fits; whether it does.
    bool WaitForRoom(std::string_view key, const PrefValue& value, std::chrono::microseconds limit);
    // Game thread: waits up to `limit` until the worker has taken and released every record.
    bool WaitDrained(std::chrono::microseconds limit);
    // The number of the last record added (or the one before the first, when none was).
    std::uint64_t LastSeq() const { return _nextSeq - 1; }

    // Worker: whether records wait to be taken.
    bool Pending() const { return _head.load() != _tail.load(); }
    // Worker: the records added and not yet released, oldest first; `end` marks how far they reach.
    std::vector<JournalEntry> Take(std::uint64_t* end) const;
    // Worker: frees the room of the records up to `end` (they are in the file now).
    void Release(std::uint64_t end);

  private:
    PrefsJournal(int fd, unsigned char* ring, std::uint64_t nextSeq);
    std::size_t RoomNeeded(std::size_t recordBytes) const;

    const int _fd;               // open for its lock
    unsigned char* const _ring;  // the file's bytes, mapped
    std::uint64_t _nextSeq;      // game thread only
    // Positions in bytes since the ring started, never wrapped; the ring index is `% kBytes`.
    std::atomic<std::uint64_t> _head{0};  // written by the worker: the oldest record not released
    std::atomic<std::uint64_t> _tail{0};  // written by the game: past the newest record
    std::mutex _roomMutex;
    std::condition_variable _roomFreed;
};

}  // namespace engine

#pragma once
// The persistent key-value preference store: int, float and string values, each read with a default.
//
// Contract
// - A key holds one value of one kind; writing another kind under the same key replaces it.
//   The kinds are separate, as in Unity's PlayerPrefs: GetInt on a key that holds a float (or a
//   string) returns the default, and so on for every pair; HasKey is true whatever the kind.
// - Reads are answered from memory (the SQLite store loads the whole file at open), so the game may
//   read the store as often as it likes.
// - Every Set* is in permanent storage before it returns (a kill of the game right after loses
//   nothing): the SQLite store puts it in its write journal beside the file, in a few microseconds,
//   and commits it to the file moments later on its own thread. Save() exists for callers written
//   against stores that buffer; here it makes the latest writes durable against a power cut as well
//   (a checkpoint).
// - A write that cannot be committed (a full disk, a file that cannot be written, a lock another
//   program holds) is kept in the journal, or in memory when it cannot be: reads return it, and the
//   store writes every such value once writing works again (at its next write, Save() or
//   Milestone()). Until then SaveState() says the values are not stored in the file, and why. A
//   commit that fails on the store's thread is known a moment after the write that met it; a caller
//   that must know (the console's `pref set`) checks SaveState() after writing.
// - Nothing is ever deleted by the game.
// - Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Why values cannot be stored, in kinds a caller can word for its players.
enum class PrefsProblem { None, DiskFull, NoPermission, Locked, DiskError, Other };

struct PrefsSaveState {
    bool stored = true;                         // every value written so far is on the disk
    PrefsProblem problem = PrefsProblem::None;  // when not: the kind of trouble...
    std::string reason;                         // ...and the storage's own words ("database or disk is full")
};

class PrefStore {
  public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void Save() = 0;

    // Marks a milestone (level-up, evolution, boss defeat, scene change, focus loss): the store makes
    // its file durable now and keeps a snapshot to restore from if the file is ever damaged. Neither
    // this nor Save() waits: the work runs on the store's own thread, and is finished at the latest
    // when the store is destroyed.
    virtual void Milestone() {}

    // Whether what was written is stored (see the contract above). Cheap: callers may poll it every frame.
    virtual PrefsSaveState SaveState() const { return {}; }
};

// The store the game uses. Set by the app at start-up (and by test fixtures); never null once set.
PrefStore& Prefs();
void SetPrefs(PrefStore* store);
bool HasPrefs();

// An in-memory store, for tests and for --prefs :memory:.
std::unique_ptr<PrefStore> MakeMemoryPrefs();

// The SQLite store at `path` (created with its folder when missing). A damaged or unreadable file is
// moved aside (kept, as "<path>.corrupt-<UTC time>") and replaced by the last snapshot
// ("<path>.snapshot"), or by an empty store; one line on stderr says what was found and done. A file
// that is missing or holds no values while the snapshot holds some was cut short and is restored too.
// Throws std::runtime_error with a clear message when the folder cannot be created or written.
// ":memory:" gives the in-memory store. Destroying the store stops its thread and closes the file.
std::unique_ptr<PrefStore> OpenSqlitePrefs(const std::string& path);

// $XDG_DATA_HOME/eggborn/prefs.sqlite3, or ~/.local/share/eggborn/prefs.sqlite3.
std::string DefaultPrefsPath();

}  // namespace engine

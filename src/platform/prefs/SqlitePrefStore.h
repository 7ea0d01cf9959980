#pragma once
// The SQLite preference store: one table, a read cache loaded at open, a worker thread that commits
// the writes and keeps checkpoints and snapshots (PrefsCheckpointer). A Set* returns once its value
// is in the write journal (PrefsJournal: one record written to a file, which a kill of the game
// cannot undo); the worker commits it to the file moments later. Where the journal cannot be used (it
// could not be made, or a value is too large for it) the write is committed by the game's own
// connection before Set* returns, as the store always did.
//
// A store may start without a usable connection (the disk was full or the file could not be written
// when it opened): it then answers reads from the values it could read, keeps every write in memory
// and connects again at each later write, Save() or Milestone(), writing everything that waits.
// OpenSqlitePrefs (PrefStore.h) decides which kind of store a file gets.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsCheckpointer.h"
#include "platform/prefs/PrefsJournal.h"
#include "platform/prefs/PrefsSqlite.h"

namespace engine {

class SqlitePrefStore final : public PrefStore {
  public:
    // `conn`: an open, configured connection, or none. `unsaved`: the keys of `cache` that are not
    // in the file yet. `state`: why they are not (when there are any). `applied`: the number of the
    // last journal record the values include (the journal's next record gets the one after it).
    SqlitePrefStore(std::string path, prefs_sqlite::Connection conn, MemoryPrefStore cache,
                    std::unordered_set<std::string> unsaved = {}, PrefsSaveState state = {},
                    std::uint64_t applied = 0);
    ~SqlitePrefStore() override;

    int GetInt(std::string_view key, int defaultValue) override { return _cache.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) override {
        return _cache.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return _cache.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override { Write(key, value); }
    void SetFloat(std::string_view key, float value) override { Write(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
    bool HasKey(std::string_view key) override { return _cache.HasKey(key); }
    void Save() override;
    void Milestone() override;
    PrefsSaveState SaveState() const override;

  private:
    void Write(std::string_view key, PrefValue value);
    // Stores every unsaved value: in the journal when there is one, else committed here.
    void Flush();
    // Moves unsaved values into the journal; those it cannot take stay unsaved.
    void FlushToJournal();
    // Commits every unsaved value with the game's own connection, in one transaction.
    void FlushHere();
    bool Connect();
    void OpenJournal();
    int CommitOne(const std::string& key);
    int CommitAll();
    void Failed(int code, const std::string& reason, const std::string& what);

    const std::string _path;
    prefs_sqlite::Connection _conn;
    prefs_sqlite::LockWait _lockWait;
    MemoryPrefStore _cache;
    sqlite3_stmt* _insert = nullptr;
    std::unordered_set<std::string>
        _unsaved;  // keys whose latest value is neither in the file nor the journal
    PrefsSaveState _state;
    std::uint64_t _applied;  // the last journal record the file holds, or will once the journal is committed
    bool _journalTried = false;
    std::unique_ptr<PrefsJournal> _journal;  // outlives the worker, which reads it
    std::unique_ptr<PrefsCheckpointer> _checkpointer;
};

}  // namespace engine

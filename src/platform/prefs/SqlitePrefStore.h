#pragma once
// The SQLite preference store: one table, a read cache loaded at open, one committed write per Set*
// on the main thread, a worker thread for checkpoints and snapshots (PrefsCheckpointer).
//
// A store may start without a usable connection (the disk was full or the file could not be written
// when it opened): it then answers reads from the values it could read, keeps every write in memory
// and connects again at each later write, Save() or Milestone(), writing everything that waits.
// OpenSqlitePrefs (PrefStore.h) decides which kind of store a file gets.
#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsCheckpointer.h"
#include "platform/prefs/PrefsSqlite.h"

namespace engine {

class SqlitePrefStore final : public PrefStore {
  public:
    // `conn`: an open, configured connection, or none. `unsaved`: the keys of `cache` that are not
    // on the disk yet. `state`: why they are not (when there are any).
    SqlitePrefStore(std::string path, prefs_sqlite::Connection conn, MemoryPrefStore cache,
                    std::unordered_set<std::string> unsaved = {}, PrefsSaveState state = {});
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
    PrefsSaveState SaveState() const override { return _state; }

  private:
    void Write(std::string_view key, PrefValue value);
    // Commits every unsaved value (one commit for a single value, one transaction for many).
    void Flush();
    bool Connect();
    int CommitOne(const std::string& key);
    int CommitAll();
    void Failed(int code, const std::string& reason, const std::string& what);

    const std::string _path;
    prefs_sqlite::Connection _conn;
    prefs_sqlite::LockWait _lockWait;
    MemoryPrefStore _cache;
    sqlite3_stmt* _insert = nullptr;
    std::unordered_set<std::string> _unsaved;  // keys whose latest value is not on the disk
    PrefsSaveState _state;
    std::unique_ptr<PrefsCheckpointer> _checkpointer;
};

}  // namespace engine

#pragma once
// Tells the player when progress stops being saved, and when it is saved again: one toast each time
// the preference store's SaveState() turns (a full disk, a save file that cannot be written, another
// program holding it), with the reason in the player's language, through the bridge's toast. The store
// keeps every value in memory meanwhile and writes them once it can; this only says so.
//
// Looks at the store once a frame (before the game's updates); while there is no bridge yet, the
// news waits for it.
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"

class SaveNotice final : public engine::EngineSystem {
  public:
    int order() const override { return -40; }
    void EarlyUpdate() override;

    // The toast for a store that cannot save: "进度无法保存：磁盘已满" / "Progress cannot be saved: the disk
    // is full".
    static std::string CannotSaveText(const engine::PrefsSaveState& state, bool chinese);
    static std::string SavedAgainText(bool chinese);

  private:
    bool _stored = true;  // what the player was last told
};

#pragma once
// The real world scene, entered as a returning player (no first-time guide) with a hatched beast of
// the level asked for; `before` runs just before the world loads (preferences the start reads).
#include <functional>
#include <string>

#include "flow/GameManager.h"
#include "flow/SceneCtrl.h"
#include "platform/console/Console.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

class WorldFixture : public GameFixture {
  protected:
    void EnterWorld(int lv = 1, const std::function<void()>& before = {}) {
        if (!app) {
            Launch();
            Run(2.5f);  // the boot fades into the start scene
        }
        PlayerTable& table = PlayerTable::Instance();
        table.stateType = 0;
        table.InitPlayerData(0, 0);
        table.isHaveRole = 1;
        table.lv = lv;
        engine::Prefs().SetInt("ShowGuide", 1);
        if (before) before();
        Console("load 2");
        Run(1.0f);
        ASSERT_NE(SceneCtrl::Instance, nullptr);
        ASSERT_NE(GameManager::Instance, nullptr);
        world = SceneCtrl::Instance;
        manager = GameManager::Instance;
    }
    // The console's answer to one command ("text ...", "get ...").
    std::string Ask(const std::string& command) {
        Console(command);
        const auto& out = app->console().output();
        return out.empty() ? "" : out.back();
    }
    bool Active(const std::string& path) {
        engine::GameObject* go = engine::Console::FindAnyByPath(path);
        return go && go->activeInHierarchy();
    }
    std::string TipText() { return manager->tipsText ? manager->tipsText->text() : ""; }
    bool TipShown() { return Active("Canvas/TipLayer/TipBar"); }

    SceneCtrl* world = nullptr;
    GameManager* manager = nullptr;
};

#pragma once
// The world scene with a hatched beast, for the world's menus, driven through the console.
#include <string>

#include "flow/GameManager.h"
#include "flow/SceneCtrl.h"
#include "platform/console/Console.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

class MenuWorld : public GameFixture {
  protected:
    // Boots, hatches the first beast of the lowest rank at level `lv`, and enters the world.
    void EnterWorld(int lv = 1) {
        engine::Input::Reset();
        Launch();
        app->console().echo = false;
        Run(2.5f);
        PlayerTable& table = PlayerTable::Instance();
        table.stateType = 0;
        table.InitPlayerData(0, 0);
        table.isHaveRole = 1;
        table.lv = lv;
        // A returning player: no first-time guide making the beast invulnerable.
        engine::Prefs().SetInt("ShowGuide", 1);
        Console("load 2");
        Run(1.0f);
        ASSERT_NE(SceneCtrl::Instance, nullptr);
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    engine::GameObject* Path(const std::string& path) { return engine::Console::FindAnyByPath(path); }
    bool Shown(const std::string& path) {
        engine::GameObject* go = Path(path);
        return go && go->activeInHierarchy();
    }
    void Click(const std::string& path) {
        const int before = app->console().errors();
        Console("click " + path);
        ASSERT_EQ(app->console().errors(), before) << "click " << path << " failed";
    }
    // The tip bar's message while it is shown (empty when hidden).
    std::string Tip() {
        GameManager* m = GameManager::Instance;
        if (!m || !m->tipsText || !m->tipsText->gameObject()->activeInHierarchy()) return {};
        return m->tipsText->text();
    }
};

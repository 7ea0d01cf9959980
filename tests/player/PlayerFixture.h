#pragma once
// The world scene with a hatched beast in it, driven through the console as a player would.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"
#include "support/GameFixture.h"

class PlayerWorld : public GameFixture {
  protected:
    // Boots, hatches beast `index` of the lowest rank into the record, and enters the world.
    void EnterWorld(int index = 0) {
        engine::Input::Reset();
        Launch();
        Run(2.5f);  // the boot fades into the start scene
        PlayerTable& table = PlayerTable::Instance();
        table.stateType = 0;
        table.InitPlayerData(0, index);
        table.isHaveRole = 1;
        // A returning player after a rebirth: no first-time guide making the beast invulnerable, no
        // welcome reward offer dimming the screen (keys reach no button under a dimmer).
        engine::Prefs().SetInt("ShowGuide", 1);
        table.isFirstGame = 1;
        Console("load 2");
        Run(1.0f);
        ASSERT_NE(PlayerCtrl::Instance, nullptr);
        player = PlayerCtrl::Instance;
    }
    // Hides the session's first-visit panels (the welcome reward and the guide).
    void QuietPanels() {
        Console("active Canvas/RewardPanel 0");
        Console("active Canvas/UserGuidePanel 0");
        Run(0.1f);
    }
    // The floating texts now over the world.
    std::vector<std::string> FloatingTexts() const {
        std::vector<std::string> out;
        if (auto* rs = engine::RenderSystem::Current())
            for (const auto& e : rs->floatingTexts().entries()) out.push_back(e.text);
        return out;
    }
    std::string LastText() const {
        const auto t = FloatingTexts();
        return t.empty() ? "" : t.back();
    }
    static void Key(engine::Key key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
        e.key = key;
        engine::Input::Queue(e);
    }
    static void PadButton(engine::PadButton button, bool down) {
        engine::InputEvent e;
        e.type = engine::InputEventType::PadAdded;
        e.id = 7;
        engine::Input::Queue(e);
        e.type = down ? engine::InputEventType::PadButtonDown : engine::InputEventType::PadButtonUp;
        e.padButton = button;
        engine::Input::Queue(e);
    }
    int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    glm::vec3 Position() const { return player->transform().position(); }

    PlayerCtrl* player = nullptr;
};

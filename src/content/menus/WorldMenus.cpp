#include "content/menus/WorldMenus.h"

#include "content/menus/MenuArt.h"
#include "content/menus/SettingsLayout.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "menus/Popup.h"
#include "menus/SettingPanel.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "player/PlayerCtrl.h"

using engine::GameObject;
namespace ui = uibuild;

namespace {
void Show(engine::Button* button, GameObject* panel) {
    engine::Ref<GameObject> target(panel);
    button->onClick.AddListener(engine::Ref<engine::Object>(button->gameObject()), [target] {
        if (target) target->SetActive(true);
    });
}

// The corner buttons that open the menus (the gear for the settings).
void BuildMenuButtons(GameObject* canvas, GameObject* settings) {
    GameObject* bar = ui::Node("MenuButtons", canvas, {1, 1}, {-90, -90}, {10, 10});
    engine::Button* gear = ui::Button("SetBtn", bar, startart::GearIcon(128, ui::Hex(0xffe08a)), "", 0,
                                      {0.5f, 0.5f}, {0, 0}, {104, 104});
    gear->onClick.AddListener(engine::Ref<engine::Object>(gear->gameObject()), [] {
        MusicManager::Sound(12);
    });
    Show(gear, settings);
}
}  // namespace

void BuildWorldMenus(GameManager& manager, GameObject* canvas) {
    SettingPanel* settings = BuildSettingPanel(canvas, manager._Popup.get(), true);
    BuildMenuButtons(canvas, settings->gameObject());
    // The confirmation popup and the loading panel draw over every menu.
    for (const char* top : {"PopupPanel", "LoadingPanel"})
        if (engine::Transform* t = canvas->transform().Find(top)) t->SetAsLastSibling();
}

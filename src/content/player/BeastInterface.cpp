#include "content/player/BeastInterface.h"

#include "content/player/GrowthEffects.h"
#include "content/ui/BeastHud.h"
#include "content/ui/BeastPortraits.h"
#include "content/ui/CardPictures.h"
#include "content/ui/GrowthPanels.h"
#include "content/ui/TouchControls.h"
#include "flow/GameManager.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "player/GamePanel.h"
#include "player/UICanvasControllerInput.h"
#include "progression/LevelUpPanel.h"
#include "progression/PropSelectPanel.h"
#include "progression/RoleSelectPanel.h"

void BuildBeastInterface(GameManager& manager) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::UICanvas>();
    }
    // The controls and the HUD (with the menu bar, the online reward's chest and the minimap) under
    // everything else of the world's interface, the tips just over them: an open panel dims the HUD,
    // and its own buttons (the settings' close button reaches up to the menu bar) stay on top. The
    // growth panels go over the menus but under the popup (a paid card asks there) and the loading
    // panel.
    UICanvasControllerInput* controls = BuildTouchControls(canvas);
    GamePanel* hud = BuildBeastHud(canvas);
    hud->transform().SetAsFirstSibling();
    controls->transform().SetAsFirstSibling();
    int layer = 2;
    for (const char* part : {"MenuButtons", "OnlineReward", "SmallMap", "TipLayer"})
        if (engine::Transform* t = canvas->transform().Find(part)) t->SetSiblingIndex(layer++);
    const GrowthPanels panels = BuildGrowthPanels(canvas);
    if (engine::Transform* popup = canvas->transform().Find("PopupPanel")) {
        const int at = popup->GetSiblingIndex();
        panels.evolution->transform().SetSiblingIndex(at);
        panels.props->transform().SetSiblingIndex(at);
        panels.levelUp->transform().SetSiblingIndex(at);
    }
    hud->LvUpPanel = panels.levelUp;
    manager.tipsWaitBehind = {panels.levelUp->gameObject(), panels.props->gameObject(),
                              panels.evolution->gameObject()};
    manager.selectPanel = panels.evolution->gameObject();
}

void RegisterBeastContent() {
    RegisterBeastPortraits();
    RegisterCardPictures();
    RegisterGrowthEffects();
}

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
#include "progression/LevelUpPanel.h"
#include "progression/RoleSelectPanel.h"

void BuildBeastInterface(GameManager& manager) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::UICanvas>();
    }
    GamePanel* hud = BuildBeastHud(canvas);
    BuildTouchControls(canvas);
    const GrowthPanels panels = BuildGrowthPanels(canvas);
    hud->LvUpPanel = panels.levelUp;
    manager.selectPanel = panels.evolution->gameObject();
}

void RegisterBeastContent() {
    RegisterBeastPortraits();
    RegisterCardPictures();
    RegisterGrowthEffects();
}

#include "content/start/BootScene.h"

#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;

void BuildBootScene() {
    GameObject* init = GameObject::Create("Init");
    init->AddComponent<engine::RectTransform>();
    init->AddComponent<engine::UICanvas>()->sortingOrder = 1000;  // the fade covers every other canvas
    GameObject* loading = GameObject::Create("Loading", &init->transform());
    loading->AddComponent<engine::RectTransform>()->Stretch();
    auto* fade = loading->AddComponent<engine::Image>();
    fade->color = {0, 0, 0, 0};
    fade->raycastTarget = false;
    GameObject::DontDestroyOnLoad(init);

    GameObject* ad = GameObject::Create("ADManager");
    ad->AddComponent<ADManager>();

    GameObject* music = GameObject::Create("MusicManager");
    music->AddComponent<MusicManager>();

    GameObject* levels = GameObject::Create("LevelMgr");
    levels->AddComponent<LevelMgr>();
}

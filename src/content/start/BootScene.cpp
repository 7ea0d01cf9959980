#include "content/start/BootScene.h"

#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "flow/LevelMgr.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/DisplayOptions.h"
#include "menus/SettingPanel.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;
using glm::vec4;
namespace ui = uibuild;

namespace {
engine::PicturePtr LogoBackdrop() { return startart::LoadingBackdrop(960, 540); }
engine::PicturePtr LogoEmblem() { return startart::TitleEmblem(1000, 400); }

// The host bridge with what it looks up when it first runs: its canvas "Canvas_AD" holding the
// start-up logo "Image" (shown for the first seconds of the domestic build) and "ADTest" with the
// placeholders of the host's ad surfaces, hidden; the bridge moves "bannerTest" to the bottom edge.
void BuildBridge() {
    GameObject* ad = GameObject::Create("ADManager");
    GameObject* canvas = GameObject::Create("Canvas_AD", &ad->transform());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::UICanvas>()->sortingOrder = 900;  // over the scenes, under the fade
    const engine::PicturePtr backdrop = LogoBackdrop();
    const engine::PicturePtr emblem = LogoEmblem();
    // Shown from the first frames: painted meanwhile, unless that started before the window opened.
    engine::Picture::RealizeInBackground({backdrop, emblem});
    GameObject* logo = ui::Backdrop("Image", canvas, backdrop);
    ui::Picture("Emblem", logo, emblem, {0.5f, 0.5f}, {0, 90}, {1000, 400});
    ui::Label("Title", logo, "蛋生", 210, ui::Hex(0xffd24a), {0.5f, 0.5f}, {0, 105}, {900, 260})->bold = true;
    ui::Label("Latin", logo, "E G G B O R N", 40, ui::Hex(0xfff4dc), {0.5f, 0.5f}, {0, -50}, {900, 60})
        ->bold = true;
    ui::Label("Health", logo, "健康游戏忠告", 34, ui::Hex(0xffe08a), {0.5f, 0}, {0, 190}, {900, 50});
    ui::Label("Advice", logo,
              "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
              "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
              28, vec4(1, 1, 1, 0.85f), {0.5f, 0}, {0, 110}, {1400, 100});
    logo->SetActive(false);
    GameObject* tests = ui::FullNode("ADTest", canvas);
    for (const char* name :
         {"native", "nativeImg", "InsertTest", "videoTest", "InsertVideo", "gameCenterDialog"}) {
        GameObject* go = ui::Node(name, tests, {0.5f, 0.5f}, {0, 0}, {900, 560});
        go->SetActive(false);
    }
    ui::Node("bannerTest", tests, {0.5f, 0}, {0, 0}, {1280, 150})->SetActive(false);
    ad->AddComponent<ADManager>();
}
}  // namespace

std::vector<engine::PicturePtr> PaintBootPicturesEarly() {
    std::vector<engine::PicturePtr> pictures{LogoBackdrop(), LogoEmblem()};
    // One helper each: the logo waits for the slower of the two, not for both.
    for (const engine::PicturePtr& p : pictures) engine::Picture::RealizeInBackground({p});
    return pictures;
}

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

    BuildBridge();

    GameObject* music = GameObject::Create("MusicManager");
    music->AddComponent<MusicManager>();

    GameObject* levels = GameObject::Create("LevelMgr");
    levels->AddComponent<LevelMgr>();

    // The fade draws no scene: the time it shows goes to making the drawing code of the scenes after,
    // for the quality the player chose (it picks the scene's targets and passes).
    SettingPanel::ApplyQuality(engine::Prefs().GetInt("Quality", 0));
    engine::RenderSystem::WarmUp();
    // Frames beyond the cap would only take cores from the sounds and pictures made meanwhile.
    DisplayOptions::ApplyStoredFrameCap();
}

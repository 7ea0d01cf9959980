/*
 * Builds the start scene in one pass: the 3D stage first, then a single canvas whose panels
 * overlap and take turns on screen. UiManager is the meeting point, as the builders store their
 * buttons, texts and images in it and BuildStartScene stores the panels they return. The order of
 * calls matters: the stage supplies the egg, beast node and cracks used later, and the portraits
 * must exist before the reward panel reads them. The settings panel must come before the pause
 * menu that shares it.
 */
#include "content/start/StartScene.h"

#include "content/menus/PauseLayout.h"
#include "content/menus/SettingsLayout.h"
#include "content/start/BeastNamePlate.h"
#include "content/start/EggCracks.h"
#include "content/start/HatchClimax.h"
#include "content/start/StartArt.h"
#include "content/start/StartStage.h"
#include "content/start/StartWheel.h"
#include "content/ui/LoadingBar.h"
#include "content/ui/UiBuild.h"
#include "flow/LoadingPanel.h"
#include "menus/RotaryTablePanel.h"
#include "menus/SettingPanel.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "progression/EggTable.h"
#include "progression/SelectPanel.h"
#include "progression/UiManager.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace art = startart;
namespace ui = uibuild;

namespace {
using ui::kCream;
using ui::kGoldText;
using ui::kInk;
using ui::kMid;

// Darkening bands at the top and bottom of the screen keep the texts readable over the sky.
void Vignette(GameObject* canvas) {
    // Three screens wide, so they reach both sides of any window.
    ui::Picture("VignetteTop", canvas, art::Fade(16, 64, {0, 0, 0, 0.45f}, {0, 0, 0, 0}), {0.5f, 1},
                {0, -160}, {5760, 320});
    // The offset is half the band's height, which lays its outer edge on the screen's edge: 200
    // for this 400 high band, 160 for the 320 high one above. The darker colour is the second one
    // here, since the fade must grow towards the bottom.
    ui::Picture("VignetteBottom", canvas, art::Fade(16, 64, {0, 0, 0, 0}, {0.02f, 0, 0.04f, 0.7f}), {0.5f, 0},
                {0, 200}, {5760, 400});
}

// Unlike the reward, hatching and loading panels below, this one is left active, so the scene
// opens on it.
GameObject* BuildTitle(GameObject* canvas, UiManager& m) {
    GameObject* panel = ui::FullNode("StartPanel", canvas);
    ui::Picture("Emblem", panel, art::TitleEmblem(1000, 400), kMid, {0, 330}, {1000, 400});
    // The words are labels laid over the emblem picture, which spans y 130 to 530 around its
    // centre at 330. Moving the emblem means moving the title at 345 and the Latin line at 192
    // with it.
    engine::Text* title =
        ui::Label("Title", panel, "蛋生", 210, ui::Hex(0xffd24a), kMid, {0, 345}, {900, 260});
    title->bold = true;
    ui::Label("Latin", panel, "E G G B O R N", 40, kCream, kMid, {0, 192}, {900, 60})->bold = true;
    // The tagline sits on a dark plate: it crosses the pedestal's bright rim.
    ui::Picture("TaglinePlate", panel,
                engine::Picture::RoundedPanel(780, 72, 34, {0.05f, 0.02f, 0.08f, 0.62f},
                                              {1.0f, 0.82f, 0.36f, 0.55f}, 2),
                kMid, {0, -225}, {780, 72});
    ui::Label("Tagline", panel, "孵化上古神兽  ·  纵横山海大荒", 40, kCream, kMid, {0, -225}, {740, 60})
        ->bold = true;
    // With the tween below, one full breath takes 1.8 seconds: 0.9 up to 1.06 and 0.9 back. It
    // runs without end.
    m.StartBtn = ui::Button("StartBtn", panel, art::ButtonPicture(art::ButtonStyle::Gold, 460, 124),
                            "开始游戏", 56, kMid, {0, -340}, {460, 124}, kInk);
    // The start button breathes, inviting the first press.
    engine::DOScale(m.StartBtn->transform(), glm::vec3(1.06f), 0.9f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The title steps aside for whatever the start press opens.
    engine::Ref<GameObject> panelRef(panel);
    // The lambda holds a Ref instead of the raw pointer and tests it at the press, so an empty Ref
    // makes the press do nothing here.
    m.StartBtn->onClick.AddListener(engine::Ref<engine::Object>(panel), [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    ui::Label("Notice", panel,
              "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。"
              "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
              24, vec4(1, 1, 1, 0.75f), {0.5f, 0}, {0, 40}, {1860, 40}, engine::TextAnchor::MiddleCenter,
              false);
    // In from the corner and above the notice line, which reaches the corner on narrow screens.
    ui::Label("Version", panel, "v0.1.0", 24, vec4(1, 1, 1, 0.7f), {1, 0}, {-120, 84}, {160, 40},
              engine::TextAnchor::MiddleRight, false);
    return panel;
}

// The gear hangs on the canvas and not on the panel it opens, so hiding the panel leaves the gear
// in place. It is tied to the top right corner, and 90 in with a half size of 56 leaves a 34 unit
// margin.
GameObject* BuildSettings(GameObject* canvas, UiManager& m) {
    m.SettingBtn = ui::Button("SettingBtn", canvas, art::GearIcon(128, kGoldText), "", 0, {1, 1}, {-90, -90},
                              {112, 112});
    GameObject* panel = BuildSettingPanel(canvas, nullptr, false)->gameObject();
    engine::Ref<GameObject> panelRef(panel);
    // This only ever opens the panel. Closing goes through the panel's own close button, which
    // BuildStartScene also wires to Escape.
    m.SettingBtn->onClick.AddListener(engine::Ref<engine::Object>(panel), [panelRef] {
        if (panelRef) panelRef->SetActive(true);
    });
    return panel;
}

// Call this after EggSprites is filled. The dim is a raycast target, so presses beside the frame
// land on it and not on what lies underneath.
GameObject* BuildLuckyGet(GameObject* canvas, UiManager& m) {
    GameObject* panel = ui::FullNode("LuckyGetPanel", canvas);
    // Oversized, so the dim still covers the screen while the panel pops in from scale 0.
    ui::Picture("Dim", panel, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.6f})->raycastTarget =
        true;
    engine::Image* burst = ui::Picture("Burst", panel, art::Sunburst(980, {1.0f, 0.82f, 0.4f, 0.6f}, 20),
                                       kMid, {0, 70}, {980, 980});
    // The lambda below captures this raw pointer, so it must not run once the burst is gone; the
    // tween is given a Ref to the burst's object for that reason.
    engine::Transform* burstTransform = &burst->transform();
    engine::DOValue(
        0, -360, 24,
        [burstTransform](float a) {
            // One turn takes 24 seconds, or 15 degrees a second, so after 6 seconds the angle is
            // -90. The end at -360 is the same pose as 0, and with linear ease the restart does
            // not show.
            burstTransform->SetLocalEulerAngles({0, 0, a});
        },
        engine::Ref<engine::Object>(burst->gameObject()))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    ui::Picture("Back", panel, art::FramedPanel(760, 700), kMid, {0, 0}, {760, 700})->type =
        engine::ImageType::Sliced;
    ui::Picture("Ribbon", panel, art::Ribbon(620, 130), kMid, {0, 340}, {620, 130});
    ui::Label("Title", panel, "恭喜获得", 62, kGoldText, kMid, {0, 350}, {art::RibbonTextWidth(620), 100})
        ->bold = true;
    ui::Picture("Glow", panel, art::Glow(460, {1.0f, 0.85f, 0.45f, 0.8f}), kMid, {0, 70}, {460, 460});
    // Starts on the first egg's portrait, or with no picture when the egg table is empty. The box
    // matches the 300 by 356 size the portraits are painted at, so they are not stretched.
    m.LuckyGetEggImg = ui::Picture("LuckyGetEggImg", panel, m.EggSprites.empty() ? nullptr : m.EggSprites[0],
                                   kMid, {0, 80}, {300, 356});
    ui::Label("Hint", panel, "神兽蛋已到手，孵化出你的第一只神兽吧！", 34, kCream, kMid, {0, -160},
              {680, 60});
    m.StartHatchBtn = ui::Button("StartHatchBtn", panel, art::ButtonPicture(art::ButtonStyle::Gold, 420, 120),
                                 "开始孵化", 52, kMid, {0, -265}, {420, 120}, kInk);
    panel->SetActive(false);
    return panel;
}

// The ribbon, bar and text hang on a fixed 1920 by 1080 group in the middle of the panel, so their
// offsets count from its centre whatever the window's shape.
GameObject* BuildHatching(GameObject* canvas, UiManager& m) {
    GameObject* panel = ui::FullNode("HatchPanel", canvas);
    GameObject* group = ui::Node("ProgressGroup", panel, kMid, {0, 0}, {1920, 1080});
    ui::Picture("Ribbon", group, art::Ribbon(700, 120), kMid, {0, 440}, {700, 120});
    ui::Label("Title", group, "神兽孵化中", 60, kGoldText, kMid, {0, 450}, {art::RibbonTextWidth(700), 90})
        ->bold = true;
    ui::Picture("BarBack", group, art::BarBack(1000, 56), kMid, {0, -360}, {1000, 56})->type =
        engine::ImageType::Sliced;
    // Shares its centre with the bar's back but is smaller, 980 by 38 in 1000 by 56, which leaves
    // a rim of 10 at the ends and 9 above and below.
    engine::Image* fill =
        ui::Picture("HatchProgress", group, art::BarFill(980, 38, ui::Hex(0xff9a2a), ui::Hex(0xffe27a)), kMid,
                    {0, -360}, {980, 38});
    // Filled mode uncovers part of the picture and does not squeeze it, so the gradient keeps its
    // place: at a fillAmount of 0.5, 490 of the 980 units show. It starts at 0 to agree with the
    // 0% in the text below.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    m.HatchProgress = fill;
    m.tips = ui::Label("tips", group, "当前孵化进度:0%", 42, kCream, kMid, {0, -290}, {900, 60});
    panel->SetActive(false);
    return panel;
}

// The hatching's climax: a white flash over the screen and the reveal banner (HatchClimax.h).
void BuildClimax(GameObject* canvas, const StartStage& stage) {
    // The component sits on an object of its own and not on the banner, because the banner starts
    // hidden while the climax has to stay active.
    GameObject* host = GameObject::Create("HatchClimax");
    auto* climax = host->AddComponent<HatchClimax>();
    GameObject* banner = ui::Node("RevealBanner", canvas, {0.5f, 1}, {0, -250}, {1000, 400});
    ui::Picture("Glow", banner, art::Glow(900, {1.0f, 0.85f, 0.45f, 0.45f}), kMid, {0, 20}, {1000, 420});
    ui::Picture("Ribbon", banner, art::Ribbon(820, 140), kMid, {0, 110}, {820, 140});
    ui::Label("Title", banner, "获得新神兽", 68, kGoldText, kMid, {0, 122}, {art::RibbonTextWidth(820), 110})
        ->bold = true;
    // The name and rank start empty and are handed to the climax, since the beast is not known
    // while the scene is being built.
    engine::Text* name = ui::Label("Name", banner, "", 96, ui::Hex(0xfff0c0), kMid, {0, -20}, {900, 130});
    name->bold = true;
    climax->beastName = name;
    climax->beastRank = ui::Label("Rank", banner, "", 40, kCream, kMid, {0, -115}, {900, 60});
    banner->SetActive(false);
    climax->banner = banner;
    // The flash object stays active and is hidden by its alpha of 0 alone. It spans the whole
    // screen, so it must not be a raycast target or it would catch the presses meant for the
    // buttons.
    GameObject* flash = ui::FullNode("HatchFlash", canvas);
    auto* white = flash->AddComponent<engine::Image>();
    white->color = {1, 0.97f, 0.9f, 0};
    white->raycastTarget = false;
    climax->flash = white;
    // The stage made the cracks before a climax existed, so the link is closed here. Every egg's
    // cracks get the same climax, whichever egg is hatched.
    for (EggCracks* c : stage.cracks) c->climax = climax;
}

GameObject* BuildLoading(GameObject* canvas, UiManager& m) {
    GameObject* panel = ui::FullNode("LoadingPanel", canvas);
    // Painted at half the reference width and height, a quarter of the pixels, and shown over the
    // full screen.
    ui::Backdrop("Backdrop", panel, art::LoadingBackdrop(960, 540));
    ui::Picture("Emblem", panel, art::TitleEmblem(700, 280), kMid, {0, 300}, {700, 280});
    ui::Label("Logo", panel, "蛋生", 140, ui::Hex(0xffd24a), kMid, {0, 310}, {700, 180})->bold = true;
    auto* loading = panel->AddComponent<LoadingPanel>();
    engine::Text* story = ui::Label("title", panel, "", 54, kGoldText, kMid, {0, 40}, {1500, 90},
                                    engine::TextAnchor::MiddleCenter, false);
    engine::Text* tip = ui::Label("tip", panel, "", 34, kCream, kMid, {0, -240}, {1500, 110},
                                  engine::TextAnchor::MiddleCenter, false);
    // These are set after AddComponent has returned, so LoadingPanel cannot count on them while it
    // is being added.
    loading->title = story;
    loading->tip = tip;
    m.Progress = ui::LoadingBar(panel, "Progress");
    ui::Label("Loading", panel, "正在前往山海大荒…", 30, vec4(1, 1, 1, 0.8f), kMid, {0, -420}, {800, 50});
    panel->SetActive(false);
    return panel;
}
}  // namespace

void BuildStartScene() {
    // Comes first because the draw and select panels, the manager and the climax take pointers
    // from it.
    StartStage stage = BuildStartStage();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::UICanvas>();
    Vignette(canvas);

    GameObject* managerObject = GameObject::Create("UiManager");
    auto* source =
        managerObject->AddComponent<engine::AudioSource>(engine::AudioClips().Find("Start/Hatching"), true);
    // Switched off at once, so the hatching sound is not heard while the title shows.
    source->SetEnabled(false);
    auto* m = managerObject->AddComponent<UiManager>();
    m->audioSource = source;
    m->ModelNode = stage.modelNode;
    // One portrait for each row of the egg table, in table order, so an index here means the same
    // egg as in HatchEgg's Eggs list.
    for (std::size_t i = 0; i < EggTable::Instance().eggInfos.size(); ++i)
        m->EggSprites.push_back(art::EggPortrait(static_cast<int>(i), 300, 356));

    m->StartPanel = BuildTitle(canvas, *m);
    // The draw and select panels get the same HatchEgg, so both work on the one set of eggs on the
    // pedestal.
    m->DrawPanel = BuildDrawPanel(canvas, stage.hatchEgg);
    m->SelectPanel = BuildSelectPanel(canvas, stage.hatchEgg)->gameObject();
    m->HatchPanel = BuildHatching(canvas, *m);
    m->StartGameBtn = ui::Button("StartGameBtn", canvas, art::ButtonPicture(art::ButtonStyle::Gold, 480, 128),
                                 "进入游戏", 58, kMid, {0, -400}, {480, 128}, kInk);
    // The plate and the name are children of the button, so they appear and vanish with it. At 128
    // above the button's centre, the 84 high plate starts 22 above the 128 high button's top edge.
    ui::Picture("PlateBack", m->StartGameBtn->gameObject(),
                engine::Picture::RoundedPanel(560, 84, 40, {0.05f, 0.02f, 0.08f, 0.72f},
                                              {1.0f, 0.82f, 0.36f, 0.9f}, 2.5f),
                kMid, {0, 128}, {560, 84});
    engine::Text* plate =
        ui::Label("NamePlate", m->StartGameBtn->gameObject(), "", 48, kGoldText, kMid, {0, 130}, {800, 80});
    plate->bold = true;
    plate->gameObject()->AddComponent<BeastNamePlate>();
    m->StartGameBtn->gameObject()->SetActive(false);
    m->LuckyGetPanel = BuildLuckyGet(canvas, *m);
    BuildClimax(canvas, stage);
    m->SettingPanel = BuildSettings(canvas, *m);
    // The start screen pauses as the world does (Esc, Start, the window losing focus), with the same
    // menu but the way home, as it is home.
    auto* settings = m->SettingPanel->GetComponent<SettingPanel>();
    // Escape presses the real close button and does not just hide the panel, so the key and the
    // click run the same listeners.
    engine::Ref<engine::Button> settingsClose = settings->CloseBtn;
    m->SettingPanel->AddComponent<engine::EscapeCloser>()->close = [settingsClose] {
        if (settingsClose) settingsClose->Press();
    };
    // Takes the settings panel built above, so the pause menu and the gear lead to one panel and
    // not to two copies.
    BuildPauseMenu(canvas, settings, false);
    m->LoadingPanel = BuildLoading(canvas, *m);
}

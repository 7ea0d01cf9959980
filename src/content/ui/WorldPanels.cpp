/*
 * Builds the world scene's panels under one canvas and stores their parts in the GameManager.
 * BuildWorldPanels finds or creates the canvas, then calls one builder per panel, and the order of
 * those calls is the depth order, with the loading screen on top. The tip bar, item card, guide,
 * boss tip and popup are hidden by their builders, while the reward, lose, win and loading panels
 * are left active. Several close handlers keep a reference to the GameManager, so it must outlive
 * the panels.
 */
#include "content/ui/WorldPanels.h"

#include "content/start/StartArt.h"
#include "content/ui/ItemIcons.h"
#include "content/ui/LoadingBar.h"
#include "content/ui/PanelPopIn.h"
#include "content/ui/UiBuild.h"
#include "flow/GameManager.h"
#include "flow/LoadingPanel.h"
#include "menus/ItemPanel.h"
#include "menus/Popup.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace art = startart;
namespace ui = uibuild;

namespace {
const vec2 kMid{0.5f, 0.5f};
const vec4 kGold = ui::Hex(0xffe08a);
const vec4 kCream = ui::Hex(0xfff4dc);
const vec4 kInk = ui::Hex(0x3a1a08);

// A dimmed full-screen panel holding a framed card that pops in; returns the card.
GameObject* Card(GameObject* panel, vec2 size, const std::string& heading, float dim = 0.6f) {
    // Three times the 1920x1080 reference in each direction, so the dim reaches past the edges on
    // any usual aspect ratio. Picture turns raycasts off; turning them on here stops clicks from
    // reaching what lies behind the panel.
    ui::Picture("Dim", panel, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, dim})->raycastTarget =
        true;
    // The card is a sibling of the dim, not its parent, so the pop-in scales only the card and the
    // dim covers the screen at once.
    GameObject* card = ui::Node("Card", panel, kMid, {0, 0}, size);
    card->AddComponent<PanelPopIn>();
    ui::Picture("Back", card, art::FramedPanel(int(size.x), int(size.y)), kMid, {0, 0}, size)->type =
        engine::ImageType::Sliced;
    // Centred on the card's top edge, half above and half below it. On a 720 high card that is y
    // 360, with the heading at 368.
    ui::Picture("Ribbon", card, art::Ribbon(560, 120), kMid, {0, size.y / 2}, {560, 120});
    // The box width comes from RibbonTextWidth for the same 560 as the ribbon; change both
    // together to keep the heading on it.
    ui::Label("Heading", card, heading, 56, kGold, kMid, {0, size.y / 2 + 8}, {art::RibbonTextWidth(560), 90})
        ->bold = true;
    return card;
}

// Its centre lies 30 units inside the card's top right corner. On a 900 x 720 card that is (420,
// 330), and with a half size of 42 the button reaches 12 units past both edges. The caller
// attaches the action.
engine::Button* CloseButton(const std::string& name, GameObject* card, vec2 cardSize) {
    engine::Button* close = ui::Button(name, card, engine::Picture::Circle(96, ui::Hex(0x8a2a1c)), "✕", 46,
                                       kMid, {cardSize.x / 2 - 30, cardSize.y / 2 - 30}, {84, 84}, kCream);
    return close;
}

// The tip bar: a dark ribbon across the upper middle of the screen with one line of text. It comes
// to the front of its own layer, which sits over the controls and the HUD but under every panel: a
// message about the world never covers the panel the player is reading.
void BuildTipBar(GameObject* canvas, GameManager& m) {
    GameObject* layer = ui::FullNode("TipLayer", canvas);
    GameObject* bar = ui::Node("TipBar", layer, {0.5f, 1}, {0, -250}, {1300, 96});
    ui::Picture("Back", bar, art::Fade(64, 16, {0.05f, 0.02f, 0.08f, 0.78f}, {0.05f, 0.02f, 0.08f, 0.78f}),
                kMid, {0, 0}, {1300, 96});
    ui::Picture("EdgeTop", bar, nullptr, kMid, {0, 47}, {1300, 3}, ui::Hex(0xe8b64a, 0.9f));
    ui::Picture("EdgeBottom", bar, nullptr, kMid, {0, -47}, {1300, 3}, ui::Hex(0xe8b64a, 0.9f));
    // Starts empty and is handed to the GameManager, since the line changes with each message; its
    // box is 20 units short of the bar at both ends.
    m.tipsText = ui::Label("tipsText", bar, "", 42, kCream, kMid, {0, 0}, {1260, 80});
    // Only the bar is hidden; its layer stays active and keeps its place among the canvas's
    // children.
    bar->SetActive(false);
}

// Lays out the same frame as Card but without PanelPopIn, and hands the inner card, heading and
// text to the GameManager, which can then change them for each use.
void BuildBossTip(GameObject* canvas, GameManager& m) {
    GameObject* panel = ui::FullNode("BossTipPanel", canvas);
    m.BossTipPanel = panel;
    ui::Picture("Dim", panel, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.5f})->raycastTarget =
        true;
    const vec2 size{980, 560};
    GameObject* bg = ui::Node("TipBg", panel, kMid, {0, 0}, size);
    m.TipBg = bg;
    ui::Picture("Back", bg, art::FramedPanel(int(size.x), int(size.y)), kMid, {0, 0}, size)->type =
        engine::ImageType::Sliced;
    ui::Picture("Ribbon", bg, art::Ribbon(560, 120), kMid, {0, size.y / 2}, {560, 120});
    m.title = ui::Label("title", bg, "Boss挑战", 56, kGold, kMid, {0, size.y / 2 + 8},
                        {art::RibbonTextWidth(560), 90});
    m.title->bold = true;
    m.tip = ui::Label("tip", bg, "", 44, kCream, kMid, {0, 40}, {860, 220});
    m.ConfirmBtn = ui::Button("ConfirmBtn", bg, art::ButtonPicture(art::ButtonStyle::Gold, 380, 116), "确定",
                              52, kMid, {0, -180}, {380, 116}, kInk);
    m.BossTipCloseBtn = CloseButton("CloseBtn", bg, size);
    auto* esc = panel->AddComponent<engine::EscapeCloser>();
    // Escape closes through ShowBossTipPanel rather than by hiding the object, so the manager's
    // own closing code runs. The empty arguments are placeholders for a call that only hides.
    esc->close = [&m] { m.ShowBossTipPanel(false, "", {}, ""); };
    panel->SetActive(false);
}

void BuildLoading(GameObject* canvas, GameManager& m) {
    GameObject* panel = ui::FullNode("LoadingPanel", canvas);
    // Stretched over the parent and catching the pointer, so nothing beneath can be pressed while
    // loading. The picture is painted at half the reference size and enlarged.
    ui::Backdrop("Backdrop", panel, art::LoadingBackdrop(960, 540));
    ui::Picture("Emblem", panel, art::TitleEmblem(700, 280), kMid, {0, 300}, {700, 280});
    ui::Label("Logo", panel, "蛋生", 140, ui::Hex(0xffd24a), kMid, {0, 310}, {700, 180})->bold = true;
    auto* loading = panel->AddComponent<LoadingPanel>();
    // Title and tip start empty and without shadow; the LoadingPanel component holds both labels,
    // while the bar's fill goes to the GameManager.
    loading->title = ui::Label("title", panel, "", 54, kGold, kMid, {0, 40}, {1500, 90},
                               engine::TextAnchor::MiddleCenter, false);
    loading->tip = ui::Label("tip", panel, "", 34, kCream, kMid, {0, -240}, {1500, 110},
                             engine::TextAnchor::MiddleCenter, false);
    m.progress = ui::LoadingBar(panel, "progress");
    ui::Label("Loading", panel, "传送中…", 30, vec4(1, 1, 1, 0.8f), kMid, {0, -420}, {800, 50});
    m.LoadingPanel = panel;
}

// Expects the egg portraits in the order BuildWorldPanels makes them. With fewer than four the egg
// is left out and the rest of the card is still built.
void BuildReward(GameObject* canvas, GameManager& m, const std::vector<engine::PicturePtr>& eggs) {
    GameObject* panel = ui::FullNode("RewardPanel", canvas);
    const vec2 size{900, 720};
    GameObject* card = Card(panel, size, "新手福利");
    // The burst, glow and egg are stacked from back to front around nearly the same centre, so
    // their order must stay.
    ui::Picture("Burst", card, art::Sunburst(640, {1.0f, 0.6f, 0.3f, 0.45f}, 18), kMid, {0, 80}, {640, 640});
    ui::Picture("Glow", card, art::Glow(400, {1.0f, 0.55f, 0.3f, 0.8f}), kMid, {0, 80}, {400, 400});
    // The fire dragon's egg (the last of the four portraits) is the one the offer names.
    if (eggs.size() > 3) ui::Picture("Egg", card, eggs[3], kMid, {0, 90}, {250, 296});
    // The tag colours the name itself, while the shadow receives the text with the tag stripped
    // and stays dark.
    ui::Label("Name", card, "<color=#ff8a4a>红莲火龙蛋</color>", 48, kCream, kMid, {0, -110}, {800, 70})
        ->bold = true;
    ui::Label("Hint", card, "观看视频即可解锁稀有神兽蛋", 34, kCream, kMid, {0, -170}, {800, 60});
    m.AdGetBtn = ui::Button("AdGetBtn", card, art::ButtonPicture(art::ButtonStyle::Jade, 420, 116),
                            "▶ 免费领取", 50, kMid, {0, -270}, {420, 116}, kCream);
    m.RewardCloseBtn = CloseButton("CloseBtn", card, size);
    panel->AddComponent<engine::EscapeCloser>();
    m.RewardPanel = panel;
}

// Has neither a close button nor an EscapeCloser: the player has to choose between reviving and
// restarting. The dim is a little stronger than Card's default.
void BuildLose(GameObject* canvas, GameManager& m) {
    GameObject* panel = ui::FullNode("LosePanel", canvas);
    const vec2 size{1000, 640};
    GameObject* card = Card(panel, size, "你已阵亡", 0.7f);
    ui::Picture("Skull", card, art::Glow(260, {0.9f, 0.2f, 0.15f, 0.7f}), kMid, {0, 120}, {260, 260});
    ui::Label("Mark", card, "魂", 140, ui::Hex(0xffd0b8), kMid, {0, 120}, {240, 200})->bold = true;
    ui::Label("Body", card, "原地复活可保留全部等级与属性\n重新开始将回到本阶段起点", 36, kCream, kMid,
              {0, -40}, {860, 130});
    // The two buttons sit 220 units either side of the centre and are 400 wide, which leaves a gap
    // of 40 between them.
    m.AdReceiveBtn = ui::Button("AdReceiveBtn", card, art::ButtonPicture(art::ButtonStyle::Jade, 400, 116),
                                "▶ 原地复活", 48, kMid, {-220, -210}, {400, 116}, kCream);
    m.ReStartBtn = ui::Button("ReStartBtn", card, art::ButtonPicture(art::ButtonStyle::Red, 400, 116),
                              "重新开始", 48, kMid, {220, -210}, {400, 116}, kCream);
    m.LosePanel = panel;
}

void BuildWin(GameObject* canvas, GameManager& m) {
    GameObject* panel = ui::FullNode("WinPanel", canvas);
    const vec2 size{1040, 700};
    GameObject* card = Card(panel, size, "天下无敌");
    ui::Picture("Burst", card, art::Sunburst(700, {1.0f, 0.85f, 0.4f, 0.5f}, 24), kMid, {0, 90}, {700, 700});
    ui::Label("Crown", card, "胜", 170, ui::Hex(0xffd24a), kMid, {0, 120}, {300, 240})->bold = true;
    ui::Label("Body", card, "九尾已被吞噬，五大Boss尽数伏诛！\n继续称霸山海，或轮回转世开启新的进化路线", 36,
              kCream, kMid, {0, -60}, {940, 130});
    m.ResumeBtn = ui::Button("ResumeBtn", card, art::ButtonPicture(art::ButtonStyle::Jade, 400, 116),
                             "继续游戏", 48, kMid, {-220, -240}, {400, 116}, kCream);
    m.TurnBtn = ui::Button("TurnBtn", card, art::ButtonPicture(art::ButtonStyle::Gold, 400, 116), "轮回转世",
                           48, kMid, {220, -240}, {400, 116}, kInk);
    m.WinCloseBtn = CloseButton("CloseBtn", card, size);
    auto* esc = panel->AddComponent<engine::EscapeCloser>();
    // Escape presses the close button instead of hiding the panel, so the key and the click take
    // the same path and any listener on the button runs for both. The pointer is tested when the
    // key arrives, not when the panel is built.
    esc->close = [&m] {
        if (m.WinCloseBtn) m.WinCloseBtn->Press();
    };
    m.WinPanel = panel;
}

// The fruit the beast stands on: a small card over the action buttons with its picture and an eat button.
void BuildItemPanel(GameObject* canvas, GameManager& m) {
    // Anchored to the bottom right corner and without a dim, so play goes on around it. PanelPopIn
    // sits on the panel itself because there is no separate card.
    GameObject* panel = ui::Node("ItemPanel", canvas, {1, 0}, {-620, 420}, {560, 250});
    panel->AddComponent<PanelPopIn>();
    ui::Picture("Back", panel, art::FramedPanel(560, 250), kMid, {0, 0}, {560, 250})->type =
        engine::ImageType::Sliced;
    ui::Picture("Halo", panel, art::Glow(200, {1.0f, 0.85f, 0.5f, 0.6f}), kMid, {-180, 10}, {200, 200});
    auto* items = panel->AddComponent<ItemPanel>();
    // Assigned before GetIcon(0) below asks the panel for its first icon.
    items->sprites = ItemIcons(150);
    items->itemIcon = ui::Picture("itemIcon", panel, items->GetIcon(0), kMid, {-180, 10}, {150, 150});
    items->itmeName = ui::Label("itmeName", panel, "", 40, kGold, kMid, {70, 70}, {320, 60},
                                engine::TextAnchor::MiddleLeft);
    items->itmeName->bold = true;
    items->itmeDesc = ui::Label("itmeDesc", panel, "", 28, kCream, kMid, {70, 10}, {320, 60},
                                engine::TextAnchor::MiddleLeft, false);
    items->GetBtn = ui::Button("GetBtn", panel, art::ButtonPicture(art::ButtonStyle::Jade, 240, 84), "吃掉",
                               40, kMid, {70, -70}, {240, 84}, kCream);
    // Hidden once its parts are in place; showing it later starts the pop-in.
    panel->SetActive(false);
    m.itemPanel = items;
}

void BuildGuide(GameObject* canvas, GameManager& m) {
    GameObject* panel = ui::FullNode("UserGuidePanel", canvas);
    const vec2 size{1300, 780};
    GameObject* card = Card(panel, size, "新手指引");
    // One row of the guide: a single character for the round badge and the sentence beside it.
    struct Step {
        const char* icon;
        const char* text;
    };
    const Step steps[] = {{"移", "摇杆或 WASD 移动，右键拖动转动视角"},
                          {"咬", "攻击键撕咬怪物，击败后吞食尸体获得经验"},
                          {"升", "经验满即升级，挑选属性卡强化自己"},
                          {"化", "到达进化等级后进化为更强大的神兽"},
                          {"门", "传送门开启后可挑战各地的Boss"}};
    // The count must match the number of entries in steps.
    for (int i = 0; i < 5; ++i) {
        // Rows go down by 96 from 200: 200, 104, 8, -88, -184. The last badge ends at -222, just
        // above the button, whose top is at -244; a sixth row would run into it.
        const float y = 200 - i * 96.0f;
        ui::Picture("Dot", card, engine::Picture::Circle(80, ui::Hex(0xc8862a)), kMid, {-520, y}, {76, 76});
        ui::Label("Icon", card, steps[i].icon, 40, kCream, kMid, {-520, y}, {76, 76})->bold = true;
        // Centred at 60 and 1000 wide, so the left-aligned text starts at -440, clear of the badge
        // that ends at -482.
        ui::Label("Step", card, steps[i].text, 36, kCream, kMid, {60, y}, {1000, 80},
                  engine::TextAnchor::MiddleLeft);
    }
    m.GuideCloseBtn = ui::Button("GuideCloseBtn", card, art::ButtonPicture(art::ButtonStyle::Gold, 380, 112),
                                 "我知道了", 48, kMid, {0, -300}, {380, 112}, kInk);
    // This corner button is not kept in the GameManager, so its action is attached here. It calls
    // CloseGuide just as Escape does below, and the panel is given as the listener's owner.
    CloseButton("CloseBtn", card, size)->onClick.AddListener(engine::Ref<engine::Object>(panel), [&m] {
        m.CloseGuide();
    });
    auto* esc = panel->AddComponent<engine::EscapeCloser>();
    esc->close = [&m] { m.CloseGuide(); };
    panel->SetActive(false);
    m.UserGuidePanel = panel;
}

void BuildPopup(GameObject* canvas, GameManager& m) {
    // The holder stays active and only the card inside it is switched, so the dim, a child of the
    // card, comes and goes with the popup.
    GameObject* holder = ui::FullNode("PopupPanel", canvas);
    const vec2 size{900, 540};
    GameObject* card = ui::Node("Popup", holder, kMid, {0, 0}, size);
    // Oversized, so the dim still covers the screen while the popup pops in from a tenth of its size.
    ui::Picture("Dim", card, nullptr, kMid, {0, 0}, {19200, 10800}, {0.02f, 0, 0.04f, 0.5f})->raycastTarget =
        true;
    ui::Picture("Back", card, art::FramedPanel(int(size.x), int(size.y)), kMid, {0, 0}, size)->type =
        engine::ImageType::Sliced;
    ui::Picture("Ribbon", card, art::Ribbon(520, 110), kMid, {0, size.y / 2}, {520, 110});
    // Built hidden: the popup makes the beast invulnerable each time it is shown.
    card->SetActive(false);
    auto* popup = card->AddComponent<Popup>();
    // Title and text are empty because the popup is shared and each use supplies its own.
    popup->Title =
        ui::Label("Title", card, "", 52, kGold, kMid, {0, size.y / 2 + 8}, {art::RibbonTextWidth(520), 90});
    popup->Tips = ui::Label("Tips", card, "", 40, kCream, kMid, {0, 40}, {800, 200});
    popup->ConfirmBtn = ui::Button("ConfirmBtn", card, art::ButtonPicture(art::ButtonStyle::Gold, 360, 112),
                                   "确定", 50, kMid, {0, -170}, {360, 112}, kInk);
    // Placed 52 units in from the confirm button's left edge. The popup keeps the object rather
    // than the label, so the mark can be switched as a whole, and its shadow follows through
    // LabelShadow.
    GameObject* video =
        ui::Label("VideoIcon", popup->ConfirmBtn->gameObject(), "▶", 40, kInk, {0, 0.5f}, {52, 0}, {60, 60})
            ->gameObject();
    popup->VideoIcon = video;
    popup->CloseBtn = CloseButton("CloseBtn", card, size);
    m._Popup = popup;
}
}  // namespace

GameObject* BuildWorldPanels(GameManager& m) {
    // Reuses a canvas that another builder has already made, so the panels join the existing
    // interface; one is created only when none is found.
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::UICanvas>();
    }
    std::vector<engine::PicturePtr> eggs;
    // Painted at 250 x 296, the size at which the reward card shows its egg, so the picture is not
    // rescaled.
    for (int i = 0; i < 4; ++i) eggs.push_back(art::EggPortrait(i, 250, 296));
    // Called from back to front: tips lie under the panels, the popup over the other cards, and
    // the loading screen last so that it covers them all.
    BuildTipBar(canvas, m);
    BuildItemPanel(canvas, m);
    BuildReward(canvas, m, eggs);
    BuildGuide(canvas, m);
    BuildBossTip(canvas, m);
    BuildLose(canvas, m);
    BuildWin(canvas, m);
    BuildPopup(canvas, m);
    BuildLoading(canvas, m);
    return canvas;
}

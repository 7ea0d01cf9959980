/*
 * Builds the HUD's tree of nodes under a canvas and stores the pieces that change during play in
 * GamePanel's fields. BuildBeastHud makes the root and the panel, then each helper adds one card
 * or box and fills in its share of the fields. Positions are offsets from an anchor to an
 * element's centre, and siblings made later lie over earlier ones, so the order of the calls is
 * part of the layout.
 */
#include "content/ui/BeastHud.h"

#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GamePanel.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace art = startart;
namespace ui = uibuild;

namespace {
// Anchors are fractions of the parent with y pointing up: {0, 1} is the top left corner, and
// offsets down from it are negative.
const vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kMid{0.5f, 0.5f};
const vec4 kGold = ui::Hex(0xffe08a), kCream = ui::Hex(0xfff4dc);

// The picture is painted at the bar's own size, and its length is then shown through fillAmount,
// from 0 (empty) to 1 (full), without resizing the element.
engine::Image* Bar(const std::string& name, GameObject* parent, vec2 anchor, vec2 at, vec2 size, vec4 left,
                   vec4 right, float fill = 1) {
    engine::Image* bar =
        ui::Picture(name, parent, art::BarFill(int(size.x), int(size.y), left, right), anchor, at, size);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = fill;
    return bar;
}

engine::Text* Text(const std::string& name, GameObject* parent, const std::string& text, float size,
                   vec4 colour, vec2 anchor, vec2 at, vec2 box,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return ui::Label(name, parent, text, size, colour, anchor, at, box, align, false);
}

// The beast's own card at the top left.
void BuildPlayerCard(GameObject* hud, GamePanel& p) {
    // Centred at 380 and 700 wide, the card spans x from 30 to 730 and starts 20 below the top
    // edge. The backing panel is shifted right by 70 and covers 130 to 710 of the card, so the
    // portrait, at 0 to 200, juts out on its left.
    GameObject* card = ui::Node("PlayerInfo", hud, kTopLeft, {380, -120}, {700, 200});
    ui::Picture("Back", card,
                engine::Picture::RoundedPanel(580, 150, 60, {0.04f, 0.03f, 0.08f, 0.72f},
                                              {1.0f, 0.82f, 0.4f, 0.55f}, 2),
                kMid, {70, 0}, {580, 150})
        ->type = engine::ImageType::Sliced;
    ui::Picture("PortraitRing", card, engine::Picture::Circle(200, {0.05f, 0.03f, 0.08f, 0.9f}), {0, 0.5f},
                {100, 0}, {200, 200});
    // Starts without a picture. At 184 inside the 200 ring it leaves a rim of 8 all round.
    p.HeadProtrait = ui::Picture("HeadProtrait", card, nullptr, {0, 0.5f}, {100, 0}, {184, 184});
    // Left edge at 220 as before; the box ends where the rank begins, so a long (translated) name
    // shrinks instead of running under it.
    p.nameText = Text("nameText", card, "", 40, kCream, {0, 0.5f}, {335, 44}, {230, 52});
    p.nameText->bold = true;
    p.classText = Text("classText", card, "", 30, vec4(1), {0, 0.5f}, {510, 44}, {120, 44});
    p.classText->bold = true;
    p.lvText =
        Text("lvText", card, "", 28, kGold, {0, 0.5f}, {600, 44}, {140, 44}, engine::TextAnchor::MiddleRight);
    // Health: the trailing bar (what was just lost, in orange) behind the live one.
    ui::Picture("HpBack", card, art::BarBack(420, 36), {0, 0.5f}, {485, -4}, {420, 36})->type =
        engine::ImageType::Sliced;
    // Both health bars must keep the same place and size, so that only the difference between
    // their fills shows as the trailing part. Against the 420x36 backing they leave 8 at each end
    // and 6 above and below.
    p.hurtProgress =
        Bar("hurtProgress", card, {0, 0.5f}, {485, -4}, {404, 24}, ui::Hex(0xff9a3a), ui::Hex(0xffd27a));
    p.hpProgress =
        Bar("hpProgress", card, {0, 0.5f}, {485, -4}, {404, 24}, ui::Hex(0xd8352a), ui::Hex(0xff6a4a));
    ui::Label("HpIcon", card, "血", 24, ui::Hex(0xff8a7a), {0, 0.5f}, {228, -4}, {36, 36},
              engine::TextAnchor::MiddleCenter, true);
    ui::Picture("ExpBack", card, art::BarBack(420, 22), {0, 0.5f}, {485, -44}, {420, 22})->type =
        engine::ImageType::Sliced;
    // Starts empty, unlike the health bars, which start full.
    p.expProgress =
        Bar("expProgress", card, {0, 0.5f}, {485, -44}, {406, 12}, ui::Hex(0x3f8ee8), ui::Hex(0x9ae6ff), 0);
    ui::Label("ExpIcon", card, "经验", 20, ui::Hex(0x9ae6ff), {0, 0.5f}, {228, -44}, {50, 30},
              engine::TextAnchor::MiddleCenter, true);

    // The red flash over the whole screen when the beast is hurt.
    engine::Image* flash =
        ui::Picture("HitImg", hud, nullptr, kMid, {0, 0}, {4000, 2400}, {1, 0.15f, 0.1f, 0});
    // The flash image is far larger than the 1920x1080 reference, so it still covers the screen at
    // other proportions. Its starting alpha of 0 keeps it invisible until the clip plays.
    auto* anim = flash->gameObject()->AddComponent<engine::SimpleAnimation>();
    engine::Ref<engine::Image> flashRef(flash);
    engine::SimpleAnimationClip clip;
    clip.name = "hit_img_anim";
    // Each key pairs a time with an alpha: up to 0.28 at 0.08, then back to 0 at 0.35. The last
    // key must stay 0, or a red tint would remain after the clip.
    clip.keys = {{0, 0}, {0.08f, 0.28f}, {0.35f, 0}};
    // Only the alpha is written, so the red stays as built. The clip holds a Ref and tests it, so
    // an empty one is skipped.
    clip.apply = [flashRef](float a) {
        if (flashRef) flashRef->color.a = a;
    };
    anim->AddClip(std::move(clip));
    p.hitAnim = anim;
}

// The box of the monster being fought, at the top centre.
void BuildTargetBox(GameObject* hud, GamePanel& p) {
    // Top right, left of the menu buttons: clear of the beast's card and the tip bar at any width.
    GameObject* box = ui::Node("MonsterInfoObj", hud, {1, 1}, {-600, -95}, {560, 120});
    // The box is centred 600 left of the right edge and is 560 wide, so it spans 320 to 880 from
    // that edge and leaves the outer 320 to the menu buttons.
    ui::Picture("Back", box,
                engine::Picture::RoundedPanel(560, 120, 26, {0.06f, 0.02f, 0.03f, 0.78f},
                                              {0.95f, 0.35f, 0.3f, 0.8f}, 2),
                kMid, {0, 0}, {560, 120})
        ->type = engine::ImageType::Sliced;
    // The name takes x from 20 to 340 of the box and the level 385 to 535, so the two cannot meet.
    p.MonsterName = Text("MonsterName", box, "", 34, kCream, {0, 1}, {180, -30}, {320, 44});
    p.MonsterName->bold = true;
    p.MonsterLv = Text("MonsterLv", box, "", 28, kGold, {1, 1}, {-100, -30}, {150, 44},
                       engine::TextAnchor::MiddleRight);
    ui::Picture("HpBack", box, art::BarBack(520, 34), kMid, {0, -22}, {520, 34})->type =
        engine::ImageType::Sliced;
    p.MonsterHurtProgress =
        Bar("MonsterHurtProgress", box, kMid, {0, -22}, {504, 22}, ui::Hex(0xffb45a), ui::Hex(0xffe09a));
    p.MonsterHPProgress =
        Bar("MonsterHPProgress", box, kMid, {0, -22}, {504, 22}, ui::Hex(0xb8202a), ui::Hex(0xff4a3a));
    // Made after both bars so that the figures are drawn over them.
    p.MonsterHp =
        Text("MonsterHp", box, "", 24, vec4(1), kMid, {0, -22}, {500, 30}, engine::TextAnchor::MiddleCenter);
    p.MonsterInfoObj = box;
}

// `bar` is an output: it receives the fill image, so one function can serve two different fields
// of the panel. The caller keeps the returned box to show or hide the whole.
GameObject* ProgressBox(GamePanel&, GameObject* hud, const std::string& name, const std::string& caption,
                        vec2 at, float width, vec4 left, vec4 right, engine::Ref<engine::Image>& bar) {
    GameObject* box = ui::Node(name, hud, kMid, at, {width + 40, 110});
    ui::Label("Caption", box, caption, 36, kGold, kMid, {0, 28}, {width, 50},
              engine::TextAnchor::MiddleCenter, true)
        ->bold = true;
    ui::Picture("Back", box, art::BarBack(int(width), 40), kMid, {0, -22}, {width, 40})->type =
        engine::ImageType::Sliced;
    // The fill is 18 narrower than its backing, 9 at each end: a width of 520 gives 502. It starts
    // empty.
    bar = Bar("Fill", box, kMid, {0, -22}, {width - 18, 26}, left, right, 0);
    return box;
}

// The card that announces the new beast after a growth.
void BuildClassCard(GameObject* hud, GamePanel& p) {
    GameObject* card = ui::Node("ClassInfoObj", hud, kMid, {0, 0}, {560, 210});
    ui::Picture("Back", card, art::FramedPanel(560, 210), kMid, {0, 0}, {560, 210})->type =
        engine::ImageType::Sliced;
    p.classname = ui::Label("classname", card, "", 52, kGold, kMid, {0, 52}, {520, 70},
                            engine::TextAnchor::MiddleCenter, false);
    p.classname->bold = true;
    p.classInfo = ui::Label("classInfo", card, "", 32, vec4(1), kMid, {0, 2}, {520, 44},
                            engine::TextAnchor::MiddleCenter, false);
    p.classdesc = ui::Label("classdesc", card, "", 24, kCream, kMid, {0, -58}, {500, 80},
                            engine::TextAnchor::MiddleCenter, false);
    p.ClassInfoObj = card;
    p.classInfoTarget = {0, 210, 0};
    // Hidden on its own account, so activating the root at the end of the build does not show it.
    card->SetActive(false);
}
}  // namespace

GamePanel* BuildBeastHud(GameObject* canvas) {
    GameObject* hud = ui::FullNode("GamePanel", canvas);
    // Kept inactive while the fields are filled in, so that nothing run on activation meets one
    // still unset. The matching SetActive(true) must stay after the last helper.
    hud->SetActive(false);
    auto* p = hud->AddComponent<GamePanel>();
    BuildPlayerCard(hud, *p);
    BuildTargetBox(hud, *p);
    // The two boxes can show together: the growth bar's backing ends at -150 - 42 = -192 and this
    // caption's box begins at -250 + 53 = -197. Moving either by more than 5 towards the other
    // makes them overlap.
    p->EatProgressObj = ProgressBox(*p, hud, "EatProgressObj", "吞噬中…", {0, -250}, 520, ui::Hex(0xe0702a),
                                    ui::Hex(0xffd060), p->EatProgress);
    p->ClassProgressObj = ProgressBox(*p, hud, "ClassProgressObj", "进化中…", {0, -150}, 760,
                                      ui::Hex(0x8a4ae8), ui::Hex(0xffd86a), p->classProgress);
    BuildClassCard(hud, *p);
    hud->SetActive(true);
    return p;
}

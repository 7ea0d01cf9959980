/*
 * Builds the boss list with its confirmation and the boss offer as trees of UI nodes, and stores
 * the parts that change later in the two panel components. Emblems draws one picture per boss and
 * Entry lays out one card from it. Names, regions, levels, emblems and buttons are matched by boss
 * index alone, so their orders must agree. Nothing here reacts to a press: texts such as tip1 and
 * tip2 are left empty, and the panels receive the buttons to work with.
 */
#include "content/menus/BossMenusLayout.h"

#include <string>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuFrame.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "flow/SceneCtrl.h"
#include "menus/BossChallenge.h"
#include "menus/BossFightPanel.h"
#include "menus/ChallengePanel.h"
#include "platform/ui/Button.h"

using engine::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace ui = uibuild;
namespace art = startart;
namespace bc = bosschallenge;

namespace {
const vec2 kMid{0.5f, 0.5f};
const vec4 kGoldText = ui::Hex(0xffe08a);
const vec4 kCream = ui::Hex(0xfff4dc);
const vec4 kInk = ui::Hex(0x3a1a08);
// In boss index order, as are SceneCtrl::kBossNames and the level arrays. A missing name would
// still compile and leave a null pointer for the label.
const char* kRegion[bc::kCount] = {"黄金沙漠", "旷野森林", "炎热地狱", "无尽大海", "青丘之山"};

// Drawn once per panel at the size asked for, then shared: the cards, the confirmation and
// BossIcons hold the same pictures.
std::vector<engine::PicturePtr> Emblems(int size) {
    std::vector<engine::PicturePtr> out;
    for (int i = 0; i < bc::kCount; ++i) out.push_back(menuart::BossEmblem(i, size));
    return out;
}

// One boss entry: [0] its card (the list button) whose [1] is the defeated stamp, [1] the lock cover.
GameObject* Entry(GameObject* parent, int i, vec2 at, const std::vector<engine::PicturePtr>& emblems,
                  engine::Ref<engine::Button>& button) {
    const vec2 size{250, 420};
    GameObject* entry = ui::Node("Boss" + std::to_string(i), parent, kMid, at, size);
    // Written straight into the panel's field through the reference, so the caller has nothing to
    // assign.
    button = ui::Button("Card", entry,
                        engine::Picture::Card(int(size.x), int(size.y), vec4(0.24f, 0.16f, 0.30f, 1),
                                              vec4(0.08f, 0.05f, 0.12f, 1), vec4(1.0f, 0.82f, 0.36f, 0.9f)),
                        "", 0, kMid, {0, 0}, size);
    GameObject* card = button->gameObject();
    ui::Picture("Emblem", card, emblems[i], kMid, {0, 60}, {200, 200});
    // Must stay the second child of the card, after the emblem, because it is found by index 1.
    // Add further children after it.
    GameObject* stamp = ui::Node("Defeated", card, kMid, {0, 60}, {220, 90});
    ui::Picture(
        "Back", stamp,
        engine::Picture::RoundedPanel(220, 90, 14, {0.70f, 0.10f, 0.08f, 0.85f}, {1, 0.85f, 0.5f, 1}, 3),
        kMid, {0, 0}, {220, 90});
    ui::Label("Text", stamp, "已击败", 44, {1, 0.95f, 0.85f, 1}, kMid, {0, 2}, {220, 90})->bold = true;
    stamp->transform().SetLocalEulerAngles({0, 0, 12});
    // Hidden until the boss counts as beaten; the lock below is left shown, so a new entry starts
    // out locked.
    stamp->SetActive(false);
    ui::Label("Name", card, SceneCtrl::kBossNames[i], 38, kGoldText, kMid, {0, -80}, {240, 56})->bold = true;
    ui::Label("Region", card, kRegion[i], 28, kCream, kMid, {0, -124}, {240, 44});
    ui::Label("Level", card, bc::kLevelText[i], 26, ui::Hex(0xc9b89a), kMid, {0, -166}, {240, 40});

    // Created after the card, so it is the entry's child 1 and lies over the whole card.
    GameObject* lock = ui::Node("Lock", entry, kMid, {0, 0}, size);
    auto* cover = lock->AddComponent<engine::Image>();
    cover->sprite = engine::Picture::RoundedPanel(int(size.x), int(size.y), 18, {0.02f, 0.01f, 0.04f, 0.9f});
    cover->raycastTarget = true;  // a locked entry cannot be pressed
    ui::Picture("Icon", lock, engine::Picture::Icon(engine::IconShape::Lock, 96, kGoldText), kMid, {0, 40},
                {96, 96});
    ui::Label("Text", lock, std::to_string(bc::kUnlockLevel[i]) + "级解锁", 34, kCream, kMid, {0, -50},
              {240, 50});
    return entry;
}
}  // namespace

ChallengePanel* BuildChallengePanel(GameObject* canvas) {
    GameObject* root = ui::FullNode("ChallengePanel", canvas);
    // Far larger than the frame, so it darkens the world around it and catches presses that would
    // reach what lies behind.
    ui::Picture("Dim", root, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.6f})->raycastTarget =
        true;
    const vec2 size{1460, 680};
    GameObject* frame = MenuFrame("Frame", root, size, "首领挑战");
    auto* panel = root->AddComponent<ChallengePanel>();
    const auto emblems = Emblems(200);
    // Pointers to the panel's own fields, in boss index order. With fewer pointers than kCount the
    // rest would be null, and the loop below would dereference them.
    engine::Ref<engine::Button>* buttons[bc::kCount] = {&panel->ScoBtn, &panel->ApeBtn, &panel->DarBtn,
                                                        &panel->KunBtn, &panel->FoxBtn};
    // Centres lie at x -560, -280, 0, 280 and 560. Cards are 250 wide, which leaves gaps of 30.
    for (int i = 0; i < bc::kCount; ++i)
        panel->BossItems[i] = Entry(frame, i, {-560.0f + 280.0f * i, -20}, emblems, *buttons[i]);
    ui::Label("Hint", frame, "等级达到后解锁首领, 击败首领可获得丰厚经验", 28, ui::Hex(0xc9b89a), kMid,
              {0, -290}, {1200, 44});
    // Centred 20 inside the frame's corner, at 710, 320 for this size; being 96 wide, it juts out
    // 28 beyond the edge.
    panel->ListCloseBtn = ui::Button("ListCloseBtn", frame, menuart::CloseButton(96), "", 0, kMid,
                                     {size.x / 2 - 20, size.y / 2 - 20}, {96, 96});

    // The confirmation over the list.
    GameObject* confirm = ui::FullNode("BossPanel", root);
    // Added to the root after the frame, so it covers the list, and its own dim layer keeps
    // presses from the cards underneath.
    panel->BossPanel = confirm;
    ui::Picture("Dim", confirm, nullptr, kMid, {0, 0}, {5760, 3240}, {0, 0, 0, 0.45f})->raycastTarget = true;
    const vec2 csize{860, 600};
    GameObject* cframe = MenuFrame("Frame", confirm, csize, "挑战首领");
    ui::Picture("Glow", cframe, art::Glow(360, {1.0f, 0.8f, 0.4f, 0.55f}), kMid, {0, 110}, {360, 360});
    // The first emblem only fills the place; BossIcons holds the full set by index for the boss
    // chosen.
    panel->BossImg = ui::Picture("BossImg", cframe, emblems[0], kMid, {0, 110}, {240, 240});
    panel->BossIcons = emblems;
    panel->tip1 = ui::Label("tip1", cframe, "", 36, kGoldText, kMid, {0, -40}, {760, 56});
    panel->tip2 = ui::Label("tip2", cframe, "", 38, kCream, kMid, {0, -100}, {800, 60});
    panel->EnterBtn = ui::Button("EnterBtn", cframe, art::ButtonPicture(art::ButtonStyle::Gold, 300, 104),
                                 "进入挑战", 44, kMid, {170, -215}, {300, 104}, kInk);
    panel->ReturnBtn = ui::Button("ReturnBtn", cframe, art::ButtonPicture(art::ButtonStyle::Jade, 300, 104),
                                  "返回", 44, kMid, {-170, -215}, {300, 104});
    panel->CloseBtn = ui::Button("CloseBtn", cframe, menuart::CloseButton(88), "", 0, kMid,
                                 {csize.x / 2 - 20, csize.y / 2 - 20}, {88, 88});
    // Hidden separately from the root, so showing the root brings up the list without the
    // confirmation.
    confirm->SetActive(false);
    root->SetActive(false);
    return panel;
}

// Returns the offer active, unlike the list, because its operations must exist before it is first
// hidden.
BossFightPanel* BuildBossFightPanel(GameObject* canvas, GameObject* btnEffect) {
    GameObject* root = ui::FullNode("BossFightPanel", canvas);
    auto* panel = root->AddComponent<BossFightPanel>();
    // Starts with alpha 0, so it is not seen as built, yet it is a raycast target. The panel gets
    // it apart from Node, which holds the visible content, so the two can change independently.
    engine::Image* bg = ui::Picture("Bg", root, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0});
    bg->raycastTarget = true;
    panel->Bg = bg;
    const vec2 size{900, 640};
    GameObject* node = ui::Node("Node", root, kMid, {0, 0}, size);
    panel->Node = node;
    ui::Picture("Back", node, art::FramedPanel(int(size.x), int(size.y), {0.07f, 0.05f, 0.11f, 0.97f}), kMid,
                {0, 0}, size)
        ->type = engine::ImageType::Sliced;
    ui::Picture("Ribbon", node, art::Ribbon(600, 120), kMid, {0, size.y / 2 - 8}, {600, 120});
    ui::Label("Title", node, "首领降临", 58, kGoldText, kMid, {0, size.y / 2},
              {art::RibbonTextWidth(600), 90})
        ->bold = true;
    // Burst, ring and emblem share the centre 0, 90 and are added from large to small, 460, 320
    // and 260, so each leaves the rim of the one before it visible.
    ui::Picture("Burst", node, art::Sunburst(460, {1.0f, 0.55f, 0.3f, 0.45f}, 18), kMid, {0, 90}, {460, 460});
    engine::Image* ring = ui::Picture(
        "Progress", node, engine::Picture::Ring(320, 14, {1.0f, 0.84f, 0.4f, 1}), kMid, {0, 90}, {320, 320});
    // Filled mode lets the ring be drawn in part, as a circular progress display; a plain image
    // would always be whole.
    ring->type = engine::ImageType::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;
    panel->Progress = ring;
    const auto emblems = Emblems(260);
    panel->BossIcons = emblems;
    panel->BossImg = ui::Picture("BossImg", node, emblems[0], kMid, {0, 90}, {260, 260});
    ui::Label("Text", node, "强大的首领已经现身, 是否立即前往挑战?", 34, kCream, kMid, {0, -110}, {820, 56});
    panel->EnterBtn = ui::Button("EnterBtn", node, art::ButtonPicture(art::ButtonStyle::Red, 320, 110),
                                 "立即挑战", 46, kMid, {180, -220}, {320, 110});
    panel->ReturnBtn = ui::Button("ReturnBtn", node, art::ButtonPicture(art::ButtonStyle::Jade, 320, 110),
                                  "稍后再说", 46, kMid, {-180, -220}, {320, 110});
    // Only referenced: it belongs to another part of the canvas and is not moved under this panel.
    panel->BtnEffect = btnEffect;
    return panel;
}

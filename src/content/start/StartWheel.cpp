/*
 * Builds two hidden egg panels under the canvas and returns their controllers. Both builders go
 * the same way: a full-size panel with its controller component, a header, up to four egg cards
 * filled from EggTable, then one button at the bottom. They create the objects and hand them to
 * the controllers' fields and lists, while the draw and the choice run in RotaryTablePanel and
 * SelectPanel. A card's number is the egg's index in EggTable, and the same number picks its place
 * on screen.
 */
#include "content/start/StartWheel.h"

#include "content/start/StartArt.h"
#include "content/ui/PanelPopIn.h"
#include "content/ui/UiBuild.h"
#include "menus/RotaryCell.h"
#include "menus/RotaryTablePanel.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "progression/EggTable.h"
#include "progression/HatchEgg.h"
#include "progression/SelectPanel.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace art = startart;
namespace ui = uibuild;

namespace {
using ui::kCream;
using ui::kGoldText;
using ui::kMid;
// Cells in ring order (clockwise from the top left), around the egg on the pedestal.
const vec2 kCellAt[4] = {{-560, 190}, {560, 190}, {560, -190}, {-560, -190}};
// With this height the upper cards span y 25 to 355 and the lower ones -355 to -25. That leaves a
// gap of 50 between the rows and keeps the cards above the bottom buttons, whose top edge is at
// -420 + 59 = -361.
const vec2 kCellSize{270, 330};

vec4 RarityTint(MonsterType t) {
    switch (t) {
        case MonsterType::普通:
            return ui::Hex(0x4d6a8c);
        case MonsterType::稀有:
            return ui::Hex(0x6a4d9c);
        case MonsterType::史诗:
            return ui::Hex(0xa8682a);
        case MonsterType::神话:
            return ui::Hex(0xb03a2e);
    }
    // Reached when the value is none of the four kinds; such an egg gets the colour of 普通.
    return ui::Hex(0x4d6a8c);
}

void Header(GameObject* panel, const std::string& title, const std::string& subtitle) {
    // The title's width below is worked out from the same 760 as this ribbon, so the two have to
    // change together.
    ui::Picture("Ribbon", panel, art::Ribbon(760, 130), kMid, {0, 440}, {760, 130});
    ui::Label("Title", panel, title, 64, kGoldText, kMid, {0, 450}, {art::RibbonTextWidth(760), 100})->bold =
        true;
    ui::Label("Subtitle", panel, subtitle, 34, kCream, kMid, {0, 345}, {1200, 60});
}

// One egg card: picture, name and rarity; returns the card object.
GameObject* EggCard(const std::string& name, GameObject* parent, int egg, vec2 at) {
    // The index is not checked here; both callers keep it below eggInfos.size().
    const EggInfo info = EggTable::Instance().GetEggInfo(egg);
    GameObject* card = ui::Node(name, parent, kMid, at, kCellSize);
    ui::Picture("Card", card, art::CellCard(int(kCellSize.x), int(kCellSize.y), RarityTint(info.monsterType)),
                kMid, {0, 0}, kCellSize);
    // Drawn at 220 by 260 but shown at 210 by 248. Centred at y 30 it reaches down to -94, just
    // above the name's box, which starts at -99.
    ui::Picture("Egg", card, art::EggPortrait(egg, 220, 260), kMid, {0, 30}, {210, 248});
    ui::Label("Name", card, info.name, 36, kCream, kMid, {0, -124}, {250, 50})->bold = true;
    // Covers x -120 to -24 and y 116 to 156, so it stays inside the card's upper left corner at
    // (-135, 165).
    ui::Picture("RarityBack", card, engine::Picture::RoundedPanel(96, 40, 12, {0, 0, 0, 0.55f}), kMid,
                {-72, 136}, {96, 40});
    ui::Label("Rarity", card, std::string(EnumNameOf<MonsterType>(static_cast<int>(info.monsterType))), 24,
              kGoldText, kMid, {-72, 136}, {96, 40}, engine::TextAnchor::MiddleCenter, false);
    return card;
}
}  // namespace

RotaryTablePanel* BuildDrawPanel(GameObject* canvas, HatchEgg* display) {
    GameObject* panel = ui::FullNode("DrawPanel", canvas);
    panel->AddComponent<PanelPopIn>();
    auto* wheel = panel->AddComponent<RotaryTablePanel>();
    wheel->hatchEgg = display;

    // The reward burst behind the egg when the draw has ended, and the bead ring while it runs.
    engine::Image* burst = ui::Picture(
        "eff_SelectFrame", panel, art::Sunburst(760, {1.0f, 0.85f, 0.4f, 0.55f}), kMid, {0, 20}, {760, 760});
    wheel->eff_SelectFrame = burst->gameObject();
    engine::Image* ring = ui::Picture("eff_TurnFrame", panel, art::BeadRing(900, {1.0f, 0.85f, 0.45f, 0.85f}),
                                      kMid, {0, 20}, {900, 900});
    wheel->eff_TurnFrame = ring->gameObject();
    engine::Transform* ringTransform = &ring->transform();
    // Turns the ring without end, one round in 6 seconds. 0 and -360 are the same pose and the
    // easing is linear, so the jump back at a repeat cannot be seen. The setter holds a bare
    // pointer to the ring's transform, which is why the ring's object is handed over with the
    // tween.
    engine::DOValue(
        0, -360, 6,
        [ringTransform](float a) {
            ringTransform->SetLocalEulerAngles({0, 0, a});
        },
        engine::Ref<engine::Object>(ring->gameObject()))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    Header(panel, "幸运转盘", "转动转盘，抽取你的第一枚神兽蛋");

    // Centred on the panel, so kCellAt still counts from the panel's centre. Only the egg cards go
    // in here, as the controller receives this node as rewardImgTran.
    GameObject* cells = ui::Node("Cells", panel, kMid, {0, 0}, {1920, 1080});
    wheel->rewardImgTran = cells;
    const int eggCount = static_cast<int>(EggTable::Instance().eggInfos.size());
    // Stops at four even for a longer table, because kCellAt has four places; a shorter table
    // gives fewer cards.
    for (int i = 0; i < eggCount && i < 4; ++i) {
        GameObject* card = EggCard("Cell" + std::to_string(i), cells, i, kCellAt[i]);
        auto* cell = card->AddComponent<RotaryCell>();
        // Stands out 20 past the card on either side, (310 - 270) / 2. It starts hidden and is
        // handed to the cell through turnEff.
        engine::Image* halo = ui::Picture("Halo", card, art::HaloFrame(310, 370), kMid, {0, 0}, {310, 370});
        halo->gameObject()->SetActive(false);
        cell->turnEff.emplace_back(halo->gameObject());
        engine::Image* win =
            ui::Picture("Winner", card, art::WinnerFrame(320, 380), kMid, {0, 0}, {320, 380});
        // Spans y 150 to 214, so it sits across the card's top edge at 165.
        GameObject* badge =
            ui::Picture("Badge", card, art::Ribbon(200, 64), kMid, {0, 182}, {200, 64})->gameObject();
        ui::Label("Text", badge, "获得", 30, kGoldText, kMid, {0, 4}, {200, 60})->bold = true;
        win->gameObject()->SetActive(false);
        badge->SetActive(false);
        cell->seletEff.emplace_back(win->gameObject());
        cell->seletEff.emplace_back(badge);
    }
    wheel->drawBtn = ui::Button("drawBtn", panel, art::ButtonPicture(art::ButtonStyle::Red, 420, 118),
                                "开始抽取", 48, kMid, {0, -420}, {420, 118}, kGoldText);
    panel->SetActive(false);
    return wheel;
}

SelectPanel* BuildSelectPanel(GameObject* canvas, HatchEgg* display) {
    GameObject* panel = ui::FullNode("SelectPanel", canvas);
    panel->AddComponent<PanelPopIn>();
    auto* select = panel->AddComponent<SelectPanel>();
    select->hatchEgg = display;
    Header(panel, "选择神兽蛋", "新的轮回开始了，亲手挑选一枚神兽蛋");
    const int eggCount = static_cast<int>(EggTable::Instance().eggInfos.size());
    for (int i = 0; i < eggCount && i < 4; ++i) {
        GameObject* card = EggCard("Egg" + std::to_string(i), panel, i, kCellAt[i]);
        auto* img = card->AddComponent<engine::Image>();
        img->color = vec4(0);  // the card catches presses over its whole rectangle
        auto* button = card->AddComponent<engine::Button>();
        // Relies on EggCard naming its background "Card". The button is pointed at that picture
        // because the card's own image is fully transparent.
        button->targetGraphic = card->transform().Find("Card")->gameObject().GetComponent<engine::Image>();
        // The handler tests this Ref first, so a press after the panel's component is gone does
        // nothing. The index is captured by value, which gives each card its own number.
        engine::Ref<SelectPanel> owner(select);
        button->onClick.AddListener(engine::Ref<engine::Object>(select), [owner, i] {
            if (owner) owner->OnClick(i);
        });
        engine::Image* mark =
            ui::Picture("Selected", card, art::WinnerFrame(320, 380), kMid, {0, 0}, {320, 380});
        mark->gameObject()->SetActive(false);
        // Added in loop order, so SelectUis[i] is the mark of the card whose button calls
        // OnClick(i).
        select->SelectUis.emplace_back(mark->gameObject());
    }
    select->ConfirmBtn = ui::Button("ConfirmBtn", panel, art::ButtonPicture(art::ButtonStyle::Jade, 400, 118),
                                    "确定", 50, kMid, {0, -420}, {400, 118}, kCream);
    panel->SetActive(false);
    return select;
}

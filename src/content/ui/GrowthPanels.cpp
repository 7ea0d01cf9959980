/*
 * Builds the three growth panels as UI nodes under a canvas and hands their labels, buttons and
 * cards to the panel components. Each builder makes a dimmed full-screen node, hides it, adds a
 * frame with a title, attaches the component and then fills in its references. The attribute and
 * evolution panels share one card builder and differ in sizes, prices and pictures. The level-up
 * panel is linked to the attribute panel last, once both exist.
 */
#include "content/ui/GrowthPanels.h"

#include "content/start/StartArt.h"
#include "content/ui/CardPictures.h"
#include "content/ui/UiBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Text.h"
#include "progression/LevelUpPanel.h"
#include "progression/PropSelectPanel.h"
#include "progression/RoleSelectPanel.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace art = startart;
namespace ui = uibuild;

namespace {
// The anchor at the parent's middle. Offsets from an anchor grow upwards here, unlike in the drawn
// pictures: titles have a positive y and the buttons below a negative one.
const vec2 kMid{0.5f, 0.5f};
const vec4 kGold = ui::Hex(0xffe08a), kCream = ui::Hex(0xfff4dc), kInk = ui::Hex(0x3a1a08),
           kGreen = ui::Hex(0x8af58a);

// Prices of the two paid attribute cards: a few bites' coins for the rare one, a good hunt for the best.
constexpr int kRarePrice = 20, kBestPrice = 60;

// Returns the full-screen node itself, which the caller hides and gives its component. The dim is
// its first child, so the frame added later lies over it. A tenth of 24000 by 13500 is still 2400
// by 1350.
GameObject* Dimmed(const std::string& name, GameObject* canvas) {
    GameObject* panel = ui::FullNode(name, canvas);
    // Ten times the screen and more, so the dim covers it (and keeps presses off the controls) from
    // the first frame of the pop-in, at a tenth of its size.
    ui::Picture("Dim", panel, nullptr, kMid, {0, 0}, {24000, 13500}, {0.02f, 0.0f, 0.04f, 0.62f})
        ->raycastTarget = true;
    return panel;
}

// The text box takes its width from the ribbon's art rather than the full 640, and sits 8 above
// the ribbon's middle.
void Title(GameObject* panel, const std::string& text, vec2 at) {
    ui::Picture("Ribbon", panel, art::Ribbon(640, 120), kMid, at, {640, 120});
    ui::Label("Title", panel, text, 58, kGold, kMid, at + vec2(0, 8), {art::RibbonTextWidth(640), 90})->bold =
        true;
}

// The "0" only holds the place; the text is returned so that the caller can store it in the
// panel's reference, through which the number is set.
engine::Text* Value(GameObject* parent, const std::string& name, vec2 at, vec4 colour) {
    engine::Text* t = ui::Label(name, parent, "0", 40, colour, kMid, at, {220, 56},
                                engine::TextAnchor::MiddleCenter, false);
    t->bold = true;
    return t;
}

// The panel is hidden before anything is put in it, so it never shows half built. The component
// has to exist before the table of rows, which takes the addresses of its fields.
LevelUpPanel* BuildLevelUp(GameObject* canvas) {
    GameObject* panel = Dimmed("LvUpPanel", canvas);
    panel->SetActive(false);
    GameObject* frame = ui::Node("Frame", panel, kMid, {0, 0}, {920, 700});
    // The glow is wider than the frame and is added before the back, so only its outer part shows
    // round the panel.
    ui::Picture("Glow", frame, art::Sunburst(1100, {1.0f, 0.82f, 0.4f, 0.35f}, 18), kMid, {0, 40},
                {1100, 1100});
    ui::Picture("Back", frame, art::FramedPanel(920, 700), kMid, {0, 0}, {920, 700})->type =
        engine::ImageType::Sliced;
    Title(frame, "等级提升", {0, 340});
    auto* p = panel->AddComponent<LevelUpPanel>();
    ui::Label("Now", frame, "当前", 34, kCream, kMid, {-60, 230}, {220, 50}, engine::TextAnchor::MiddleCenter,
              false);
    ui::Label("Next", frame, "提升后", 34, kGold, kMid, {250, 230}, {220, 50},
              engine::TextAnchor::MiddleCenter, false);
    // Ties a row's label to the two fields that its value texts go into, so one loop can both
    // build the row and wire it. The pointers lead into `p` and are used only in this function.
    struct Row {
        const char* label;
        engine::Ref<engine::Text>*current, *next;
    } rows[] = {{"等级", &p->CurrentLv, &p->NextLv},
                {"生命上限", &p->CurrentMaxHp, &p->NextMaxHp},
                {"生命恢复", &p->CurrentLifeBack, &p->NextLifeBack},
                {"攻击", &p->CurrentAtk, &p->NextAtk},
                {"防御", &p->CurrentDef, &p->NextDef}};
    // Rows are 84 apart and 70 high, so the five sit at 150, 66, -18, -102 and -186. The last ends
    // at -221 and the confirm button begins at -230, so a sixth row would need the layout changed.
    float y = 150;
    for (const Row& r : rows) {
        ui::Picture("RowBack", frame, engine::Picture::RoundedPanel(780, 70, 30, {1, 1, 1, 0.06f}), kMid,
                    {0, y}, {780, 70});
        ui::Label("Label", frame, r.label, 36, kCream, kMid, {-300, y}, {220, 56},
                  engine::TextAnchor::MiddleLeft, false);
        *r.current = Value(frame, "Current", {-60, y}, kCream);
        // Drawn, not typed: the game's fonts have no arrow glyph.
        ui::Picture("Arrow", frame, engine::Picture::Icon(engine::IconShape::ArrowRight, 48, kGreen), kMid,
                    {95, y}, {48, 48});
        *r.next = Value(frame, "Next", {250, y}, kGreen);
        y -= 84;
    }
    p->ConfirmBtn = ui::Button("ConfirmBtn", frame, art::ButtonPicture(art::ButtonStyle::Gold, 380, 110),
                               "选择属性", 48, kMid, {0, -285}, {380, 110}, kInk);
    // The closure keeps a Ref and tests it before use, so it does nothing once the panel is gone.
    // Closing this way confirms, just as the button does, and so doesn't skip the step that
    // follows.
    engine::Ref<LevelUpPanel> ref(p);
    panel->AddComponent<engine::EscapeCloser>()->close = [ref] {
        if (ref) ref->Confirm();
    };
    return p;
}

// One card: background, name strip, icon, description, price tag, selection frame; the card is its button.
CardView Card(GameObject* parent, const std::string& name, vec2 at, vec2 size, float iconSize, bool priced) {
    // The parts are stacked from the card's top edge, using its height and the icon's size. For a
    // card 600 high with an icon of 150, the icon's centre is at 185, the name at 70 and the
    // description at -60; for 680 and 250 they are at 175, 10 and -120.
    CardView v;
    // The pictures of slot 0 are only a start: BuildProps swaps them for those of each card's
    // rarity.
    engine::Button* b = ui::Button(name, parent, engine::Pictures::Get("Card/Item/0"), "", 0, kMid, at, size);
    GameObject* card = b->gameObject();
    v.root = card;
    v.button = b;
    v.ItmeBg = card->GetComponent<engine::Image>();
    // Sliced, because a card may be larger than its picture of 420 by 600, as the evolution cards
    // are, and plain stretching would distort the corners.
    v.ItmeBg->type = engine::ImageType::Sliced;
    // No picture yet: the icon depends on what the card offers.
    v.RoleIcon = ui::Picture("RoleIcon", card, nullptr, kMid, {0, size.y * 0.5f - 40 - iconSize * 0.5f},
                             {iconSize, iconSize});
    const float nameY = size.y * 0.5f - 80 - iconSize;
    v.NameBg = ui::Picture("NameBg", card, engine::Pictures::Get("Card/Name/0"), kMid, {0, nameY},
                           {size.x - 60, 70});
    v.RoleName = ui::Label("RoleName", card, "", 40, kGold, kMid, {0, nameY}, {size.x - 70, 62},
                           engine::TextAnchor::MiddleCenter, false);
    v.RoleName->bold = true;
    const float descY = nameY - 130;
    v.DescBg = ui::Picture("DescBg", card, engine::Pictures::Get("Card/Desc/0"), kMid, {0, descY},
                           {size.x - 60, 150});
    v.RoleDesc = ui::Label("RoleDesc", card, "", 27, kCream, kMid, {0, descY}, {size.x - 90, 136},
                           engine::TextAnchor::MiddleCenter, false);
    // Anchored to the card's bottom edge, so the tag keeps its place whatever the card's height.
    GameObject* coin = ui::Node("CoinObj", card, {0.5f, 0}, {0, 52}, {240, 64});
    ui::Picture("Back", coin,
                engine::Picture::RoundedPanel(240, 64, 30, {0, 0, 0, 0.55f}, {1.0f, 0.8f, 0.3f, 0.9f}, 2),
                kMid, {0, 0}, {240, 64});
    ui::Picture("Coin", coin, engine::Picture::Icon(engine::IconShape::Coin, 48, ui::Hex(0xffd24a)), kMid,
                {-62, 0}, {46, 46});
    v.Price = ui::Label("Price", coin, "0", 38, kGold, kMid, {44, 0}, {140, 56},
                        engine::TextAnchor::MiddleLeft, false);
    v.Price->bold = true;
    v.CoinObj = coin;
    // The tag is built for the free card too and just switched off, so CoinObj and Price point to
    // real objects on every card. The free card gets the green label in the same place.
    coin->SetActive(priced);
    if (!priced)
        ui::Label("Free", card, "免费", 38, kGreen, {0.5f, 0}, {0, 52}, {240, 60},
                  engine::TextAnchor::MiddleCenter, true)
            ->bold = true;
    // Added last so that it lies over the card's other parts, and 12 larger on each side. It stays
    // hidden until the card is selected.
    engine::Image* select = ui::Picture("SelectBg", card, engine::Pictures::Get("Card/Select/0"), kMid,
                                        {0, 0}, size + vec2(24, 24));
    select->type = engine::ImageType::Sliced;
    v.SelectBg = select;
    v.SelectUi = select->gameObject();
    select->gameObject()->SetActive(false);
    return v;
}

PropSelectPanel* BuildProps(GameObject* canvas) {
    GameObject* panel = Dimmed("PropSelectPanel", canvas);
    panel->SetActive(false);
    GameObject* frame = ui::Node("Frame", panel, kMid, {0, 0}, {1500, 900});
    Title(frame, "选择属性", {0, 390});
    auto* p = panel->AddComponent<PropSelectPanel>();
    const char* names[] = {"DefaultBtn", "SelectBtn1", "SelectBtn2"};
    const int prices[] = {0, kRarePrice, kBestPrice};
    // The cards' centres are at -470, 0 and 470, which leaves gaps of 50 between cards 420 wide.
    // Card 0 is the free one, with price 0 and no coin tag.
    for (int k = 0; k < 3; ++k) {
        p->cardViews[k] = Card(frame, names[k], {(k - 1) * 470.0f, -10}, {420, 600}, 150, k > 0);
        p->propItems[k].price = prices[k];
        // The three cards are common, rare and best: their frames say so.
        const std::string slot = std::to_string(k == 0 ? 0 : k == 1 ? 1 : 3);
        // Slot 2 is passed over: the cards take slots 0, 1 and 3. The selection frame needs no
        // swap, as it looks the same in every slot.
        p->cardViews[k].ItmeBg->sprite = engine::Pictures::Get("Card/Item/" + slot);
        p->cardViews[k].NameBg->sprite = engine::Pictures::Get("Card/Name/" + slot);
        p->cardViews[k].DescBg->sprite = engine::Pictures::Get("Card/Desc/" + slot);
        // Hangs 24 above the card's top edge, in the colour of the same slot as the backgrounds;
        // the two choices of slot must be changed together.
        ui::Label("Rarity", p->cardViews[k].root.get(),
                  k == 0   ? "普通"
                  : k == 1 ? "稀有"
                           : "极品",
                  28,
                  RarityColour(k == 0   ? 0
                               : k == 1 ? 1
                                        : 3),
                  {0.5f, 1}, {0, 24}, {200, 40}, engine::TextAnchor::MiddleCenter, true);
    }
    // The whole card is the button, so these references share their objects with the card views.
    p->DefaultBtn = p->cardViews[0].button;
    p->SelectBtn1 = p->cardViews[1].button;
    p->SelectBtn2 = p->cardViews[2].button;
    // The leading spaces shift the centred text to the right, away from the mark at the button's
    // left end.
    p->RefashBtn = ui::Button("RefashBtn", frame, art::ButtonPicture(art::ButtonStyle::Jade, 340, 100),
                              "  刷新属性", 40, kMid, {0, -390}, {340, 100}, kCream);
    ui::Label("VideoIcon", p->RefashBtn->gameObject(), "▶", 36, kCream, {0, 0.5f}, {56, 0}, {50, 50},
              engine::TextAnchor::MiddleCenter, false);
    return p;
}

// Built like the attribute panel but with larger cards and icons. It sets no prices and no rarity,
// and leaves the component the names of the backgrounds to choose from.
RoleSelectPanel* BuildEvolution(GameObject* canvas) {
    GameObject* panel = Dimmed("RoleSelectPanel", canvas);
    panel->SetActive(false);
    GameObject* frame = ui::Node("Frame", panel, kMid, {0, 0}, {1560, 960});
    Title(frame, "进化选择", {0, 420});
    auto* p = panel->AddComponent<RoleSelectPanel>();
    const char* names[] = {"DefaultBtn", "SelectBtn1", "SelectBtn2"};
    for (int k = 0; k < 3; ++k)
        p->cardViews[k] = Card(frame, names[k], {(k - 1) * 500.0f, -10}, {450, 680}, 250, k > 0);
    // The place in each list is the slot, so the names must be added in the order 0 to 3.
    for (int slot = 0; slot < 4; ++slot) {
        const std::string s = std::to_string(slot);
        p->roleCard.ItemBgs.push_back("Card/Item/" + s);
        p->roleCard.NameBgs.push_back("Card/Name/" + s);
        p->roleCard.DescBgs.push_back("Card/Desc/" + s);
        p->roleCard.SelectBgs.push_back("Card/Select/" + s);
    }
    p->DefaultBtn = p->cardViews[0].button;
    p->SelectBtn1 = p->cardViews[1].button;
    p->SelectBtn2 = p->cardViews[2].button;
    // The button gets no text of its own; the label on it is a separate object, so the panel can
    // change it through RefashBtnText.
    p->RefashBtn = ui::Button("RefashBtn", frame, art::ButtonPicture(art::ButtonStyle::Jade, 380, 100), "", 0,
                              kMid, {0, -430}, {380, 100});
    p->RefashBtnText = ui::Label("RefashBtnText", p->RefashBtn->gameObject(), "", 36, kCream, kMid, {16, 0},
                                 {320, 80}, engine::TextAnchor::MiddleCenter, false);
    p->RefashBtnText->bold = true;
    // AdIcon keeps the object rather than the text, so the mark can be shown or hidden by itself.
    p->AdIcon = ui::Label("AdIcon", p->RefashBtn->gameObject(), "▶", 36, kCream, {0, 0.5f}, {44, 0}, {50, 50},
                          engine::TextAnchor::MiddleCenter, false)
                    ->gameObject();
    // Anchored to the frame's top right corner, with its centre 40 in from both edges.
    p->CloseBtn = ui::Button("CloseBtn", frame, engine::Picture::Icon(engine::IconShape::Cross, 96, kGold),
                             "", 0, {1, 1}, {-40, -40}, {90, 90});
    engine::Ref<RoleSelectPanel> ref(p);
    panel->AddComponent<engine::EscapeCloser>()->close = [ref] {
        // Only where the panel has its close button (from level 60 on).
        if (ref && ref->CloseBtn && ref->CloseBtn->gameObject()->activeInHierarchy()) ref->Close();
    };
    return p;
}
}  // namespace

// The three panels are siblings under `canvas`, each still hidden on return. The result holds
// plain pointers to their components, which are valid only as long as those objects live.
GrowthPanels BuildGrowthPanels(GameObject* canvas) {
    GrowthPanels g;
    g.levelUp = BuildLevelUp(canvas);
    g.props = BuildProps(canvas);
    g.evolution = BuildEvolution(canvas);
    g.levelUp->propSelectPanel = g.props;
    return g;
}

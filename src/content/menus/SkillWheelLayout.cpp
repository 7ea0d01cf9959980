/*
 * Builds the skill wheel: a framed panel with a ring component and a CircleListTest that drives
 * it. The cards are not made here; a builder is registered under a template name, and the panel
 * gets that name together with the ring. An icon function is set on the CircleListTest class as
 * well. Both are in place before the panel component is added, so its entries can be built as soon
 * as it runs.
 */
#include "content/menus/SkillWheelLayout.h"

#include <cmath>
#include <string>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuFrame.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "menus/CircleList.h"
#include "menus/CircleListTest.h"
#include "menus/SkillItem.h"
#include "platform/object/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace ui = uibuild;
namespace art = startart;

namespace {
const vec2 kMid{0.5f, 0.5f};
const vec4 kGoldText = ui::Hex(0xffe08a);
const vec4 kCream = ui::Hex(0xfff4dc);
// Used both to register the builder and as the panel's Item. The two have to be the same string,
// or the panel would ask for a template that has no builder.
constexpr const char* kTemplate = "UI/SkillItem";
const vec2 kCard{300, 420};

// The card of one skill (the ring lays it out).
GameObject* BuildCard() {
    // Makes a card without a parent and with empty name, level and description; the registered
    // builder attaches it. The SkillItem fields set here are its links to the parts of the card.
    GameObject* go = GameObject::Create("SkillItem");
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->Place(kMid, kMid, {0, 0}, kCard);
    auto* item = go->AddComponent<SkillItem>();
    item->UnlockSprite = engine::Picture::Card(int(kCard.x), int(kCard.y), vec4(0.26f, 0.18f, 0.34f, 1),
                                               vec4(0.09f, 0.06f, 0.13f, 1), vec4(1.0f, 0.82f, 0.36f, 1));
    item->LockSprite = engine::Picture::Card(int(kCard.x), int(kCard.y), vec4(0.18f, 0.18f, 0.22f, 1),
                                             vec4(0.07f, 0.07f, 0.09f, 1), vec4(0.6f, 0.58f, 0.55f, 1));
    // Every card starts with the locked picture. The unlocked one has the same size, so changing
    // the sprite needs no new layout.
    engine::Image* bg = ui::Picture("ItemBg", go, item->LockSprite, kMid, {0, 0}, kCard);
    bg->raycastTarget = true;
    item->ItemBg = bg;
    ui::Picture("Glow", go, art::Glow(220, {1.0f, 0.8f, 0.4f, 0.35f}), kMid, {0, 100}, {220, 220});
    item->skillIcon = ui::Picture("skillIcon", go, menuart::SkillIcon("", 150), kMid, {0, 100}, {150, 150});
    item->skillName = ui::Label("skillName", go, "", 40, kGoldText, kMid, {0, -2}, {280, 56});
    item->skillName->bold = true;
    item->skillLv = ui::Label("skillLv", go, "", 26, kCream, kMid, {0, 150}, {200, 40});
    item->skillDesc = ui::Label("skillDesc", go, "", 24, kCream, kMid, {0, -70}, {260, 80});
    item->Equip = art::ButtonPicture(art::ButtonStyle::Gold, 220, 84);
    item->Equiped = art::ButtonPicture(art::ButtonStyle::Jade, 220, 84);
    // This button and AdUnLockBtn share the spot at (0, -158) and both are left active here, so a
    // card needs one of them hidden to show the other properly.
    item->EquipBtn = ui::Button("EquipBtn", go, item->Equip, "", 0, kMid, {0, -158}, {220, 84});
    item->EquipBtnImg = item->EquipBtn->GetComponent<engine::Image>();
    item->EquipBtnText =
        ui::Label("EquipBtnText", item->EquipBtn->gameObject(), "装备", 36, kCream, kMid, {0, 2}, {220, 84});
    item->EquipBtnText->bold = true;
    item->AdUnLockBtn = ui::Button("AdUnLockBtn", go, art::ButtonPicture(art::ButtonStyle::Red, 260, 84), "",
                                   0, kMid, {0, -158}, {260, 84});
    ui::Picture("Video", item->AdUnLockBtn->gameObject(), menuart::VideoBadge(40), {0, 0.5f}, {30, 0},
                {40, 40});
    item->AdDescText =
        ui::Label("AdDescText", item->AdUnLockBtn->gameObject(), "", 24, kCream, kMid, {16, 2}, {220, 84});
    return go;
}
}  // namespace

CircleListTest* BuildSkillWheel(GameObject* canvas) {
    engine::Prefabs::Register(kTemplate, [](engine::Transform* parent) {
        GameObject* card = BuildCard();
        // With no parent given the card is returned unattached, and placing it is up to the
        // caller.
        if (parent) card->transform().SetParent(parent, false);
        return card;
    });
    CircleListTest::Icons = [](const std::string& icon) {
        // Keeps what follows the last slash: "a/b/c" gives "c", and a name without a slash is used
        // whole. The size of 150 matches the skillIcon picture on the card.
        const auto slash = icon.rfind('/');
        return menuart::SkillIcon(slash == std::string::npos ? icon : icon.substr(slash + 1), 150);
    };

    GameObject* root = ui::FullNode("SkillselectPanel", canvas);
    ui::Picture("Dim", root, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.7f})->raycastTarget =
        true;
    GameObject* frame = MenuFrame("Frame", root, {1700, 900}, "技能选择");
    ui::Label("Hint", frame, "拖动转盘挑选技能, 装备后技能按钮即可释放", 28, ui::Hex(0xc9b89a), kMid,
              {0, -405}, {1200, 44});
    // The ring: the front (bottom) card is the largest; a transparent pad catches the drags.
    GameObject* ringObject = ui::Node("CircleList", frame, kMid, {0, 0}, {1600, 760});
    auto* pad = ringObject->AddComponent<engine::Image>();
    pad->color = vec4(0);
    auto* ring = ringObject->AddComponent<CircleList>();
    ring->RadiusX = 560;
    ring->RadiusY = 170;
    ring->CenterY = 60;
    // Scales for the 300 by 420 card: 0.45 gives 135 by 189 at the back, 1.0 the full size in
    // front.
    ring->MinScale = 0.45f;
    ring->MaxScale = 1.0f;
    ring->AdjustArg = 0.8f;
    ring->Speed = 0.25f;

    auto* panel = root->AddComponent<CircleListTest>();
    panel->CircleListInstance = ring;
    panel->Item = kTemplate;
    // Placed 20 inside the corner of the 1700 by 900 frame, whose half size is 850 by 450. The
    // numbers are written out, so a new frame size needs a new position here.
    engine::Button* close =
        ui::Button("CloseBtn", frame, menuart::CloseButton(96), "", 0, kMid, {830, 430}, {96, 96});
    engine::Ref<CircleListTest> panelRef(panel);
    // Goes through ClosePanel instead of hiding the root directly, so CircleListTest takes part in
    // each close. Esc presses this same button and ends up there too.
    close->onClick.AddListener(engine::Ref<engine::Object>(root), [panelRef] {
        if (panelRef) panelRef->ClosePanel();
    });
    // The session manager shows it when the world starts, so its entries are built; then it hides.
    root->SetActive(false);
    return panel;
}

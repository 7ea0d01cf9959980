/*
 * Puts together all menus of the world scene on one canvas and links them to the GameManager. The
 * panels come first, because the corner buttons need them as targets and the boss panel needs the
 * glow from those buttons. Ripples and Esc handling are then added by walking the finished trees.
 * Panels are looked up by name under the canvas and a name that is not found is skipped without a
 * message, so a renamed panel loses these extras until its name is changed here too.
 */
#include "content/menus/WorldMenus.h"

#include "content/menus/BossMenusLayout.h"
#include "content/menus/MapLayout.h"
#include "content/menus/MenuArt.h"
#include "content/menus/PauseLayout.h"
#include "content/menus/RewardsLayout.h"
#include "content/menus/SettingsLayout.h"
#include "content/menus/SkillWheelLayout.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "menus/BossFightPanel.h"
#include "menus/BtnWave.h"
#include "menus/ChallengePanel.h"
#include "menus/CircleListTest.h"
#include "menus/Popup.h"
#include "menus/SettingPanel.h"
#include "menus/UiAni.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerCtrl.h"

using engine::GameObject;
namespace ui = uibuild;

namespace {
// The counterpart of the close listeners in the layouts: it only activates the panel, and the
// reference is tested at the click.
void Show(engine::Button* button, GameObject* panel) {
    engine::Ref<GameObject> target(panel);
    button->onClick.AddListener(engine::Ref<engine::Object>(button->gameObject()), [target] {
        if (target) target->SetActive(true);
    });
}

// The corner buttons that open the menus: the gear for the settings, the crossed swords for the
// boss list (with the glow a postponed boss offer leaves on it).
GameObject* BuildMenuButtons(GameObject* canvas, GameObject* settings, GameObject* challenge) {
    GameObject* bar = ui::Node("MenuButtons", canvas, {1, 1}, {-90, -90}, {10, 10});
    engine::Button* gear = ui::Button("SetBtn", bar, startart::GearIcon(128, ui::Hex(0xffe08a)), "", 0,
                                      {0.5f, 0.5f}, {0, 0}, {104, 104});
    // A listener of its own for the sound; Show then adds a second one to the same button.
    gear->onClick.AddListener(engine::Ref<engine::Object>(gear->gameObject()),
                              [] { MusicManager::Sound(12); });
    Show(gear, settings);

    engine::Button* swords =
        ui::Button("ChallengeBtn", bar, menuart::SwordsIcon(112), "", 0, {0.5f, 0.5f}, {-130, 0}, {104, 104});
    engine::Image* glow =
        ui::Picture("BtnEffect", swords->gameObject(), startart::Glow(200, {1.0f, 0.8f, 0.3f, 0.9f}),
                    {0.5f, 0.5f}, {0, 0}, {200, 200});
    // First among the button's children, so the glow draws behind the caption. At 200 wide it
    // reaches 48 past the 104 wide icon on each side.
    glow->transform().SetAsFirstSibling();
    // Grows to 1.2 in 0.6 seconds and shrinks back in the same time, so one pulse takes 1.2
    // seconds.
    engine::DOScale(glow->transform(), glm::vec3(1.2f), 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    glow->gameObject()->SetActive(false);
    ui::Label("Caption", swords->gameObject(), "挑战", 26, ui::Hex(0xfff4dc), {0.5f, 0}, {0, -14}, {120, 36});
    engine::Ref<GameObject> glowRef(glow->gameObject()), list(challenge);
    // Opening the list also puts out the glow. Unlike the gear, this button and the skill wheel's
    // switch isGod on before their menu appears.
    swords->onClick.AddListener(engine::Ref<engine::Object>(swords->gameObject()), [glowRef, list] {
        MusicManager::Sound(12);
        if (glowRef) glowRef->SetActive(false);
        PlayerCtrl::isGod = true;
        if (list) list->SetActive(true);
    });
    // Returned so that the boss panel can be given the glow, which is off until then.
    return glow->gameObject();
}
// The skill wheel's button beside the others.
void BuildSkillButton(GameObject* canvas, GameObject* wheel) {
    // Finds the bar that BuildMenuButtons made, so it has to run after it; without the bar there
    // is no button. At x -260 it continues the row of the gear at 0 and the swords at -130.
    engine::Transform* bar = canvas->transform().Find("MenuButtons");
    if (!bar) return;
    engine::Button* button = ui::Button("SkillSelectBtn", &bar->gameObject(), menuart::SkillIcon("龙", 112),
                                        "", 0, {0.5f, 0.5f}, {-260, 0}, {104, 104});
    ui::Label("Caption", button->gameObject(), "技能", 26, ui::Hex(0xfff4dc), {0.5f, 0}, {0, -14}, {120, 36});
    engine::Ref<GameObject> target(wheel);
    button->onClick.AddListener(engine::Ref<engine::Object>(button->gameObject()), [target] {
        MusicManager::Sound(12);
        PlayerCtrl::isGod = true;
        if (target) target->SetActive(true);
    });
}
// The active close button of a menu opened last in its tree (a confirmation inside a list comes after
// the list's own), or null.
engine::Button* OpenCloseButton(GameObject& root) {
    // Walks the tree in child order and lets each later match replace the one before. With a
    // list's CloseBtn first and an open confirmation's CloseBtn after it, the confirmation's is
    // returned.
    engine::Button* found = nullptr;
    for (engine::Transform* child : root.transform().children()) {
        GameObject& go = child->gameObject();
        // A hidden object is skipped with everything below it, so the close button of a
        // confirmation that is not open does not count.
        if (!go.activeSelf()) continue;
        // Needs both a Button and "Close" in the name, with that capital. The root itself is not
        // tested, only what lies below it.
        if (auto* b = go.GetComponent<engine::Button>(); b && go.name().find("Close") != std::string::npos)
            found = b;
        if (engine::Button* deeper = OpenCloseButton(go)) found = deeper;
    }
    return found;
}

// Esc closes a menu as its close button does; a menu showing none (a question that must be
// answered) stays, and Esc does nothing else while it is up.
void EscClosesWithItsButton(GameObject* panel) {
    if (!panel) return;
    engine::Ref<GameObject> ref(panel);
    panel->AddComponent<engine::EscapeCloser>()->close = [ref] {
        if (!ref) return;
        // Searched at each press, since the open parts of a menu change. Pressing the button
        // instead of hiding the panel runs all listeners of a click.
        if (engine::Button* close = OpenCloseButton(*ref)) close->Press();
    };
}

// Every button of a menu ripples when pressed.
void AddRipples(GameObject* root) {
    if (!root) return;
    // The check for an existing BtnWave lets the walk pass over the same tree twice without
    // doubling the ripple. Hidden children are visited too, so panels can be prepared while
    // closed, but a button created later is not covered.
    if (root->GetComponent<engine::Button>() && !root->GetComponent<BtnWave>()) root->AddComponent<BtnWave>();
    for (engine::Transform* child : root->transform().children()) AddRipples(&child->gameObject());
}

// The ripple's picture: a soft white disc.
void RegisterRipple() {
    // The builder runs for each ripple object that is asked for and attaches it to the given
    // parent; size and position are not set here.
    engine::Prefabs::Register(BtnWave::kTemplate, [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("WaveUi", parent);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>()->sprite = startart::Glow(128, {1, 1, 1, 1});
        return go;
    });
}

// The user guide pops in, and its close sends the analytics.
void AnimateGuide(GameManager& manager) {
    engine::Button* close = manager.GuideCloseBtn.get();
    // The animated card is taken to be the close button's direct parent. Without a button or a
    // parent the guide is left as it is. Each call adds another UiAni and listener, so it should
    // run once per guide.
    engine::Transform* card = close ? close->transform().parent() : nullptr;
    if (!card) return;
    auto* ani = card->gameObject().AddComponent<UiAni>();
    engine::Ref<UiAni> aniRef(ani);
    close->onClick.AddListener(engine::Ref<engine::Object>(&card->gameObject()), [aniRef] {
        if (aniRef) aniRef->CloseUserGuide();
    });
}
}  // namespace

void BuildWorldMenus(GameManager& manager, GameObject* canvas, const WorldTerrain& terrain) {
    SettingPanel* settings = BuildSettingPanel(canvas, manager._Popup.get(), true);
    ChallengePanel* challenge = BuildChallengePanel(canvas);
    GameObject* glow = BuildMenuButtons(canvas, settings->gameObject(), challenge->gameObject());
    // Takes the glow, so it has to follow BuildMenuButtons.
    manager.BossFightPanel = BuildBossFightPanel(canvas, glow)->gameObject();
    BuildOnlineReward(canvas);
    GameObject* wheel = BuildSkillWheel(canvas)->gameObject();
    manager.SkillselectPanel = wheel;
    BuildSkillButton(canvas, wheel);
    BuildMaps(canvas, terrain);
    RegisterRipple();
    for (const char* menu :
         {"SettingPanel", "ChallengePanel", "BossFightPanel", "ReceivePanel", "SkillselectPanel"})
        if (engine::Transform* t = canvas->transform().Find(menu)) AddRipples(&t->gameObject());
    AnimateGuide(manager);
    // Built after the first ripple pass, so PausePanel and ControlsPanel get one of their own
    // below. PausePanel is left out of the Esc list because BuildPauseMenu gives it a closer that
    // calls Resume.
    BuildPauseMenu(canvas, settings);
    for (const char* menu : {"SettingPanel", "ChallengePanel", "BossFightPanel", "ReceivePanel",
                             "SkillselectPanel", "mapZooImg", "PopupPanel/Popup"})
        if (engine::Transform* t = canvas->transform().Find(menu)) EscClosesWithItsButton(&t->gameObject());
    for (const char* menu : {"PauseMenu/PausePanel", "ControlsPanel"})
        if (engine::Transform* t = canvas->transform().Find(menu)) AddRipples(&t->gameObject());
    // The confirmation popup and the loading panel draw over every menu.
    for (const char* top : {"PopupPanel", "LoadingPanel"})
        if (engine::Transform* t = canvas->transform().Find(top)) t->SetAsLastSibling();
}

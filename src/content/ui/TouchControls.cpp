/*
 * Builds the on-screen controls in code and stores their parts in a UICanvasControllerInput.
 * BuildTouchControls makes an inactive root, adds the look area, stick, action buttons and menu
 * buttons from back to front, then activates the root. The stick and look area pass their values
 * to the controller through listeners, while the buttons are only stored in its fields, with no
 * click handler attached here. The canvas's menu bar has to exist beforehand, because three of the
 * buttons are looked up there rather than built.
 */
#include "content/ui/TouchControls.h"

#include "content/start/StartArt.h"
#include "content/ui/TouchOnly.h"
#include "content/ui/UiBuild.h"
#include "core/Action.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualLookArea.h"
#include "platform/ui/VirtualStick.h"
#include "player/ButtonGlyph.h"
#include "player/UICanvasControllerInput.h"

using engine::GameObject;
using glm::vec2;
using glm::vec4;
namespace art = startart;
namespace ui = uibuild;

namespace {
const vec2 kMid{0.5f, 0.5f}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopRight{1, 1};
const vec4 kCream = ui::Hex(0xfff4dc), kInk = ui::Hex(0x2a1206);

// A round lacquer button face: a dark rim, a coloured dome lit from above, a thin gold ring.
engine::PicturePtr RoundFace(int size, vec4 colour) {
    // Starts fully transparent, so the corners outside the circle stay clear. At size 250 the
    // centre is 125 and the radius 124, one pixel short of the edge.
    auto p = std::make_shared<engine::Picture>(size, size, vec4(0));
    const vec2 c{size * 0.5f, size * 0.5f};
    const float r = size * 0.5f - 1;
    p->FillCircle(c, r, {0.05f, 0.03f, 0.06f, 0.85f});
    // The dome gets a picture of its own so that the gradient does not tint the rim already drawn
    // in p. It is filled white, leaving the gradient to supply the colour.
    auto dome = std::make_shared<engine::Picture>(size, size, vec4(0));
    dome->FillCircle(c, r * 0.86f, vec4(1));
    // The bright end is clamped to 1 because 1.35 times a strong channel overshoots: red 0xe0 is
    // 0.878, which would become 1.19.
    dome->TintGradient({glm::min(glm::vec3(colour) * 1.35f, glm::vec3(1)), 1},
                       {glm::vec3(colour) * 0.55f, 1});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (vec4 d = dome->GetPixel(x, y); d.a > 0) p->SetPixel(x, y, d);
    // The ring runs from 0.84 to 0.9 of the radius and so covers the dome's edge at 0.86, where
    // the copied pixels meet the rim.
    p->FillRing(c, r * 0.9f, r * 0.84f, {1.0f, 0.85f, 0.45f, 0.9f});
    p->FillCircle(c + vec2(-r * 0.28f, -r * 0.38f), r * 0.22f, {1, 1, 1, 0.18f});
    p->MarkChanged();
    return p;
}

// Two handles to one button: the component goes into the controller's fields, the object serves as
// parent for prompts, icons and overlays.
struct Round {
    engine::Button* button;
    GameObject* go;
};

// The face is painted at the button's own size, one pixel per layout unit. An empty glyph adds no
// label, which leaves the middle free, as the skill button needs for its icon.
Round RoundButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 at, float size, vec4 colour,
                  const std::string& glyph, float glyphSize) {
    engine::Button* b =
        ui::Button(name, parent, RoundFace(int(size), colour), "", 0, anchor, at, {size, size});
    if (!glyph.empty()) {
        engine::Text* t = ui::Label("Glyph", b->gameObject(), glyph, glyphSize, kCream, kMid, {0, 0},
                                    {size, size}, engine::TextAnchor::MiddleCenter, true);
        t->bold = true;
    }
    return {b, b->gameObject()};
}

// The key or pad prompt in a small dark lozenge at the button's lower edge.
void Prompt(GameObject* button, Action action, float size) {
    // Anchored to the middle of the button's bottom edge and centred 6 units above it, so the
    // 40-unit plate reaches from 14 below the edge to 26 above.
    GameObject* holder = ui::Node("Prompt", button, {0.5f, 0}, {0, 6}, {86, 40});
    engine::Image* back = ui::Picture(
        "PromptBack", holder,
        engine::Picture::RoundedPanel(86, 40, 18, {0, 0, 0, 0.72f}, {1.0f, 0.85f, 0.45f, 0.9f}, 2), kMid,
        {0, 0}, {86, 40});
    engine::Text* t = ui::Label("PromptText", holder, "", 26, {1.0f, 0.92f, 0.6f, 1}, kMid, {0, 0}, {86, 40},
                                engine::TextAnchor::MiddleCenter, false);
    t->bold = true;
    // The label starts empty and no key name is written here; ButtonGlyph receives the action and
    // the plate that belongs to the text.
    auto* glyph = t->gameObject()->AddComponent<ButtonGlyph>();
    glyph->action = action;
    glyph->backing = back->gameObject();
    (void)size;
}

// A round overlay for cooldowns. The disc is white so that `colour` alone decides its tint and
// opacity, and its radius, 0.43 of the size, is close to that of RoundFace's dome: 68.8 against
// 67.9 at size 160, leaving the rim uncovered.
engine::Image* Radial(const std::string& name, GameObject* parent, float size, vec4 colour) {
    auto pic = std::make_shared<engine::Picture>(int(size), int(size), vec4(0));
    pic->FillCircle({size * 0.5f, size * 0.5f}, size * 0.43f, vec4(1));
    engine::Image* img = ui::Picture(name, parent, pic, kMid, {0, 0}, {size, size}, colour);
    img->type = engine::ImageType::Filled;
    img->fillMethod = engine::FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillClockwise = false;
    return img;
}

engine::Button* MenuButton(const std::string& name, GameObject* parent, vec2 at, vec4 colour,
                           const std::string& glyph, const std::string& caption) {
    Round r = RoundButton(name, parent, kTopRight, at, 112, colour, glyph, 44);
    // Centred 14 units below the button's bottom edge, so the text sits under the face and rows
    // need room for it: the caption box ends 29 units below the button.
    ui::Label("Caption", r.go, caption, 22, kCream, {0.5f, 0}, {0, -14}, {160, 30},
              engine::TextAnchor::MiddleCenter, true);
    return r.button;
}

void BuildStick(GameObject* controls, UICanvasControllerInput& c) {
    GameObject* base = ui::Node("Stick", controls, kBottomLeft, {250, 250}, {320, 320});
    // The base is a faint disc with a brighter ring, mostly transparent so the world stays visible
    // through it.
    auto ringPic = std::make_shared<engine::Picture>(320, 320, vec4(0));
    ringPic->FillCircle({160, 160}, 158, {0.05f, 0.04f, 0.08f, 0.35f});
    ringPic->FillRing({160, 160}, 158, 150, {1.0f, 0.9f, 0.6f, 0.55f});
    auto* img = base->AddComponent<engine::Image>();
    img->sprite = ringPic;
    // Sits on the base, so the knob below it in the tree is hidden and shown with it.
    base->AddComponent<TouchOnly>();
    auto* stick = base->AddComponent<engine::VirtualStick>();
    engine::Image* knob =
        ui::Picture("Handle", base, RoundFace(140, ui::Hex(0xc9a25a)), kMid, {0, 0}, {140, 140});
    // The stick moves this rectangle, so the handle must stay a child of the base to share its
    // centre.
    stick->handle = knob->gameObject()->GetComponent<engine::RectTransform>();
    stick->handleRange = 0.8f;
    engine::Ref<UICanvasControllerInput> ref(&c);
    // The lambda holds a Ref rather than a plain pointer and tests it before each call, so a stick
    // event after the controller is gone does nothing.
    stick->onValueChanged.AddListener(engine::Ref<engine::Object>(&c), [ref](glm::vec2 v) {
        if (ref) ref->VirtualMoveInput(v);
    });
}

void BuildLookArea(GameObject* controls, UICanvasControllerInput& c) {
    GameObject* area = ui::FullNode("LookArea", controls);
    auto* img = area->AddComponent<engine::Image>();
    // Fully transparent but still a raycast target: the image exists only to give the look area a
    // surface that receives pointers.
    img->color = vec4(0);
    img->raycastTarget = true;
    area->AddComponent<TouchOnly>();
    auto* look = area->AddComponent<engine::VirtualLookArea>();
    look->magnitude = 1;
    engine::Ref<UICanvasControllerInput> ref(&c);
    look->onLook.AddListener(engine::Ref<engine::Object>(&c), [ref](glm::vec2 v) {
        if (ref) ref->VirtualLookInput(v);
    });
}

void BuildActionButtons(GameObject* controls, UICanvasControllerInput& c) {
    Round attack =
        RoundButton("AttackBtn", controls, kBottomRight, {-210, 210}, 250, ui::Hex(0xc8402e), "咬", 96);
    Prompt(attack.go, Action::Attack, 250);
    c.AttackBtn = attack.button;

    Round skill = RoundButton("SkillBtn", controls, kBottomRight, {-450, 150}, 160, ui::Hex(0x5a48c8), "", 0);
    // Order matters for the skill button's layers: the icon comes first, the dark cooldown disc
    // over it, and the countdown text last so that it stays readable.
    c.SKillIcon = ui::Picture("SKillIcon", skill.go, nullptr, kMid, {0, 0}, {112, 112});
    c.SKillCD = Radial("SKillCD", skill.go, 160, {0, 0, 0, 0.6f});
    c.CDText = ui::Label("CDText", skill.go, "", 56, vec4(1), kMid, {0, 0}, {160, 160},
                         engine::TextAnchor::MiddleCenter, false);
    c.CDText->bold = true;
    c.SkillName = ui::Label("SkillName", skill.go, "", 24, kCream, {0.5f, 1}, {0, 18}, {220, 32},
                            engine::TextAnchor::MiddleCenter, false);
    Prompt(skill.go, Action::Skill, 160);
    c.SkillBtn = skill.button;
    // Parented to the skill button, so the tip moves and hides with it.
    GameObject* tip = ui::Node("SkillTip", skill.go, kMid, {0, 150}, {260, 60});
    ui::Picture("Back", tip, engine::Picture::RoundedPanel(260, 60, 26, {0.95f, 0.75f, 0.25f, 0.95f}), kMid,
                {0, 0}, {260, 60});
    ui::Label("Text", tip, "新技能! 点我释放", 26, kInk, kMid, {0, 0}, {250, 60},
              engine::TextAnchor::MiddleCenter, false);
    // Bobs without end between its built height of 150 and 170, taking 0.6 s each way.
    engine::DOLocalMove(tip->transform(), {0, 170, 0}, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    c.SkillTip = tip;

    Round run = RoundButton("RunBtn", controls, kBottomRight, {-200, 470}, 140, ui::Hex(0x2f9a6a), "跑", 56);
    c.SpeedCD = Radial("SpeedCD", run.go, 140, {1.0f, 0.95f, 0.5f, 0.35f});
    // Overrides Radial's anticlockwise default; the run overlay sweeps the other way from the
    // skill cooldown.
    c.SpeedCD->fillClockwise = true;
    Prompt(run.go, Action::Run, 140);
    c.RunBtn = run.button;

    Round eat = RoundButton("EatBtn", controls, kBottomRight, {-460, 380}, 170, ui::Hex(0xe08a1e), "吃", 70);
    Prompt(eat.go, Action::Eat, 170);
    // Pulses between full size and 1.08 for as long as the button exists; children such as the
    // prompt scale along.
    engine::DOScale(eat.go->transform(), 1.08f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    c.EatBtn = eat.button;

    // Evolution is the big moment: a gold button in the lower middle, breathing.
    engine::Button* evolve =
        ui::Button("EvolveBtn", controls, art::ButtonPicture(art::ButtonStyle::Gold, 300, 110), "进 化", 50,
                   {0.5f, 0}, {0, 170}, {300, 110}, kInk);
    Prompt(evolve->gameObject(), Action::Evolve, 300);
    engine::DOScale(evolve->transform(), 1.06f, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    c.EvolveBtn = evolve;
}

// The menu bar's own buttons (settings, challenge, skills: built with their menus) join the controls;
// rebirth, experience boost and the divine egg sit under the bar, left of the reward box.
void BuildMenuButtons(GameObject* canvas, GameObject* controls, UICanvasControllerInput& c) {
    // Looks up a button by its path under the canvas and gives null when the menu bar or that
    // child is absent, so the three fields below may be null.
    auto bar = [canvas](const char* name) -> engine::Button* {
        engine::Transform* t = canvas->transform().Find(std::string("MenuButtons/") + name);
        return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    };
    c.SkillSelectBtn = bar("SkillSelectBtn");
    c.ChallengeBtn = bar("ChallengeBtn");
    c.SetBtn = bar("SetBtn");
    c.menuButtonsAct = false;
    // The red dot hangs on the looked-up button, hence the null check. Its centre is 14 units
    // inside the top right corner and its radius 17, so it sticks out by 3.
    if (c.ChallengeBtn)
        c.ChallengeTip =
            ui::Picture("ChallengeTip", c.ChallengeBtn->gameObject(),
                        engine::Picture::Circle(34, ui::Hex(0xff3a2a)), {1, 1}, {-14, -14}, {34, 34})
                ->gameObject();
    c.TurnBtn = MenuButton("TurnBtn", controls, {-260, -250}, ui::Hex(0x3a8ad0), "转", "转世");
    // Gets an empty caption, because the line below puts a label in the same place that the
    // controller keeps as expText.
    c.ExpUpBtn = MenuButton("ExpUpBtn", controls, {-260, -410}, ui::Hex(0x2f9a6a), "经", "");
    c.expText = ui::Label("expText", c.ExpUpBtn->gameObject(), "经验提升", 22, kCream, {0.5f, 0}, {0, -14},
                          {160, 30}, engine::TextAnchor::MiddleCenter, false);
    c.EggCallBtn = MenuButton("EggCallBtn", controls, {-400, -410}, ui::Hex(0xd88a1e), "蛋", "天降神蛋");
}
}  // namespace

UICanvasControllerInput* BuildTouchControls(GameObject* canvas) {
    GameObject* controls = ui::FullNode("UICanvasControllerInput", canvas);
    // Stays inactive until the fields are assigned, so the controller is not enabled while its
    // buttons and labels are still null.
    controls->SetActive(false);
    auto* c = controls->AddComponent<UICanvasControllerInput>();
    // The look area fills the whole screen and must come first: later siblings lie over it, which
    // lets the stick and buttons take their own touches.
    BuildLookArea(controls, *c);
    BuildStick(controls, *c);
    BuildActionButtons(controls, *c);
    BuildMenuButtons(canvas, controls, *c);
    controls->SetActive(true);
    return c;
}

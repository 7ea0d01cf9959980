/*
 * Builds the settings panel in two columns and hands its controls to two components on the panel's
 * root: SettingPanel for sound, quality and camera, DisplayOptions for window, resolution, frame
 * rate and language. Small helpers make the labels, chips, sliders and switches, and the builders
 * place them and store them in the components' fields. Apart from the close button, which hides
 * the panel, no control gets its behaviour here. The start scene and the world scene share the
 * layout and differ in the bottom buttons. The panel is hidden once it is built, and then the
 * stored display options are applied.
 */
#include "content/menus/SettingsLayout.h"

#include <functional>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuFrame.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "menus/DisplayOptions.h"
#include "menus/Popup.h"
#include "menus/SettingPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/CameraCtrl.h"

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
const vec4 kInk = ui::Hex(0x3a1a08);
const vec4 kMuted = ui::Hex(0xc9b89a);

// The label is 220 wide and centred 20 right of `at`, so its left-aligned text starts 90 left of
// it: a row at x 170 starts at 80. The text is also part of the node's name.
void RowLabel(GameObject* parent, const char* text, vec2 at) {
    ui::Label(std::string("Label") + text, parent, text, 36, kCream, kMid, at + vec2(20, 0), {220, 60},
              engine::TextAnchor::MiddleLeft);
}

// A choice chip: a dark chip with a gold one shown while on, and its caption.
engine::Toggle* Chip(const std::string& name, GameObject* parent, const char* caption, vec2 at, vec2 size,
                     engine::ToggleGroup* group) {
    GameObject* go = ui::Node(name, parent, kMid, at, size);
    auto* back = go->AddComponent<engine::Image>();
    back->sprite = menuart::Chip(int(size.x), int(size.y), false);
    back->type = engine::ImageType::Sliced;
    // The gold chip has the same size as the dark one and covers it fully. It comes before the
    // caption, so the caption draws on top in both states.
    engine::Image* on =
        ui::Picture("On", go, menuart::Chip(int(size.x), int(size.y), true), kMid, {0, 0}, size);
    on->type = engine::ImageType::Sliced;
    ui::Label("Text", go, caption, 32, kCream, kMid, {0, 2}, size - vec2(20, 0))->bold = true;
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = on;
    // The chip is set to off before it joins its group. No default is chosen here, so which chip
    // of a group is on is left to the component that holds the toggles.
    toggle->SetIsOn(false, false);
    toggle->SetGroup(group);
    return toggle;
}

// Builds a track with a fill and a knob, each in an area of its own. Only the range is set here;
// the starting value is left to whoever receives the slider.
engine::Slider* Slider(const std::string& name, GameObject* parent, vec2 at, float min, float max) {
    const vec2 size{360, 28};
    GameObject* go = ui::Node(name, parent, kMid, at, size);
    auto* track = go->AddComponent<engine::Image>();
    track->sprite = menuart::SliderTrack(int(size.x), int(size.y));
    track->type = engine::ImageType::Sliced;
    // The fill area is inset by 4 on each side, 352 by 20 within the 360 by 28 track. The handle
    // area below is 352 wide too, so an anchor fraction means the same x in both and the knob sits
    // at the end of the fill.
    GameObject* fillArea = ui::Node("FillArea", go, kMid, {0, 0}, size - vec2(8, 8));
    GameObject* fill = GameObject::Create("Fill", &fillArea->transform());
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    // With a zero size delta the anchors alone give the fill its size. These cover the left half,
    // 176 of 352, matching the knob's first anchor at the middle.
    fillRect->SetAnchors({0, 0}, {0.5f, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->sprite = menuart::SliderFill(int(size.x), int(size.y) - 8);
    fillImage->type = engine::ImageType::Sliced;
    // The fill takes no pointer hits, so a press on it is left to the track behind.
    fillImage->raycastTarget = false;
    GameObject* handleArea = ui::Node("HandleArea", go, kMid, {0, 0}, {size.x - 8, size.y});
    GameObject* handle = GameObject::Create("Handle", &handleArea->transform());
    auto* handleRect = handle->AddComponent<engine::RectTransform>();
    handleRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Twice the track's height, so the knob stands out 14 above and below it.
    handleRect->SetSizeDelta({56, 56});
    auto* knob = handle->AddComponent<engine::Image>();
    knob->sprite = menuart::SliderKnob(56);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->targetGraphic = track;
    return slider;
}

engine::Button* Switch(const std::string& name, GameObject* parent, vec2 at) {
    // A plain button rather than a Toggle: it starts with the on picture and does not change it by
    // itself. SettingPanel gets an on and an off picture of this same size, 132 by 60.
    return ui::Button(name, parent, menuart::Switch(132, 60, true), "", 0, kMid, at, {132, 60});
}

// The target is passed as a reference, not a plain pointer, and tested at the click, so the
// listener does nothing once the panel is gone.
void Hide(engine::Ref<GameObject> target, engine::Button* button) {
    button->onClick.AddListener(engine::Ref<engine::Object>(button->gameObject()), [target] {
        if (target) target->SetActive(false);
    });
}

// Fills the right half of the frame, but puts DisplayOptions on the root, beside SettingPanel. All
// positions are offsets from x, so the column can be moved by changing that one number.
void BuildDesktopColumn(GameObject* frame, GameObject* root) {
    auto* options = root->AddComponent<DisplayOptions>();
    const float x = 300;
    ui::Label("DesktopTitle", frame, "显示", 38, kGoldText, kMid, {x, 230}, {400, 60})->bold = true;
    ui::Picture("DesktopRule", frame, menuart::Divider(440, 24), kMid, {x, 196}, {440, 24});

    RowLabel(frame, "窗口", {x - 130, 140});
    // The node only carries the group. The chips are children of the frame and belong together
    // through the group pointer, not through the tree, so its 10 by 10 size has no effect on them.
    auto* modes =
        ui::Node("WindowModes", frame, kMid, {x, 140}, {10, 10})->AddComponent<engine::ToggleGroup>();
    options->Windowed = Chip("Windowed", frame, "窗口", {x + 40, 140}, {140, 64}, modes);
    options->FullScreen = Chip("FullScreen", frame, "全屏", {x + 190, 140}, {140, 64}, modes);

    RowLabel(frame, "分辨率", {x - 130, 50});
    // The arrows and the box form one strip with gaps of 4: the left arrow ends at x 326, the box
    // covers 330 to 500 and the right arrow starts at 504.
    options->ResolutionPrev = ui::Button("ResolutionPrev", frame,
                                         engine::Picture::Icon(engine::IconShape::ArrowLeft, 56, kGoldText),
                                         "", 0, kMid, {x + 0, 50}, {52, 52});
    GameObject* box = ui::Node("ResolutionBox", frame, kMid, {x + 115, 50}, {170, 60});
    auto* boxImage = box->AddComponent<engine::Image>();
    boxImage->sprite = menuart::Chip(170, 60, false);
    boxImage->type = engine::ImageType::Sliced;
    boxImage->raycastTarget = false;
    // A first text only; the label is handed to DisplayOptions so that it can be changed.
    options->ResolutionText =
        ui::Label("ResolutionText", box, "1280x720", 30, kCream, kMid, {0, 2}, {170, 60});
    options->ResolutionNext = ui::Button("ResolutionNext", frame,
                                         engine::Picture::Icon(engine::IconShape::ArrowRight, 56, kGoldText),
                                         "", 0, kMid, {x + 230, 50}, {52, 52});

    RowLabel(frame, "帧率", {x - 130, -40});
    auto* caps = ui::Node("FrameCaps", frame, kMid, {x, -40}, {10, 10})->AddComponent<engine::ToggleGroup>();
    // The chips are 105 apart and 96 wide, which leaves gaps of 9; the last one ends at x 568,
    // inside the frame's edge at 590.
    options->Cap30 = Chip("Cap30", frame, "30", {x + 10, -40}, {96, 64}, caps);
    options->Cap60 = Chip("Cap60", frame, "60", {x + 115, -40}, {96, 64}, caps);
    options->CapNone = Chip("CapNone", frame, "不限", {x + 220, -40}, {96, 64}, caps);

    RowLabel(frame, "后台暂停", {x - 130, -130});
    GameObject* pause = ui::Node("PauseOnFocus", frame, kMid, {x + 150, -130}, {132, 60});
    auto* pauseBack = pause->AddComponent<engine::Image>();
    // The off picture stays underneath and the on picture of equal size is the toggle's graphic,
    // as in Chip. No group is set, so this switch can be turned on and off freely.
    pauseBack->sprite = menuart::Switch(132, 60, false);
    engine::Image* pauseOn =
        ui::Picture("On", pause, menuart::Switch(132, 60, true), kMid, {0, 0}, {132, 60});
    auto* pauseToggle = pause->AddComponent<engine::Toggle>();
    pauseToggle->targetGraphic = pauseBack;
    pauseToggle->graphic = pauseOn;
    options->PauseOnFocus = pauseToggle;
    ui::Label("PauseHint", frame, "窗口失去焦点时暂停游戏", 24, kMuted, kMid, {x, -185}, {460, 40});

    RowLabel(frame, "语言", {x - 130, -250});
    auto* languages =
        ui::Node("Languages", frame, kMid, {x, -250}, {10, 10})->AddComponent<engine::ToggleGroup>();
    // Each language in its own name, whatever the language shown.
    options->LanguageZh = Chip("LanguageZh", frame, "中文", {x + 40, -250}, {140, 64}, languages);
    options->LanguageEn = Chip("LanguageEn", frame, "English", {x + 190, -250}, {140, 64}, languages);
    // Relies on Chip naming its caption Text, so that name has to change in both places.
    for (engine::Toggle* chip : {options->LanguageZh.get(), options->LanguageEn.get()})
        chip->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->translate = false;
}
}  // namespace

SettingPanel* BuildSettingPanel(GameObject* canvas, Popup* popup, bool worldScene) {
    GameObject* root = ui::FullNode("SettingPanel", canvas);
    // Oversized, so the dim still covers the screen while the panel pops in from a small scale.
    ui::Picture("Dim", root, nullptr, kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.6f})->raycastTarget =
        true;
    const vec2 frameSize{1180, 800};
    GameObject* frame = MenuFrame("Frame", root, frameSize, "设置");

    // Left: sound, quality and the view; right: the desktop's display options.
    ui::Picture("Separator", frame, nullptr, kMid, {40, 0}, {2, 480}, vec4(vec3(kGoldText), 0.35f));
    const float x = -300;
    ui::Label("GameTitle", frame, "游戏", 38, kGoldText, kMid, {x, 230}, {400, 60})->bold = true;
    ui::Picture("GameRule", frame, menuart::Divider(440, 24), kMid, {x, 196}, {440, 24});

    auto* panel = root->AddComponent<SettingPanel>();
    // SettingPanel gets both pictures because the mute switches are plain buttons with a single
    // image each.
    panel->On = menuart::Switch(132, 60, true);
    panel->Off = menuart::Switch(132, 60, false);
    ui::Label("MusicLabel", frame, "音乐", 36, kCream, kMid, {x - 190, 140}, {120, 60},
              engine::TextAnchor::MiddleLeft);
    panel->MusicmuteButton = Switch("MusicmuteButton", frame, {x - 40, 140});
    ui::Label("SoundLabel", frame, "音效", 36, kCream, kMid, {x + 90, 140}, {120, 60},
              engine::TextAnchor::MiddleLeft);
    panel->SoundmuteButton = Switch("SoundmuteButton", frame, {x + 220, 140});

    ui::Label("QualityLabel", frame, "画质", 36, kCream, kMid, {x - 190, 60}, {120, 60},
              engine::TextAnchor::MiddleLeft);
    auto* quality = ui::Node("Quality", frame, kMid, {x, 60}, {10, 10})->AddComponent<engine::ToggleGroup>();
    panel->Low = Chip("Low", frame, "流畅", {x + 10, 60}, {150, 64}, quality);
    panel->High = Chip("High", frame, "精美", {x + 175, 60}, {150, 64}, quality);

    struct Row {
        const char* label;
        // Address of the SettingPanel field that receives the slider made for this row.
        engine::Ref<engine::Slider>* slot;
        float min, max;
    } rows[] = {
        {"灵敏度", &panel->Sensitive, 0.5f, 6.0f},
        // Distance and height scale the beast's own framing, so they suit a frog and the whale.
        {"镜头距离", &panel->Distance, CameraCtrl::kMinViewFactor, CameraCtrl::kMaxViewFactor},
        {"镜头高度", &panel->Hight, CameraCtrl::kMinViewFactor, CameraCtrl::kMaxViewFactor},
        {"视野距离", &panel->View, 40.0f, 400.0f},
    };
    // The four rows sit at -25, -97, -169 and -241. The last knob reaches down to -269, just clear
    // of the bottom buttons, whose top is at -290, so a fifth row would not fit.
    float y = -25;
    for (const Row& row : rows) {
        // The label ends where its slider's track begins.
        ui::Label(std::string("Label") + row.label, frame, row.label, 32, kCream, kMid, {x - 155, y},
                  {190, 60}, engine::TextAnchor::MiddleLeft);
        *row.slot = Slider(row.label, frame, {x + 120, y}, row.min, row.max);
        y -= 72;
    }

    BuildDesktopColumn(frame, root);

    // The buttons along the bottom.
    engine::Ref<GameObject> rootRef(root);
    // In the world the save button is the left one of three, 330 apart and 300 wide, with gaps of
    // 30. In the start scene it stands alone in the middle, and HomeBtn and TranslateBtn are not
    // assigned here.
    panel->SaveSettingBtn =
        ui::Button("SaveSettingBtn", frame, art::ButtonPicture(art::ButtonStyle::Gold, 300, 100), "保存设置",
                   42, kMid, {worldScene ? -330.0f : 0.0f, -340}, {300, 100}, kInk);
    if (worldScene) {
        panel->HomeBtn = ui::Button("HomeBtn", frame, art::ButtonPicture(art::ButtonStyle::Red, 300, 100),
                                    "回到主界面", 40, kMid, {0, -340}, {300, 100});
        panel->TranslateBtn =
            ui::Button("TranslateBtn", frame, art::ButtonPicture(art::ButtonStyle::Jade, 300, 100),
                       "返回大世界", 40, kMid, {330, -340}, {300, 100});
    }
    // Centred 20 inside the frame's top right corner, at (570, 380), so the 96 wide button sticks
    // out 28 past the edge. BuildWorldMenus has Esc look for a button with Close in its name, so
    // the name matters.
    panel->CloseBtn = ui::Button("CloseBtn", frame, menuart::CloseButton(96), "", 0, kMid,
                                 {frameSize.x * 0.5f - 20, frameSize.y * 0.5f - 20}, {96, 96});
    Hide(rootRef, panel->CloseBtn.get());
    panel->_Popup = popup;
    root->SetActive(false);
    // A call on the class, not on the hidden component, so stored options are applied when the
    // scene is built and need no visit to this panel.
    DisplayOptions::ApplyStored();
    return panel;
}

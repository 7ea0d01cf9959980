/*
 * Builds the key settings panel: a heading line, then a row with a caption, a keyboard chip and a
 * gamepad chip for each action that ActionBindings lists. Each row's action, buttons and texts go
 * into the panel's `rows` in the listed order. The chip texts and the hint stay empty here, to be
 * filled from the current bindings. The finished panel is returned hidden.
 */
#include "content/menus/ControlsLayout.h"

#include "content/menus/MenuArt.h"
#include "content/menus/MenuFrame.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "core/ActionBindings.h"
#include "menus/ControlsPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Image.h"

using engine::GameObject;
namespace ui = uibuild;
namespace art = startart;

namespace {
// Display text only; the rows are named after ActionBindings::Name instead. An action without a
// case gets an empty caption, so one newly added to the list needs a case here too.
const char* Caption(Action a) {
    switch (a) {
        case Action::MoveForward:
            return "前进";
        case Action::MoveBack:
            return "后退";
        case Action::MoveLeft:
            return "向左";
        case Action::MoveRight:
            return "向右";
        case Action::Attack:
            return "攻击";
        case Action::Run:
            return "奔跑";
        case Action::Jump:
            return "跳跃";
        case Action::Eat:
            return "进食";
        case Action::Skill:
            return "技能";
        case Action::Evolve:
            return "进化";
        case Action::Interact:
            return "互动";
        default:
            return "";
    }
}

// Returns the button and hands its label back through `text`, since the key's name is written
// there later.
engine::Button* Chip(const std::string& name, GameObject* parent, glm::vec2 at, engine::Text*& text) {
    const glm::vec2 size{240, 54};
    engine::Button* b =
        ui::Button(name, parent, menuart::Chip(int(size.x), int(size.y), false), "", 0, ui::kMid, at, size);
    // Sliced keeps the chip's rounded ends in shape if it is resized.
    b->GetComponent<engine::Image>()->type = engine::ImageType::Sliced;
    text = ui::Label("Text", b->gameObject(), "", 30, ui::kCream, ui::kMid, {0, 2}, size);
    text->bold = true;
    return b;
}
}  // namespace

ControlsPanel* BuildControlsPanel(GameObject* canvas) {
    GameObject* root = ui::FullNode("ControlsPanel", canvas);
    ui::Picture("Dim", root, nullptr, ui::kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.6f})
        ->raycastTarget = true;
    const glm::vec2 frameSize{1000, 960};
    GameObject* frame = MenuFrame("Frame", root, frameSize, "按键设置");
    auto* panel = root->AddComponent<ControlsPanel>();

    const float labelX = -300, keyX = 20, padX = 300;
    float y = 350;
    ui::Label("ActionHead", frame, "动作", 30, ui::kGoldText, ui::kMid, {labelX, y}, {240, 50})->bold = true;
    ui::Label("KeyHead", frame, "键盘", 30, ui::kGoldText, ui::kMid, {keyX, y}, {240, 50})->bold = true;
    ui::Label("PadHead", frame, "手柄", 30, ui::kGoldText, ui::kMid, {padX, y}, {240, 50})->bold = true;
    y -= 60;
    // Rows run down from y 290 in steps of 58. Eleven rows end at -290, just above the hint at
    // -365; a twelfth at -348 would run into it, so a longer list needs a smaller step or a taller
    // frame.
    for (Action a : ActionBindings::Listed()) {
        const std::string name = ActionBindings::Name(a);
        GameObject* row = ui::Node(name, frame, ui::kMid, {0, y}, {900, 58});
        ui::Label("Label", row, Caption(a), 32, ui::kCream, ui::kMid, {labelX, 0}, {240, 54});
        ControlsPanel::Row r;
        r.action = a;
        // Chip needs raw pointers to write to, so the labels land in these locals before they go
        // into the row.
        engine::Text* keyText = nullptr;
        engine::Text* padText = nullptr;
        r.keyButton = Chip("KeyBtn", row, {keyX, 0}, keyText);
        r.padButton = Chip("PadBtn", row, {padX, 0}, padText);
        r.keyText = keyText;
        r.padText = padText;
        // Stored as a copy, so the row must be complete by now; later changes to `r` would not
        // reach the panel.
        panel->rows.push_back(r);
        y -= 58;
    }
    panel->Hint = ui::Label("Hint", frame, "", 28, ui::Hex(0xc9b89a), ui::kMid, {0, -365}, {900, 44});
    panel->ResetBtn = ui::Button("ResetBtn", frame, art::ButtonPicture(art::ButtonStyle::Red, 300, 90),
                                 "恢复默认", 38, ui::kMid, {0, -430}, {300, 90});
    panel->CloseBtn = ui::Button("CloseBtn", frame, menuart::CloseButton(96), "", 0, ui::kMid,
                                 {frameSize.x * 0.5f - 20, frameSize.y * 0.5f - 20}, {96, 96});
    root->AddComponent<engine::EscapeCloser>();
    // Done last, when all parts and components are in place.
    root->SetActive(false);
    return panel;
}

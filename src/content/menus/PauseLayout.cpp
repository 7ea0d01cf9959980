/*
 * Builds the pause menu as a tree of UI nodes and ties it to its PauseMenu component. A table
 * pairs each button with the PauseMenu field that receives it, and one loop makes the buttons and
 * fills the fields. The language button is then split into a caption and a value, which needs the
 * loop to have run. The Esc handler, the hiding of the panel and the links to the settings and
 * controls panels come last.
 */
#include "content/menus/PauseLayout.h"

#include <string_view>
#include <vector>

#include "content/menus/ControlsLayout.h"
#include "content/menus/MenuFrame.h"
#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "menus/ControlsPanel.h"
#include "menus/PauseMenu.h"
#include "menus/SettingPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/EscapeCloser.h"
#include "platform/ui/Image.h"

using engine::GameObject;
namespace ui = uibuild;
namespace art = startart;

PauseMenu* BuildPauseMenu(GameObject* canvas, SettingPanel* settings, bool homeButton) {
    ControlsPanel* controls = BuildControlsPanel(canvas);
    GameObject* holder = ui::FullNode("PauseMenu", canvas);
    auto* menu = holder->AddComponent<PauseMenu>();
    GameObject* panel = ui::FullNode("PausePanel", holder);
    ui::Picture("Dim", panel, nullptr, ui::kMid, {0, 0}, {5760, 3240}, {0.02f, 0, 0.04f, 0.6f})
        ->raycastTarget = true;

    struct Row {
        const char* name;
        const char* caption;
        art::ButtonStyle style;
        // Address of the PauseMenu field that the loop writes the finished button to.
        engine::Ref<engine::Button>* slot;
    };
    std::vector<Row> rows = {
        {"ResumeBtn", "继续游戏", art::ButtonStyle::Gold, &menu->ResumeBtn},
        {"SettingsBtn", "设置", art::ButtonStyle::Jade, &menu->SettingsBtn},
        {"ControlsBtn", "按键设置", art::ButtonStyle::Jade, &menu->ControlsBtn},
        {"LanguageBtn", "语言", art::ButtonStyle::Jade, &menu->LanguageBtn},
        {"HomeBtn", "回到主界面", art::ButtonStyle::Red, &menu->HomeBtn},
        {"QuitBtn", "退出游戏", art::ButtonStyle::Red, &menu->QuitBtn},
    };
    // With the row gone HomeBtn is not assigned here, so users of that field have to accept it
    // empty.
    if (!homeButton)
        std::erase_if(rows, [](const Row& row) { return std::string_view(row.name) == "HomeBtn"; });
    // Six rows fill a frame 880 high; each row fewer takes 116 off it.
    constexpr float kRowStep = 116;
    // The subtraction is unsigned, so the table must not grow past six rows: five give 880 - 116 =
    // 764, while seven would wrap round to a huge number.
    const glm::vec2 frameSize{640, 880 - kRowStep * float(6 - rows.size())};
    GameObject* frame = MenuFrame("Frame", panel, frameSize, "暂停");
    // Centres the column 10 below the frame's middle: six rows run from 280 down to -300, five
    // from 222 down to -242.
    float y = kRowStep * 0.5f * float(rows.size() - 1) - 10;
    for (const Row& row : rows) {
        const glm::vec4 ink = row.style == art::ButtonStyle::Gold ? ui::kInk : glm::vec4(1);
        *row.slot = ui::Button(row.name, frame, art::ButtonPicture(row.style, 420, 96), row.caption, 40,
                               ui::kMid, {0, y}, {420, 96}, ink);
        y -= kRowStep;
    }
    engine::Ref<PauseMenu> menuRef(menu);
    // The language button names the language in use in that language's own words.
    engine::Text* caption =
        menu->LanguageBtn->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    // The caption and its shadow, if it has one, move left together to make room for the value,
    // which covers x 30 to 210, the right end of the 420 wide button.
    for (engine::Text* label : {caption, ui::ShadowOf(caption)})
        if (label)
            label->rectTransform().SetAnchoredPosition(label->rectTransform().anchoredPosition() +
                                                       glm::vec2(-70, 0));
    engine::Text* value = ui::Label("Value", menu->LanguageBtn->gameObject(), "", 32, ui::kCream, ui::kMid,
                                    {120, 2}, {180, 60});
    value->translate = false;
    panel->AddComponent<engine::EscapeCloser>()->close = [menuRef] {
        if (menuRef) menuRef->Resume();
    };
    panel->SetActive(false);
    menu->PausePanel = panel;
    menu->Settings = settings;
    menu->ControlsPanel = controls->gameObject();
    return menu;
}

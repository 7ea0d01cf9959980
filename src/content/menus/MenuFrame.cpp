/*
 * Builds the shared backdrop of a menu, an opaque board under a framed panel with an optional
 * title ribbon, and returns its node for the caller to fill.
 */
#include "content/menus/MenuFrame.h"

#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"

namespace ui = uibuild;

engine::GameObject* MenuFrame(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                              const std::string& title, glm::vec2 at) {
    const glm::vec2 mid{0.5f, 0.5f};
    engine::GameObject* frame = ui::Node(name, parent, mid, at, size);
    // Opaque underneath, so nothing behind the menu shows through its gradient.
    ui::Picture(
        "Board", frame,
        engine::Picture::RoundedPanel(int(size.x) - 16, int(size.y) - 16, 22, {0.05f, 0.035f, 0.08f, 1}), mid,
        {0, 0}, size - glm::vec2(16));
    // Larger than the board by 8 units on each side, so the board's edges stay hidden beneath it.
    ui::Picture("Back", frame, startart::FramedPanel(int(size.x), int(size.y)), mid, {0, 0}, size)->type =
        engine::ImageType::Sliced;
    // An empty title leaves out the ribbon as well as the label.
    if (!title.empty()) {
        ui::Picture("Ribbon", frame, startart::Ribbon(560, 110), mid, {0, size.y / 2 - 8}, {560, 110});
        ui::Label("Title", frame, title, 54, ui::Hex(0xffe08a), mid, {0, size.y / 2},
                  {startart::RibbonTextWidth(560), 90})
            ->bold = true;
    }
    return frame;
}

/*
 * Builds the plate first and the fill second, so the fill lies over it, inset 10 units at each end
 * and 9 above and below.
 */
#include "content/ui/LoadingBar.h"

#include "content/start/StartArt.h"
#include "content/ui/UiBuild.h"
#include "platform/ui/Image.h"

namespace art = startart;

engine::Image* uibuild::LoadingBar(engine::GameObject* panel, const std::string& fillName) {
    const glm::vec2 mid{0.5f, 0.5f};
    uibuild::Picture("BarBack", panel, art::BarBack(1200, 48), mid, {0, -360}, {1200, 48})->type =
        engine::ImageType::Sliced;
    engine::Image* bar = uibuild::Picture(
        fillName, panel, art::BarFill(1180, 30, uibuild::Hex(0x3fb68a), uibuild::Hex(0xc8f58a)), mid,
        {0, -360}, {1180, 30});
    // Horizontal fill crops the picture rather than resizing it: fillAmount 0.5 shows 590 of the
    // 1180 units.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0;
    return bar;
}

/*
 * Builds the widgets of a head bar and stores them in the panel that will drive them. All bars
 * share one canvas, found by name or made on first use. The two Build overloads differ only in
 * which field receives the label that BuildBar returns.
 */
#include "content/creatures/HeadBars.h"

#include "content/ui/UiBuild.h"
#include "creatures/EggHpPanel.h"
#include "creatures/HeadHPPanel.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

using engine::GameObject;

namespace headbars {
namespace {
constexpr const char* kCanvas = "HeadBars";

GameObject* CanvasRoot() {
    if (GameObject* c = GameObject::Find(kCanvas)) return c;
    GameObject* c = uibuild::FullNode(kCanvas, nullptr);
    // Under the HUD and every panel.
    c->AddComponent<engine::UICanvas>()->sortingOrder = -50;
    return c;
}

engine::Text* BuildBar(HpBar& panel, glm::vec4 health, float width) {
    // The bar starts far off at (-1000, -1000) and is hidden below, so it does not show until
    // other code places and activates it.
    GameObject* bar = uibuild::Node("HeadBar", CanvasRoot(), {0, 0}, {-1000, -1000}, {width, 36}, {0.5f, 0});
    const float h = 11;
    uibuild::Picture("Frame", bar, nullptr, {0.5f, 0}, {0, h * 0.5f + 1}, {width + 4, h + 4},
                     uibuild::Hex(0x1a1410, 0.85f));
    auto fill = [&](const char* name, glm::vec4 colour) {
        engine::Image* img =
            uibuild::Picture(name, bar, nullptr, {0.5f, 0}, {0, h * 0.5f + 1}, {width, h}, colour);
        img->type = engine::ImageType::Filled;
        img->fillMethod = engine::FillMethod::Horizontal;
        img->fillOrigin = 0;
        return img;
    };
    // Both fills share one rectangle, so the order counts: Hurt is created before Hp.
    panel.hurt = fill("Hurt", uibuild::Hex(0xf2e6c8));
    panel.hp = fill("Hp", health);
    // A thin light line along the top of the health makes it read as a bar, not a flat patch.
    panel.bar = bar;
    // The label is 80 wider than the bar, leaving room for long names.
    engine::Text* label =
        uibuild::Label("Label", bar, "", 18, glm::vec4(1), {0.5f, 0}, {0, h + 14}, {width + 80, 22});
    bar->SetActive(false);
    return label;
}
}  // namespace

void Build(HeadHPPanel& panel, glm::vec4 health, float width) {
    panel.LvAndName = BuildBar(panel, health, width);
}
void Build(EggHpPanel& panel, glm::vec4 health, float width) { panel.Name = BuildBar(panel, health, width); }

}  // namespace headbars

/*
 * Places rectangles by anchor, pivot, offset and size and compares their corners on screen with
 * positions worked out by hand. Layout units refer to a 1920 by 1080 screen; the canvas scale
 * turns them into pixels, so many checks repeat at 1280 by 720 with the results times two thirds.
 * Screen y grows upwards here, and corners run from bottom-left through top-left and top-right to
 * bottom-right.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {

using engine::RectTransform;

void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class Layout : public test::UiFixture {};

TEST_F(Layout, CanvasScalesFromTheReferenceResolution) {
    const struct {
        glm::ivec2 screen;
        float match, scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f}, {{1280, 720}, 0.5f, 2.0f / 3.0f},        {{3840, 2160}, 0.0f, 2.0f},
        {{2560, 1080}, 1.0f, 1.0f}, {{2560, 1080}, 0.0f, 2560.0f / 1920.0f},
    };
    for (const auto& c : cases) {
        // A match of 0 scales by width and 1 by height. On 2560 by 1080 that gives 1.33 or 1, so
        // the wide screen tells the two apart.
        uiCanvas->matchWidthOrHeight = c.match;
        Resize(c.screen);
        EXPECT_NEAR(uiCanvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // The canvas size is in layout units: 1280 by 720 at a scale of two thirds is again 1920
        // by 1080.
        ExpectNear(uiCanvas->size(), glm::vec2(c.screen) / c.scale);
        const auto corners = uiCanvas->rectTransform().GetWorldCorners();
        ExpectNear(corners[0], {0, 0});
        ExpectNear(corners[2], glm::vec2(c.screen));
    }
}

TEST_F(Layout, AnchorsPivotAndSizeGiveTheWorldCornersAtBothResolutions) {
    // A 200x100 box in the bottom-right corner, 100 units in from the right and 50 up.
    auto* box = Node("Box", root, {1, 0}, {1, 0}, {-100, 50}, {200, 100})->GetComponent<RectTransform>();
    // A stretched panel with insets left 10, bottom 20, right 30, top 40.
    auto* panel = engine::GameObject::Create("Panel", &root->transform())->AddComponent<RectTransform>();
    // The insets are given in the order left, bottom, right, top.
    panel->Stretch({10, 20, 30, 40});
    // A top-left label inside a centred 400x300 window.
    auto* window = Node("Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* label = Node("Label", window, {0, 1}, {0, 1}, {20, -10}, {100, 40})->GetComponent<RectTransform>();

    for (const float s : {1.0f, 2.0f / 3.0f}) {
        Resize(glm::ivec2(glm::vec2(1920, 1080) * s + 0.5f));
        auto c = box->GetWorldCorners();
        // The pivot is the box's own bottom-right corner, so its right edge is at 1920 - 100 =
        // 1820 and its left edge 200 further in, at 1620.
        ExpectNear(c[0], glm::vec2(1620, 50) * s);   // bottom-left
        ExpectNear(c[1], glm::vec2(1620, 150) * s);  // top-left
        ExpectNear(c[2], glm::vec2(1820, 150) * s);  // top-right
        ExpectNear(c[3], glm::vec2(1820, 50) * s);   // bottom-right
        // Offsets and sizes stay in layout units, so unlike the corners they are not multiplied by
        // s.
        ExpectNear(box->anchoredPosition(), {-100, 50});
        ExpectNear(box->rect().size, {200, 100});

        auto p = panel->GetWorldCorners();
        ExpectNear(p[0], glm::vec2(10, 20) * s);
        ExpectNear(p[2], glm::vec2(1890, 1040) * s);
        // The insets come off the canvas size: 1920 - 10 - 30 = 1880 and 1080 - 20 - 40 = 1020.
        ExpectNear(panel->rect().size, {1880, 1020});

        auto l = label->GetWorldCorners();
        // The window's top-left corner is at (760, 690); the label starts 20 to the right and 10
        // down, at (780, 680).
        ExpectNear(l[1], glm::vec2(960 - 200 + 20, 540 + 150 - 10) * s);  // top-left corner
        ExpectNear(l[3], glm::vec2(960 - 200 + 120, 540 + 150 - 50) * s);
    }
}

TEST_F(Layout, ScreenToLocalInvertsLocalToScreenUnderScaleAndRotation) {
    auto* window = Node("Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {400, 300});
    window->transform().SetLocalScale({0.5f, 0.5f, 1});
    window->transform().SetLocalEulerAngles({0, 0, 30});
    // The item has no scale or rotation of its own. It gets both from the window, so the
    // conversion has to go through the whole chain of parents.
    auto* item =
        Node("Item", window, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {80, 80})->GetComponent<RectTransform>();
    for (const float s : {1.0f, 2.0f / 3.0f}) {
        Resize(glm::ivec2(glm::vec2(1920, 1080) * s + 0.5f));
        for (glm::vec2 local : {glm::vec2(0, 0), glm::vec2(40, -40), glm::vec2(-13, 27)}) {
            glm::vec2 back;
            // An assertion stops the test on failure, since back would then hold no value to
            // compare.
            ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(*item, item->LocalToScreen(local), back));
            ExpectNear(back, local, 1e-3f);
        }
    }
    // The window's centre on screen is the canvas centre plus its offset, in pixels.
    Resize({1280, 720});
    ExpectNear(window->GetComponent<RectTransform>()->LocalToScreen({0, 0}),
               glm::vec2(640, 360) + glm::vec2(100, -50) * (2.0f / 3.0f));
    // A collapsed rectangle cannot convert.
    window->transform().SetLocalScale({0, 0, 1});
    glm::vec2 out;
    // A zero scale puts all points of the item on one spot, so there is no way back from the
    // screen and the call reports failure.
    EXPECT_FALSE(item->ScreenToLocal({10, 10}, out));
}

TEST_F(Layout, MovingTheTransformMovesTheRectangle) {
    auto* box = Node("Box", root, {1, 0}, {1, 0}, {-100, 50}, {200, 100})->GetComponent<RectTransform>();
    // The pivot sits at the anchor point plus the anchored position in the parent's frame.
    ExpectNear(glm::vec2(box->transform().localPosition()), glm::vec2(960 - 100, -540 + 50));
    // Local zero is the parent's centre. Seen from the anchor in the bottom-right corner at (960,
    // -540), that is an offset of (-960, 540).
    box->transform().SetLocalPosition({0, 0, 0});
    ExpectNear(box->anchoredPosition(), {-960, 540});
    box->SetAnchoredPosition({-10, 10});
    // A resize keeps the anchored position: the box stays in its corner.
    Resize({1280, 720});
    ExpectNear(box->anchoredPosition(), {-10, 10});
    // The canvas is still 1920 by 1080 units, so the corner is at (1910, 10) units, or about
    // (1273, 6.7) pixels.
    ExpectNear(box->GetWorldCorners()[3], glm::vec2(1920 - 10, 10) * (2.0f / 3.0f));
    // A scale tween on a panel scales its children around the panel's pivot.
    auto* panel = Node("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* child = Node("Child", panel, {1, 1}, {1, 1}, {0, 0}, {100, 100})->GetComponent<RectTransform>();
    Resize({1920, 1080});
    engine::DOScale(panel->transform(), 0.5f, 0.3f);
    // Runs past the tween's 0.3 s, so the panel has its final scale. The child's corner was 200
    // units from the panel's centre each way and is now 100.
    eng.RunFor(0.5f);
    ExpectNear(child->GetWorldCorners()[2], glm::vec2(960 + 100, 540 + 100));
}

TEST_F(Layout, SiblingOrderIsDrawingOrder) {
    auto* a = Node("A", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* b = Node("B", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    a->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    b->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
    engine::UISystem::DrawAll();
    ASSERT_EQ(canvas.quads.size(), 2u);
    // Later siblings are drawn later and so lie on top, which makes the last quad B's green.
    EXPECT_EQ(canvas.quads[1].color, glm::vec4(0, 1, 0, 1));
    canvas.quads.clear();
    // Moving A to the end of its siblings is enough to change the order on the next draw.
    a->transform().SetAsLastSibling();
    engine::UISystem::DrawAll();
    EXPECT_EQ(canvas.quads[1].color, glm::vec4(1, 0, 0, 1));
}

}  // namespace

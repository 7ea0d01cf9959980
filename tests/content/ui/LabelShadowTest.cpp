// A label's shadow follows the label: its text (without colour tags) however often it changes,
// and its visibility.
#include <gtest/gtest.h>

#include "content/ui/UiBuild.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

TEST(LabelShadow, FollowsTheLabelsTextAndVisibility) {
    engine::Engine engine;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::UICanvas>();
    engine::Text* tips =
        uibuild::Label("tips", canvas, "当前孵化进度:0%", 42, {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {900, 60});
    engine::Text* shadow = uibuild::ShadowOf(tips);
    ASSERT_NE(shadow, nullptr);
    engine.Step(1);
    for (int percent : {7, 42, 100}) {
        // The progress text is rewritten directly, as the hatching tween does every step.
        tips->SetText("当前孵化进度:<color=#ffff00>" + std::to_string(percent) + "</color> %");
        engine.Step(1);
        EXPECT_EQ(shadow->text(), "当前孵化进度:" + std::to_string(percent) + " %");
    }
    tips->gameObject()->SetActive(false);
    EXPECT_FALSE(shadow->gameObject()->activeSelf());
    tips->gameObject()->SetActive(true);
    EXPECT_TRUE(shadow->gameObject()->activeSelf());
}

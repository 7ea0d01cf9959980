/*
 * Runs fill, fade and colour tweens on one image inside a live engine, stepping 0.6 s past each
 * 0.5 s tween so the end values can be compared, then destroys the object just after starting a 1
 * s fill and waits 1.2 s to show its completion callback stays silent.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

using namespace engine;

TEST(UITweens, FadeFillAndColourReachTheirTargetsAndEndWithTheWidget) {
    Engine engine;
    GameObject* go = GameObject::Create("Bar");
    go->AddComponent<RectTransform>();
    Image* bar = go->AddComponent<Image>();
    bar->color = {1, 0.5f, 0, 1};
    bar->fillAmount = 0;
    DOFillAmount(*bar, 1, 0.5f).SetEase(Ease::Linear);
    DOFade(*bar, 0, 0.5f);
    engine.RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_FLOAT_EQ(bar->color.a, 0);
    EXPECT_FLOAT_EQ(bar->color.g, 0.5f);  // a fade keeps the colour
    DOColor(*bar, {0, 0, 1, 1}, 0.5f);
    engine.RunFor(0.6f);
    EXPECT_EQ(bar->color, glm::vec4(0, 0, 1, 1));
    bool completed = false;
    DOFillAmount(*bar, 0, 1).OnComplete([&] { completed = true; });
    GameObject::Destroy(go);
    engine.RunFor(1.2f);
    EXPECT_FALSE(completed);
}

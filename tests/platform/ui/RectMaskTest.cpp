// A RectMask clips what is drawn below it and where its children take pointers.
#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace {
class RectMaskTest : public test::UiFixture {};

TEST_F(RectMaskTest, ChildrenTakePointersOnlyInsideTheMask) {
    Resize({1920, 1080});
    engine::GameObject* window = Node("Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    window->AddComponent<engine::RectMask>();
    // A picture four times the window, sliding under it as a minimap does.
    auto* map = Widget<engine::Image>("Map", window, {0, 0}, {800, 800});
    const glm::vec2 centre{960, 540};
    EXPECT_EQ(engine::UISystem::RaycastTop(centre), map);
    EXPECT_EQ(engine::UISystem::RaycastTop(centre + glm::vec2(99, -99)), map);
    EXPECT_EQ(engine::UISystem::RaycastTop(centre + glm::vec2(150, 0)), nullptr);
    EXPECT_EQ(engine::UISystem::RaycastTop(centre + glm::vec2(0, -350)), nullptr);
    // Without the mask the whole picture takes them.
    window->GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_EQ(engine::UISystem::RaycastTop(centre + glm::vec2(150, 0)), map);
}
}  // namespace

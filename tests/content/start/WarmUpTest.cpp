// The boot fade warms the renderer: once it has, neither the start screen nor the world draws with a
// set-up (program, blending, depth writing, target) it has not drawn before, at either quality, so no
// first frame stalls compiling. Drawn for real under the offscreen video driver.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "support/WindowedGame.h"

namespace {

TEST(WarmUp, BootFadeLeavesNoDrawSetUpForTheStartScreenOrTheWorld) {
    WindowedGame game("warmup");
    for (const int quality : {0, 1}) {  // the stored choice: 0 low, 1 high
        SCOPED_TRACE("quality " + std::to_string(quality));
        std::string why;
        if (!game.Open(640, 360, why)) GTEST_SKIP() << "no window here: " << why;
        engine::App* app = game.app.get();
        app->console().Execute("pref set Quality int " + std::to_string(quality));
        engine::Renderer& renderer = engine::RenderSystem::Current()->renderer();
        app->engine().scenes().LoadScene(0);
        int frames = 0;
        do app->engine().Step(1);
        while (engine::RenderSystem::Current()->warmingUp() && ++frames < 40);
        ASSERT_FALSE(engine::RenderSystem::Current()->warmingUp()) << "the warm-up ends within the fade";
        const std::size_t warmed = renderer.drawSetupsSeen();
        EXPECT_GE(warmed, 8u) << "opaque, blended, outline, shadow, sky, particles and the way to the screen";

        for (int i = 0; i < 300 && app->engine().scenes().activeScene() != 1; ++i) app->engine().Step(1);
        ASSERT_EQ(app->engine().scenes().activeScene(), 1) << "the boot goes on to the start screen";
        app->engine().Step(30);
        EXPECT_EQ(renderer.drawSetupsSeen(), warmed) << "the start screen drew with a set-up not warmed";

        app->console().Execute("beast 0 3");
        app->console().Execute("load 2");
        app->engine().Step(240);
        ASSERT_EQ(app->engine().scenes().activeScene(), 2);
        EXPECT_EQ(renderer.drawSetupsSeen(), warmed) << "the world drew with a set-up not warmed";
    }
}

}  // namespace

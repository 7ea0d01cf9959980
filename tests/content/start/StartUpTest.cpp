// The way from launch to a start screen that answers a tap, in a window and the real main loop, driven
// by console lines as a player's script would be.
#include <gtest/gtest.h>

#include "flow/LevelMgr.h"
#include "platform/console/Console.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureDecode.h"
#include "support/WindowedGame.h"

namespace {

TEST(StartUp, TheBootShowsItsLogoFirstThenTheStartButtonTakesATap) {
    WindowedGame game("startup");
    std::string why;
    if (!game.Open(640, 360, why)) GTEST_SKIP() << "no window here: " << why;
    engine::App& app = *game.app;
    app.console().echo = false;
    // The first frame's picture, then the boot's fade and the load; then a tap where the start button is.
    const std::string first = (game.dir() / "first.png").string();
    for (const std::string& line :
         {"screenshot " + first, std::string("wait 3"), std::string("tap Canvas/StartPanel/StartBtn"),
          std::string("wait 0.5"), std::string("quit")})
        app.console().Queue(line);
    EXPECT_EQ(app.Run(0), 0) << "every console line ran";

    // The first frame drew the boot scene (its logo under the clear fade), not an empty screen.
    std::string error;
    const engine::PicturePtr shot = engine::LoadPictureFile(first, 4096, 4096, error);
    ASSERT_TRUE(shot) << "the first frame's picture: " << error;
    double sum = 0;
    for (std::uint8_t v : shot->pixels()) sum += v;
    EXPECT_GT(sum / double(shot->pixels().size()), 8.0) << "the first frame shows the logo, not black";

    ASSERT_EQ(app.engine().scenes().activeScene(), 1) << "the boot went on to the start screen";
    engine::GameObject* title = engine::Console::FindAnyByPath("Canvas/StartPanel");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->activeSelf()) << "the tap reached the start button, which put the title away";
    ASSERT_TRUE(LevelMgr::image);
    EXPECT_FALSE(LevelMgr::image->raycastTarget) << "the fade never takes the start screen's taps";
}

}  // namespace

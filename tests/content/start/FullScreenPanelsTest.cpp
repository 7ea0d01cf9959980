// Full-screen panels cover the whole screen at any aspect ratio: each is shown alone over a marker
// colour (the 3D stage and every other panel hidden), and no pixel of the screen's four borders may
// show the marker, at 4:3 (bands above and below a 16:9 layout) and 21:9 (bands at the sides). Drawn for real
// under the offscreen video driver.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <iterator>

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSystem.h"
#include "support/PngFile.h"
#include "support/WindowedGame.h"

namespace {

using engine::GameObject;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

Picture Shoot(engine::App& app, const std::string& path) {
    engine::RenderSystem::Current()->renderer().SaveScreenshot(path);
    app.engine().Step(1);
    Picture p;
    int n = 0;
    unsigned char* data = LoadPng(path, &p.w, &p.h, &n);
    if (data) {
        p.rgb.assign(data, data + p.w * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

// Border pixels showing the marker (magenta), out of all border pixels.
int MarkerOnBorders(const Picture& p) {
    int shown = 0;
    auto marker = [&](int x, int y) {
        const unsigned char* c = &p.rgb[3 * (y * p.w + x)];
        return c[0] > 200 && c[1] < 60 && c[2] > 200;
    };
    for (int x = 0; x < p.w; ++x) shown += marker(x, 0) + marker(x, p.h - 1);
    for (int y = 0; y < p.h; ++y) shown += marker(0, y) + marker(p.w - 1, y);
    return shown;
}

void ShowOnly(GameObject* canvas, GameObject* panel) {
    for (int i = 0; i < canvas->transform().childCount(); ++i) {
        GameObject& child = canvas->transform().GetChild(i)->gameObject();
        child.SetActive(&child == panel);
    }
}

TEST(FullScreenPanels, CoverEveryBorderOfTheScreenAtAnyAspectRatio) {
    WindowedGame game("panels");
    const std::string shot = (game.dir() / "shot.png").string();
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{800, 600}, Size{1024, 432}}) {
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        std::string why;
        if (!game.Open(size.w, size.h, why)) GTEST_SKIP() << "no window here: " << why;
        engine::App* app = game.app.get();
        // The boot scene's bridge holds the start-up logo, the start scene (which the boot scene goes
        // on to) the others. (The boot fade is taken away, so the start scene comes at once and stays.)
        app->engine().scenes().LoadScene(0);
        app->engine().Step(2);
        GameObject::Destroy(GameObject::Find("Init"));
        app->engine().scenes().LoadScene(1);
        app->engine().Step(3);
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        cam->clearToSky = false;
        cam->backgroundColor = {1, 0, 1, 1};
        GameObject::Find("Stage")->SetActive(false);
        GameObject* canvas = GameObject::Find("Canvas");
        GameObject* logo = GameObject::Find("ADManager/Canvas_AD/Image");
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(logo, nullptr) << "the bridge holds its start-up logo";
        canvas->SetActive(false);
        logo->SetActive(true);
        EXPECT_EQ(MarkerOnBorders(Shoot(*app, shot)), 0) << "the start-up logo at " << at;
        logo->SetActive(false);
        canvas->SetActive(true);
        ShowOnly(canvas, nullptr);
        EXPECT_EQ(MarkerOnBorders(Shoot(*app, shot)), 2 * (size.w + size.h))
            << "the marker shows where nothing is";
        for (const char* name : {"LoadingPanel", "SettingPanel", "LuckyGetPanel"}) {
            engine::Transform* panel = canvas->transform().Find(name);
            ASSERT_NE(panel, nullptr) << name;
            ShowOnly(canvas, &panel->gameObject());
            app->engine().Step(20);  // past any pop-in
            EXPECT_EQ(MarkerOnBorders(Shoot(*app, shot)), 0)
                << name << " leaves a border uncovered at " << at;
        }
    }
}

}  // namespace

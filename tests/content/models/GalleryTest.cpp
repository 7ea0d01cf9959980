// The gallery, headless: the buttons and keys step through the creatures and their states, and the
// overview's labels never overlap nor leave the screen, whatever the window's shape.
#include <gtest/gtest.h>

#include "content/models/Gallery.h"
#include "content/models/GalleryCtrl.h"
#include "content/models/GalleryLabels.h"
#include "content/tables/TableLoader.h"
#include "platform/anim/Animator.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/ModelRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UICanvas.h"

namespace {

// Boots a headless app of the given size with the gallery as scene 7 and hands it over with the
// scene already running. The tables are registered before the scene loads because the gallery
// takes names and ranks from them. The builder lambda holds its own copy of the options, so it
// doesn't depend on the caller's.
std::unique_ptr<engine::App> Open(int width, int height, GalleryOptions options) {
    engine::AppOptions o;
    o.headless = true;
    o.prefsPath = ":memory:";
    o.width = width;
    o.height = height;
    auto app = std::make_unique<engine::App>(o);
    TableLoader::RegisterAll();
    app->engine().scenes().Register(7, "Gallery", [options] { BuildGalleryScene(options); });
    app->engine().scenes().LoadScene(7);
    app->engine().RunFor(0.2f);
    return app;
}

// Gives null when the gallery object or its controller is missing, so each test asserts on the
// result before using it.
GalleryCtrl* Ctrl() {
    engine::GameObject* go = engine::GameObject::Find("Gallery");
    return go ? go->GetComponent<GalleryCtrl>() : nullptr;
}

// Fires the button's handler directly, with no pointer event, so a button hidden behind something
// else would still answer. A failed ASSERT here leaves only this helper; the calling test carries
// on.
void Click(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->onClick.Invoke();
}

// A key pressed and let go again over a few frames.
void Press(engine::App& app, engine::Key key) {
    engine::InputEvent e;
    e.type = engine::InputEventType::KeyDown;
    e.key = key;
    engine::Input::Queue(e);
    // Frames must run between the two events so that the key is seen held before it is let go.
    app.engine().RunFor(0.05f);
    e.type = engine::InputEventType::KeyUp;
    engine::Input::Queue(e);
    app.engine().RunFor(0.05f);
}

TEST(Gallery, ButtonsAndKeysStepThroughTheCreaturesAndEveryStateOfTheirController) {
    GalleryOptions options;
    options.names = {"爪蛙", "血猿", "熔岩蛋"};
    auto app = Open(1280, 720, options);
    GalleryCtrl* ctrl = Ctrl();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_NE(ctrl->creature(), nullptr);
    EXPECT_EQ(ctrl->creature()->name(), "爪蛙");
    Click("Canvas/SingleUi/Next");
    app->engine().RunFor(0.1f);
    EXPECT_EQ(ctrl->creature()->name(), "血猿");
    EXPECT_EQ(GalleryRankOf("血猿"), "首领");
    // Every state of the boss controller has its button, and a press plays that state.
    auto* anim = ctrl->creature()->GetComponent<engine::Animator>();
    // Ties the gallery's list to the controller's own, so a state missing from the list fails here
    // even though only three are pressed below.
    ASSERT_EQ(ctrl->states().size(), anim->controller()->states().size());
    for (const std::string s : {"Skill", "Bellow", "Die"}) {
        Click(("Canvas/SingleUi/Clips/Clip_" + s).c_str());
        app->engine().RunFor(0.3f);
        EXPECT_EQ(std::string(anim->GetCurrentAnimatorStateInfo().name), s);
    }
    Press(*app, engine::Key::Right);
    EXPECT_EQ(ctrl->creature()->name(), "熔岩蛋");
    // Searching from position 0 makes this a starts-with check; whatever follows the prefix is
    // left open.
    EXPECT_EQ(GalleryRankOf("熔岩蛋").rfind("神兽蛋", 0), 0u);
    Press(*app, engine::Key::Right);  // wraps round to the first
    EXPECT_EQ(ctrl->creature()->name(), "爪蛙");
    Press(*app, engine::Key::G);
    EXPECT_TRUE(ctrl->inOverview());
    Click("Canvas/OverviewUi/ToSingle");
    // No frames run after the click, so the handler itself must leave the overview.
    EXPECT_FALSE(ctrl->inOverview());
}

// Every creature stays drawn and moving on the turntable and on the overview page, with no beast in
// the scene for monsters to look out for.
TEST(Gallery, EveryCreatureIsDrawnOnTheTurntableAndInTheOverview) {
    auto app = Open(1280, 720, {});
    GalleryCtrl* ctrl = Ctrl();
    ASSERT_NE(ctrl, nullptr);
    // A null object counts as not drawn instead of crashing. The model may sit on a child, but the
    // animator must be on the creature itself.
    auto drawn = [](engine::GameObject* go) {
        auto* model = go ? go->GetComponentInChildren<engine::ModelRenderer>(true) : nullptr;
        auto* anim = go ? go->GetComponent<engine::Animator>() : nullptr;
        return model && model->enabled() && model->gameObject()->activeInHierarchy() && anim &&
               anim->enabled();
    };
    for (std::size_t i = 0; i < ctrl->names.size(); ++i) {
        ctrl->Show(int(i));
        app->engine().RunFor(0.1f);
        EXPECT_TRUE(drawn(ctrl->creature())) << ctrl->names[i];
    }
    ctrl->SetOverview(true);
    app->engine().RunFor(0.2f);
    engine::GameObject* overview = engine::GameObject::Find("Overview");
    ASSERT_NE(overview, nullptr);
    int creatures = 0;
    for (engine::Transform* child : overview->transform().children()) {
        // Any other child counts as a creature, so new scenery under this object must be skipped
        // here too.
        if (child->gameObject().name() == "Lawn") continue;
        ++creatures;
        EXPECT_TRUE(drawn(&child->gameObject())) << child->gameObject().name();
    }
    // The loop alone would pass if creatures were left out, or with none at all.
    EXPECT_EQ(creatures, int(ctrl->names.size()));
}

TEST(Gallery, OverviewLabelsNeverOverlapAtAnyWindowShape) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{800, 600}, Size{1280, 720}, Size{2560, 1080}, Size{1080, 1920}}) {
        GalleryOptions options;
        options.overview = true;
        auto app = Open(s.w, s.h, options);
        const GalleryCtrl* ctrl = Ctrl();
        ASSERT_NE(ctrl, nullptr);
        const auto& boxes = ctrl->labelBoxes();
        // Box i is reported under name i below, so the two lists must match in length.
        ASSERT_EQ(boxes.size(), ctrl->names.size()) << s.w << "x" << s.h;
        // Labels are held against the canvas's own size, which need not equal the window's pixels.
        const glm::vec2 screen = engine::GameObject::Find("Canvas")->GetComponent<engine::UICanvas>()->size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto& a = boxes[i];
            // An empty box could slip through the overlap check unnoticed.
            EXPECT_GT(a.size.x, 0) << ctrl->names[i];
            EXPECT_TRUE(a.centre.x - a.size.x / 2 >= 0 && a.centre.x + a.size.x / 2 <= screen.x &&
                        a.centre.y - a.size.y / 2 >= 0 && a.centre.y + a.size.y / 2 <= screen.y)
                << ctrl->names[i] << " leaves the " << s.w << "x" << s.h << " screen";
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& b = boxes[j];
                // Boxes are apart when, on either axis, their centres lie at least half their
                // summed sizes from each other: widths 60 and 40 need 50, and touching at exactly
                // 50 is allowed.
                const bool apart = std::abs(a.centre.x - b.centre.x) >= (a.size.x + b.size.x) / 2 ||
                                   std::abs(a.centre.y - b.centre.y) >= (a.size.y + b.size.y) / 2;
                EXPECT_TRUE(apart) << ctrl->names[i] << " and " << ctrl->names[j] << " overlap at " << s.w
                                   << "x" << s.h;
            }
        }
    }
}

}  // namespace

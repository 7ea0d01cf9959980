/*
 * Gives each GL test its own hidden window, renderer and temporary directory, and turns a drawn
 * frame into pixels the test can read. Render draws the scene, lets the test add canvas quads,
 * asks for a screenshot and ends the frame, which writes the PNG that LoadPng then decodes. The
 * quality level is global state, so it is reset both before and after each test.
 */
#include "GlFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSettings.h"

Picture LoadPng(const std::string& path) {
    Picture pic;
    int comp = 0;
    // The last argument forces three channels whatever the file holds, which Picture::At relies on
    // when it steps by 3.
    unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &comp, 3);
    // A file that cannot be read gives a picture without pixels, so callers check Empty() before
    // they use At().
    if (!data) return pic;
    pic.rgb.assign(data, data + std::size_t(pic.width) * pic.height * 3);
    stbi_image_free(data);
    return pic;
}

void GlRenderTest::SetUp() {
    engine::DisplaySettings::SetQualityLevel(0);
    engine::WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    ws.vsync = false;
    std::string error;
    window_ = engine::Window::Open(ws, error);
    // Skipping leaves SetUp here with no renderer and an empty dir_; TearDown still runs and has
    // to cope with both.
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context can be created here (" << error << ")";
    renderer_ = engine::Renderer::CreateGL(*window_, error);
    ASSERT_TRUE(renderer_) << error;
    // The process id keeps test processes that run side by side from deleting each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("eggborn_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
}

void GlRenderTest::TearDown() {
    // The renderer goes first, because its GL objects need the window's context to still exist.
    renderer_.reset();
    window_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    engine::DisplaySettings::SetQualityLevel(0);
}

std::string GlRenderTest::TempPath(const std::string& name) const { return (dir_ / name).string(); }

Picture GlRenderTest::Render(const engine::SceneView& view,
                             const std::function<void(engine::Canvas2D&)>& canvas) {
    const std::string path = TempPath("frame.png");
    bool written = false;
    renderer_->BeginFrame();
    renderer_->DrawScene(view);
    if (canvas) canvas(renderer_->canvas());
    // Has to be requested before EndFrame, which takes the picture and runs this callback. The
    // callback captures a local by reference, so it must have run before Render returns.
    renderer_->SaveScreenshot(path, [&](bool ok, const std::string& message) {
        written = ok;
        EXPECT_TRUE(ok) << message;
    });
    renderer_->EndFrame();
    if (!written) return {};
    // EGGBORN_RENDER_SHOTS=DIR keeps every frame of the tests for looking at.
    if (const char* keep = std::getenv("EGGBORN_RENDER_SHOTS")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names, which would otherwise be taken for
        // directories.
        for (char& c : name)
            if (c == '/') c = '_';
        // shot_ counts the frames of one test, starting at 1. The directory must already exist,
        // since this form of copy_file throws on failure.
        std::filesystem::copy_file(
            path, std::filesystem::path(keep) / (name + "." + std::to_string(++shot_) + ".png"),
            std::filesystem::copy_options::overwrite_existing);
    }
    return LoadPng(path);
}

engine::SceneView GlRenderTest::BasicView() {
    engine::SceneView view;
    view.camera.position = {0, 1, -6};
    view.camera.rotation = glm::quat(1, 0, 0, 0);  // looking along +z at the origin
    view.camera.farClipPlane = 200;
    view.light.direction = glm::normalize(glm::vec3(0.3f, -0.6f, 1.0f));  // lights what the camera sees
    // Fog would mix into the colours that the tests compare, so a test that wants it switches it
    // on itself.
    view.fog.enabled = false;
    return view;
}

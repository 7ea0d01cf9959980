#pragma once
// Opens a small hidden window with a GL renderer (offscreen driver in CTest) and reads frames back
// through the screenshot path, so every check looks at exactly what was presented.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/window/Window.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    bool Empty() const { return rgb.empty(); }
};

Picture LoadPng(const std::string& path);

// Where a test places a mesh: at `p`, scaled by `s`.
inline glm::mat4 At(glm::vec3 p, float s = 1) {
    return glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(s));
}

class GlRenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320, kHeight = 240;
    void SetUp() override;
    void TearDown() override;
    // Draws one frame (scene plus whatever `canvas` submits) and returns it as presented.
    Picture Render(const engine::SceneView& view, const std::function<void(engine::Canvas2D&)>& canvas = {});
    std::string TempPath(const std::string& name) const;
    static engine::SceneView BasicView();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::filesystem::path dir_;
    int shot_ = 0;
};

inline float Luma(glm::vec3 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

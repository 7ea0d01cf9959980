// Per-frame vertex data in buffers kept from frame to frame: what a frame draws is what it wrote,
// however the amount grows and shrinks, and a steady scene allocates no new storage.
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlFixture.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace {

using engine::gl::StreamBuffer;

std::vector<int> ReadBack(const StreamBuffer::Span& span, std::size_t count) {
    std::vector<int> out(count);
    glBindBuffer(GL_ARRAY_BUFFER, span.buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, GLintptr(span.offset), GLsizeiptr(count * sizeof(int)), out.data());
    return out;
}

TEST_F(GlRenderTest, StreamBufferKeepsEachFramesWritesAndOnlyGrows) {
    StreamBuffer stream;
    auto values = [](int first, std::size_t count) {
        std::vector<int> v(count);
        for (std::size_t i = 0; i < count; ++i) v[i] = first + int(i);
        return v;
    };
    // Sizes that grow and shrink, two writes a frame; every write reads back as written, including
    // the one made before its frame's buffer had to grow.
    const std::size_t sizes[] = {10, 40000, 3, 100000, 7, 7, 7, 7, 7, 7};
    int frame = 0;
    for (std::size_t n : sizes) {
        SCOPED_TRACE(n);
        stream.NextFrame();
        const auto a = values(frame * 1000, 5), b = values(frame * 1000 + 500, n);
        const StreamBuffer::Span sa = stream.Write(a.data(), a.size() * sizeof(int));
        const StreamBuffer::Span sb = stream.Write(b.data(), b.size() * sizeof(int));
        EXPECT_EQ(sa.offset % 16, 0u);
        EXPECT_EQ(sb.offset % 16, 0u);
        EXPECT_EQ(ReadBack(sa, a.size()), a);
        EXPECT_EQ(ReadBack(sb, b.size()), b);
        ++frame;
    }
    // The small frames at the end fit the buffers the big ones grew: no storage was made for them.
    const int allocations = stream.allocations();
    for (int i = 0; i < 2 * StreamBuffer::kRing; ++i) {
        stream.NextFrame();
        const auto v = values(i, 7);
        stream.Write(v.data(), v.size() * sizeof(int));
    }
    EXPECT_EQ(stream.allocations(), allocations);
    stream.Release();
}

TEST_F(GlRenderTest, InstancesAreRightAsTheirCountGrowsAndShrinksFrameToFrame) {
    // Unlit cubes, each frame a different count and colour: a crowd filling the picture, then three,
    // then one; every frame shows only its own cubes in its own colour.
    auto cube = engine::MeshShapes::Box(glm::vec3(0.2f));
    engine::Material material("Unlit/Color");
    struct Frame {
        int columns;  // columns x columns cubes, centred
        glm::vec4 color;
    };
    const Frame frames[] = {{40, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}},  {40, {0, 0, 1, 1}}, {3, {1, 1, 0, 1}},
                            {1, {1, 0, 1, 1}},  {40, {0, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.columns);
        material.SetColor(f.color);
        engine::SceneView view = BasicView();
        view.camera.clearToSky = false;
        view.camera.backgroundColor = {0, 0, 0, 1};
        view.camera.position = {0, 0, -6};
        const float step = f.columns > 1 ? 4.0f / float(f.columns - 1) : 0;
        for (int y = 0; y < f.columns; ++y)
            for (int x = 0; x < f.columns; ++x) {
                const glm::vec3 at(float(x) * step - (f.columns > 1 ? 2.0f : 0),
                                   float(y) * step - (f.columns > 1 ? 2.0f : 0), 0);
                view.items.push_back({cube.get(), &material, glm::translate(glm::mat4(1), at)});
            }
        const Picture pic = Render(view);
        ASSERT_FALSE(pic.Empty());
        EXPECT_EQ(renderer_->stats().instances, f.columns * f.columns);
        // The centre cube (there is one whenever the count is odd) is this frame's colour.
        if (f.columns % 2 == 1) {
            EXPECT_NEAR(glm::length(pic.At(kWidth / 2, kHeight / 2) - glm::vec3(f.color)), 0, 0.05f);
        }
        // Away from the centre: cubes of this frame's colour in a crowd, black around a lone cube.
        int own = 0, other = 0;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) {
                const glm::vec3 c = pic.At(x, y);
                if (glm::length(c) < 0.05f) continue;
                // Edges smoothed against the black keep the colour's hue.
                (glm::dot(glm::normalize(c), glm::normalize(glm::vec3(f.color))) > 0.98f ? own : other)++;
            }
        EXPECT_GT(own, 0);
        EXPECT_EQ(other, 0);
        if (f.columns == 1) {
            EXPECT_LT(own, 400);  // a lone cube, no leftover crowd
        }
    }
}

}  // namespace

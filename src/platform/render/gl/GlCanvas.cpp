#include "platform/render/gl/GlCanvas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlShaders.h"

namespace engine::gl {

GlCanvas::GlCanvas() = default;

GlCanvas::~GlCanvas() {
    for (auto& [id, tex] : textures_) glDeleteTextures(1, &tex);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool GlCanvas::Init(std::string& error) {
    program_ = BuildProgram(kCanvasVertex, kCanvasFragment, "canvas", error);
    if (!program_) return false;
    screenLoc_ = glGetUniformLocation(program_, "uScreen");
    textureLoc_ = glGetUniformLocation(program_, "uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    // Texture 0: the 1x1 white picture plain rectangles use.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    textures_[0] = tex;
    return true;
}

TextureId GlCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, width), std::max(1, height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[next_] = tex;
    return next_++;
}

void GlCanvas::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || id == 0 || !rgba) return;
    glBindTexture(GL_TEXTURE_2D, it->second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlCanvas::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || id == 0) return;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

void GlCanvas::Draw(const Quad2D& q) {
    if (q.color.a <= 0) return;
    const bool sameBatch = !batches_.empty() && batches_.back().texture == q.texture &&
                           batches_.back().clipped == clipped_ &&
                           (!clipped_ || batches_.back().clip == clip_);
    if (!sameBatch) batches_.push_back({q.texture, clipped_, clip_, static_cast<int>(vertices_.size()), 0});
    const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    auto vert = [&](int k) {
        return Vertex{q.corners[k].x, q.corners[k].y, uv[k].x,   uv[k].y,
                      q.color.r,      q.color.g,      q.color.b, q.color.a};
    };
    for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(vert(k));
    batches_.back().count += 6;
}

void GlCanvas::SetClip(glm::vec2 min, glm::vec2 max) {
    clipped_ = true;
    const int x0 = int(std::floor(min.x)), x1 = int(std::ceil(max.x));
    const int y0 = int(std::floor(min.y)), y1 = int(std::ceil(max.y));
    // GL's scissor counts rows from the bottom.
    clip_ = {x0, size_.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlCanvas::ClearClip() { clipped_ = false; }

int GlCanvas::Flush() {
    int calls = 0;
    if (!vertices_.empty()) {
        glUseProgram(program_);
        glUniform2f(screenLoc_, float(size_.x), float(size_.y));
        glUniform1i(textureLoc_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const Batch& b : batches_) {
            auto it = textures_.find(b.texture);
            glBindTexture(GL_TEXTURE_2D, it == textures_.end() ? textures_[0] : it->second);
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(b.clip.x, b.clip.y, b.clip.z, b.clip.w);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++calls;
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
    vertices_.clear();
    batches_.clear();
    clipped_ = false;
    return calls;
}

}  // namespace engine::gl

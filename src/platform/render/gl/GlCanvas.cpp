/*
 * Collects quads as triangles in CPU memory and draws them in one pass, using the texture and clip
 * recorded with each batch. Init must succeed before Flush draws, and SetSize must come before
 * SetClip, which flips y with the current height. Draw only appends to the vertex and batch lists;
 * Flush streams the vertices, resolves texture ids to GL names, draws batch by batch and resets
 * the lists and the clip for the next frame.
 */
#include "platform/render/gl/GlCanvas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlShaders.h"

namespace engine::gl {

GlCanvas::GlCanvas() = default;

GlCanvas::~GlCanvas() {
    for (auto& [id, tex] : _textures) glDeleteTextures(1, &tex);
    _stream.Release();
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
    if (_plainProgram) glDeleteProgram(_plainProgram);
}

bool GlCanvas::Init(std::string& error) {
    _program = BuildProgram(kCanvasVertex, kCanvasFragment, "canvas", error, "#version 330 core\n");
    // Skipped when the first program failed, so its error message is kept; the destructor releases
    // whatever was made before a false return.
    _plainProgram = _program ? BuildProgram(kCanvasVertex, kCanvasFragment, "plain canvas", error,
                                            "#version 330 core\n#define PLAIN 1\n")
                             : 0;
    if (!_plainProgram) return false;
    _screenLoc = glGetUniformLocation(_program, "uScreen");
    _plainScreenLoc = glGetUniformLocation(_plainProgram, "uScreen");
    _textureLoc = glGetUniformLocation(_program, "uTexture");
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    // Attributes 0 to 2 are position, uv and colour; only their enabling is fixed here, since
    // buffer and offset can differ with each Flush, which sets the pointers.
    for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);
    // Texture 0: the 1x1 white picture plain rectangles use.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _textures[0] = tex;
    return true;
}

TextureId GlCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed; an alignment of 8 left by other code would read the 12-byte rows of
    // a 3 pixel wide picture as 16 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, width), std::max(1, height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Ids count up and are not reused, so an id kept after DestroyTexture cannot reach a newer
    // picture.
    _textures[_next] = tex;
    return _next++;
}

// Takes effect at once while drawing waits for Flush, so quads already submitted this frame show
// the new pixels too.
void GlCanvas::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = _textures.find(id);
    if (it == _textures.end() || id == 0 || !rgba) return;
    glBindTexture(GL_TEXTURE_2D, it->second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlCanvas::DestroyTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end() || id == 0) return;
    glDeleteTextures(1, &it->second);
    _textures.erase(it);
}

void GlCanvas::Draw(const Quad2D& q) {
    if (q.color.a <= 0) return;
    // Only the last batch is compared, which keeps submission order: textures 1, 2, 1 give three
    // batches. The clip rectangle matters only while clipping is on.
    const bool sameBatch = !_batches.empty() && _batches.back().texture == q.texture &&
                           _batches.back().clipped == _clipped &&
                           (!_clipped || _batches.back().clip == _clip);
    if (!sameBatch) _batches.push_back({q.texture, _clipped, _clip, static_cast<int>(_vertices.size()), 0});
    const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    auto vert = [&](int k) {
        return Vertex{q.corners[k].x, q.corners[k].y, uv[k].x,   uv[k].y,
                      q.color.r,      q.color.g,      q.color.b, q.color.a};
    };
    for (int k : {0, 1, 2, 0, 2, 3}) _vertices.push_back(vert(k));
    _batches.back().count += 6;
}

void GlCanvas::SetClip(glm::vec2 min, glm::vec2 max) {
    _clipped = true;
    // Rounds outwards so partly covered pixels stay: y from 20.5 to 60.1 at height 720 becomes 20
    // to 61, stored as y 659 and height 41.
    const int x0 = int(std::floor(min.x)), x1 = int(std::ceil(max.x));
    const int y0 = int(std::floor(min.y)), y1 = int(std::ceil(max.y));
    // GL's scissor counts rows from the bottom.
    _clip = {x0, _size.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlCanvas::ClearClip() { _clipped = false; }

int GlCanvas::Flush() {
    int calls = 0;
    if (!_vertices.empty()) {
        glUseProgram(_plainProgram);
        glUniform2f(_plainScreenLoc, float(_size.x), float(_size.y));
        glUseProgram(_program);
        glUniform2f(_screenLoc, float(_size.x), float(_size.y));
        glUniform1i(_textureLoc, 0);
        unsigned current = _program;
        glActiveTexture(GL_TEXTURE0);
        // The frame's quads into kept buffers (one flush a frame: the ring turns here).
        _stream.NextFrame();
        const StreamBuffer::Span span = _stream.Write(_vertices.data(), _vertices.size() * sizeof(Vertex));
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, span.buffer);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(span.offset));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(span.offset + 8));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(span.offset + 16));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const Batch& b : _batches) {
            auto it = _textures.find(b.texture);
            // Id 0 and ids destroyed since submission both take the program that samples no
            // texture.
            const bool plain = it == _textures.end() || b.texture == 0;
            if (const unsigned program = plain ? _plainProgram : _program; program != current) {
                glUseProgram(program);
                current = program;
            }
            if (!plain) glBindTexture(GL_TEXTURE_2D, it->second);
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
    // Runs for an empty frame as well, so a clip left set does not carry over into the next one.
    _vertices.clear();
    _batches.clear();
    _clipped = false;
    return calls;
}

}  // namespace engine::gl

/*
 * Renders a 3D scene and the 2D canvas over it with OpenGL 3.3. A frame goes through BeginFrame,
 * DrawScene and EndFrame: GPU copies of released meshes are freed and the stream buffers move on,
 * the scene is drawn into an offscreen target and copied to the window, then the canvas is flushed
 * and the picture presented. DrawScene has BuildDrawList choose and order the draws, with Upload
 * supplying the GPU meshes, and SubmitDrawList walks the result. _current names the mesh program
 * in use, so code that binds another program must clear or reset it.
 */
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DisplaySettings.h"
#include "platform/render/FloatingTextSystem.h"
#include "platform/render/MeshLod.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldTextDrawer.h"
#include "platform/render/gl/GlDecals.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/window/Window.h"

namespace engine {

// Returns null when Init fails. The partly initialised renderer is then destroyed on the way out,
// so the destructor has to cope with objects that were never created.
std::unique_ptr<Renderer> Renderer::CreateGL(Window& window, std::string& error) {
    auto r = std::make_unique<gl::GlRenderer>(window);
    if (!r->Init(error)) return nullptr;
    return r;
}

}  // namespace engine

namespace engine::gl {
namespace {

// Turns the integer blend codes of a RenderState into GL factors; an unknown code becomes GL_ONE.
// Source 5 with destination 10, for example, gives ordinary alpha blending: GL_SRC_ALPHA and
// GL_ONE_MINUS_SRC_ALPHA.
GLenum BlendFactor(int code) {
    switch (code) {
        case 0:
            return GL_ZERO;
        case 1:
            return GL_ONE;
        case 2:
            return GL_DST_COLOR;
        case 3:
            return GL_SRC_COLOR;
        case 4:
            return GL_ONE_MINUS_DST_COLOR;
        case 5:
            return GL_SRC_ALPHA;
        case 6:
            return GL_ONE_MINUS_SRC_COLOR;
        case 7:
            return GL_DST_ALPHA;
        case 8:
            return GL_ONE_MINUS_DST_ALPHA;
        case 9:
            return GL_SRC_ALPHA_SATURATE;
        case 10:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return GL_ONE;
    }
}

// Triangles submitted between two flushes in SubmitDrawList. The count is checked after a whole
// group, so one large group can go well past it.
constexpr long long kFlushTriangles = 25000;
// Triangles with a longer edge (world units) are fogged for every pixel at the low level: blended from
// the corners, the fog of a wide sea or floor would be the fog of its far corners everywhere.
constexpr float kCornerFogEdge = 24.0f;
// Stands in when a view has no skybox. It is made on the first call and kept until the program
// ends, so the returned reference stays valid.
const Material& DefaultSky() {
    static std::shared_ptr<Material> m = CreateSkyMaterial();
    return *m;
}

}  // namespace

// Tracking stays on while the renderer lives; ReleaseGoneMeshes takes the tracked ids to find the
// GPU copies to free.
GlRenderer::GlRenderer(Window& window) : _window(window) { Mesh::TrackReleases(true); }

// The GL context must still be current here, because the GL names are plain integers deleted by
// hand. Zero names are skipped, since Init may have stopped before creating them.
GlRenderer::~GlRenderer() {
    _warm.reset();
    Mesh::TrackReleases(false);
    // A coarse copy that was uploaded has an entry of its own in this map, so one pass over the
    // entries reaches its buffers too.
    for (auto& [id, gm] : _meshes) {
        glDeleteVertexArrays(1, &gm.vao);
        glDeleteBuffers(1, &gm.vbo);
        glDeleteBuffers(1, &gm.ibo);
    }
    for (const MeshProgram& m : _mesh)
        if (m.id) glDeleteProgram(m.id);
    for (unsigned p :
         {_skyProgram, _cloudySkyProgram, _compositeProgram, _smoothProgram, _copyProgram, _particleProgram})
        if (p) glDeleteProgram(p);
    _instances.Release();
    _quads.Release();
    for (unsigned v : {_emptyVao, _particleVao})
        if (v) glDeleteVertexArrays(1, &v);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colorTex) glDeleteTextures(1, &_colorTex);
    if (_depthRb) glDeleteRenderbuffers(1, &_depthRb);
}

// Builds what lasts for the renderer's whole life: the canvas, the programs and the vertex arrays
// without mesh data. False means the renderer must not be used; building stops at the first
// failure, so a later program cannot overwrite its message.
bool GlRenderer::Init(std::string& error) {
    // epoxy packs the version as ten times the major plus the minor number: a 3.2 context gives
    // 32, which is below 33 and is reported as "3.2".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    if (!_canvas.Init(error)) return false;
    // glGetString can return null, and building a std::string from null is undefined, hence the
    // test. One matching name is enough to mark the renderer as software.
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string renderer = name;
        for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "lavapipe"})
            _software = _software || renderer.find(soft) != std::string::npos;
    }
    // One program for every material in each shading: cutout materials set the cutoff, the others -1.
    // (Measured on llvmpipe: a separate variant without the discard draws the stress scene slower.)
    const char* const shadings[kMeshShadings] = {"", "#define VERTEX_LIGHT 1\n#define VERTEX_FOG 1\n",
                                                 "#define VERTEX_LIGHT 1\n"};
    // The position in shadings becomes the index in _mesh, so the order has to agree with
    // kPixelShaded, kCornerShaded and kCornerLit as ProgramFor uses them. Both shader stages get
    // the same prefix, which keeps what one writes and the other reads in step.
    for (int i = 0; i < kMeshShadings; ++i) {
        const std::string prefix =
            std::string("#version 330 core\n#define ALPHA_TEST 1\n") + shadings[i] + kMeshShading;
        if (i == 0 || _mesh[i - 1].id)
            _mesh[i].id =
                BuildProgram(kMeshVertex, kMeshFragment, "mesh", error, prefix.c_str(), prefix.c_str());
    }
    // From here each program is built only if the one before it exists, and a failure leaves all
    // the later ones zero. That is why the single test of _particleProgram below covers the whole
    // chain, mesh programs included.
    _skyProgram = _mesh[kMeshShadings - 1].id
                      ? BuildProgram(kSkyRayVertex, kSkyFragment, "sky", error, "#version 330 core\n")
                      : 0;
    _cloudySkyProgram = _skyProgram ? BuildProgram(kSkyRayVertex, kSkyFragment, "sky", error,
                                                   "#version 330 core\n#define CLOUDS 1\n")
                                    : 0;
    _compositeProgram = _cloudySkyProgram ? BuildProgram(kSkyVertex, kCompositeFragment, "composite", error,
                                                         "#version 330 core\n")
                                          : 0;
    _smoothProgram = _compositeProgram ? BuildProgram(kSkyVertex, kCompositeFragment, "smooth", error,
                                                      "#version 330 core\n#define SMOOTH 1\n")
                                       : 0;
    _copyProgram = _smoothProgram ? BuildProgram(kCopyVertex, kCopyFragment, "copy", error) : 0;
    _particleProgram = _copyProgram ? BuildProgram(kParticleVertex, kParticleFragment, "particle", error) : 0;
    if (!_particleProgram) return false;
    // A sampler uniform is kept by its program, so setting it once is enough; the plain copy in
    // Composite then only has to bind the texture to unit 0.
    glUseProgram(_copyProgram);
    glUniform1i(glGetUniformLocation(_copyProgram, "uScene"), 0);
    glUseProgram(0);
    // The list fills MeshUniforms by position, so a field added there needs its name at the same
    // place here. A uniform the shader compiler dropped gets location -1, which the glUniform
    // calls ignore.
    for (MeshProgram& mp : _mesh) {
        auto loc = [&mp](const char* n) { return glGetUniformLocation(mp.id, n); };
        mp.u = {loc("uViewProj"),   loc("uInflate"), loc("uCamPos"),     loc("uToLight"),  loc("uLightColor"),
                loc("uAmbient"),    loc("uLit"),     loc("uFresnel"),    loc("uRimColor"), loc("uAlphaTest"),
                loc("uCutoff"),     loc("uPremul"),  loc("uSolid"),      loc("uFog"),      loc("uFogColor"),
                loc("uFogDensity"), loc("uFar"),     loc("uDecalCount"), loc("uDecalPos"), loc("uDecalColor"),
                loc("uDecalDepth")};
    }
    // The core profile refuses to draw without a vertex array bound, even when the vertex shader
    // needs no attributes. This one serves the sky and the full-screen passes.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_particleVao);
    // Only the enabling of the three attributes is recorded here. Their pointers are set by
    // BindQuads, because the data lands at a new offset with each write.
    glBindVertexArray(_particleVao);
    for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);
    // Triangles wind counter-clockwise seen from outside in world space; the mirrored view turns
    // them clockwise on screen.
    glFrontFace(GL_CW);
    SetCanvas(&_canvas);
    _canvas.SetSize(_window.DrawableSize());
    return true;
}

glm::ivec2 GlRenderer::Size() const { return _window.DrawableSize(); }

// Frees the GPU copies of meshes that no longer exist. The draw list holds pointers to entries of
// _meshes, so this may run only while no list is being built or walked, as at the start of a
// frame.
void GlRenderer::ReleaseGoneMeshes() {
    // Freeing a copy drops its coarse copies, which are released in turn: loop until none is left.
    for (auto gone = Mesh::TakeReleased(); !gone.empty(); gone = Mesh::TakeReleased())
        for (std::uint64_t id : gone) {
            // A released mesh may never have been uploaded, or CollectGarbage may have dropped its
            // copy already; then there is nothing to free.
            auto it = _meshes.find(id);
            if (it == _meshes.end()) continue;
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            _meshes.erase(it);
        }
}

void GlRenderer::BeginFrame() {
    ReleaseGoneMeshes();
    // Frames still drawing use the other buffers of the rings.
    static_assert(StreamBuffer::kRing > Window::kMaxFramesInFlight);
    // The ring needs one buffer more than the frames in flight: with two frames still being drawn,
    // the third buffer is the one that can be written without waiting for the GPU.
    _instances.NextFrame();
    _quads.NextFrame();
    // DrawScene sets this again; if it is still false in EndFrame, the window is cleared there
    // instead.
    _sceneDrawn = false;
    _canvas.SetSize(_window.DrawableSize());
}

// Finds or makes the GPU copy by mesh id and sends the contents again only when the mesh's version
// has changed. Returns null for a mesh without indices or positions. The pointer is good until
// ReleaseGoneMeshes or CollectGarbage erases the entry.
GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    if (mesh.indices.empty() || mesh.positions.empty()) return nullptr;
    auto [it, fresh] = _meshes.try_emplace(mesh.id());
    GpuMesh& gm = it->second;
    // Stamped before the early return, so that an unchanged mesh also counts as used and
    // CollectGarbage leaves it alone.
    gm.lastFrame = _frames;
    // A new entry starts with version 0, so comparing versions alone could take a mesh whose
    // version is 0 for one already uploaded; fresh rules that out.
    if (!fresh && gm.version == mesh.version()) return &gm;
    for (int l = 0; l < MeshLod::kLevels; ++l) {  // rebuilt from the new contents when next drawn far away
        gm.coarse[l].reset();
        gm.coarseBuilt[l] = false;
    }
    // The layout is recorded once per mesh. It refers to the buffers by name, so it stays right
    // when glBufferData later gives them new storage. A vertex is a position at byte 0, a normal
    // at 12 and a colour of four bytes at 24, which the shader reads as 0 to 1.
    if (fresh) {
        glGenVertexArrays(1, &gm.vao);
        glGenBuffers(1, &gm.vbo);
        glGenBuffers(1, &gm.ibo);
        glBindVertexArray(gm.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VertexData), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(VertexData), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexData),
                              reinterpret_cast<void*>(24));
        // Attributes 3 to 7 are the five vec4s of an Instance, four for the matrix and one for the
        // tint. The divisor of 1 advances them once per instance instead of once per vertex;
        // DrawInstances sets where they point.
        for (int i = 3; i <= 7; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        // The index buffer binding belongs to the vertex array, so it has to be made while gm.vao
        // is bound. Drawing and later uploads then find it by binding the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
        glBindVertexArray(0);
    }
    // One shared array for all uploads, so its memory is reused from mesh to mesh.
    std::vector<VertexData>& verts = _uploadScratch;
    verts.resize(mesh.positions.size());
    glm::vec3 lo = mesh.positions[0], hi = mesh.positions[0];
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        // Normals and colours may be missing or shorter than the positions: the gaps are filled
        // with an upward normal and white.
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        // Clamped because the colour is stored in bytes: 1.1 would give 281, which does not fit.
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128 and 1.0 becomes 255.
        const glm::vec4 c = glm::clamp(i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1), 0.0f, 1.0f);
        verts[i] = {{p.x, p.y, p.z},
                    {n.x, n.y, n.z},
                    {std::uint8_t(c.r * 255 + 0.5f), std::uint8_t(c.g * 255 + 0.5f),
                     std::uint8_t(c.b * 255 + 0.5f), std::uint8_t(c.a * 255 + 0.5f)}};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The sphere goes around the bounding box, so it encloses every vertex but is not the tightest
    // one. A box of 2 by 2 by 1 has a diagonal of 3 and gets a radius of 1.5.
    gm.center = (lo + hi) * 0.5f;
    gm.radius = glm::length(hi - lo) * 0.5f;
    float longest2 = 0;
    // Walks the three edges of each triangle (0-1, 1-2, 2-0) for ProgramFor. Squared lengths are
    // compared so that one square root at the end is enough. Indices beyond the positions are
    // skipped, as is an incomplete triangle at the end.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = mesh.indices[t + e], b = mesh.indices[t + (e + 1) % 3];
            if (a < mesh.positions.size() && b < mesh.positions.size()) {
                const glm::vec3 d = mesh.positions[a] - mesh.positions[b];
                longest2 = std::max(longest2, glm::dot(d, d));
            }
        }
    gm.longestEdge = std::sqrt(longest2);
    // Binding the vertex array also brings back gm.ibo as the element buffer, so the index upload
    // below reaches the right one. The array buffer is not part of that state and is bound
    // separately.
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(VertexData)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * 4), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gm.indexCount = static_cast<int>(mesh.indices.size());
    gm.version = mesh.version();
    return &gm;
}

// Makes the offscreen target fit the wanted size, which must be at least one pixel each way. The
// GL names are created once and only their storage is replaced on a change of size. The
// framebuffer is left bound only when something was rebuilt, so the caller binds it itself.
void GlRenderer::EnsureTarget(glm::ivec2 size) {
    if (_fbo && _targetSize == size) return;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenTextures(1, &_colorTex);
        glGenRenderbuffers(1, &_depthRb);
    }
    _targetSize = size;
    glBindTexture(GL_TEXTURE_2D, _colorTex);
    // BGRA, the screen's own order: llvmpipe's fast path for plain copies reads only that.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and unreadable. Linear filtering also smooths the scaling to the window, and
    // clamping keeps opposite edges from bleeding into each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
}

// Picks the shading for one draw. Below per-pixel quality the longest edge is measured in world
// units at the largest scale among the instances: an edge of 10 at scale 3 is 30, above 24, and
// gets kCornerLit with fog per pixel, while at scale 2 it is 20 and gets kCornerShaded. One big
// instance decides for its whole group.
GlRenderer::MeshProgram& GlRenderer::ProgramFor(const GpuMesh& gm, const Instance* first, int count) {
    if (DisplaySettings::PerPixelShading()) return _mesh[kPixelShaded];
    return gm.longestEdge * LargestScale(first, count) > kCornerFogEdge ? _mesh[kCornerLit]
                                                                        : _mesh[kCornerShaded];
}

// Hands the current program the decals of the next draw, where bit i of the mask stands for decal
// i of the frame. ApplyState must come first, since it sets _current. Each program remembers its
// last mask, so a repeated one costs nothing.
void GlRenderer::SetDecals(std::uint32_t mask) {
    if (!_current || _current->decals == mask) return;
    _current->decals = mask;
    glm::vec4 pos[kMaxDecals], color[kMaxDecals];
    float depth[kMaxDecals];
    // The chosen decals are packed to the front: mask 5 (bits 0 and 2) puts decals 0 and 2 into
    // slots 0 and 1 and makes the count 2.
    int n = 0;
    for (int i = 0; i < _decalCount; ++i)
        if (mask & (1u << i)) {
            pos[n] = _decalPos[i];
            color[n] = _decalColor[i];
            depth[n++] = _decalDepth[i];
        }
    const MeshUniforms& mu = _current->u;
    glUniform1i(mu.decalCount, n);
    if (n == 0) return;
    glUniform4fv(mu.decalPos, n, glm::value_ptr(pos[0]));
    glUniform4fv(mu.decalColor, n, glm::value_ptr(color[0]));
    glUniform1fv(mu.decalDepth, n, depth);
}

// Sets the blending, depth writing and uniforms that vary by material. Everything is written on
// every call, because all materials share the mesh programs and a skipped value would be left over
// from the material before.
void GlRenderer::ApplyState(const RenderState& s, const Material* m, MeshProgram& program) {
    // The program is switched only when it differs from _current. Its frame-wide values are
    // already in place from SetFrameUniforms.
    if (_current != &program) {
        glUseProgram(program.id);
        _current = &program;
    }
    const MeshUniforms& mu = program.u;
    // Kept for DrawInstances, which passes it on to CountSetup.
    _applied = s;
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(s.srcBlend), BlendFactor(s.dstBlend));
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    glUniform1i(mu.lit, s.shader == ShaderKind::Unlit ? 0 : 1);
    glUniform1f(mu.cutoff, s.alphaTest ? s.cutoff : -1.0f);
    glUniform1i(mu.premul, s.premultiply ? 1 : 0);
    // Only this shader kind takes values from the material itself; m may be null, and then the
    // neutral values are used.
    const bool gloss = s.shader == ShaderKind::InnerGloss && m;
    glUniform1f(mu.fresnel, gloss ? m->GetFloat("_FresnelBright", 1) : 0.0f);
    const glm::vec4 rim = gloss ? m->GetColor("_RimColor", glm::vec4(1)) : glm::vec4(1);
    glUniform3f(mu.rimColor, rim.r, rim.g, rim.b);
}

// Draws count instances that lie next to each other in the frame's instance array. Except for
// outlines, ApplyState must have run for the material first.
void GlRenderer::DrawInstances(const GpuMesh& gm, std::size_t firstInstance, int count, bool outline) {
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceSpan.buffer);
    // GL 3.3 has no draw call that takes a first instance, so the attribute pointers are moved
    // instead. An Instance is 20 floats or 80 bytes: with a span offset of 0 and first instance
    // 10, the five attributes start at bytes 800, 816, 832, 848 and 864.
    const std::size_t base = _instanceSpan.offset + firstInstance * sizeof(Instance);
    for (int i = 0; i < 5; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + i * 16));
    CountSetup(outline ? Pass::Outline : Pass::Mesh, outline ? nullptr : &_applied);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++_stats.drawCalls;
    _stats.instances += count;
    // Widened before multiplying, because 100000 triangles times 30000 instances already exceeds
    // an int.
    _stats.triangles += static_cast<long long>(gm.indexCount / 3) * count;
}

// Draws one view, from choosing the target size to the finished picture in the window's
// framebuffer. Counters start afresh here, so _stats describes the latest scene.
void GlRenderer::DrawScene(const SceneView& view) {
    _stats = {};
    _stats.sceneItems = static_cast<int>(view.items.size());
    // The real time since the last scene drawn is what the adaptive scale judges the machine by.
    const auto now = std::chrono::steady_clock::now();
    // A time point of zero means no scene was drawn yet, so there is no interval to report.
    if (_lastScene.time_since_epoch().count() != 0)
        DisplaySettings::ReportFrameSeconds(std::chrono::duration<float>(now - _lastScene).count());
    _lastScene = now;
    const SceneTarget target = BeginSceneTarget(view);
    const glm::mat4 viewM = view.camera.ViewMatrix();
    const glm::mat4 proj = view.camera.ProjectionMatrix(float(target.size.x) / float(target.size.y));
    // Meshes are uploaded while the list is being built, so every GpuMesh pointer in it is ready
    // before the first draw.
    BuildDrawList(
        view, proj * viewM, target.size.y, [this](const Mesh& m) { return Upload(m); }, _list);
    SubmitDrawList(view, viewM, proj);
    FinishSceneTarget(view, target);
    // Texts go to the canvas at the window's size, not into the scaled scene picture, and are
    // therefore drawn when EndFrame flushes it.
    if (view.texts) view.texts->Draw(_canvas, view.camera, target.drawable, GetWorldTextDrawer());
    _sceneDrawn = true;
    // Reported once per renderer, or a lasting error would print a line every frame.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR && !_reportedError) {
        _reportedError = true;
        std::fprintf(stderr, "render: OpenGL error 0x%x while drawing the scene\n", err);
    }
}

// Chooses the size of the scene picture, binds the target and clears it. The returned sizes are
// needed again by FinishSceneTarget.
GlRenderer::SceneTarget GlRenderer::BeginSceneTarget(const SceneView& view) {
    SceneTarget t;
    t.drawable = _window.DrawableSize();
    float scale = DisplaySettings::RenderScale();
    const int rows = DisplaySettings::Resolution().y;
    // In fullscreen a lower chosen resolution is reached by scaling the scene, not the window.
    // With 1440 rows in the window and 1080 chosen, the scale is at most 0.75; a render scale
    // already lower than that wins.
    if (DisplaySettings::Fullscreen() && _window.IsFullscreen() && rows < t.drawable.y)
        scale = std::min(scale, float(rows) / float(t.drawable.y));
    // At least one pixel each way, because DrawScene divides by the height for the aspect ratio.
    t.size = glm::max(glm::ivec2(glm::vec2(t.drawable) * scale), glm::ivec2(1));
    t.smooth = DisplaySettings::AntiAliasing();
    EnsureTarget(t.size);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    _drawingOffscreen = true;
    // While warming, the same draws are issued but squeezed into a single pixel, so almost nothing
    // is shaded.
    if (_warming)
        glViewport(0, 0, 1, 1);
    else
        glViewport(0, 0, t.size.x, t.size.y);
    const Material& sky = view.skybox ? *view.skybox : DefaultSky();
    const glm::vec3 fogColor = view.fog.color * sky.GetFloat("_Exposure", 1);
    // The fog colour is scaled by the sky's exposure exactly as in SetFrameUniforms, so the
    // background matches what distant geometry fades into. Change both together.
    const glm::vec4 clear = view.camera.clearToSky ? glm::vec4(fogColor, 1) : view.camera.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask; left off by an earlier pass, it would keep the old depth
    // values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return t;
}

// Writes the values shared by the whole frame into every mesh program. Uniforms belong to a
// program, so ApplyState can later switch between them without sending these again.
void GlRenderer::SetFrameUniforms(const SceneView& view, const glm::mat4& viewProj) {
    const Material& sky = view.skybox ? *view.skybox : DefaultSky();
    const glm::vec3 fogColor = view.fog.color * sky.GetFloat("_Exposure", 1);
    // The light's direction is the way it travels, and the shader wants the way back to it. It
    // must not be zero, as normalizing would give NaN.
    const glm::vec3 toLight = -glm::normalize(view.light.direction);
    const glm::vec3 lightColor = view.light.color * view.light.intensity;
    // Decals beyond kMaxDecals are dropped, the first in the view's list being kept. The copies
    // are what SetDecals picks from by bit.
    _decalCount = std::min<int>(kMaxDecals, static_cast<int>(view.decals.size()));
    for (int i = 0; i < _decalCount; ++i) {
        const GroundDecal& d = view.decals[i];
        _decalPos[i] = glm::vec4(d.position, std::max(d.orthographicSize, 1e-3f));
        _decalColor[i] = d.color;
        _decalDepth[i] = d.depth;
    }
    for (MeshProgram& program : _mesh) {
        const MeshUniforms& mu = program.u;
        glUseProgram(program.id);
        glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        // No inflation, and a solid colour of all zeros below, are the values for normal drawing;
        // only the outline pass changes them, and it puts them back.
        glUniform1f(mu.inflate, 0);
        glUniform3fv(mu.camPos, 1, glm::value_ptr(view.camera.position));
        glUniform3fv(mu.toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(mu.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(mu.ambient, 1, glm::value_ptr(view.ambient));
        glUniform4f(mu.solid, 0, 0, 0, 0);
        glUniform1i(mu.fog, view.fog.enabled ? 1 : 0);
        glUniform3fv(mu.fogColor, 1, glm::value_ptr(fogColor));
        glUniform1f(mu.fogDensity, view.fog.density);
        glUniform1f(mu.far, view.camera.farClipPlane);
        glUniform1i(mu.decalCount, 0);  // each draw is handed the decals it can show
        program.decals = 0;
    }
    // The loop bound programs without telling ApplyState, so the first draw must bind its own.
    _current = nullptr;
}

// Issues the draws in the order that the blending and depth tests need: opaque groups, outlines,
// shadows, sky, sorted transparents, particles. Shadows darken what is already there, so the
// ground must come before them, and blended objects need the sky behind them.
void GlRenderer::SubmitDrawList(const SceneView& view, const glm::mat4& viewM, const glm::mat4& proj) {
    const glm::mat4 viewProj = proj * viewM;
    // One upload of every instance of the scene.
    _instanceSpan = _instances.Write(_list.instances.data(), _list.instances.size() * sizeof(Instance));
    SetFrameUniforms(view, viewProj);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    long long flushedAt = 0;
    for (const DrawList::Group& g : _list.groups) {
        const Instance* first = &_list.instances[g.first];
        // The program goes first, because SetDecals writes into whichever one is current.
        ApplyState(g.material->state(), g.material, ProgramFor(*g.gm, first, g.count));
        SetDecals(DecalsTouching(view.decals, *g.gm, first, g.count));
        DrawInstances(*g.gm, g.first, g.count);
        // Software GL (llvmpipe) shades vertices and bins triangles on this thread and rasterises
        // on its workers only once the commands are flushed; flushing every so many triangles lets
        // the workers start on the first creatures while the rest are submitted (measured: about
        // a fifth off the stress frame). On a GPU driver a flush is cheap.
        if (_stats.triangles - flushedAt >= kFlushTriangles) {
            glFlush();
            flushedAt = _stats.triangles;
        }
    }
    if (!_list.outlines.empty()) {
        // Inverted hulls: the inflated back faces show as a rim around the object (in one colour, so
        // any build of the program draws them alike).
        MeshProgram& program = _mesh[DisplaySettings::PerPixelShading() ? kPixelShaded : kCornerShaded];
        glUseProgram(program.id);
        _current = &program;
        const MeshUniforms& mu = program.u;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // With front faces culled only the far side of the inflated hull is drawn, and the
        // object's own depth hides it except around the silhouette.
        glCullFace(GL_FRONT);
        for (const DrawList::Outline& o : _list.outlines) {
            glUniform1f(mu.inflate, o.width);
            glUniform4f(mu.solid, o.color.r, o.color.g, o.color.b, 1);
            DrawInstances(*o.gm, o.instance, 1, true);
        }
        glCullFace(GL_BACK);
        // Later draws with this program rely on the neutral values and do not set them, so without
        // this the transparents would come out inflated and in one colour.
        glUniform1f(mu.inflate, 0);
        glUniform4f(mu.solid, 0, 0, 0, 0);
    }
    if (DisplaySettings::Shadows()) DrawShadows(view, viewProj);
    if (view.camera.clearToSky) DrawSky(view, viewM, proj);
    _current = nullptr;  // the sky changed the program
    if (!_list.sorted.empty()) {
        glDepthFunc(GL_LESS);
        // One draw per object: blending depends on the order from back to front, and merging equal
        // meshes would break it.
        for (const DrawList::Single& s : _list.sorted) {
            const Instance* inst = &_list.instances[s.instance];
            ApplyState(s.material->state(), s.material, ProgramFor(*s.gm, inst, 1));
            SetDecals(DecalsTouching(view.decals, *s.gm, inst, 1));
            DrawInstances(*s.gm, s.instance, 1);
        }
    }
    DrawParticles(view, viewProj);
    // The passes above leave depth writing and blending as they needed them; this returns to a
    // known state for the compositing that follows.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::FinishSceneTarget(const SceneView& view, const SceneTarget& t) {
    Composite(view, t.drawable, t.smooth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Composite may have left a tiny viewport while warming, so the full one is set again.
    glViewport(0, 0, t.drawable.x, t.drawable.y);
}

void GlRenderer::DrawShadows(const SceneView& view, const glm::mat4& viewProj) {
    // Ground-hugging quads through the particle program (a soft round falloff), multiplying what is
    // under them by one minus their opacity. Far ones are left to the fog.
    _particleVerts.clear();
    const float farthest = std::min(view.camera.farClipPlane, 90.0f);
    for (const BlobShadow& b : view.shadows) {
        // Adding the radius keeps a wide shadow whose centre is just beyond the limit but whose
        // edge reaches inside it.
        if (glm::length(b.position - view.camera.position) > farthest + b.radius) continue;
        // A normal of almost no length cannot be normalized, so the ground is taken as level.
        const glm::vec3 n = glm::length(b.normal) > 1e-4f ? glm::normalize(b.normal) : glm::vec3(0, 1, 0);
        // Builds two axes lying in the surface. The cross product shrinks to nothing when its
        // vectors are parallel, so a normal close to the z axis is crossed with x instead.
        const glm::vec3 t = glm::normalize(std::abs(n.z) < 0.9f ? glm::cross(n, glm::vec3(0, 0, 1))
                                                                : glm::cross(n, glm::vec3(1, 0, 0)));
        const glm::vec3 u = glm::cross(t, n);
        // Raised a little off the surface (and more for a wide blob) so uneven ground does not hide it.
        const glm::vec3 c = b.position + n * (0.02f + b.radius * 0.06f);
        const float r = b.radius;
        const glm::vec3 corner[4] = {c - t * r - u * r, c + t * r - u * r, c + t * r + u * r,
                                     c - t * r + u * r};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Two triangles, 0-1-2 and 0-2-3, of nine floats per vertex: position, texture coordinates
        // and colour. The colour is black and unused by the blending below; only the alpha counts.
        for (int k : {0, 1, 2, 0, 2, 3})
            _particleVerts.insert(_particleVerts.end(), {corner[k].x, corner[k].y, corner[k].z, uv[k][0],
                                                         uv[k][1], 0, 0, 0, b.opacity});
        ++_stats.shadows;
    }
    // Returns before any GL state is touched, so there is nothing to restore.
    if (_particleVerts.empty()) return;
    glUseProgram(_particleProgram);
    _current = nullptr;
    glUniformMatrix4fv(glGetUniformLocation(_particleProgram, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    BindQuads(_particleVerts);
    glEnable(GL_BLEND);
    // The result is the picture times one minus the shadow's alpha: an alpha of 0.4 leaves 60
    // percent of the brightness.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows test depth but do not write it, so overlapping ones all darken and nothing drawn
    // later is hidden by them.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the quads towards the viewer in depth only, so that they win
    // against the ground they lie on.
    glPolygonOffset(-2, -8);
    CountSetup(Pass::Shadow);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_particleVerts.size() / 9));
    ++_stats.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Uploads quad vertices and leaves the vertex array bound for the draw that follows. The stride of
// 36 bytes is nine floats: position at 0, texture coordinates at 12, colour at 20. Code that fills
// _particleVerts has to keep this layout.
void GlRenderer::BindQuads(const std::vector<float>& verts) {
    const StreamBuffer::Span span = _quads.Write(verts.data(), verts.size() * sizeof(float));
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, span.buffer);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(span.offset));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(span.offset + 12));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(span.offset + 20));
}

// Fills the pixels that nothing opaque has covered. It binds its own program without touching
// _current, so the caller has to clear that afterwards.
void GlRenderer::DrawSky(const SceneView& view, const glm::mat4& viewM, const glm::mat4& proj) {
    const Material& sky = view.skybox ? *view.skybox : DefaultSky();
    const unsigned program = DisplaySettings::HighEffects() ? _cloudySkyProgram : _skyProgram;
    glUseProgram(program);
    // Reducing the view matrix to 3 by 3 drops the camera's position: the sky depends only on the
    // direction looked in and never comes nearer. The inverse leads from screen positions back to
    // those directions.
    const glm::mat4 inv = glm::inverse(proj * glm::mat4(glm::mat3(viewM)));
    auto loc = [program](const char* n) { return glGetUniformLocation(program, n); };
    glUniformMatrix4fv(loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    const glm::vec3 toSun = -glm::normalize(view.light.direction);
    const glm::vec3 sun = view.light.color * view.light.intensity;
    glUniform3fv(loc("uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(loc("uSunColor"), 1, glm::value_ptr(sun));
    glUniform1f(loc("uExposure"), sky.GetFloat("_Exposure", 1));
    glUniform1f(loc("uRotation"), glm::radians(sky.GetFloat("_Rotation", 0)));
    const glm::vec4 zenith = sky.GetColor("_SkyTint", {0.20f, 0.42f, 0.80f, 1});
    const glm::vec4 horizon = sky.GetColor("_HorizonColor", {0.70f, 0.82f, 0.95f, 1});
    const glm::vec4 ground = sky.GetColor("_GroundColor", {0.36f, 0.34f, 0.30f, 1});
    const glm::vec4 cloud = sky.GetColor("_CloudColor", {1, 1, 1, 1});
    glUniform3f(loc("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(loc("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(loc("uGround"), ground.r, ground.g, ground.b);
    glUniform3f(loc("uCloudColor"), cloud.r, cloud.g, cloud.b);
    glUniform1f(loc("uSunSize"), sky.GetFloat("_SunSize", 0.05f));
    glUniform1f(loc("uCloudCover"), sky.GetFloat("_CloudCover", 0.5f));
    glUniform1f(loc("uTime"), view.time);
    // Drawn last among the opaques and only where the depth is still clear: no shading is wasted
    // on pixels that terrain and creatures cover.
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Cleared depth is the farthest value there is; with GL_LESS a sky at that depth would fail
    // against it, so equal has to pass.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);
    CountSetup(Pass::Sky);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    // Depth writing stays off here; the next ApplyState or the end of SubmitDrawList sets it
    // again.
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
}

// Draws particles as quads facing the camera, after everything else, testing the scene's depth
// without writing it.
void GlRenderer::DrawParticles(const SceneView& view, const glm::mat4& viewProj) {
    if (!view.particles || view.particles->particles().empty()) return;
    // The camera's own right and up axes in world space; corners laid out along them always face
    // the viewer.
    const glm::vec3 right = view.camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.camera.rotation * glm::vec3(0, 1, 0);
    glUseProgram(_particleProgram);
    glUniformMatrix4fv(glGetUniformLocation(_particleProgram, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Two passes because the blend function differs: ordinary particles first, then additive ones
    // over them. Within a pass they keep the order of the particle system.
    for (bool additive : {false, true}) {
        _particleVerts.clear();
        for (const Particle& p : view.particles->particles()) {
            if (p.additive != additive) continue;
            const float h = p.currentSize() * 0.5f;
            const glm::vec4 c = p.color();
            const glm::vec3 corner[4] = {p.position - right * h - up * h, p.position + right * h - up * h,
                                         p.position + right * h + up * h, p.position - right * h + up * h};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                _particleVerts.insert(_particleVerts.end(), {corner[k].x, corner[k].y, corner[k].z, uv[k][0],
                                                             uv[k][1], c.r, c.g, c.b, c.a});
        }
        if (_particleVerts.empty()) continue;
        // Both scale the colour by its alpha; the additive pass keeps all of what is behind, so it
        // can only brighten.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        BindQuads(_particleVerts);
        CountSetup(additive ? Pass::Additive : Pass::Particle);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_particleVerts.size() / 9));
        ++_stats.drawCalls;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Brings the scene picture to the window, either by a plain scaled copy or through a program that
// smooths, blurs or zooms. The window's framebuffer stays bound afterwards.
void GlRenderer::Composite(const SceneView& view, glm::ivec2 drawable, bool smooth) {
    const ScreenEffectState& fx = view.effects;
    if (!smooth && fx.blurStrength <= 0 && fx.zoomAmount <= 0) {
        // Only scaling: a rectangle whose pixels are one filtered lookup each, which llvmpipe fills
        // by its fast path for plain copies (the screen has no depth buffer, the picture is BGRA) at
        // about a third of the cost of a blit or of a general shader pass.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _drawingOffscreen = false;
        if (_warming)
            glViewport(0, 0, 4, 4);  // warming: a few pixels scaled up as the scene is
        else
            glViewport(0, 0, drawable.x, drawable.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(_copyProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _colorTex);
        glBindVertexArray(_emptyVao);
        CountSetup(Pass::Copy);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++_stats.drawCalls;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _drawingOffscreen = false;
    if (_warming)
        glViewport(0, 0, 1, 1);
    else
        glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Blur takes precedence: with both wanted, the program without smoothing is used. Zoom alone
    // does not turn smoothing off.
    const unsigned program = smooth && fx.blurStrength <= 0 ? _smoothProgram : _compositeProgram;
    glUseProgram(program);
    auto loc = [program](const char* n) { return glGetUniformLocation(program, n); };
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _colorTex);
    glUniform1i(loc("uScene"), 0);
    // Effect centres are given from the top-left; texture rows start at the bottom.
    glUniform2f(loc("uBlurCenter"), fx.blurCenter.x, 1 - fx.blurCenter.y);
    glUniform1f(loc("uBlur"), std::clamp(fx.blurStrength, 0.0f, 1.0f));
    glUniform2f(loc("uZoomCenter"), fx.zoomCenter.x, 1 - fx.zoomCenter.y);
    glUniform1f(loc("uZoom"), std::max(0.0f, fx.zoomAmount));
    glUniform1i(loc("uSamples"), DisplaySettings::HighEffects() ? 12 : 6);
    glBindVertexArray(_emptyVao);
    CountSetup(program == _smoothProgram ? Pass::Smooth : Pass::Composite);
    // A single triangle reaching past the corners covers the screen without the diagonal seam of
    // two.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Finishes the frame over whatever DrawScene left, and also works for a frame without a scene.
void GlRenderer::EndFrame() {
    const glm::ivec2 drawable = _window.DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    // After a present the back buffer's contents are undefined, so without a scene it must be
    // cleared or old pixels could show around the canvas.
    if (!_sceneDrawn) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    _canvas.SetSize(drawable);
    _stats.canvasQuads = _canvas.pendingQuads();
    _canvas.Flush();
    // Between the flush and the present: the canvas is then part of the screenshot, and the back
    // buffer still holds the picture.
    WriteScreenshots(drawable);
    _window.Present();
    ++_frames;
    if (_frames % 120 == 0) CollectGarbage();
}

// Collects the distinct pipeline setups drawn with, each packed into one number. Bits 0 to 3 hold
// the pass, 4 the target, 5 depth writing, 6 blending, 7 to 11 and 12 to 16 the two blend codes,
// and 17 upwards the mesh program. Pass therefore has to stay below 16.
void GlRenderer::CountSetup(Pass pass, const RenderState* state) {
    std::uint64_t key = std::uint64_t(pass) | std::uint64_t(_drawingOffscreen) << 4;
    if (pass == Pass::Mesh && _current) key |= std::uint64_t(_current - _mesh) << 17;
    if (state) {
        key |= std::uint64_t(state->zWrite) << 5;
        // Blend codes count only while blending is on, so opaque materials with different unused
        // codes share a key. For source 5 and destination 10 this adds 64 + 640 + 40960 = 41664.
        if (state->blend)
            key |= 1ull << 6 | std::uint64_t(state->srcBlend & 31) << 7 |
                   std::uint64_t(state->dstBlend & 31) << 12;
    }
    // Neighbouring draws often share a setup; this spares them the lookup in the set.
    if (key == _lastSetup) return;
    _lastSetup = key;
    _setups.insert(key);
}

void GlRenderer::WriteScreenshots(glm::ivec2 size) {
    if (_shots.empty()) return;
    // The requests are moved out first, so a callback that asks for another screenshot adds it to
    // the emptied list for a later frame and does not disturb this loop.
    auto shots = std::move(_shots);
    _shots.clear();
    std::string error;
    // Read back once and shared by all requests of the frame.
    std::vector<std::uint8_t> rgb = ReadBackBuffer(size);
    for (auto& shot : shots) {
        const bool ok = WritePng(shot.path, size, rgb, error);
        if (shot.done)
            shot.done(ok, ok ? shot.path : error);
        else if (!ok)
            std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    }
}

// Drops the GPU copies of meshes that were not asked for in over 600 frames. It runs after the
// present, when no draw list is in use, because erasing an entry invalidates pointers to it.
void GlRenderer::CollectGarbage() {
    // Meshes not drawn for a while are gone or hidden; their GPU copies are rebuilt if they return.
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // Checked every 120 frames, so the copy goes some time after the limit: last used in frame
        // 100, it survives the check at 600 (500 frames) and goes at 720 (620 frames).
        if (_frames - it->second.lastFrame > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // Erasing also lets go of the coarse copies held by the entry; their own GPU copies
            // follow through ReleaseGoneMeshes. The returned iterator replaces the one made
            // invalid.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl

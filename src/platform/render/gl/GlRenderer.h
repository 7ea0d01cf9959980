#pragma once
// The OpenGL 3.3 backend of Renderer (see Renderer.h for the frame contract).
//
// How a scene is drawn: first the frame's draw list is built (GlDrawList.h: culling, level of
// detail, grouping, sorting), then submitted: opaque and cutout items grouped by mesh and render state
// and drawn instanced (per-instance matrix and colour), outline hulls next, then the contact shadows
// (soft blobs darkening what lies under them), then the sky behind everything (only where nothing was
// drawn), then the sorted fades and transparents farthest first, then the particles. The scene is
// always drawn into an offscreen picture (at the render scale) that a last pass scales, zooms and
// blurs onto the screen; with anti-aliasing on, that pass also smooths its edges (kCompositeFragment):
// on software GL one pass over the finished picture costs far less than a multisampled target. The
// screen then holds only colour, which lets llvmpipe fill plain copies and UI quads by its fast path.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlDrawList.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace engine {
class Window;
}

namespace engine::gl {

class GlRenderer final : public Renderer {
  public:
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;
    bool Init(std::string& error);

    void BeginFrame() override;
    void DrawScene(const SceneView& view) override;
    void EndFrame() override;
    Canvas2D& canvas() override { return _canvas; }
    glm::ivec2 Size() const override;
    bool IsNull() const override { return false; }
    bool WarmUpStep() override;
    std::size_t drawSetupsSeen() const override { return _setups.size(); }

    struct MeshUniforms {
        int viewProj, inflate, camPos, toLight, lightColor, ambient, lit, fresnel, rimColor, alphaTest,
            cutoff, premul, solid, fog, fogColor, fogDensity, far, decalCount, decalPos, decalColor,
            decalDepth;
    };

  private:
    struct MeshProgram {
        unsigned id = 0;
        MeshUniforms u{};
        std::uint32_t decals = 0;  // the decals it was last handed
    };
    // The frame's scene picture, drawn offscreen and brought to the screen scaled, with the screen
    // effects or with its edges smoothed (the screen itself has no depth buffer).
    struct SceneTarget {
        glm::ivec2 drawable{0}, size{0};
        bool smooth = false;
    };
    // Binds and clears the scene's target.
    SceneTarget BeginSceneTarget(const SceneView& view);
    // Draws the frame's draw list (built by BuildDrawList) into the bound target.
    void SubmitDrawList(const SceneView& view, const glm::mat4& viewM, const glm::mat4& proj);
    void SetFrameUniforms(const SceneView& view, const glm::mat4& viewProj);
    // Brings the scene's picture onto the screen (resolve, scale, screen effects).
    void FinishSceneTarget(const SceneView& view, const SceneTarget& target);
    GpuMesh* Upload(const Mesh& mesh);
    void EnsureTarget(glm::ivec2 size);
    // The build of the mesh program that shades `count` instances of `gm` from `first`, for the
    // display settings.
    MeshProgram& ProgramFor(const GpuMesh& gm, const Instance* first, int count);
    void ApplyState(const RenderState& s, const Material* m, MeshProgram& program);
    // Hands the current program the frame's decals of `mask` (DecalsTouching).
    void SetDecals(std::uint32_t mask);
    void DrawInstances(const GpuMesh& gm, std::size_t firstInstance, int count, bool outline = false);
    void DrawSky(const SceneView& view, const glm::mat4& view3, const glm::mat4& proj);
    void DrawParticles(const SceneView& view, const glm::mat4& viewProj);
    // Writes quad corners (position, uv, colour: 9 floats each) for this frame and points the
    // particle program's vertex array at them.
    void BindQuads(const std::vector<float>& verts);
    void DrawShadows(const SceneView& view, const glm::mat4& viewProj);
    // Brings the offscreen picture onto the screen: scaled, zoomed, blurred, edges smoothed.
    void Composite(const SceneView& view, glm::ivec2 drawable, bool smooth);
    void WriteScreenshots(glm::ivec2 size);
    void CollectGarbage();
    // The passes a draw set-up is counted by (with the target and, for meshes, the shading and the
    // blending).
    enum class Pass : std::uint8_t {
        Mesh,
        Outline,
        Shadow,
        Sky,
        Particle,
        Additive,
        Composite,
        Smooth,
        Copy
    };
    // Counts the set-up of the draw about to be made (drawSetupsSeen).
    void CountSetup(Pass pass, const RenderState* state = nullptr);
    // Frees the GPU copies of meshes destroyed since (Mesh::TakeReleased).
    void ReleaseGoneMeshes();

    Window& _window;
    GlCanvas _canvas;
    enum MeshShading { kPixelShaded, kCornerShaded, kCornerLit, kMeshShadings };
    MeshProgram _mesh[kMeshShadings];
    MeshProgram* _current = nullptr;
    // The frame's decals as the mesh programs take them (at most kMaxDecals).
    int _decalCount = 0;
    glm::vec4 _decalPos[8], _decalColor[8];
    float _decalDepth[8];
    unsigned _skyProgram = 0, _cloudySkyProgram = 0, _compositeProgram = 0, _smoothProgram = 0,
             _copyProgram = 0, _particleProgram = 0;
    unsigned _emptyVao = 0, _particleVao = 0;
    // Per-frame data: every instance of a scene (one write per scene), shadow and particle quads.
    StreamBuffer _instances, _quads;
    StreamBuffer::Span _instanceSpan;
    unsigned _fbo = 0, _colorTex = 0, _depthRb = 0;
    glm::ivec2 _targetSize{0, 0};
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    DrawList _list;
    std::vector<float> _particleVerts;
    struct VertexData {
        float pos[3];
        float normal[3];
        std::uint8_t color[4];
    };
    std::vector<VertexData> _uploadScratch;
    bool _sceneDrawn = false;
    bool _reportedError = false;
    std::chrono::steady_clock::time_point _lastScene{};
    // Set-ups drawn so far, the last one counted (most draws repeat it) and the mesh state applied.
    std::unordered_set<std::uint64_t> _setups;
    std::uint64_t _lastSetup = ~0ull;
    RenderState _applied;
    bool _drawingOffscreen = false;
    // The warm-up's next step and what it draws (GlWarmUp.cpp); while warming every pass draws into
    // one pixel.
    struct WarmUpScene;
    std::shared_ptr<WarmUpScene> _warm;  // shared: its deleter is made where the type is whole
    int _warmStep = 0;
    bool _warming = false;
};

}  // namespace engine::gl

#pragma once
// The OpenGL 3.3 backend of Renderer (see Renderer.h for the frame contract).
//
// How a scene is drawn: opaque and cutout items are grouped by mesh and render state and drawn
// instanced (per-instance matrix and colour), outline hulls next, then the sky behind everything
// (only where nothing was drawn), then the sorted fades and transparents farthest first, then the
// contact shadows (soft blobs darkening what lies under them), then the particles. When the render
// scale is below 1 or a screen effect runs, the scene goes through an offscreen picture that a last
// pass scales, zooms and blurs onto the screen. With anti-aliasing on, the scene is drawn into a
// multisampled target first and resolved into the screen (or the offscreen picture).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshLod.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlCanvas.h"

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

    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
        glm::vec3 center{0};
        float radius = 0;
        // The far-instance copies (MeshLod::Coarse, index = level), each made once per version of
        // the mesh when first needed; null when that level would not help.
        std::shared_ptr<Mesh> coarse[MeshLod::kLevels];
        bool coarseBuilt[MeshLod::kLevels] = {};
    };
    struct Instance {
        float m[16];
        float tint[4];
    };
    struct MeshUniforms {
        int viewProj, inflate, camPos, toLight, lightColor, ambient, lit, fresnel, rimColor, alphaTest,
            cutoff, premul, solid, fog, fogColor, fogDensity, far, decalCount, decalPos, decalColor,
            decalDepth;
    };

  private:
    GpuMesh* Upload(const Mesh& mesh);
    void EnsureTarget(glm::ivec2 size);
    void ApplyState(const RenderState& s, const Material* m);
    void DrawInstances(const GpuMesh& gm, std::size_t firstInstance, int count);
    void DrawSky(const SceneView& view, const glm::mat4& view3, const glm::mat4& proj);
    void DrawParticles(const SceneView& view, const glm::mat4& viewProj);
    void DrawShadows(const SceneView& view, const glm::mat4& viewProj);
    // The multisampled scene target at `size`; false when the driver has none.
    bool EnsureMultisample(glm::ivec2 size);
    void Composite(const SceneView& view, glm::ivec2 drawable);
    void WriteScreenshots(glm::ivec2 size);
    void CollectGarbage();
    // Frees the GPU copies of meshes destroyed since (Mesh::TakeReleased).
    void ReleaseGoneMeshes();

    Window& _window;
    GlCanvas _canvas;
    struct MeshProgram {
        unsigned id = 0;
        MeshUniforms u{};
    };
    MeshProgram _mesh[1];
    MeshProgram* _current = nullptr;
    unsigned _skyProgram = 0, _compositeProgram = 0, _particleProgram = 0;
    unsigned _instanceVbo = 0, _emptyVao = 0, _particleVao = 0, _particleVbo = 0;
    unsigned _fbo = 0, _colorTex = 0, _depthRb = 0;
    glm::ivec2 _targetSize{0, 0};
    unsigned _msaaFbo = 0, _msaaColorRb = 0, _msaaDepthRb = 0;
    glm::ivec2 _msaaSize{0, 0};
    int _msaaSamples = -1;  // -1 until asked; 0 when the driver offers none
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::vector<Instance> _instances;
    std::vector<float> _particleVerts;
    bool _sceneDrawn = false;
    bool _reportedError = false;
};

}  // namespace engine::gl

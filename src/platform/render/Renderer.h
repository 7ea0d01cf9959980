#pragma once
// Draws frames: the 3D scene (SceneView), then the 2D canvas on top, then presents.
//
// Frame contract (main thread):
//   BeginFrame();  DrawScene(view) (zero or one time);  ...UI submits canvas quads...;  EndFrame();
// - DrawScene draws sky, meshes, decals, contact shadows, particles and screen effects, and submits the
// floating texts
//   to the canvas (so they lie under the UI, which draws after the render phase).
// - EndFrame draws the canvas quads in order, writes the screenshots asked for during the frame
//   (read back from the finished back buffer, so the PNG is exactly what is presented), swaps, and
//   clears the quads.
// - Two backends: GL (needs an open Window; its context current) and null (draws nothing, keeps the
//   quads and the last scene's counts for tests; headless runs).
// - Creating a renderer makes it Current() and its canvas engine::Canvas(); destroying it undoes that.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/render/SceneView.h"

namespace engine {

class Window;

struct FrameStats {
    int drawCalls = 0;  // 3D draw calls of the last DrawScene
    int instances = 0;  // mesh instances drawn (after culling)
    long long triangles = 0;
    int canvasQuads = 0;  // quads drawn by the last EndFrame
    int sceneItems = 0;   // DrawItems handed to the last DrawScene
    int shadows = 0;      // contact shadows drawn by the last DrawScene
};

class Renderer {
  public:
    using ScreenshotDone = std::function<void(bool ok, const std::string& message)>;

    // Null and `error` set when the GL objects cannot be made.
    static std::unique_ptr<Renderer> CreateGL(Window& window, std::string& error);
    static std::unique_ptr<Renderer> CreateNull(glm::ivec2 size = {1280, 720});
    static Renderer* Current();
    virtual ~Renderer();

    virtual void BeginFrame() = 0;
    virtual void DrawScene(const SceneView& view) = 0;
    virtual void EndFrame() = 0;
    virtual Canvas2D& canvas() = 0;
    virtual glm::ivec2 Size() const = 0;  // drawable pixels
    virtual bool IsNull() const = 0;
    // True on a software rasteriser (llvmpipe, softpipe, SwiftShader): the game picks its low preset.
    bool softwareRasterizer() const { return _software; }

    // Draws one step of the warm-up: every kind of scene pass (opaque, cutout, blended, outline,
    // shadow, sky, particles, the scaled and the effect passes, on the targets the current display
    // settings use) once, into a single pixel the frame then clears. Software GL compiles a program's
    // code for each blending, depth writing and target it is first drawn with, a stall of tens of ms
    // each; warmed during the boot fade, the first real frames find it all made. True while steps
    // remain (a few, one per frame keeps the fade moving). The null backend has nothing to warm.
    virtual bool WarmUpStep() { return false; }
    // Distinct draw set-ups (program, blending, depth writing, target) drawn so far: one that appears
    // after the warm-up is code compiled in the middle of play.
    virtual std::size_t drawSetupsSeen() const { return 0; }

    // Writes a PNG (RGB, drawable size) of the frame being drawn when it is presented; called between
    // frames it applies to the next one. `done` is called once written (or failed) with the path or
    // the reason. The null backend has no pixels and reports failure.
    void SaveScreenshot(const std::string& path, ScreenshotDone done = {});

    const FrameStats& stats() const { return _stats; }
    std::uint64_t frameCount() const { return _frames; }

  protected:
    Renderer();
    struct PendingShot {
        std::string path;
        ScreenshotDone done;
    };
    std::vector<PendingShot> _shots;
    FrameStats _stats;
    std::uint64_t _frames = 0;
    bool _software = false;
};

}  // namespace engine

#pragma once
// Pictures drawn in code: an RGBA image with anti-aliased shape operations (rounded panels, frames,
// gradients, circles, rings, simple icons), uploaded to the canvas once and re-uploaded only after a
// change. The game's sprites are Pictures; an Image shows one.
//
// Contract
// - Pixels are straight-alpha RGBA8, row 0 at the top. Shapes are composited "over" what is there.
// - texture() uploads on first use (and after a change) to engine::Canvas(); the texture is destroyed
//   with the Picture. Pictures are shared with std::shared_ptr; main thread only, except that
//   RealizeAll() carries out the recorded drawing of several pictures on helper threads (a recorded
//   step must therefore touch only its own picture and pictures of its own making).
// - border (left, bottom, right, top, in pixels) marks the stretchable middle for sliced images.
// - Drawing is recorded and carried out, in order, when the pixels are first needed (read, changed
//   one by one, or uploaded), so a picture nobody shows (a headless run, a panel never opened) costs
//   next to nothing. Paint() records steps of one's own (pixel loops) the same way.
#include <atomic>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Canvas2D.h"

namespace engine {

enum class IconShape {
    Plus,
    Cross,
    Check,
    Play,
    Star,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Lock,
    Coin
};

class Picture {
  public:
    Picture(int width, int height, glm::vec4 fill = glm::vec4(0));
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    glm::vec2 size() const { return glm::vec2(float(_width), float(_height)); }
    const std::vector<std::uint8_t>& pixels() const {
        Realize();
        return _pixels;
    }
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 color);  // replaces (no blending)

    // --- shapes (coordinates in pixels, y down) ---
    void Fill(glm::vec4 color);
    void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
    void StrokeRoundedRect(glm::vec2 min, glm::vec2 max, float radius, float thickness, glm::vec4 color);
    void FillCircle(glm::vec2 centre, float radius, glm::vec4 color);
    void FillRing(glm::vec2 centre, float outerRadius, float innerRadius, glm::vec4 color);
    void FillLine(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);  // round caps
    void FillPolygon(const std::vector<glm::vec2>& points, glm::vec4 color);
    // Multiplies the colour of every pixel by a gradient from `top` to `bottom` (or left to right).
    void TintGradient(glm::vec4 top, glm::vec4 bottom, bool horizontal = false);
    void DrawIcon(IconShape shape, glm::vec2 min, glm::vec2 max, glm::vec4 color);
    // Steps of one's own, run in order with the shapes when the pixels are first needed.
    void Paint(std::function<void(Picture&)> steps);

    // Whether drawing is recorded and not yet carried out.
    bool HasPendingDrawing() const {
        WaitForBackground();
        return !_pending.empty();
    }
    // How many pictures have drawing recorded and not yet carried out.
    static int PendingCount();
    // Carries out the recorded drawing of those of `pictures` that have any, spread over the
    // machine's cores (the calling thread among them), and returns when all are done: a frame that
    // first shows many pictures (a scene's first) waits for the slowest instead of their sum.
    static void RealizeAll(const std::vector<Picture*>& pictures);
    // Starts carrying out the recorded drawing of `pictures` on a helper thread, so they are ready
    // when first shown (the boot's pictures paint while the first frame compiles its shaders). Any
    // use of one of them before it is done waits for it; each must live until it is done or is
    // destroyed (its destructor waits too). A picture a helper is already painting is left to it.
    static void RealizeInBackground(const std::vector<std::shared_ptr<Picture>>& pictures);

    // The picture made by `make` from the recipe named `recipe` (what is drawn and how big): while
    // anyone holds the picture of a recipe, asking again gives that same picture instead of drawing
    // it anew (the boot's logo and the start screen share their backdrop). Such a picture must not be
    // drawn on afterwards. Main thread only. With the picture cache on (PictureCache), a recipe this
    // build has painted before is read back from its file instead.
    static std::shared_ptr<Picture> Shared(const std::string& recipe,
                                           const std::function<std::shared_ptr<Picture>()>& make);

    glm::vec4 border{0, 0, 0, 0};

    TextureId texture();
    // Marks the pixels as changed (after SetPixel or when drawing through pixels()).
    void MarkChanged() {
        WaitForBackground();
        _dirty = true;
    }

    // A picture of `rgba` (straight-alpha RGBA8, width x height, row 0 at the top); a buffer of the
    // wrong size gives a transparent picture of that size.
    static std::shared_ptr<Picture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // --- ready-made pictures ---
    static std::shared_ptr<Picture> RoundedPanel(int width, int height, float radius, glm::vec4 fill,
                                                 glm::vec4 outline = glm::vec4(0), float outlineWidth = 0);
    static std::shared_ptr<Picture> Frame(int width, int height, float radius, float thickness,
                                          glm::vec4 color);
    static std::shared_ptr<Picture> Gradient(int width, int height, glm::vec4 top, glm::vec4 bottom,
                                             float radius = 0);
    static std::shared_ptr<Picture> Circle(int diameter, glm::vec4 color);
    static std::shared_ptr<Picture> Ring(int diameter, float thickness, glm::vec4 color);
    static std::shared_ptr<Picture> Icon(IconShape shape, int size, glm::vec4 color);
    // A card background: rounded, a vertical gradient and a light frame.
    static std::shared_ptr<Picture> Card(int width, int height, glm::vec4 top, glm::vec4 bottom,
                                         glm::vec4 frame);

  private:
    // Keeps `step` for later unless the recorded steps are being carried out; true when kept.
    bool Defer(std::function<void(Picture&)> step);
    // Allocates the pixels and carries out the recorded steps (after a helper thread painting it).
    void Realize() const;
    void RealizeHere() const;
    // Returns once no helper thread of RealizeInBackground() is painting this picture.
    void WaitForBackground() const {
        if (_background.load(std::memory_order_acquire) && !PaintingHere()) AwaitBackground();
    }
    void AwaitBackground() const;
    // Whether this thread is carrying out this picture's recorded steps.
    bool PaintingHere() const;
    // Composites `color` with coverage 0..1 at (x, y).
    void Blend(int x, int y, glm::vec4 color, float coverage);
    template <class Distance>
    void FillByDistance(glm::vec2 min, glm::vec2 max, glm::vec4 color, Distance d);

    int _width, _height;
    mutable std::vector<std::uint8_t> _pixels;  // empty until realized
    mutable std::vector<std::function<void(Picture&)>> _pending;
    mutable bool _realized = false;
    mutable std::atomic<bool> _background{false};  // a helper thread is painting it
    mutable std::string _keepAs;                   // the recipe to keep it under once painted
    TextureId _texture = 0;
    std::uint64_t _uploadedTo = 0;  // the serial of the canvas holding _texture
    bool _dirty = true;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace engine

/*
 * Paints RGBA pictures on the CPU and uploads them as canvas textures when asked. A shape call
 * normally only records itself through Defer(); Realize() runs the recorded steps in order when
 * pixels are first needed. While a thread runs a picture's steps, t_painting points at that
 * picture, so shape calls made on it inside a step draw at once. RealizeAll() spreads this work
 * over threads and waits, while RealizeInBackground() returns immediately and marks each picture
 * with _background until its helper is done. Shared() reuses live pictures and cached pixels by
 * recipe.
 */
#include "platform/ui/Picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/ui/PictureCache.h"

namespace engine {
namespace {

// Signed distance to the outline, negative inside. The radius is capped at half the shorter side.
// For a 10 x 10 square at the origin with radius 2, the point (5, 1) gives q = (-3, 1) and 1 + 0 -
// 2 = -1, one pixel inside.
float RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping the projection measures beyond the ends to the nearest end point. Equal end points
    // give t = 0, which avoids dividing by zero and leaves the distance to a single point.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The clamp keeps values outside 0..1 from wrapping around in the byte; 0.5 becomes 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Pictures with recorded drawing; helper threads of RealizeAll() change it too.
std::atomic<int> g_pending{0};

// The picture this thread is carrying out the recorded steps of (shapes drawn then run at once).
thread_local const Picture* t_painting = nullptr;

// The helper threads of RealizeInBackground(), and the signal that one of their pictures is done.
std::mutex g_backgroundMutex;
std::condition_variable g_backgroundDone;
// Declared after the mutex and the condition variable so that it is destroyed before them: the
// join at exit happens while the threads can still use both.
struct BackgroundThreads {
    std::vector<std::thread> threads;
    ~BackgroundThreads() {
        for (std::thread& t : threads) t.join();
    }
} g_backgroundThreads;

}  // namespace

bool Picture::PaintingHere() const { return t_painting == this; }

void Picture::AwaitBackground() const {
    std::unique_lock lock(g_backgroundMutex);
    g_backgroundDone.wait(lock, [this] { return !_background.load(std::memory_order_acquire); });
}

void Picture::RealizeInBackground(const std::vector<std::shared_ptr<Picture>>& pictures) {
    std::vector<Picture*> work;
    for (const std::shared_ptr<Picture>& p : pictures)
        if (p && !p->_background.load(std::memory_order_acquire) && p->HasPendingDrawing()) {
            // Set before the helper starts, so a caller touching the picture right after this
            // function returns already sees it as busy. It also drops a second mention of the same
            // picture in the list.
            p->_background.store(true, std::memory_order_release);
            work.push_back(p.get());
        }
    if (work.empty()) return;
    std::lock_guard lock(g_backgroundMutex);
    g_backgroundThreads.threads.emplace_back([work] {
        for (Picture* p : work) {
            // Not Realize(), which would wait for the very flag that only this thread clears.
            p->RealizeHere();
            {
                // Cleared under the mutex AwaitBackground() waits with; otherwise the change could
                // fall between its check and its sleep, and the wake-up would be lost.
                std::lock_guard done(g_backgroundMutex);
                p->_background.store(false, std::memory_order_release);
            }
            g_backgroundDone.notify_all();
        }
    });
}

// The recipe has to name everything that affects the picture, since a match returns the held one
// without calling make(). That function must return a picture, not null. The shelf has no lock, so
// calls belong on one thread.
std::shared_ptr<Picture> Picture::Shared(const std::string& recipe,
                                         const std::function<std::shared_ptr<Picture>()>& make) {
    // Weak: the pixels of a recipe nobody shows any more are freed.
    static std::unordered_map<std::string, std::weak_ptr<Picture>> shelf;
    if (std::shared_ptr<Picture> held = shelf[recipe].lock()) return held;
    std::shared_ptr<Picture> made = make();
    if (PictureCache::On() && made->HasPendingDrawing()) {
        if (auto pixels = PictureCache::Load(recipe, made->_width, made->_height)) {
            // Painted by an earlier run of this build: its recorded drawing is dropped unrun.
            auto kept = FromPixels(made->_width, made->_height, std::move(*pixels));
            // The cache holds pixels only, so the slicing border comes from the freshly made
            // picture.
            kept->border = made->border;
            made = std::move(kept);
        } else {
            made->_keepAs = recipe;  // written to the cache once painted
        }
    }
    shelf[recipe] = made;
    return made;
}

int Picture::PendingCount() { return g_pending.load(std::memory_order_relaxed); }

void Picture::RealizeAll(const std::vector<Picture*>& pictures) {
    std::vector<Picture*> work;
    for (Picture* p : pictures)
        if (p && p->HasPendingDrawing() && std::find(work.begin(), work.end(), p) == work.end())
            work.push_back(p);
    // Largest first, so no thread is left with a big one at the end.
    std::sort(work.begin(), work.end(), [](const Picture* a, const Picture* b) {
        return a->_width * a->_height > b->_width * b->_height;
    });
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, so one fewer helper than cores or pictures is enough, with a
    // ceiling of seven. Eight cores and three pictures give min(7, 2, 7) = 2 helpers; a single
    // picture starts none.
    const std::size_t helpers = std::min<std::size_t>({cores - 1, work.size() > 0 ? work.size() - 1 : 0, 7});
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        // fetch_add hands each index to exactly one thread, and a thread that finishes early
        // simply takes the next.
        for (std::size_t i; (i = next.fetch_add(1)) < work.size();) work[i]->Realize();
    };
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(run);
    run();
    for (std::thread& t : threads) t.join();
}

Picture::Picture(int width, int height, glm::vec4 fill)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
    // A fully transparent fill needs no step, because Realize() starts from zeroed pixels.
    if (fill != glm::vec4(0)) Fill(fill);
}

std::shared_ptr<Picture> Picture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    auto picture = std::make_shared<Picture>(width, height);
    // A buffer of the wrong length is ignored, and the caller gets a blank picture of the
    // requested size.
    if (rgba.size() == size_t(picture->_width) * picture->_height * 4) {
        picture->_pixels = std::move(rgba);
        picture->_realized = true;
    }
    return picture;
}

// Records a step and returns true, or returns false when this thread is painting the picture and
// the caller should draw now. That is why the shape methods start with a Defer() of themselves.
bool Picture::Defer(std::function<void(Picture&)> step) {
    // Has to come before the wait: a helper painting this picture would otherwise wait for itself.
    if (PaintingHere()) return false;
    WaitForBackground();
    // Counts pictures, not steps, so only the first recorded step adds one.
    if (_pending.empty()) g_pending.fetch_add(1, std::memory_order_relaxed);
    _pending.push_back(std::move(step));
    _dirty = true;
    return true;
}

void Picture::Realize() const {
    // Pixel access from inside a step works on the picture as painted so far.
    if (PaintingHere()) return;
    WaitForBackground();
    RealizeHere();
}

void Picture::RealizeHere() const {
    if (PaintingHere() || (_realized && _pending.empty())) return;
    if (!_realized) {
        _pixels.assign(size_t(_width) * _height * 4, 0);
        _realized = true;
    }
    auto* self = const_cast<Picture*>(this);
    const Picture* outer = t_painting;  // a step may paint a picture of its own
    t_painting = this;
    // A step may record more (a Paint step drawing shapes runs them at once: this thread paints).
    for (std::size_t i = 0; i < _pending.size(); ++i) _pending[i](*self);
    // Must precede clear(), since the test looks at the list that clear() empties.
    if (!_pending.empty()) g_pending.fetch_sub(1, std::memory_order_relaxed);
    _pending.clear();
    // Restores the picture whose step led here, so that the rest of its shapes still draw at once.
    t_painting = outer;
    self->_dirty = true;
    // Stored once, after the first painting; clearing the name keeps later changes to the picture
    // out of the cache.
    if (!_keepAs.empty()) {
        PictureCache::Store(_keepAs, _width, _height, _pixels);
        _keepAs.clear();
    }
}

void Picture::Paint(std::function<void(Picture&)> steps) {
    // Defer() receives a copy, so steps is still usable here when it declines.
    if (Defer(steps)) return;
    steps(*this);
}

Picture::~Picture() {
    WaitForBackground();
    if (!_pending.empty()) g_pending.fetch_sub(1, std::memory_order_relaxed);
    // A canvas that is gone took its textures with it; one made since (maybe at the same address)
    // never had this one.
    if (_texture != 0 && _uploadedTo == CanvasSerial()) Canvas().DestroyTexture(_texture);
}

glm::vec4 Picture::GetPixel(int x, int y) const {
    Realize();
    // No bounds check, unlike SetPixel(): x and y must lie inside the picture.
    const std::uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Picture::SetPixel(int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Earlier recorded shapes are run first, so this pixel lands on top of them and is not painted
    // over later.
    Realize();
    std::uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
    _dirty = true;
}

// Lays a colour over the pixel with unpremultiplied alpha. Half-opaque white on opaque black gives
// outA = 0.5 + 1 * 0.5 = 1 and a grey of 128. Dividing by outA keeps soft edges on a transparent
// background in the full colour instead of darkening them. It does not realise the picture itself,
// so the pixel buffer must already exist.
void Picture::Blend(int x, int y, glm::vec4 c, float coverage) {
    const float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0 || x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    const glm::vec4 dst = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    const float outA = a + dst.a * (1 - a);
    glm::vec3 rgb = outA > 0 ? (glm::vec3(c) * a + glm::vec3(dst) * dst.a * (1 - a)) / outA : glm::vec3(c);
    p[0] = ToByte(rgb.r);
    p[1] = ToByte(rgb.g);
    p[2] = ToByte(rgb.b);
    p[3] = ToByte(outA);
    _dirty = true;
}

// Covers the pixels whose centre lies inside the shape, with a one-pixel soft edge from the signed
// distance (negative inside), which anti-aliases every shape the same way.
template <class Distance>
void Picture::FillByDistance(glm::vec2 min, glm::vec2 max, glm::vec4 color, Distance d) {
    // The bounds grow by a pixel because the soft edge reaches half a pixel past the shape, and
    // are then cut to the picture, so shapes may hang over its sides.
    const int x0 = std::max(0, int(std::floor(min.x)) - 1),
              x1 = std::min(_width - 1, int(std::ceil(max.x)) + 1);
    const int y0 = std::max(0, int(std::floor(min.y)) - 1),
              y1 = std::min(_height - 1, int(std::ceil(max.y)) + 1);
    // Coverage is 0.5 minus the distance at the pixel centre: 1 from half a pixel inside, 0.5 on
    // the outline, 0 from half a pixel outside.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            Blend(x, y, color, 0.5f - d(glm::vec2(float(x) + 0.5f, float(y) + 0.5f)));
}

void Picture::Fill(glm::vec4 color) {
    if (Defer([=](Picture& p) { p.Fill(color); })) return;
    // Overwrites instead of blending, so a transparent colour clears what was there.
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, color);
}

void Picture::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
    if (Defer([=](Picture& p) { p.FillRoundedRect(min, max, radius, color); })) return;
    FillByDistance(min, max, color, [&](glm::vec2 p) { return RoundedRectDistance(p, min, max, radius); });
}

void Picture::StrokeRoundedRect(glm::vec2 min, glm::vec2 max, float radius, float thickness,
                                glm::vec4 color) {
    if (Defer([=](Picture& p) { p.StrokeRoundedRect(min, max, radius, thickness, color); })) return;
    FillByDistance(min, max, color, [&](glm::vec2 p) {
        const float d = RoundedRectDistance(p, min, max, radius);
        // Keeps a band just inside the outline. With thickness 3, a distance of -1 gives max(-1,
        // -2) = -1 and is painted, while -5 gives max(-5, 2) = 2 and is not.
        return std::max(d, -d - thickness);
    });
}

void Picture::FillCircle(glm::vec2 centre, float radius, glm::vec4 color) {
    if (Defer([=](Picture& p) { p.FillCircle(centre, radius, color); })) return;
    FillByDistance(centre - radius, centre + radius, color,
                   [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void Picture::FillRing(glm::vec2 centre, float outer, float inner, glm::vec4 color) {
    if (Defer([=](Picture& p) { p.FillRing(centre, outer, inner, color); })) return;
    FillByDistance(centre - outer, centre + outer, color, [&](glm::vec2 p) {
        const float r = glm::length(p - centre);
        // Inside the outer circle and outside the inner one: for radii 10 and 7, r = 8 gives -1
        // and r = 5 gives 2.
        return std::max(r - outer, inner - r);
    });
}

void Picture::FillLine(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
    if (Defer([=](Picture& p) { p.FillLine(a, b, thickness, color); })) return;
    const float h = thickness * 0.5f;
    // Distance to a segment less half the thickness makes the ends round, so the bounds grow by
    // that half on all sides.
    FillByDistance(glm::min(a, b) - h, glm::max(a, b) + h, color,
                   [&](glm::vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void Picture::FillPolygon(const std::vector<glm::vec2>& pts, glm::vec4 color) {
    if (Defer([=](Picture& p) { p.FillPolygon(pts, color); })) return;
    if (pts.size() < 3) return;
    glm::vec2 min = pts[0], max = pts[0];
    for (glm::vec2 p : pts) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    FillByDistance(min, max, color, [&](glm::vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, which closes the polygon without repeating the
        // first.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            // Even-odd test: each edge crossed to the right of p flips the state. Comparing with >
            // on both ends counts a shared vertex once and skips horizontal edges, so the division
            // never sees a zero height.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
                inside = !inside;
            }
        }
        return inside ? -d : d;
    });
}

void Picture::TintGradient(glm::vec4 top, glm::vec4 bottom, bool horizontal) {
    if (Defer([=](Picture& p) { p.TintGradient(top, bottom, horizontal); })) return;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Sampled at pixel centres: four rows give 0.125, 0.375, 0.625 and 0.875.
            const float t =
                horizontal ? (float(x) + 0.5f) / float(_width) : (float(y) + 0.5f) / float(_height);
            // Multiplies what is already painted, so a shape's soft edges and transparent corners
            // survive the tint.
            SetPixel(x, y, GetPixel(x, y) * glm::mix(top, bottom, t));
        }
    }
}

void Picture::DrawIcon(IconShape shape, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    if (Defer([=](Picture& p) { p.DrawIcon(shape, min, max, color); })) return;
    const glm::vec2 s = max - min;
    // Icon coordinates are fractions of the rectangle with v running down, so the tip of ArrowUp
    // has the smaller v.
    auto at = [&](float u, float v) { return min + glm::vec2(u, v) * s; };
    // Strokes are 14% of the shorter side, about 9 pixels at 64, but at least 1.5 so that small
    // icons stay visible.
    const float line = std::max(1.5f, std::min(s.x, s.y) * 0.14f);
    switch (shape) {
        case IconShape::Plus:
            FillLine(at(0.5f, 0.15f), at(0.5f, 0.85f), line, color);
            FillLine(at(0.15f, 0.5f), at(0.85f, 0.5f), line, color);
            break;
        case IconShape::Cross:
            FillLine(at(0.2f, 0.2f), at(0.8f, 0.8f), line, color);
            FillLine(at(0.8f, 0.2f), at(0.2f, 0.8f), line, color);
            break;
        case IconShape::Check:
            FillLine(at(0.15f, 0.55f), at(0.4f, 0.8f), line, color);
            FillLine(at(0.4f, 0.8f), at(0.85f, 0.25f), line, color);
            break;
        case IconShape::Play:
            FillPolygon({at(0.3f, 0.2f), at(0.8f, 0.5f), at(0.3f, 0.8f)}, color);
            break;
        case IconShape::Star: {
            std::vector<glm::vec2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting straight up, alternate between the long
                // and the short radius. The first one is at (0.5, 0.52 - 0.48) = (0.5, 0.04).
                const float angle = float(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
                const float r = i % 2 == 0 ? 0.48f : 0.2f;
                pts.push_back(at(0.5f + std::cos(angle) * r, 0.52f + std::sin(angle) * r));
            }
            FillPolygon(pts, color);
            break;
        }
        case IconShape::ArrowLeft:
            FillPolygon({at(0.7f, 0.15f), at(0.25f, 0.5f), at(0.7f, 0.85f)}, color);
            break;
        case IconShape::ArrowRight:
            FillPolygon({at(0.3f, 0.15f), at(0.75f, 0.5f), at(0.3f, 0.85f)}, color);
            break;
        case IconShape::ArrowUp:
            FillPolygon({at(0.15f, 0.7f), at(0.5f, 0.25f), at(0.85f, 0.7f)}, color);
            break;
        case IconShape::ArrowDown:
            FillPolygon({at(0.15f, 0.3f), at(0.5f, 0.75f), at(0.85f, 0.3f)}, color);
            break;
        case IconShape::Lock:
            FillRing(at(0.5f, 0.4f), s.x * 0.22f, s.x * 0.22f - line, color);
            // The body starts just below the ring's centre and covers its lower half, leaving the
            // shackle. In a 100 pixel square the ring spans radii 8 to 22 around y 40 and the body
            // begins at y 42.
            FillRoundedRect(at(0.2f, 0.42f), at(0.8f, 0.88f), s.x * 0.06f, color);
            break;
        case IconShape::Coin:
            FillCircle(at(0.5f, 0.5f), std::min(s.x, s.y) * 0.45f, color);
            // A darker ring inside the rim: for 100 pixels the coin has radius 45 and the ring
            // runs from 24.6 to 33.
            FillRing(at(0.5f, 0.5f), std::min(s.x, s.y) * 0.33f, std::min(s.x, s.y) * 0.33f - line * 0.6f,
                     glm::vec4(glm::vec3(color) * 0.7f, color.a));
            break;
    }
}

TextureId Picture::texture() {
    Realize();
    Canvas2D& canvas = Canvas();
    // An id from another canvas means nothing on this one, so a changed serial creates a new
    // texture without destroying the old id.
    if (_texture == 0 || _uploadedTo != canvas.serial()) {
        _texture = canvas.CreateTexture(_width, _height, _pixels.data(), true);
        _uploadedTo = canvas.serial();
        _dirty = false;
    } else if (_dirty) {
        canvas.UpdateTexture(_texture, 0, 0, _width, _height, _pixels.data());
        _dirty = false;
    }
    return _texture;
}

PicturePtr Picture::RoundedPanel(int w, int h, float radius, glm::vec4 fill, glm::vec4 outline,
                                 float outlineWidth) {
    auto p = std::make_shared<Picture>(w, h);
    p->FillRoundedRect({0, 0}, p->size(), radius, fill);
    if (outlineWidth > 0) p->StrokeRoundedRect({0, 0}, p->size(), radius, outlineWidth, outline);
    // The border spans the rounded corner and the outline, so a sliced image keeps the corners
    // unstretched: radius 12 with a 2 pixel outline gives 14.
    const float b = std::ceil(radius + outlineWidth);
    p->border = glm::vec4(b);
    return p;
}

PicturePtr Picture::Frame(int w, int h, float radius, float thickness, glm::vec4 color) {
    auto p = std::make_shared<Picture>(w, h);
    p->StrokeRoundedRect({0, 0}, p->size(), radius, thickness, color);
    p->border = glm::vec4(std::ceil(radius + thickness));
    return p;
}

PicturePtr Picture::Gradient(int w, int h, glm::vec4 top, glm::vec4 bottom, float radius) {
    auto p = std::make_shared<Picture>(w, h);
    // White serves as a mask: the tint then supplies the colours while the rounded corners keep
    // their alpha.
    p->FillRoundedRect({0, 0}, p->size(), radius, glm::vec4(1));
    p->TintGradient(top, bottom);
    return p;
}

PicturePtr Picture::Circle(int d, glm::vec4 color) {
    auto p = std::make_shared<Picture>(d, d);
    p->FillCircle(p->size() * 0.5f, float(d) * 0.5f, color);
    return p;
}

PicturePtr Picture::Ring(int d, float thickness, glm::vec4 color) {
    auto p = std::make_shared<Picture>(d, d);
    p->FillRing(p->size() * 0.5f, float(d) * 0.5f, float(d) * 0.5f - thickness, color);
    return p;
}

PicturePtr Picture::Icon(IconShape shape, int size, glm::vec4 color) {
    auto p = std::make_shared<Picture>(size, size);
    p->DrawIcon(shape, {0, 0}, p->size(), color);
    return p;
}

PicturePtr Picture::Card(int w, int h, glm::vec4 top, glm::vec4 bottom, glm::vec4 frame) {
    const float radius = float(std::min(w, h)) * 0.08f;
    auto p = Gradient(w, h, top, bottom, radius);
    // Drawn one pixel in from each side, over the gradient. A 200 x 300 card has radius 16, a
    // frame 4 pixels thick and a slicing border of ceil(20.8) = 21.
    p->StrokeRoundedRect({1, 1}, p->size() - 1.0f, radius, std::max(2.0f, radius * 0.25f), frame);
    p->border = glm::vec4(std::ceil(radius * 1.3f));
    return p;
}

}  // namespace engine

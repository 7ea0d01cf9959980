/*
 * Draws 3D models into 2D pictures on the CPU, for portraits, large icons and callers' own
 * pictures. A name under a registered prefix reaches PaintBeast, which lays a tinted backdrop and
 * calls Paint. Paint takes the model's lit triangles through Collect at once and queues Rasterize,
 * which frames, depth-tests and blends them when the pixels are needed. Backdrop, model and rim
 * must be issued in that order, as each goes over the one before.
 */
#include "content/ui/BeastPortraits.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "content/models/BodyPlans.h"
#include "content/models/ModelBuilder.h"
#include "platform/ui/Pictures.h"

namespace {
struct Tri {
    glm::vec3 p[3];  // screen x, y (pixels, y down) and depth
    glm::vec4 c[3];
};

// The yaw is applied first, about the model's upright axis, and then the pitch. `headOnly` changes
// the framing only; no triangle is dropped for it.
struct View {
    float yaw, pitch;  // degrees
    bool headOnly;
};

// The model's triangles at rest, in model space, with their lit colours.
void Collect(const engine::Model& model, std::vector<glm::vec3>& pos, std::vector<glm::vec4>& col) {
    std::vector<glm::mat4> matrices;
    // An identity root leaves the results in model space. The matrices run parallel to `parts`, so
    // hidden parts are skipped inside the loop and never removed beforehand.
    model.ComputeMatrices(glm::mat4(1), matrices);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, 0.6f));
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const engine::ModelPart& part = model.parts[i];
        if (!part.mesh || !part.visible) continue;
        const engine::Mesh& m = *part.mesh;
        const glm::mat4& mat = matrices[i];
        // The plain 3x3 part carries rotation and even scaling; the normalize below takes the
        // scale out again.
        const glm::mat3 normalMat = glm::mat3(mat);
        glm::vec4 tint(1);
        bool glow = false;
        // A part with no material, an index past the list or an empty slot stays white and is lit
        // as usual.
        if (part.material >= 0 && std::size_t(part.material) < model.materials.size() &&
            model.materials[part.material]) {
            tint = model.materials[part.material]->color();
            glow = model.materials[part.material]->shader() == "Unlit/Color";
        }
        // Shared vertices are written out once per index, so `pos` and `col` stay parallel and
        // every three entries make a triangle, as Rasterize expects.
        for (std::uint32_t index : m.indices) {
            const glm::vec3 p = glm::vec3(mat * glm::vec4(m.positions[index], 1));
            const glm::vec3 n =
                m.normals.empty() ? glm::vec3(0, 1, 0) : glm::normalize(normalMat * m.normals[index]);
            glm::vec4 c = (m.colors.empty() ? glm::vec4(1) : m.colors[index]) * tint;
            if (!glow) {
                // A face turned straight down gets the base 0.42 alone. One turned straight up
                // gets 0.42 + 0.7 * 0.743 + 0.18, about 1.12; values over 1 are clamped when the
                // pixel is written.
                const float lit =
                    0.42f + 0.7f * std::max(0.0f, glm::dot(n, light)) + 0.18f * std::max(0.0f, n.y);
                c = glm::vec4(glm::vec3(c) * lit, 1);
            }
            pos.push_back(p);
            col.push_back(c);
        }
    }
}

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line a-b the
// point lies, and 0 means on it.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Rasterises the triangles `pos` / `col` (model space, three a triangle) into `pic`; see Paint.
void Rasterize(engine::Picture& pic, const std::vector<glm::vec3>& pos, const std::vector<glm::vec4>& col,
               const View& view, bool cutout) {
    const int w = pic.width(), h = pic.height();
    const int ss = 2, W = w * ss, H = h * ss;
    glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(view.pitch), glm::vec3(1, 0, 0)) *
                     glm::rotate(glm::mat4(1), glm::radians(view.yaw), glm::vec3(0, 1, 0));
    // Bounds of what is framed: the whole body, or its front (head and shoulders) third.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    float maxZ = std::numeric_limits<float>::lowest(), minZ = std::numeric_limits<float>::max();
    for (const glm::vec3& p : pos) maxZ = std::max(maxZ, p.z), minZ = std::min(minZ, p.z);
    // The head is at the +z end. For z from 0 to 2 the cut is 2 - 0.9 = 1.1, so the front 45% sets
    // the frame. The cut uses the unturned z, so it does not shift with the view.
    const float cut = view.headOnly ? maxZ - (maxZ - minZ) * 0.45f : std::numeric_limits<float>::lowest();
    std::vector<glm::vec3> v(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) {
        v[i] = glm::vec3(turn * glm::vec4(pos[i], 1));
        if (pos[i].z >= cut) lo = glm::min(lo, v[i]), hi = glm::max(hi, v[i]);
    }
    // With nothing to frame the picture is left as it was.
    if (pos.empty() || lo.x > hi.x) return;
    // The factor leaves a margin: 1.15 lets the body fill about 87% of the shorter side. For a 192
    // portrait, sampled at 384, a head 2 units across gives 384 / 2.1, about 183 samples a unit.
    // The floor of 1e-3 prevents a division by zero when all points coincide.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * (view.headOnly ? 1.05f : 1.15f);
    const float scale = float(std::min(W, H)) / std::max(extent, 1e-3f);
    const glm::vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    // Depth is the negated z, so nearer points have smaller values and each sample keeps the
    // smallest.
    std::vector<float> depth(std::size_t(W) * H, std::numeric_limits<float>::max());
    std::vector<glm::vec4> colour(std::size_t(W) * H, glm::vec4(0));
    for (std::size_t t = 0; t + 2 < v.size(); t += 3) {
        glm::vec3 s[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& q = v[t + k];
            // Left-handed view from the front: +x to the picture's left is the beast's right.
            s[k] = {W * 0.5f - (q.x - mid.x) * scale, H * 0.5f - (q.y - mid.y) * scale, -q.z};
        }
        const float area = Edge(s[0], s[1], s[2]);
        // Triangles seen edge-on are skipped, as the weights below divide by the area. Dividing by
        // the signed area makes the weights positive inside for either winding, so both faces of a
        // triangle are drawn.
        if (std::abs(area) < 1e-6f) continue;
        // Clamped to the picture, so a triangle wholly outside it, common when only the head is
        // framed, gives an empty loop.
        const int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 = std::min(W - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 = std::min(H - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p{x + 0.5f, y + 0.5f};
                // The weights sum to 1 and are all non-negative only inside the triangle. With no
                // perspective, depth and colour can be blended by them directly.
                const float a = Edge(s[1], s[2], p) / area, b = Edge(s[2], s[0], p) / area, c = 1 - a - b;
                if (a < 0 || b < 0 || c < 0) continue;
                const float z = a * s[0].z + b * s[1].z + c * s[2].z;
                float& d = depth[std::size_t(y) * W + x];
                if (z >= d) continue;
                d = z;
                colour[std::size_t(y) * W + x] = a * col[t] + b * col[t + 1] + c * col[t + 2];
            }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec4 sum(0);
            int covered = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    const glm::vec4 c = colour[std::size_t(y * ss + j) * W + x * ss + i];
                    // Alpha serves as a covered flag here, so the colour is averaged over covered
                    // samples only and empty ones do not darken it.
                    if (c.a > 0) sum += glm::vec4(glm::vec3(c), 1), ++covered;
                }
            const glm::vec4 back = pic.GetPixel(x, y);
            // Without `cutout`, clear pixels stay clear, which keeps the model inside the round or
            // rounded backdrop.
            if (covered == 0 || (back.a <= 0 && !cutout)) continue;
            const float cover = float(covered) / float(ss * ss);
            const glm::vec3 c = glm::mix(glm::vec3(back), glm::vec3(sum) / float(covered), cover);
            // On clear ground, 2 covered samples of 4 give alpha 0.5; over a ground of 0.5 they
            // give 0.5 + 0.5 * 0.5 = 0.75.
            const float alpha = cutout ? back.a + (1 - back.a) * cover : back.a;
            pic.SetPixel(x, y, {glm::clamp(c, glm::vec3(0), glm::vec3(1)), alpha});
        }
    pic.MarkChanged();
}

// Paints the model into `pic` (depth-tested, 2x2 supersampled), framed by `view`; over the
// picture's opaque ground only, or (`cutout`) anywhere, its edges as opaque as they are covered.
// The model's triangles are taken now; the painting waits, like the picture's shapes, until the
// pixels are needed (so a panel never opened costs no painting, and a frame showing several
// portraits at once paints them on several cores).
void Paint(engine::Picture& pic, const engine::Model& model, const View& view, bool cutout = false) {
    std::vector<glm::vec3> pos;
    std::vector<glm::vec4> col;
    Collect(model, pos, col);
    // The closure owns the triangles and copies the view, so the model may change or go away
    // before the painting runs.
    pic.Paint([pos = std::move(pos), col = std::move(col), view, cutout](engine::Picture& p) {
        Rasterize(p, pos, col, view, cutout);
    });
}

// The beast's two main colours, for its backdrop: the most common body colour, darkened and lightened.
glm::vec4 BodyColour(const engine::Model& model) {
    // This is a plain mean over the vertex colours of every part with a mesh, hidden ones included
    // and material tints left out. A model without vertex colours gets the fixed brown.
    glm::vec3 sum(0);
    float n = 0;
    for (const auto& part : model.parts)
        if (part.mesh && !part.mesh->colors.empty())
            for (const glm::vec4& c : part.mesh->colors) sum += glm::vec3(c), n += 1;
    return n > 0 ? glm::vec4(sum / n, 1) : glm::vec4(0.6f, 0.5f, 0.4f, 1);
}

engine::PicturePtr PaintBeast(const std::string& name, bool portrait) {
    // "Portrait/X" gives "X". Without a slash, find returns npos and adding 1 wraps to 0, so the
    // whole name is used.
    const std::string beast = name.substr(name.find('/') + 1);
    const BodyPlan* plan = BodyPlans::Find(beast);
    if (!plan) return nullptr;
    const engine::Model& model = ModelBuilder::Cached(*plan).model;
    const glm::vec4 body = BodyColour(model);
    // A body channel of 0.5 in red becomes 0.5 * 0.3 + 0.05 * 0.7 = 0.185 here and 0.775 in the
    // light tone.
    const glm::vec3 dark = glm::mix(glm::vec3(body), glm::vec3(0.05f, 0.06f, 0.12f), 0.7f);
    const glm::vec3 light = glm::mix(glm::vec3(body), glm::vec3(1.0f, 0.95f, 0.85f), 0.55f);
    if (portrait) {
        const int size = 192;
        auto pic = std::make_shared<engine::Picture>(size, size, glm::vec4(0));
        pic->FillCircle({size * 0.5f, size * 0.5f}, size * 0.5f - 1, glm::vec4(1));
        pic->TintGradient(glm::vec4(light, 1), glm::vec4(dark, 1));
        Paint(*pic, model, {-35, 12, true});
        // Drawn after the model so that the rim, from radius 95 in to 88, covers whatever reaches
        // the edge of the disc.
        pic->FillRing({size * 0.5f, size * 0.5f}, size * 0.5f - 1, size * 0.5f - 8, {1.0f, 0.84f, 0.42f, 1});
        pic->MarkChanged();
        return pic;
    }
    const int w = 320, hgt = 320;
    auto pic = std::make_shared<engine::Picture>(w, hgt, glm::vec4(0));
    pic->FillRoundedRect({0, 0}, {float(w), float(hgt)}, 28, glm::vec4(1));
    pic->TintGradient(glm::vec4(light, 1), glm::vec4(dark, 1));
    pic->FillCircle({w * 0.5f, hgt * 0.45f}, w * 0.36f, glm::vec4(glm::mix(light, glm::vec3(1), 0.4f), 1));
    Paint(*pic, model, {-40, 14, false});
    pic->MarkChanged();
    return pic;
}
}  // namespace

// `cutout` is on, so the model also lands on clear pixels and brings its own alpha; what the
// picture already holds stays behind it.
void PaintModelInto(engine::Picture& pic, const engine::Model& model, float yaw, float pitch) {
    Paint(pic, model, {yaw, pitch, false}, true);
}

void RegisterBeastPortraits() {
    engine::Pictures::RegisterPrefix("Portrait/", [](const std::string& n) { return PaintBeast(n, true); });
    engine::Pictures::RegisterPrefix("BigIcon/", [](const std::string& n) { return PaintBeast(n, false); });
}

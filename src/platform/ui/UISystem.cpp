/*
 * Turns pointer events into widget calls and draws the canvases, both from the same walk over the
 * object tree. Walk carries alpha, ray blocking and clipping down from parent to child; drawing
 * uses its order forwards and hit testing uses it backwards, so what is seen on top is hit first.
 * A press is stored per pointer id from Down until its end and remembers which objects receive the
 * up, click and drag calls. UI positions have y up, while window events and canvas rows count from
 * the top, so y is turned at both borders.
 */
#include "platform/ui/UISystem.h"

#include <map>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldTextDrawer.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextDraw.h"
#include "platform/ui/UICanvas.h"

namespace engine {
namespace {

// A clipping rectangle in UI screen space; `on` false: nothing clipped.
struct Clip {
    bool on = false;
    glm::vec2 min{0}, max{0};
    bool Contains(glm::vec2 p) const {
        return !on || (p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y);
    }
};

// One visible graphic together with what it inherits from the objects above it.
struct Drawn {
    Graphic* graphic;
    float alpha;
    bool blocks;
    Clip clip;
};

// The clip below `go`: its RectMask's bounds intersected with the clip above.
Clip ClipBelow(GameObject& go, Clip clip) {
    auto* mask = go.GetComponent<RectMask>();
    auto* rect = go.GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rect) return clip;
    // Starts inside out so the first corner sets both bounds. The result is an axis-aligned box,
    // so a rotated mask clips to the box around it.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : rect->GetWorldCorners()) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    if (clip.on) {
        lo = glm::max(lo, clip.min);
        hi = glm::min(hi, clip.max);
    }
    // Masks that do not overlap must give an empty clip, not an inverted one: 0..100 inside
    // 150..200 gives lo 150 and hi 100, and hi is then raised to 150.
    return Clip{true, lo, glm::max(lo, hi)};
}

// Visits the graphics of a canvas subtree in drawing order.
template <class Fn>
void Walk(GameObject& go, float alpha, bool blocks, Clip clip, Fn&& fn) {
    // Testing this object alone is enough, because an inactive parent already stopped the walk
    // above it.
    if (!go.activeSelf()) return;
    // A group also affects graphics on its own object. The values are passed by copy, so siblings
    // do not see each other's groups.
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) fn(Drawn{g, alpha, blocks, clip});
    // The mask limits the children only; graphics on the mask's own object keep the clip from
    // above.
    const Clip below = ClipBelow(go, clip);
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), alpha, blocks, below, fn);
}

std::vector<Drawn> Collect() {
    std::vector<Drawn> out;
    for (UICanvas* c : UICanvas::Roots()) {
        // Hit tests can run before the frame is drawn, so the rectangles are brought up to date
        // here too.
        c->Refit();
        Walk(*c->gameObject(), 1.0f, true, Clip{}, [&](const Drawn& d) { out.push_back(d); });
    }
    return out;
}

// Climbs from the hit object to the nearest object with an enabled handler, so a press on a label
// inside a button reaches the button. Gives null when nothing up to the top handles it.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* go = from; go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : go->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return go;
    }
    return nullptr;
}

// Calls every enabled handler of one kind on a single object. The handlers are collected as
// handles first and checked again before each call, because one handler may destroy or disable
// another.
template <class Handler, class Fn>
void Send(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets)
        if (Component* c = t.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
}

// A pointer held down. The receivers are handles, so an object destroyed during the press simply
// stops getting calls.
struct Press {
    PointerEventData data;
    Ref<GameObject> down, click, drag;
    bool overUI = false;
};

// Keyed by pointer id, so several fingers can press at once. Shared by the static routing methods.
std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

// One handler asking for the threshold is enough to apply it to the whole object.
bool UsesThreshold(GameObject* go) {
    bool uses = false;
    Send<IDragHandler>(go, [&](IDragHandler& h) { uses = uses || h.useDragThreshold(); });
    return uses;
}

// Finishes a press in a fixed order: up, then click, then end of drag. allowClick is false when
// the press was replaced or did not end with a normal Up.
void EndPress(Press& p, glm::vec2 position, bool allowClick) {
    PointerEventData& d = p.data;
    d.position = position;
    Send<IPointerUpHandler>(p.down.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (allowClick && d.eligibleForClick && p.click) {
        // The hit is looked up again after the up call. A click counts only if the release lands
        // on the same click object as the press, so sliding off a button before letting go cancels
        // it.
        Graphic* hit = UISystem::RaycastTop(position);
        GameObject* clickUnder = hit ? FindHandler<IPointerClickHandler>(hit->gameObject()) : nullptr;
        if (clickUnder == p.click.get()) {
            Send<IPointerClickHandler>(clickUnder, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    if (d.dragging) Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

// Floating combat text with the game font (Chinese included) instead of the renderer's block letters.
class GlyphWorldTextDrawer final : public WorldTextDrawer {
  public:
    // The size is converted from capital height to em: a pixelSize of 30 asks the font for 40.
    void DrawText(Canvas2D& canvas, std::string_view utf8, glm::vec2 centre, float pixelSize,
                  glm::vec4 color) override {
        // pixelSize is the height of a capital; the font's em is about a third larger.
        DrawTextAt(canvas, centre, utf8, pixelSize / 0.75f, color, TextAnchor::MiddleCenter, true);
    }
};

GlyphWorldTextDrawer& WorldDrawer() {
    static GlyphWorldTextDrawer drawer;
    return drawer;
}

}  // namespace

UISystem::UISystem() {
    Input::PointerRouter = [] { RoutePointers(Input::pointerEvents()); };
    SetWorldTextDrawer(&WorldDrawer());
}

UISystem::~UISystem() {
    Input::PointerRouter = nullptr;
    SetWorldTextDrawer(nullptr);
    // The presses are static and would otherwise outlive this object.
    ResetPointers();
    // The glyph pages live on the renderer's canvas, which goes after the UI.
    GlyphAtlas::ResetShared();
}

Graphic* UISystem::RaycastTop(glm::vec2 screen) {
    const std::vector<Drawn> drawn = Collect();
    // Runs from the last drawn to the first, so the first match is the topmost.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (it->blocks && it->graphic->raycastTarget && it->clip.Contains(screen) &&
            it->graphic->Raycast(screen))
            return it->graphic;
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) {
    auto it = Presses().find(pointerId);
    return it != Presses().end() && it->second.overUI;
}

void UISystem::ResetPointers() { Presses().clear(); }

void UISystem::RoutePointers(const std::vector<PointerEvent>& events) {
    const float height = float(engine::Canvas().Size().y);
    for (const PointerEvent& e : events) {
        // With a height of 1080, a window y of 100 becomes 980. The vertical motion changes sign
        // for the same reason.
        const glm::vec2 pos(e.position.x, height - e.position.y);
        const glm::vec2 delta(e.delta.x, -e.delta.y);
        auto& presses = Presses();
        if (e.phase == PointerPhase::Down) {
            // A second Down for an id still held means its end never arrived. The old press is
            // closed without a click so its widget does not stay pressed.
            if (auto old = presses.find(e.pointerId); old != presses.end()) {
                EndPress(old->second, pos, false);
                presses.erase(old);
            }
            Press p;
            p.data.pointerId = e.pointerId;
            p.data.position = p.data.pressPosition = pos;
            Graphic* hit = RaycastTop(pos);
            if (hit) {
                p.overUI = true;
                Input::ClaimPointer(e.pointerId);
                GameObject* target = hit->gameObject();
                p.data.pointerCurrentRaycast = target;
                p.click = FindHandler<IPointerClickHandler>(target);
                p.down = FindHandler<IPointerDownHandler>(target);
                // A widget that handles clicks but not presses still counts as the pressed object.
                // If it also handles drags, down and drag then match below and the click survives
                // the drag.
                if (!p.down) p.down = p.click;
                p.drag = FindHandler<IDragHandler>(target);
                p.data.pointerPress = p.down;
                p.data.pointerDrag = p.drag;
                p.data.eligibleForClick = true;
                Send<IPointerDownHandler>(p.down.get(),
                                          [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
            }
            // Stored even when nothing was hit: its handles stay null, so later events call
            // nobody, and overUI stays false.
            presses[e.pointerId] = p;
            continue;
        }
        auto it = presses.find(e.pointerId);
        // Motion without a press, such as a hovering mouse, ends here.
        if (it == presses.end()) continue;
        Press& p = it->second;
        PointerEventData& d = p.data;
        d.position = pos;
        d.delta = delta;
        if (e.phase == PointerPhase::Move) {
            // The distance is measured from where the press began, so slow motion adds up over
            // many events. Handlers that decline the threshold start dragging on the first move.
            if (!d.dragging && p.drag &&
                (!UsesThreshold(p.drag.get()) || glm::length(pos - d.pressPosition) >= kDragThreshold)) {
                d.dragging = true;
                // The drag belongs to another object than the press, such as a scrolling list
                // around a button. The pressed widget is released at once and loses its click.
                if (p.down != p.drag) {
                    Send<IPointerUpHandler>(p.down.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                    p.down = nullptr;
                    d.eligibleForClick = false;
                }
                Send<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            }
            // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
            if (d.dragging) Send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
            continue;
        }
        // Any other phase ends the press, but only Up may click.
        EndPress(p, pos, e.phase == PointerPhase::Up);
        presses.erase(it);
    }
}

void UISystem::Render() {
    if (RenderSystem::Drawing()) return DrawAll();
    // Nobody sees the frame: only what the game reads of it, the canvases' sizes (button tints are
    // brought up to date by the next frame drawn).
    for (UICanvas* c : UICanvas::Roots()) c->Refit();
}

void UISystem::DrawAll() {
    for (Selectable* s : Selectable::All()) s->RefreshTint();
    // A scene's first frame, or a panel opening, shows many pictures never drawn before: they are
    // drawn together, on every core, before the frame uses them one by one.
    if (Picture::PendingCount() >= 2) {
        // Only pictures on graphics reached by the walk are gathered; pending ones on hidden
        // objects wait.
        std::vector<Picture*> shown;
        for (UICanvas* c : UICanvas::Roots())
            Walk(*c->gameObject(), 1.0f, true, Clip{}, [&](const Drawn& d) {
                if (Picture* p = d.graphic->ShownPicture(); p && p->HasPendingDrawing()) shown.push_back(p);
            });
        if (shown.size() >= 2) Picture::RealizeAll(shown);
    }
    Canvas2D& canvas = engine::Canvas();
    UIDrawContext ctx;
    ctx.canvas = &canvas;
    ctx.screenHeight = float(canvas.Size().y);
    for (UICanvas* c : UICanvas::Roots()) {
        c->Refit();
        ctx.canvasScale = c->scaleFactor();
        Walk(*c->gameObject(), 1.0f, true, Clip{}, [&](const Drawn& d) {
            // The context is shared by all graphics, so alpha is set anew for each. Turning y over
            // swaps the clip's edges: with a height of 1080, y 200..500 becomes rows 580..880.
            ctx.alpha = d.alpha;
            // The canvas counts rows from the top.
            if (d.clip.on)
                canvas.SetClip({d.clip.min.x, ctx.screenHeight - d.clip.max.y},
                               {d.clip.max.x, ctx.screenHeight - d.clip.min.y});
            d.graphic->Draw(ctx);
            // Cleared at once so the next graphic does not inherit this clip.
            if (d.clip.on) canvas.ClearClip();
        });
    }
}

}  // namespace engine

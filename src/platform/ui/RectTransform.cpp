#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/object/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = const_cast<RectTransform*>(this)->transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

UIRect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return UIRect{};  // no parent rectangle: anchors collapse onto the parent's origin
}

glm::vec2 RectTransform::AnchorPoint(const UIRect& parent) const {
    const glm::vec2 anchorAtPivot = glm::mix(_anchorMin, _anchorMax, _pivot);
    return parent.min + parent.size * anchorAtPivot;
}

// Keeps the Transform's localPosition and anchoredPosition in step. A localPosition that differs from
// the one last written was moved from outside (a tween, SetLocalPosition): it wins, and the anchored
// position follows. Otherwise the anchored position wins, so a resized parent moves its children.
UIRect RectTransform::Sync() const {
    if (_root) return UIRect{};
    const UIRect parent = ParentRect();
    Transform& t = const_cast<RectTransform*>(this)->transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 anchor = AnchorPoint(parent);
    if (glm::vec2(local) != _writtenLocal) _anchoredPosition = glm::vec2(local) - anchor;
    const glm::vec2 wanted = anchor + _anchoredPosition;
    if (wanted != glm::vec2(local)) t.SetLocalPosition(glm::vec3(wanted, local.z));
    _writtenLocal = wanted;
    return parent;
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Sync();
    _anchorMin = v;
    Sync();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Sync();
    _anchorMax = v;
    Sync();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}
void RectTransform::SetPivot(glm::vec2 v) {
    Sync();
    _pivot = v;
    Sync();
}
void RectTransform::SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Sync();
    _anchoredPosition = v;
    Sync();
}

void RectTransform::SetSize(glm::vec2 size) {
    const UIRect parent = Sync();
    _sizeDelta = size - parent.size * (_anchorMax - _anchorMin);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    Sync();
    _anchorMin = _anchorMax = anchor;
    _pivot = pivot;
    _sizeDelta = size;
    _anchoredPosition = position;
    Sync();
}

void RectTransform::Stretch(glm::vec4 insets) {
    Sync();
    _anchorMin = glm::vec2(0);
    _anchorMax = glm::vec2(1);
    _sizeDelta = -glm::vec2(insets.x + insets.z, insets.y + insets.w);
    // With anchors at the corners the pivot's anchor point is the pivot fraction of the parent; the
    // insets shift it by the left inset less the pivot's share of both horizontal insets.
    _anchoredPosition =
        glm::vec2(insets.x - _pivot.x * (insets.x + insets.z), insets.y - _pivot.y * (insets.y + insets.w));
    Sync();
}

UIRect RectTransform::rect() const {
    const UIRect parent = Sync();
    const glm::vec2 size = _root ? _sizeDelta : parent.size * (_anchorMax - _anchorMin) + _sizeDelta;
    return UIRect{-size * _pivot, size};
}

void RectTransform::DriveAsRoot(glm::vec2 screenSize, float scale) {
    _root = true;
    _anchorMin = _anchorMax = glm::vec2(0);
    _pivot = glm::vec2(0.5f);
    _sizeDelta = screenSize / scale;
    _anchoredPosition = screenSize * 0.5f;
    Transform& t = transform();
    t.SetPosition(glm::vec3(screenSize * 0.5f, 0));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(scale, scale, 1));
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    Sync();
    return glm::vec2(const_cast<RectTransform*>(this)->transform().TransformPoint(glm::vec3(local, 0)));
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const UIRect r = rect();
    return {LocalToScreen(r.min), LocalToScreen({r.min.x, r.max().y}), LocalToScreen(r.max()),
            LocalToScreen({r.max().x, r.min.y})};
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    Sync();
    const glm::mat4 m = const_cast<RectTransform*>(this)->transform().localToWorldMatrix();
    // The UI lives in the z = 0 plane: invert the 2D part of the matrix.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = glm::determinant(a);
    if (!(std::fabs(det) > 1e-12f)) return false;
    local = glm::inverse(a) * (screen - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local) {
    return rect.ScreenToLocal(screenPoint, local);
}

}  // namespace engine

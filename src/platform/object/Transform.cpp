/*
 * Stores each transform's pose relative to its parent and works out the world pose on demand,
 * caching each part until the transform or something above it changes. World setters convert their
 * value to local space through the parent and end in the local setters, which call Touch when the
 * stored value differs. Touch stamps a new version, drops the cached world pose of the subtree and
 * only then tells the watchers, so they can read the new pose. SetParent and, under a parent,
 * SetSiblingIndex relink the tree and call Touch too.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/object/GameObject.h"

namespace engine {

glm::quat EulerToQuat(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat q) {
    // Inverse of qy * qx * qz: rotation matrix R = Ry Rx Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees y and z turn about the same axis, so only their combination can
    // be recovered; z is set to 0 and y takes it all. {90, 30, 10} reads back as {90, 20, 0}.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        if (e[i] < 0) e[i] += 360.0f;
        if (e[i] >= 359.9999f) e[i] = 0;
    }
    return e;
}

namespace {
// Setting what a transform already holds changes nothing (nor tells anyone): a navigation agent that
// stands still writes the same position every step. Compared bit for bit, so that -0 and 0 differ.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// One counter for all transforms, so the latest change holds the greatest number and version() can
// take the maximum along the parent chain.
unsigned g_versionCounter = 1;
}  // namespace

void Transform::Touch() {
    _version = ++g_versionCounter;
    Invalidate();
    if (_watchedBelow) NotifyWatchers();
}

void Transform::Invalidate() {
    if (!_known) return;  // nor do any of its descendants know theirs
    _known = 0;
    for (Transform* c : _children) c->Invalidate();
}

// Subtrees without watchers are skipped by their count. The lists are walked in place, so
// OnTransformChanged must not add or remove watchers or children.
void Transform::NotifyWatchers() {
    for (TransformWatcher* w : _watchers) w->OnTransformChanged();
    for (Transform* c : _children)
        if (c->_watchedBelow) c->NotifyWatchers();
}

void Transform::AddWatched(int n) {
    for (Transform* t = this; t; t = t->_parent) t->_watchedBelow += n;
}

void Transform::Watch(TransformWatcher* w) {
    if (!w || std::find(_watchers.begin(), _watchers.end(), w) != _watchers.end()) return;
    _watchers.push_back(w);
    AddWatched(1);
}

void Transform::Unwatch(TransformWatcher* w) {
    auto it = std::find(_watchers.begin(), _watchers.end(), w);
    if (it == _watchers.end()) return;
    _watchers.erase(it);
    AddWatched(-1);
}

unsigned Transform::version() const {
    unsigned v = _version;
    for (Transform* p = _parent; p; p = p->_parent) v = std::max(v, p->_version);
    return v;
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalPosition(glm::vec3 p) {
    if (Same(p, _localPosition)) return;
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(glm::quat q) {
    q = glm::normalize(q);
    if (Same(q, _localRotation)) return;
    _localRotation = q;
    Touch();
}
void Transform::SetLocalScale(glm::vec3 s) {
    if (Same(s, _localScale)) return;
    _localScale = s;
    Touch();
}
void Transform::SetLocalEulerAngles(glm::vec3 d) { SetLocalRotation(EulerToQuat(d)); }

// Scale applies first, then rotation, then translation, then the parent's matrix. The reference is
// to the cache itself, so its contents change with a later recompute.
const glm::mat4& Transform::localToWorldMatrix() const {
    if (_known & kMatrix) return _world;
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1), _localScale);
    _world = _parent ? _parent->localToWorldMatrix() * local : local;
    _known |= kMatrix;
    return _world;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (_known & kInverse) return _worldInverse;
    _worldInverse = glm::inverse(localToWorldMatrix());
    _known |= kInverse;
    return _worldInverse;
}

glm::vec3 Transform::position() const {
    // A transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough: local x 3 under an unrotated parent at x 10 with scale 2 gives 16.
    if (!(_known & kPosition)) {
        _worldPosition = _parent ? glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1))
                                 : _localPosition;
        _known |= kPosition;
    }
    return _worldPosition;
}

// A root's world rotation and scale are its own, but it marks them known all the same: a transform
// that knows anything has a parent that does, which is what lets a change stop early.
glm::quat Transform::rotation() const {
    if (!(_known & kRotation)) {
        _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
        _known |= kRotation;
    }
    return _worldRotation;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
    if (!(_known & kScale)) {
        _worldScale = _parent ? _parent->lossyScale() * _localScale : _localScale;
        _known |= kScale;
    }
    return _worldScale;
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1)) : p);
}

void Transform::SetRotation(glm::quat q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(EulerToQuat(d)); }

void Transform::SetForward(glm::vec3 dir) {
    if (glm::length(dir) < 1e-6f) return;
    LookAt(position() + dir);
}

// A local delta follows the object's axes but not its scale: at a world yaw of 90, {0, 0, 2} moves
// it 2 along world x.
void Transform::Translate(glm::vec3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(glm::vec3 e, bool worldSpace) {
    glm::quat q = EulerToQuat(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(_localRotation * q);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking along worldUp leaves no right vector, so one is taken from world z: looking straight
    // up gives right (-1, 0, 0) and up (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x=right, y=up, z=forward
    SetRotation(glm::quat_cast(m));
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // Read before relinking, while the old parent still defines the world pose and the activity.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    bool wasActive = _owner.activeInHierarchy();
    // Watchers at or below this transform are taken off the old ancestors' counts and added to the
    // new ones', which keeps the test in Touch true for the whole chain.
    const int watched = _watchedBelow;
    if (_parent) _parent->AddWatched(-watched);
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        _owner.DetachRoot();
    }
    _parent = parent;
    if (_parent) _parent->AddWatched(watched);
    if (_parent)
        _parent->_children.push_back(this);
    else
        _owner.AttachRoot();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides out the parent's scale per axis, with its sign: world 6 under -2 gives -3. The
        // floor of 1e-6 avoids dividing by zero.
        glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1);
        SetLocalScale(ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps + glm::vec3(1e-9f)));
    }
    // Needed even when no setter ran or found a difference: the same local pose under another
    // parent is another world pose.
    Touch();
    _owner.OnHierarchyActivityMaybeChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

// Takes the first child matching each part and does not go back: with two children "A", "A/B" is
// null if only the second has a "B". An empty path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->_owner.name() == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return _owner.RootIndex();
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        _owner.SetRootIndex(index);
        return;
    }
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after the removal: moving A to 2 in A, B, C gives B, C, A.
    // Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine

#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
//
// Coordinates are those of the game's world: y up, +z forward, +x right (left-handed, as the game's
// content is authored). Rotations are unit quaternions; Euler angles are in degrees, applied
// z first, then x, then y (yaw last), so SetEulerAngles({0, 90, 0}) turns forward (0,0,1) to (1,0,0).
// Children keep their order: sibling index = drawing order for UI rectangles.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Told when a watched transform or one of its ancestors changes (pose, scale, parent or sibling place),
// on the change itself: colliders use it to send only moved shapes to the physics world. Keep it cheap
// (mark and queue); the transform may change again before anyone looks.
class TransformWatcher {
  public:
    virtual void OnTransformChanged() = 0;

  protected:
    ~TransformWatcher() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }

    // Local space (relative to the parent).
    glm::vec3 localPosition() const { return _localPosition; }
    glm::quat localRotation() const { return _localRotation; }
    glm::vec3 localScale() const { return _localScale; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World space.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void SetForward(glm::vec3 direction);

    void Translate(glm::vec3 delta, bool worldSpace = false);
    void Rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    // Turns forward toward `target` (world point), keeping `worldUp` up.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

    // Hierarchy. SetParent(nullptr) makes the object a root. With worldPositionStays the world pose is
    // kept; otherwise the local pose is kept.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Finds a descendant by child path ("Init/Loading"), active or not; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Incremented on every change of this transform or an ancestor's (for caches).
    unsigned version() const;

    // `w` is told of every later change of this transform or an ancestor's, until Unwatch (which a
    // watcher must call before it goes; the transform does not own it). Changes of transforms with
    // nothing watched at or below them cost one test.
    void Watch(TransformWatcher* w);
    void Unwatch(TransformWatcher* w);

  private:
    friend class GameObject;
    friend class World;
    // After a change of this transform: its world pose and its descendants' are computed again when next
    // asked for, and the watchers are told.
    void Touch();
    void Invalidate();
    void NotifyWatchers();
    // Adds n to the watched count of this transform and every ancestor.
    void AddWatched(int n);
    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    unsigned _version = 1;
    // The world pose, worked out when first asked for after a change of this transform or an
    // ancestor's (a bit of _known for each part): hundreds of objects are read many times a step and
    // move seldom. A transform knows nothing while its parent knows nothing, so a change stops at the
    // first descendants that know nothing.
    enum Known : unsigned char { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };
    mutable unsigned char _known = 0;
    mutable glm::vec3 _worldPosition{0};
    mutable glm::mat4 _world{1};
    mutable glm::mat4 _worldInverse{1};
    mutable glm::quat _worldRotation{1, 0, 0, 0};
    mutable glm::vec3 _worldScale{1};
    std::vector<TransformWatcher*> _watchers;
    int _watchedBelow = 0;  // watchers on this transform and its descendants
};

// Euler angles (degrees, z then x then y) to a quaternion and back.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace engine

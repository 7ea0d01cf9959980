#pragma once
// Visibility helper.
//
// SetActive changes an object's own active flag to `_active` only when its effective activity (itself
// and all its parents active) differs from `_active`. So hiding an object that is already hidden
// through an inactive parent changes nothing, and showing an object under an inactive parent sets its
// own flag (it stays invisible until the parent is shown). A null object or transform is skipped.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MyTools {
  public:
    MyTools() = delete;
    static void SetActive(engine::GameObject* _object, bool _active);
    // Forwards to the object that owns the transform.
    static void SetActive(engine::Transform* _transform, bool _active);
};

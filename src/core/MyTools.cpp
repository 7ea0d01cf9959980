/*
 * Sets an object's active flag only when its effective activity differs; the transform overload
 * resolves the owning object and reuses that comparison.
 */
#include "core/MyTools.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void MyTools::SetActive(engine::GameObject* _object, bool _active) {
    if (!_object) return;
    if (_object->activeInHierarchy() != _active) _object->SetActive(_active);
}

void MyTools::SetActive(engine::Transform* _transform, bool _active) {
    if (_transform) SetActive(&_transform->gameObject(), _active);
}

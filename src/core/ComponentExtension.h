#pragma once
// Component helper: add a component to the object that owns another one.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class ComponentExtension {
  public:
    ComponentExtension() = delete;

    // Adds a new T to the object owning `component` and returns it (owned by that object).
    template <class T, class... Args>
    static T* AddComponent(engine::Component* component, Args&&... args) {
        return component->gameObject()->AddComponent<T>(std::forward<Args>(args)...);
    }
};

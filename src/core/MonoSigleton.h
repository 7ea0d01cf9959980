#pragma once
// MonoSigleton<T>: base of a component type T that exists once and survives scene loads.
//
// Contract
// - Instance() returns the live T; when there is none it creates an object named after T (the class
//   name, "MusicManager"), adds a T to it and returns that.
// - Every T stores itself as the instance when it is created (Awake) and marks its object to survive
//   scene loads. A later T replaces the earlier one as the instance; the earlier one is not destroyed.
//   A T that overrides Awake calls MonoSigleton<T>::Awake() first.
// - The instance is held by a handle: a destroyed T is not returned.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

template <class T>
class MonoSigleton : public engine::Component {
  public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        engine::GameObject* go = engine::GameObject::Create(TypeName());
        // Awake runs inside AddComponent and stores the new T.
        T* created = go->AddComponent<T>();
        instance = created;
        return created;
    }

    void Awake() override {
        instance = static_cast<T*>(this);
        engine::GameObject::DontDestroyOnLoad(gameObject());
    }

    // The class name of T, without namespaces' mangling.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = (status == 0 && name) ? name.get() : typeid(T).name();
        const auto colons = full.rfind("::");
        return colons == std::string::npos ? full : full.substr(colons + 2);
    }

  protected:
    static inline engine::Ref<T> instance;
};

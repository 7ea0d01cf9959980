#pragma once
// GameObject: a named node of the scene with a Transform and components.
//
// Ownership: the world owns every GameObject; a GameObject owns its components. Pointers returned
// here are valid for the current call; keep a Ref<GameObject> / Ref<T> beyond it.
// Activity: an object is active in the hierarchy when it and all its parents are active.
// Destroy is deferred to the end of the frame (children go with their parent).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
  public:
    // Creates an active object in the current world (under `parent` when given), in the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    int layer() const { return _layer; }
    void SetLayer(int layer);
    // Counts layer changes of every object (caches of layers look again when it moved on).
    static unsigned layerChanges();
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Scene this object belongs to (its root's); -1 for objects that survive scene loads.
    int scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), detail::HookMaskOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : _transform.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the named operation on every component of this object that registered it (enabled or not).
    void SendMessage(std::string_view operation);
    void SendMessage(std::string_view operation, const std::string& argument);
    // The same on this object and all its descendants.
    void BroadcastMessage(std::string_view operation);

    // Trigger notices from the physics step, to every active and enabled component that handles them.
    enum class TriggerPhase { Enter, Stay, Exit };
    void DispatchTrigger(TriggerPhase phase, Collider& other);

    // Lookup among active objects of the world. `name` may be a child path ("SeaScene/BigSceneDoor").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

    // Deferred destruction (end of this frame, or after `delay` seconds of game time).
    static void Destroy(GameObject* object, float delay = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);
    bool destroyRequested() const { return _destroyRequested; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c, std::uint32_t hooks);
    void DetachRoot();
    void AttachRoot();
    int RootIndex() const;
    void SetRootIndex(int index);
    void OnHierarchyActivityMaybeChanged(bool wasActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : _transform.children()) c->gameObject().CollectInChildren(out, includeInactive);
    }

    std::string _name;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    // Every hook any of its components ever had: a trigger notice for an object none of whose
    // components listens (a body resting inside another's trigger gets one every step) is not walked.
    std::uint32_t _hooksOfAny = 0;
    std::string _tag = "Untagged";
    int _layer = 0;
    int _scene = 0;  // for roots: scene id, or -1 to survive scene loads
    bool _activeSelf = true;
    bool _destroyRequested = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine

#include "platform/object/World.h"

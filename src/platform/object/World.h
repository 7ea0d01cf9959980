#pragma once
// The world: every GameObject of the run, the lists of components each hook visits, and the
// deferred structural changes (starts, destroys) applied at fixed points of the frame.
//
// Walking a hook list is safe against anything a hook does: components enabled during the walk are
// visited from the next walk on; disabled or destroyed ones are skipped at once.
#include <cstdint>
#include <vector>

#include "platform/object/GameObject.h"

namespace engine {

class World {
  public:
    World();
    ~World();  // tears every object down (OnDisable, OnDestroy) and deletes it
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine. Aborts with a message when there is none.
    static World& Current();
    static bool HasCurrent();

    const std::vector<GameObject*>& roots() const { return _roots; }
    int activeScene() const { return _activeScene; }
    void SetActiveScene(int scene) { _activeScene = scene; }

    // Frame phases, called by the engine in order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Applies the destroys asked for this frame (repeats while teardown hooks destroy more).
    void FlushDestroys();
    // Destroys now every root object of `scene`, with those its teardown hooks make (survivors are in
    // scene -1 and stay).
    void UnloadScene(int scene);
    std::size_t objectCount() const { return _objectCount; }

  private:
    friend class GameObject;
    friend class Component;
    enum List { kUpdate, kFixed, kLate, kListCount };

    GameObject* NewObject(std::string name, Transform* parent);
    void Activate(GameObject& root, bool active);
    void Enable(Component& c);
    void Disable(Component& c);
    void AwakeAndEnable(Component& c);
    void Unlist(Component& c);
    template <class Fn>
    void Walk(List list, Fn fn);
    void Compact(List list);
    void Teardown(GameObject& object);
    void Delete(GameObject* object);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);

    std::vector<GameObject*> _roots;
    std::vector<Component*> _lists[kListCount];
    bool _dirty[kListCount] = {};
    int _walking = 0;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    int _activeScene = 0;
    std::size_t _objectCount = 0;
    World* _previous = nullptr;
};

}  // namespace engine

template <class T>
T* engine::GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : World::Current().roots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

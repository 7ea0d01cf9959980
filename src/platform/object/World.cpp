/*
 * Creates and deletes game objects and calls their components' hooks phase by phase. Enabling a
 * component enters it in the lists of the update hooks it has and, until it has started, in the
 * start queue. Destroy requests only set a flag and queue a reference; FlushDestroys later runs
 * the teardown hooks and then frees the memory. Leaving a list blanks the slot instead of erasing
 * it, so indexes hold while a walk is running; the gaps are closed when none is.
 */
#include "platform/object/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/object/Guard.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

// Worlds nest: each remembers the one it replaced and its destructor puts that one back, so they
// must be destroyed in reverse order of creation.
World::World() : _previous(g_current) { g_current = this; }

World::~World() {
    // Survivors included: the run is over.
    while (!_roots.empty()) {
        // Teardown hooks may create new roots, hence the outer loop. This world stays current
        // until none is left, so hooks can still call Current().
        std::vector<GameObject*> roots = _roots;
        for (GameObject* r : roots) RequestDestroy(*r);
        FlushDestroys();
    }
    g_current = _previous;
}

World& World::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no world is running\n");
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

GameObject* World::NewObject(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    ++_objectCount;
    if (parent) {
        go->_transform._parent = parent;
        parent->_children.push_back(&go->_transform);
    } else {
        // Only a root gets the active scene here; UnloadScene looks at roots alone, and children
        // go with them.
        go->_scene = _activeScene;
        _roots.push_back(go);
    }
    return go;
}

template <class Fn>
void World::Walk(List list, Fn fn) {
    if (_dirty[list] && _walking == 0) Compact(list);
    auto& l = _lists[list];
    // Taken before the first call, so components that hooks append do not lengthen this walk.
    // Indexing, unlike iterators, survives a reallocation by such an append.
    const std::size_t n = l.size();
    ++_walking;
    // Hundreds of objects' components lie apart in memory, each walked once a step: asking for the
    // one a few ahead while this one runs hides most of the wait for it.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(l[i + kAhead]);
        if (Component* c = l[i]) fn(*c);
    }
    --_walking;
}

// Closes the gaps in order and rewrites the stored indexes, which Unlist relies on: A, null, B
// becomes A, B, and B's index goes from 2 to 1.
void World::Compact(List list) {
    auto& l = _lists[list];
    std::size_t w = 0;
    for (std::size_t r = 0; r < l.size(); ++r)
        if (l[r]) {
            l[w] = l[r];
            l[w]->_listIndex[list] = static_cast<int>(w);
            ++w;
        }
    l.resize(w);
    _dirty[list] = false;
}

void World::RunStarts() {
    while (!_pendingStarts.empty()) {
        // Start may enable components that queue more starts; the outer loop runs those in the
        // same call.
        std::vector<Ref<Component>> pending;
        pending.swap(_pendingStarts);
        for (auto& r : pending) {
            Component* c = r.get();
            // A component disabled before its start is dropped here and queued again by its next
            // Enable. One disabled and re-enabled in between is queued twice, and _started stops
            // the second entry.
            if (!c || c->_started || !c->_live) continue;
            c->_started = true;
            Guarded("Start", c, [c] { c->Start(); });
        }
    }
}

void World::RunFixedUpdate() {
    RunStarts();
    Walk(kFixed, [](Component& c) { Guarded("FixedUpdate", &c, [&c] { c.FixedUpdate(); }); });
}

void World::RunUpdate() {
    RunStarts();
    Walk(kUpdate, [](Component& c) { Guarded("Update", &c, [&c] { c.Update(); }); });
}

void World::RunLateUpdate() {
    Walk(kLate, [](Component& c) { Guarded("LateUpdate", &c, [&c] { c.LateUpdate(); }); });
}

void World::Enable(Component& c) {
    if (c._live) return;
    c._live = true;
    const std::uint32_t bits[kListCount] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
    for (int l = 0; l < kListCount; ++l)
        if (c._hooks & bits[l]) {
            c._listIndex[l] = static_cast<int>(_lists[l].size());
            _lists[l].push_back(&c);
        }
    if (!c._started) _pendingStarts.emplace_back(&c);
    Guarded("OnEnable", &c, [&c] { c.OnEnable(); });
}

void World::Unlist(Component& c) {
    for (int l = 0; l < kListCount; ++l)
        if (c._listIndex[l] >= 0) {
            _lists[l][c._listIndex[l]] = nullptr;
            c._listIndex[l] = -1;
            _dirty[l] = true;
        }
}

void World::Disable(Component& c) {
    if (!c._live) return;
    c._live = false;
    Unlist(c);
    Guarded("OnDisable", &c, [&c] { c.OnDisable(); });
}

void World::AwakeAndEnable(Component& c) {
    Ref<Component> alive(&c);
    if (!c._awoken) {
        c._awoken = true;
        Guarded("Awake", &c, [&c] { c.Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the component, so check again; the
    // reference comes first because the other tests read `c`.
    if (alive && c._enabled && !c._destroyRequested && c._gameObject->activeInHierarchy()) Enable(c);
}

// Sends Awake/OnEnable or OnDisable through the part of the subtree whose effective activity changed.
void World::Activate(GameObject& object, bool active) {
    // A hook earlier in the walk may have hidden an ancestor again or moved this object elsewhere.
    if (object.activeInHierarchy() != active) return;
    Ref<GameObject> alive(&object);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._destroyRequested) continue;
        if (active)
            AwakeAndEnable(c);
        else {
            Disable(c);
            c.StopAllSequences();
        }
        if (!alive || object.activeInHierarchy() != active) return;  // a hook changed the object
    }
    // A copy, because hooks further down may reparent objects. A child switched off itself was
    // inactive before and stays so, and its subtree is left out.
    std::vector<Transform*> children = object._transform._children;
    for (Transform* t : children) {
        GameObject& child = t->gameObject();
        if (child._activeSelf) Activate(child, active);
    }
}

void World::RequestDestroy(GameObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _destroyObjects.emplace_back(&object);
}

void World::RequestDestroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

// Disables an object's components before the first OnDestroy, then goes down to the children.
// Nothing is freed here; that is left to Delete.
void World::Teardown(GameObject& object) {
    // By index: a teardown hook may add components (they go through the same teardown).
    auto& comps = object._components;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Disable(*comps[i]);
        comps[i]->StopAllSequences();
    }
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        Disable(c);  // added and enabled by an OnDestroy of this loop
        c.StopAllSequences();
        if (c._awoken) {
            c._awoken = false;  // OnDestroy once
            Guarded("OnDestroy", &c, [&c] { c.OnDestroy(); });
        }
    }
    std::vector<Transform*> children = object._transform._children;
    for (Transform* t : children) Teardown(t->gameObject());
}

void World::Delete(GameObject* object) {
    std::vector<Transform*> children = object->_transform._children;
    for (Transform* t : children) Delete(&t->gameObject());
    if (Transform* p = object->_transform._parent) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), &object->_transform), sib.end());
    } else {
        _roots.erase(std::remove(_roots.begin(), _roots.end(), object), _roots.end());
    }
    // The hook lists hold plain pointers, so the slots must be blanked before the object is freed.
    for (auto& c : object->_components) Unlist(*c);
    --_objectCount;
    delete object;
}

void World::FlushDestroys() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Ref<Component>> comps;
        // Requests made by hooks land in the emptied queue and are handled in the next round.
        comps.swap(_destroyComponents);
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            Disable(*c);
            c->StopAllSequences();
            if (c->_awoken) {
                c->_awoken = false;
                Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
            }
            if (!r) continue;
            GameObject* go = c->_gameObject;
            Unlist(*c);
            auto& list = go->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(_destroyObjects);
        // The whole batch is torn down before the first delete, so hooks can still reach the other
        // objects in it. With a parent queued before its child, the child is torn down twice, but
        // _awoken keeps OnDestroy to one call, and the child's reference is null once the parent's
        // Delete has freed it.
        for (auto& r : objs)
            if (GameObject* go = r.get()) Teardown(*go);
        for (auto& r : objs)
            if (GameObject* go = r.get()) Delete(go);
    }
    for (int l = 0; l < kListCount; ++l)
        if (_dirty[l] && _walking == 0) Compact(static_cast<List>(l));
}

void World::UnloadScene(int scene) {
    // Objects made by the scene's teardown hooks belong to the scene too: repeat until none is left.
    for (;;) {
        bool any = false;
        std::vector<GameObject*> roots = _roots;
        for (GameObject* r : roots)
            if (r->_scene == scene && !r->_destroyRequested) {
                RequestDestroy(*r);
                any = true;
            }
        if (!any) break;
        FlushDestroys();
    }
    // Applies requests that were already queued when no root of the scene was left to destroy,
    // such as one for a single component.
    FlushDestroys();
}

}  // namespace engine

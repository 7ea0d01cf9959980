/*
 * Implements the object that owns components and sits in a Transform tree. Whether it is active is
 * worked out by walking up the tree, and only a change in that combined state is reported to the
 * World, which activates or deactivates the object. Messages and trigger notices walk the
 * component list, and searches walk the World's list of roots and their children. Destruction is
 * requested from the World instead of being carried out here.
 */
#include "platform/object/GameObject.h"

#include <algorithm>

#include "platform/object/Guard.h"
#include "platform/object/World.h"
#include "platform/time/Scheduler.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first, while their object is still whole.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().NewObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    // The walk starts at the object itself, so one inactive link anywhere up to the root makes the
    // answer false.
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // The old state must be read before the flag changes. Under an inactive parent,
    // SetActive(true) gives false before and false after, so the World is not told.
    bool was = activeInHierarchy();
    _activeSelf = active;
    OnHierarchyActivityMaybeChanged(was);
}

void GameObject::OnHierarchyActivityMaybeChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive && !_destroyRequested) World::Current().Activate(*this, now);
}

namespace {
unsigned g_layerChanges = 0;
}

void GameObject::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    // Counts real changes only, across all objects; setting the same layer again returns above.
    ++g_layerChanges;
}

unsigned GameObject::layerChanges() { return g_layerChanges; }

// The root's scene number decides for the whole tree; a child's own _scene is not consulted.
int GameObject::scene() const { return const_cast<GameObject*>(this)->_transform.root().gameObject()._scene; }

void GameObject::AttachComponent(std::unique_ptr<Component> c, std::uint32_t hooks) {
    Component& ref = *c;
    ref._gameObject = this;
    ref._hooks = hooks;
    // Gathers the hooks of all attached components, which lets DispatchTrigger skip an object
    // without looking at its list.
    _hooksOfAny |= hooks;
    // The component is listed and linked to its object before it is awoken, so its Awake can
    // already reach both. c is empty after the move, hence ref.
    _components.push_back(std::move(c));
    if (activeInHierarchy() && !_destroyRequested) World::Current().AwakeAndEnable(ref);
}

void GameObject::DetachRoot() {
    auto& roots = World::Current()._roots;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void GameObject::AttachRoot() {
    World& w = World::Current();
    // A scene of -1, set by DontDestroyOnLoad, is kept; any other object that becomes a root joins
    // the active scene.
    if (_scene != -1) _scene = w._activeScene;
    w._roots.push_back(this);
}

int GameObject::RootIndex() const {
    auto& roots = World::Current()._roots;
    // For an object that is not a root this gives the number of roots, one past the last valid
    // index.
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = World::Current()._roots;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // The object has already been removed, so the index counts the remaining roots. With A, B, C,
    // D, moving A to 2 gives B, C, A, D, and an index of 9 is clamped to 3, the end.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

void GameObject::SendMessage(std::string_view operation) {
    Ref<GameObject> alive(this);
    for (std::size_t i = 0; i < _components.size() && alive; ++i) _components[i]->CallOperation(operation);
}

void GameObject::SendMessage(std::string_view operation, const std::string& argument) {
    Ref<GameObject> alive(this);
    for (std::size_t i = 0; i < _components.size() && alive; ++i)
        _components[i]->CallOperation(operation, &argument);
}

void GameObject::BroadcastMessage(std::string_view operation) {
    Ref<GameObject> alive(this);
    SendMessage(operation);
    if (!alive) return;
    // The children are copied as Refs after this object's own operations have run, because an
    // operation in one child may add, move or destroy others. Those destroyed meanwhile are
    // skipped by the test in the loop.
    std::vector<Ref<GameObject>> children;
    for (Transform* t : _transform.children()) children.emplace_back(&t->gameObject());
    for (auto& c : children)
        if (c) c->BroadcastMessage(operation);
}

void GameObject::DispatchTrigger(TriggerPhase phase, Collider& other) {
    const std::uint32_t bit = phase == TriggerPhase::Enter  ? kHookTriggerEnter
                              : phase == TriggerPhase::Stay ? kHookTriggerStay
                                                            : kHookTriggerExit;
    if (!(_hooksOfAny & bit)) return;
    Ref<GameObject> alive(this);
    for (std::size_t i = 0; i < _components.size() && alive; ++i) {
        // The reference is to the component itself, not to its slot, so it stays good if a hook
        // adds a component and the list reallocates.
        Component& c = *_components[i];
        if (!(c._hooks & bit) || !c._live || c._destroyRequested) continue;
        Guarded("a trigger notice", &c, [&] {
            if (phase == TriggerPhase::Enter)
                c.OnTriggerEnter(other);
            else if (phase == TriggerPhase::Stay)
                c.OnTriggerStay(other);
            else
                c.OnTriggerExit(other);
        });
    }
}

namespace {
GameObject* FindPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : World::Current().roots()) {
        if (root->name() != first || !root->activeSelf() || root->destroyRequested()) continue;
        if (slash == std::string_view::npos) return root;
        // For "A/B/C" the root must be named "A" and the rest, "B/C", is looked up from its
        // transform. When that fails, the loop goes on, since several roots may share a name.
        Transform* t = root->transform().Find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* FindByName(GameObject& go, std::string_view name) {
    // An inactive object hides its whole subtree from the search; otherwise a parent is tested
    // before its children, so the first match in tree order wins.
    if (!go.activeSelf() || go.destroyRequested()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* c : go.transform().children())
        if (GameObject* f = FindByName(c->gameObject(), name)) return f;
    return nullptr;
}

void CollectTag(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
    // Collects in the same order as FindByName, parent before children, which settles which object
    // FindWithTag returns when several carry the tag.
    if (!go.activeSelf() || go.destroyRequested()) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (Transform* c : go.transform().children()) CollectTag(c->gameObject(), tag, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return FindPath(name);
    for (GameObject* root : World::Current().roots())
        if (GameObject* f = FindByName(*root, name)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : World::Current().roots()) CollectTag(*root, tag, out);
    return out;
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // The object may be destroyed by other means before the delay ends, so the callback holds
        // a Ref and does nothing once it is empty. A delay of zero or less skips the Scheduler.
        Ref<GameObject> r(object);
        Scheduler::Current().After(delay, [r] {
            if (r) World::Current().RequestDestroy(*r);
        });
        return;
    }
    World::Current().RequestDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Current().RequestDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because scene() reads it there, so passing a child keeps its
    // entire tree.
    object->_transform.root().gameObject()._scene = -1;
}

}  // namespace engine

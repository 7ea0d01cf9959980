#pragma once
// Components: the behaviour attached to GameObjects, and the order in which the engine calls them.
//
// Lifecycle of one component (the order is tested in tests/platform/object):
//   Awake      once, when its object is first active in the hierarchy (at AddComponent if it already is).
//   OnEnable   each time it becomes active and enabled (right after Awake the first time).
//   Start      once, before its first FixedUpdate or Update, if it is then active and enabled.
//   FixedUpdate  every physics step (0.02 s of game time), while active and enabled.
//   Update       every frame, while active and enabled.
//   LateUpdate   every frame after all Updates, sequences, animation and tweens.
//   OnTriggerEnter/Stay/Exit  from the physics step, while active and enabled.
//   OnDisable  each time it stops being active and enabled (also before OnDestroy).
//   OnDestroy  once, when its object or the component is destroyed (end of frame), if it was awoken.
// A hook is called only if the class overrides it (idle components cost nothing per frame).
// Components added during a hook get their Start and first Update on the next pass, not mid-walk.
//
// Named operations: a component registers the operations it exposes by name (animation events,
// SendMessage, Invoke). Sequences started by a component stop when its object is hidden or destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Sequence;

enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    // Enabled flag of the component itself (Unity's Behaviour.enabled).
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Hooks, in call order; override the ones the component uses.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Named operations. Registering a name again replaces the earlier operation.
    void RegisterOperation(std::string name, std::function<void()> op);
    void RegisterOperation(std::string name, std::function<void(const std::string&)> op);
    // Calls the operation `name` if registered; returns whether it was.
    bool CallOperation(std::string_view name, const std::string* argument = nullptr);

    // Delayed and repeating calls of a named operation (game time). They are skipped once the
    // component is destroyed; CancelInvoke() cancels all of this component's, CancelInvoke(name) one name.
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    std::uint32_t hookMask() const { return _hooks; }

  private:
    friend class GameObject;
    friend class World;
    struct Operation {
        std::string name;
        std::function<void()> plain;
        std::function<void(const std::string&)> withArgument;
    };
    GameObject* _gameObject = nullptr;
    std::uint32_t _hooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable called and not yet OnDisable
    bool _destroyRequested = false;
    int _listIndex[3] = {-1, -1, -1};
    std::vector<Operation> _operations;
};

namespace detail {
// Which hooks T overrides: a member-pointer type names the class that declares the member.
template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>)
        m |= kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>)
        m |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>)
        m |= kHookTriggerExit;
    return m;
}
}  // namespace detail

}  // namespace engine

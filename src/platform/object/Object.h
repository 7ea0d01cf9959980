#pragma once
// Base of everything that lives in the scene (game objects and components), and the weak handle
// Ref<T> that refers to one.
//
// Lifetime: an object is owned by the engine (a GameObject by the world, a component by its
// GameObject). Anything kept past one call refers to it through a Ref<T>, never a raw pointer.
// A Ref reads as null once its object has been destroyed (destruction happens at the end of the
// frame in which Destroy was asked for). Refs are generation-checked slots: copying one is cheap and
// it never dangles, even after the world that made the object is gone.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the whole run; never reused.
    std::uint64_t GetInstanceID() const { return _instanceId; }

  protected:
    Object();

  private:
    template <class T>
    friend class Ref;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
    std::uint64_t _instanceId = 0;
};

namespace detail {
struct RefSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// The slot table: slot i holds the live object with generation g, or null.
RefSlot* RefSlots();
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _slot = object->_slot;
            _generation = object->_generation;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (_generation == 0) return nullptr;
        const detail::RefSlot& s = detail::RefSlots()[_slot];
        return s.generation == _generation ? static_cast<T*>(s.object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { _generation = 0; }

  private:
    template <class U>
    friend class Ref;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine

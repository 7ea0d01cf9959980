#pragma once
// The enabled components of one render kind (cameras, lights, renderers, projectors, outlines).
// A component adds itself in OnEnable and removes itself in OnDisable, which the engine always calls
// before a component goes away, so the list never holds a dead pointer. Main thread only.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
  public:
    static void Add(T* c) {
        if (std::find(list().begin(), list().end(), c) == list().end()) list().push_back(c);
    }
    static void Remove(T* c) { list().erase(std::remove(list().begin(), list().end(), c), list().end()); }
    // In enabling order.
    static const std::vector<T*>& All() { return list(); }

  private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine

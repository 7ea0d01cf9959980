#pragma once
// Prefabs: named factories of objects ("Effect/Blood", a beast's model, a UI template).
//
// Instantiate builds a fresh object from the factory, names it after the prefab's last path segment
// plus "(Clone)" ("Effect/Blood" -> "Blood(Clone)"), optionally under a parent, and returns it.
// A factory builds the object inactive or active as it likes; Instantiate leaves it as built.
// Registering a name again replaces the factory. Unknown names: Instantiate returns null and logs one
// line (content names the prefab; the game skips what is absent).
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Prefabs {
  public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();

    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, glm::vec3 position, glm::quat rotation,
                                   Transform* parent = nullptr);
};

// Clones an existing object through the factory it was made by (objects made by Instantiate remember
// their prefab); null for objects that were not made from a prefab.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
// The prefab an object was instantiated from, or empty.
std::string PrefabOf(const GameObject& object);

}  // namespace engine

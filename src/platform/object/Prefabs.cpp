/*
 * Keeps a table from prefab name to factory and builds objects through it. Each object built is
 * recorded under its instance id with the full prefab name, so PrefabOf can answer later and the
 * free Instantiate can send a clone back through the same factory.
 */
#include "platform/object/Prefabs.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/object/GameObject.h"

namespace engine {
namespace {
// Built on first use, so a static initialiser elsewhere may register a prefab.
std::map<std::string, Prefabs::Factory, std::less<>>& Table() {
    static std::map<std::string, Prefabs::Factory, std::less<>> table;
    return table;
}
// Which prefab made which object (by instance id; entries of destroyed objects are harmless).
std::unordered_map<std::uint64_t, std::string>& Origins() {
    static std::unordered_map<std::uint64_t, std::string> origins;
    return origins;
}
}  // namespace

void Prefabs::Register(std::string name, Factory factory) { Table()[std::move(name)] = std::move(factory); }
bool Prefabs::Has(std::string_view name) { return Table().find(name) != Table().end(); }
void Prefabs::Clear() { Table().clear(); }

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : Table()) out.push_back(n);
    return out;
}

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        std::fprintf(stderr, "prefabs: no prefab named \"%.*s\"\n", static_cast<int>(name.size()),
                     name.data());
        return nullptr;
    }
    // The factory runs from a copy, since it may itself register or clear prefabs and so replace
    // or erase the table entry in mid-call.
    Factory factory = it->second;
    GameObject* go = factory(parent);
    if (!go) return nullptr;
    // A factory may ignore its parent argument; passing false keeps the local pose it built.
    if (parent && go->transform().parent() != parent) go->transform().SetParent(parent, false);
    std::string_view leaf = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
    go->SetName(std::string(leaf) + "(Clone)");
    Origins()[go->GetInstanceID()] = std::string(name);
    return go;
}

GameObject* Prefabs::Instantiate(std::string_view name, glm::vec3 position, glm::quat rotation,
                                 Transform* parent) {
    GameObject* go = Instantiate(name, parent);
    if (go) {
        go->transform().SetPosition(position);
        go->transform().SetRotation(rotation);
    }
    return go;
}

std::string PrefabOf(const GameObject& object) {
    auto it = Origins().find(object.GetInstanceID());
    return it == Origins().end() ? std::string() : it->second;
}

// Builds afresh from the factory, so later changes to the original are not carried over, apart
// from its name: a copy of "Blood(Clone)" is "Blood(Clone)(Clone)".
GameObject* Instantiate(GameObject& original, Transform* parent) {
    std::string prefab = PrefabOf(original);
    if (prefab.empty()) return nullptr;
    GameObject* go = Prefabs::Instantiate(prefab, parent);
    if (go) go->SetName(original.name() + "(Clone)");
    return go;
}

}  // namespace engine

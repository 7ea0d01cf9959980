/*
 * Finds the beast by tag or through the PlayerCtrl instance, and tolerates either being absent.
 */
#include "creatures/PlayerLink.h"

#include <vector>

#include "platform/object/GameObject.h"
#include "platform/render/ModelRenderer.h"
#include "player/PlayerCtrl.h"

namespace playerlink {

engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }

void UpdatePlayerHp(float damage) {
    if (PlayerCtrl* p = PlayerCtrl::Instance) p->UpdatePlayerHp(damage);
}

float ModelHeight(const engine::GameObject* player) {
    const engine::ModelRenderer* r =
        PlayerCtrl::Instance ? PlayerCtrl::Instance->meshRenderer.get() : nullptr;
    if (!r && player) r = player->GetComponentInChildren<engine::ModelRenderer>();
    if (!r) return 0;
    engine::Model& model = const_cast<engine::ModelRenderer*>(r)->model();
    std::vector<glm::mat4> m;
    // The identity root leaves the object's place in the world out of the measurement.
    model.ComputeMatrices(glm::mat4(1), m);
    // Inverted start values let the first mesh set both limits; if no part has a mesh, high stays
    // below low and the result is 0. Parts spanning -0.1 to 1.2 and 0.8 to 2.0 give 2.1.
    float low = 1e9f, high = -1e9f;
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const auto& mesh = model.parts[i].mesh;
        if (!mesh) continue;
        for (const glm::vec3& v : {mesh->BoundsMin(), mesh->BoundsMax()}) {
            const float y = (m[i] * glm::vec4(v, 1)).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    return high > low ? high - low : 0;
}

}  // namespace playerlink

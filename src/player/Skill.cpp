#include "player/Skill.h"

#include "core/TimeManager.h"
#include "player/PlayerCtrl.h"

namespace {
// The beast's bite point: the "AtkPos" child of the nearest ancestor that has one (the model's root).
engine::Transform* BitePoint(engine::Transform& from) {
    for (engine::Transform* t = &from; t; t = t->parent())
        if (engine::Transform* p = t->Find("AtkPos")) return p;
    return nullptr;
}
}  // namespace

glm::vec2 Skill::Placement(const std::string& skillName) {
    if (skillName == "龙之吐息" || skillName == "霜落") return {6, 0.5f};
    if (skillName == "龙啸破") return {4, 4};
    if (skillName == "冰霜刺击") return {1, 0.5f};
    return {2, 0.5f};
}

bool Skill::KeepsOwnRotation(const std::string& skillName) {
    return skillName == "憾地" || skillName == "爆裂溅" || skillName == "震地";
}

void Skill::Start() {
    if (auto* fx = SkillInstance.get()) fx->SetActive(false);
}

void Skill::SetFree() {
    engine::GameObject* fx = SkillInstance.get();
    if (!fx) return;
    // Placed before it is shown, so its damage parts strike where the effect appears (a release while
    // one is still out hides it first, so it strikes again at the new place).
    fx->SetActive(false);
    engine::Ref<Skill> self(this);
    if (isFollow) {
        TimeManager::DelayCallBack(
            SkillCD,
            [] {
                if (PlayerCtrl::Instance) PlayerCtrl::Instance->SkillComplete = true;
            },
            self);
        if (SkillName == "熔岩吐息")
            if (engine::Transform* bite = BitePoint(transform())) {
                fx->transform().SetParent(bite, false);
                fx->transform().SetLocalPosition(glm::vec3(0));
            }
    } else if (PlayerCtrl* player = PlayerCtrl::Instance) {
        engine::Transform& root = player->transform();
        const glm::vec2 kh = Placement(SkillName);
        // Its own authored turn is kept (ground skills), not the one it had under the beast.
        fx->transform().SetParent(root.parent(), false);
        // The root's forward in its parent's space, so the placement is in the same space as its position.
        const glm::vec3 forward = root.localRotation() * glm::vec3(0, 0, 1);
        fx->transform().SetLocalPosition(root.localPosition() + forward * kh.x + glm::vec3(0, kh.y, 0));
        if (!KeepsOwnRotation(SkillName)) fx->transform().SetLocalRotation(root.localRotation());
    }
    fx->SetActive(true);
    TimeManager::DelayCallBack(
        SkillCD,
        [self] {
            PlayerCtrl::isGod = false;
            Skill* s = self.get();
            engine::GameObject* out = s ? s->SkillInstance.get() : nullptr;
            if (!out) return;
            out->SetActive(false);
            out->transform().SetParent(&s->transform(), false);
            out->transform().SetLocalPosition(glm::vec3(0));
        },
        self);
}

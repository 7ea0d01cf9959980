/*
 * Deals a skill effect's area damage in a single pass when the effect is enabled, either at once
 * or through a TimeManager delay. One sphere query feeds the whole pass: monsters are walked in a
 * loop, then the same collider list is searched by tag for one egg, one hand and one boss. Targets
 * brought to zero health change layer, which takes them out of the mask used by later passes.
 */
#include "player/SkillDamage.h"

#include <cmath>
#include <string>

#include "bosses/BossAI.h"
#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "creatures/Egg.h"
#include "creatures/EggHpPanel.h"
#include "creatures/EnemyAi.h"
#include "creatures/ShakeAnimation.h"
#include "creatures/Trap.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "progression/PlayerTable.h"

namespace {
float Factor() { return engine::Random::Range(0.85f, 1.15f); }

void Feedback(glm::vec3 at, float damage, float size) {
    engine::RenderSystem::ScreenShake(0.2f, 15, 0.5f);
    engine::FloatingTextParams params;
    params.color = {1, 1, 0, 1};
    params.size = size;
    params.speed = 20;
    params.verticalAcceleration = -1;
    params.accelerationFactor = 4;
    params.style = engine::FloatingTextStyle::Damage;
    // The fraction is cut off, not rounded: 137.9 damage floats as "- 137", while the target loses
    // the full amount.
    engine::RenderSystem::FloatText(at, "- " + std::to_string(static_cast<long long>(std::trunc(damage))),
                                    params);
}

glm::vec3 Above(engine::GameObject& go) { return go.transform().position() + glm::vec3(0, 2.5f, 0); }
}  // namespace

// Runs again whenever the effect goes from hidden to shown, which is why Skill::SetFree hides it
// before placing and showing it.
void SkillDamage::OnEnable() {
    if (!isDelay) {
        SkillDamageCheck(damageRate);
        return;
    }
    engine::Ref<SkillDamage> self(this);
    TimeManager::DelayCallBack(
        delayTime,
        [self] {
            // damageRate is read when the delay ends, so a change made during the wait counts.
            if (self) self->SkillDamageCheck(self->damageRate);
        },
        self);
}

void SkillDamage::SkillDamageCheck(float count) {
    const glm::vec3 centre = transform().position();
    const engine::LayerMask mask = engine::LayerMask::GetMask({"Enemy", "Egg"});
    const auto colliders = engine::Physics::OverlapSphere(centre, SkillArea, mask);
    // The emptiness test must come first, because front() on an empty vector is undefined. The
    // first collider alone decides whether the pass goes on.
    if (colliders.empty() || !colliders.front()->gameObject()->activeInHierarchy()) return;
    PlayerTable& player = PlayerTable::Instance();
    const float atk = player.atkValue, skillDamage = player.skillDamage;
    const int enemyDie = engine::Layers::NameToLayer("EnemyDie");

    // Monsters: every one in range.
    for (engine::Collider* c : colliders) {
        engine::GameObject& go = *c->gameObject();
        if (!go.CompareTag("Enemy")) continue;
        EnemyAi* ai = go.GetComponent<EnemyAi>();
        if (!ai) continue;
        if (ai->currentEnemyInfo.hp <= 0) break;
        // With attack 100, defence 20, skillDamage 1.5 and count 1 the base is 80 x 1.5 = 120, so
        // the random factor gives 102 to 138.
        const float damage = (atk - ai->currentEnemyInfo.def) * skillDamage * Factor() * count;
        ai->UpdateEnemyHp(damage);
        Feedback(Above(go), damage, 40);
        Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", ai->currentEnemyInfo, true);
        engine::Ref<EnemyAi> later(ai);
        // The record is read when the 5 s are over, so the message carries the monster's health at
        // that time; a monster gone by then sends nothing.
        TimeManager::DelayCallBack(5, [later] {
            if (later) Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", later->currentEnemyInfo, false);
        });
        // Health is tested again after UpdateEnemyHp, so the blow that kills also moves the
        // monster out of the query mask.
        if (ai->currentEnemyInfo.hp <= 0) go.SetLayer(enemyDie);
    }

    // Returns the first collider's object with this tag. If that one has no matching component or
    // no health left, the blocks below do not try a farther one.
    auto first = [&](const char* tag) -> engine::GameObject* {
        for (engine::Collider* c : colliders)
            if (c->gameObject()->CompareTag(tag)) return c->gameObject();
        return nullptr;
    };
    const float def = player.def;
    if (engine::GameObject* go = first("Prop"))
        if (Egg* egg = go->GetComponent<Egg>(); egg && egg->hp > 0) {
            const float damage = (atk - def) * skillDamage * Factor() * count;
            egg->hp -= damage;
            // The bar takes the damage as a share of full health: 30 damage on a maxhp of 120
            // passes 0.25.
            if (auto* bar = egg->headHPPanel.get()) bar->ShowEnemyInfo(damage / egg->maxhp);
            Feedback(Above(*go), damage, 40);
            if (auto* shine = egg->HatchEffect.get()) shine->SetActive(true);
            if (auto* shake = egg->tweenAnimation.get()) shake->Play();
            if (egg->hp <= 0) go->SetLayer(engine::Layers::NameToLayer("EggDie"));
        }
    if (engine::GameObject* go = first("Hand"))
        if (Trap* hand = go->GetComponent<Trap>(); hand && hand->hp > 0) {
            const float damage = (atk - def) * skillDamage * Factor() * count;
            hand->hp -= damage;
            if (auto* bar = hand->headHPPanel.get()) bar->ShowEnemyInfo(damage / hand->maxhp);
            Feedback(Above(*go), damage, 40);
            if (hand->hp <= 0) go->SetLayer(enemyDie);
        }
    if (engine::GameObject* go = first("Boss"))
        if (BossAI* boss = go->GetComponent<BossAI>(); boss && boss->currentEnemyInfo.hp > 0) {
            const float damage = (atk - boss->currentEnemyInfo.def) * skillDamage * Factor() * count;
            // Must precede the broadcast and the layer change, which both read the boss's record
            // after the blow.
            boss->UpdateEnemyHp(damage);
            Feedback(Above(*go), damage, 40);
            Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", boss->currentEnemyInfo, true);
            if (boss->currentEnemyInfo.hp <= 0) go->SetLayer(enemyDie);
        }
}

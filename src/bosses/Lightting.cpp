/*
 * Strikes the player on contact and hides itself 1.5 s after being shown.
 */
#include "bosses/Lightting.h"

#include "bosses/AreaStrike.h"
#include "core/TimeManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Collider.h"
#include "player/PlayerCtrl.h"
#include "progression/EffectTable.h"

void Lightting::OnEnable() {
    engine::Ref<engine::GameObject> self(gameObject());
    TimeManager::DelayCallBack(1.5f, [self] {
        if (self) self->SetActive(false);
    });
}

void Lightting::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player || PlayerCtrl::isGod) return;
    // The blood appears ahead of and above the lightning itself, not at the player's position.
    engine::Prefabs::Instantiate(EffectTable::Instance().GetEffect(static_cast<int>(EffectType::Blood)),
                                 transform().position() + transform().forward() + glm::vec3(0, 1, 0),
                                 glm::quat(1, 0, 0, 0));
    // FoxSkill uses the same function, so both attacks follow one damage formula.
    player->UpdatePlayerHp(FoxStrikeDamage(FoxAtk));
}

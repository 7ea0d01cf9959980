/*
 * Lets a claw fall under physics and decides its effect from trigger contacts. Start makes the
 * body dynamic and marks the target spot; OnTriggerEnter then handles the player and the ground in
 * separate branches, linked by `isDown`, which the ground contact sets and the player branch
 * checks.
 */
#include "creatures/Trap.h"

#include "creatures/EggHpPanel.h"
#include "creatures/PlayerLink.h"
#include "flow/MusicManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "player/PlayerCtrl.h"
#include "progression/EffectTable.h"

void Trap::Awake() {
    // Keeps a body that was already assigned and otherwise takes the one on this object.
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
}

void Trap::Start() {
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    if (EggHpPanel* bar = headHPPanel.get()) bar->InitData("龙爪");
    hp = maxhp = 999999;
    engine::GameObject* player = playerlink::Player();
    if (!player || HandArea.empty()) return;
    // The position is read once, so the mark stays where the player stood and does not follow.
    if (engine::GameObject* mark =
            engine::Prefabs::Instantiate(HandArea, player->transform().position(), glm::quat(1, 0, 0, 0))) {
        mark->transform().SetLocalScale(glm::vec3(0.3f));
        engine::DOScale(mark->transform(), glm::vec3(10), 3);
        engine::GameObject::Destroy(mark, 5);
    }
}

void Trap::Thud() {
    if (MusicManager* music = MusicManager::Instance) music->PlaySound(19, 1, 1, false);
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = *other.gameObject();
    if (go.CompareTag("Player") && !isDown) {
        Thud();
        // A player already dead still causes the thud, but no shake, blood or damage.
        if (!PlayerCtrl::isDie) {
            engine::RenderSystem::ScreenShake(1.2f, 20, 2);
            const std::string blood = EffectTable::Instance().GetEffect(static_cast<int>(EffectType::Blood));
            if (!blood.empty())
                engine::Prefabs::Instantiate(
                    blood, transform().position() + transform().forward() + glm::vec3(0, 1, 0),
                    glm::quat(1, 0, 0, 0));
            playerlink::UpdatePlayerHp(999999);
        }
    }
    if (go.name() == "Terrain") {
        // From here on touching the player does nothing. Clearing the velocity, making the body
        // kinematic and turning gravity off then hold the claw where it landed, undoing what Start
        // switched on.
        isDown = true;
        Thud();
        engine::RenderSystem::ScreenShake(1.2f, 20, 2);
        if (engine::Rigidbody* body = rigidbody.get()) {
            body->SetVelocity(glm::vec3(0));
            body->SetKinematic(true);
            body->SetUseGravity(false);
        }
        if (engine::GameObject* smoke = SmokeEffect.get()) smoke->SetActive(true);
    }
}

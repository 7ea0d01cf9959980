/*
 * Takes one egg from spawn to rest: setup hands the body to gravity and fixes its health, and
 * contact with the ground freezes it.
 */
#include "creatures/Egg.h"

#include "creatures/EggHpPanel.h"
#include "flow/MusicManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "progression/PlayerTable.h"

void Egg::Awake() {
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
}

void Egg::Start() {
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    if (EggHpPanel* bar = headHPPanel.get()) bar->InitData(Eggname);
    // An attack of 25 gives 100 health; the value is read once, so attack gained later does not
    // toughen this egg.
    hp = maxhp = PlayerTable::Instance().atkValue * 4;
}

void Egg::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->name() != "Terrain") return;
    if (MusicManager* music = MusicManager::Instance) music->PlaySound(19, 1, 1, false);
    engine::RenderSystem::ScreenShake(0.8f, 15, 1.2f);
    if (engine::Rigidbody* body = rigidbody.get()) {
        // The falling speed is cleared before physics lets go of the body, so no motion is left
        // over.
        body->SetVelocity(glm::vec3(0));
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    if (engine::GameObject* smoke = SmokeEffect.get()) smoke->SetActive(true);
    _landed = true;
}

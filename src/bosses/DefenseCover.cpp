/*
 * Places a shield near the position that each "Skill3" message carries, and turns contact with its
 * trigger into PlayerCtrl::isGod. SetFree switches the model and the trigger together, so an
 * unseen shield protects nobody.
 */
#include "bosses/DefenseCover.h"

#include "core/Messenger.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "player/PlayerCtrl.h"

void DefenseCover::Start() {
    Messenger::AddListener<glm::vec3>(
        "Skill3", CallBackDelegate::Callback<glm::vec3>::For(this, [this](glm::vec3 p) {
            SetFree(true);
            // The height is kept, so the shield stands level with the position it was sent.
            transform().SetPosition(
                {p.x + engine::Random::Range(-3.0f, 3.0f), p.y, p.z + float(engine::Random::Range(-3, 3))});
        }));
}

void DefenseCover::SetFree(bool isSetFree) {
    if (auto* cover = defCover.get()) cover->SetActive(isSetFree);
    if (auto* v = volume.get()) v->SetEnabled(isSetFree);
}

void DefenseCover::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) PlayerCtrl::isGod = true;
}

// Repeats the grant while the player stays inside, which restores the flag if other code cleared
// it meanwhile.
void DefenseCover::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) PlayerCtrl::isGod = true;
}

void DefenseCover::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) PlayerCtrl::isGod = false;
}

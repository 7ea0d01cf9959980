/*
 * Answers two events by starting timed sequences that drop objects above the player. HandDown
 * starts itself again until `count` is used up or the player is dead, while EggDown drops one egg
 * per event. Both look the player up after their wait, since it may have changed or gone
 * meanwhile.
 */
#include "creatures/TrapsManager.h"

#include "core/Messenger.h"
#include "creatures/PlayerLink.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "player/PlayerCtrl.h"

void TrapsManager::Start() {
    engine::Ref<TrapsManager> self(this);
    Messenger::AddListener("BossComing", [self] {
        if (TrapsManager* m = self.get(); m && m->isActiveAndEnabled()) m->StartSequence(m->HandDown());
    });
    Messenger::AddListener("EggComing", [self] {
        if (TrapsManager* m = self.get(); m && m->isActiveAndEnabled()) m->StartSequence(m->EggDown());
    });
}

engine::Sequence TrapsManager::HandDown() {
    // Each run spends one before it drops: a count of 3 goes 2, 1, 0 and gives three runs. The
    // test comes at the end, so an event makes one run even when the count is already 0.
    count -= 1;
    co_await engine::WaitForSeconds{rate};
    engine::GameObject* player = playerlink::Player();
    if (player && !Traps.empty()) {
        const std::string& pick =
            Traps[static_cast<std::size_t>(engine::Random::Range(0, int(Traps.size())))];
        const glm::vec3 at = player->transform().position() + glm::vec3(0, RangY, 0);
        const glm::quat turn = glm::angleAxis(glm::radians(-138.0f), glm::vec3(0, 1, 0));
        if (engine::GameObject* claw = engine::Prefabs::Instantiate(pick, at, turn)) {
            claw->transform().SetLocalScale(glm::vec3(0));
            engine::DOScale(claw->transform(), glm::vec3(5), 2);
            engine::GameObject::Destroy(claw, 6);
        }
    }
    // Together with the wait at the top, this spaces successive claws 2 * `rate` seconds apart.
    co_await engine::WaitForSeconds{rate};
    if (PlayerCtrl::isDie || count <= 0) co_return;
    StartSequence(HandDown());
}

engine::Sequence TrapsManager::EggDown() {
    co_await engine::WaitForSeconds{1};
    engine::GameObject* player = playerlink::Player();
    if (!player || Eggs.empty()) co_return;
    const std::string& pick = Eggs[static_cast<std::size_t>(engine::Random::Range(0, int(Eggs.size())))];
    // Sharing the player's parent puts both local positions in the same space, so the offset can
    // simply be added to the player's.
    engine::Transform* parent = player->transform().parent();
    engine::GameObject* egg = engine::Prefabs::Instantiate(pick, parent);
    if (!egg) co_return;
    const glm::vec3 offset{engine::Random::Range(-RangX, RangX), RangY, engine::Random::Range(-RangZ, RangZ)};
    egg->transform().SetLocalPosition(player->transform().localPosition() + offset);
    // Starts at nothing and grows to 10 over 2 s while it comes down.
    egg->transform().SetLocalScale(glm::vec3(0));
    engine::DOScale(egg->transform(), glm::vec3(10), 2);
}

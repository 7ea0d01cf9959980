/*
 * Turns a broadcast position into a timed series of egg drops: the listener starts a sequence,
 * which draws for each list entry and spawns the winners.
 */
#include "creatures/EggDrop.h"

#include "core/Messenger.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "progression/EggTable.h"

void EggDrop::Start() {
    // The listener holds a Ref and checks it on each message, so it does nothing once this object
    // is gone.
    engine::Ref<EggDrop> self(this);
    Messenger::AddListener<glm::vec3>("EggDropOut", [self](glm::vec3 pos) {
        if (EggDrop* d = self.get()) d->EggDropOut(pos);
    });
}

void EggDrop::EggDropOut(glm::vec3 pos) {
    if (gameObject()->activeInHierarchy()) StartSequence(DropOut(pos));
}

engine::Sequence EggDrop::DropOut(glm::vec3 pos) {
    for (std::size_t i = 0; i < eggDropList.size(); ++i) {
        // The entry is copied because the sequence pauses below, and the list could change
        // meanwhile.
        const EggDropInfo entry = eggDropList[i];
        const float p = float(engine::Random::Range(0, 100)) * 0.01f;
        // A rate of 0.5 passes on draws 0 to 50, which is 51 of 100.
        if (p <= entry.rate) CreateEgg(entry.eggType, pos);
        co_await engine::WaitForSeconds{0.1f};
    }
}

std::string EggDrop::WorldEggTemplate(EggType eggType) {
    const EggInfo info = EggTable::Instance().GetEggInfo(static_cast<int>(eggType));
    const std::string falling = "Prop/" + info.name;
    return engine::Prefabs::Has(falling) ? falling : info.modelTemplate;
}

engine::GameObject* EggDrop::CreateEgg(EggType eggType, glm::vec3 pos) {
    engine::GameObject* egg =
        engine::Prefabs::Instantiate(WorldEggTemplate(eggType), pos, glm::quat(1, 0, 0, 0));
    if (!egg) return nullptr;
    // Starting from zero lets the tween show the egg growing.
    egg->transform().SetLocalScale(glm::vec3(0));
    engine::DOScale(egg->transform(), glm::vec3(5), 0.5f);
    egg->transform().SetPosition(
        {pos.x + engine::Random::Range(-2.0f, 2.0f), pos.y + 1, pos.z + engine::Random::Range(-2.0f, 2.0f)});
    return egg;
}

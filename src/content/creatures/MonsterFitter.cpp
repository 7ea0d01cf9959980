/*
 * Turns a freshly built creature into a working monster by adding its navigation agent, fades,
 * head bar and EnemyAi. Fit is registered for the Monster role and picks its settings from the
 * creature's name and measured size. A creature whose name is no EnemyType is left untouched.
 */
#include "content/creatures/MonsterFitter.h"

#include <algorithm>

#include "content/creatures/HeadBars.h"
#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/sounds/CreatureSounds.h"
#include "creatures/Dissolve.h"
#include "creatures/EnemyAi.h"
#include "creatures/HeadHPPanel.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "progression/ContentEnums.h"

namespace {
void Fit(engine::GameObject& root, CreatureModel& creature) {
    const auto type = EnumFromName<EnemyType>(creature.creature);
    if (!type) return;

    engine::NavAgentSettings nav;
    // Half the wider side, within limits: a body 1.0 by 2.4 gets radius 1.2, one 0.4 wide is
    // raised to 0.3 and one 8 wide is held at 3.
    nav.radius = std::clamp(0.5f * std::max(creature.size.x, creature.size.z), 0.3f, 3.0f);
    nav.height = std::max(creature.size.y, 0.5f);
    nav.acceleration = 14;
    nav.angularSpeed = 360;
    auto* agent = root.AddComponent<engine::NavMeshAgent>(nav);
    agent->SetEnabled(false);  // the spawner places the monster, then InitData lets it walk

    auto* dissolve = root.AddComponent<Dissolve>();
    if (engine::GameObject* holder = creature.hpPanel.get())
        headbars::Build(*holder->AddComponent<HeadHPPanel>());

    // EnemyAi's creation step reads the fields below, so they are set before it wakes: it is added
    // to an inactive object and shown at the end.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    auto* ai = root.AddComponent<EnemyAi>();
    ai->enemyType = *type;
    ai->canFly = creature.canFly;
    // Big bodies swing slower.
    ai->atkTime = std::clamp(0.7f + 0.25f * creature.size.y, 0.8f, 1.6f);
    // These two replace the default list with the single scale 1, so no other size can be picked
    // from it.
    if (*type == EnemyType::巨鲲 || *type == EnemyType::九尾) ai->scales = {1.0f};
    ai->AICollider = creature.aiCollider;
    ai->AITrigger = creature.aiTrigger;
    ai->hpPanel = creature.hpPanel;
    ai->OutLineNode = creature.outLineNode;
    ai->dissolve = dissolve;
    const sounds::CreatureVoice voice = sounds::VoiceOfEnemyType(static_cast<int>(*type));
    auto clip = [&](sounds::CreatureSound s) {
        return engine::AudioClips().Find(sounds::CreatureSoundName(voice, s));
    };
    ai->atk = clip(sounds::CreatureSound::Atk);
    ai->hurt = clip(sounds::CreatureSound::Hurt);
    ai->die = clip(sounds::CreatureSound::Die);
    ai->skill = clip(sounds::CreatureSound::Skill);
    ai->bellow = clip(sounds::CreatureSound::Bellow);
    // Restores the earlier state instead of always showing the object, so a copy that was built
    // hidden stays hidden.
    root.SetActive(wasActive);
}
}  // namespace

void RegisterMonsterFitter() { SetCreatureFitter(CreatureRole::Monster, Fit); }

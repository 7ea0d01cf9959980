/*
 * Turns a built boss model into a working boss. The creature's name is matched to an enemy type,
 * which selects the table record and the voice, while the model supplies its size, named points
 * and head panel. RegisterBossFitter only hands this step to the prefab builder under the Boss
 * role, so the work is done later, on the creature it is given.
 */
#include "content/bosses/BossFitter.h"

#include <algorithm>

#include "bosses/BossAI.h"
#include "content/creatures/HeadBars.h"
#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/sounds/CreatureSounds.h"
#include "creatures/Dissolve.h"
#include "creatures/HeadHPPanel.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "progression/ContentEnums.h"
#include "progression/EnemyTable.h"

namespace {
// A name that matches no enemy type returns before anything is touched: that copy gets no
// components and is not hidden here.
void Fit(engine::GameObject& root, CreatureModel& creature) {
    const auto type = EnumFromName<EnemyType>(creature.creature);
    if (!type) return;
    // BossAI's creation reads the fields below: the copy stays hidden until it is placed.
    root.SetActive(false);

    // The radius is 40% of the longer horizontal side, held between 0.5 and 2. A 3 by 4 footprint
    // gives 1.6; one 6 long would give 2.4 and is cut to 2.
    engine::NavAgentSettings nav;
    nav.radius = std::clamp(0.4f * std::max(creature.size.x, creature.size.z), 0.5f, 2.0f);
    nav.height = std::max(creature.size.y, 1.0f);
    nav.acceleration = 16;
    nav.angularSpeed = 240;
    nav.speed = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(*type)).walkSpeed;
    root.AddComponent<engine::NavMeshAgent>(nav);

    auto* dissolve = root.AddComponent<Dissolve>();
    // The head panel is optional: without one no bar is built, and the AI's hpPanel below stays
    // just as empty.
    if (engine::GameObject* holder = creature.hpPanel.get())
        headbars::Build(*holder->AddComponent<HeadHPPanel>(), headbars::kBoss, 260);

    auto* ai = root.AddComponent<BossAI>();
    ai->enemyType = *type;
    ai->canFly = creature.canFly;
    ai->AICollider = creature.aiCollider;
    ai->hpPanel = creature.hpPanel;
    ai->OutLineNode = creature.outLineNode;
    ai->AtkPos = creature.atkPos;
    ai->shotPoint = creature.shotPoint;
    ai->smokePoint = creature.smokePoint;
    ai->dissolve = dissolve;
    // The strike reaches from the bite point to a little past the reach at which the boss strikes,
    // so a beast the boss lunges at is hit.
    const float reach = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(*type)).atkDis / 100;
    // Taken off the radius because the sphere starts this far forward. A reach of 6 with the point
    // 2 ahead gives 6 + 1.5 - 2 = 5.5; a reach of 3 gives 2.5, raised to the minimum of 3.
    const float ahead = creature.atkPos ? creature.atkPos->transform().localPosition().z : 0;
    ai->AtkRadius = std::max(3.0f, reach + 1.5f - ahead);
    const sounds::CreatureVoice voice = sounds::VoiceOfEnemyType(static_cast<int>(*type));
    auto clip = [&](sounds::CreatureSound s) {
        return engine::AudioClips().Find(sounds::CreatureSoundName(voice, s));
    };
    ai->atk = clip(sounds::CreatureSound::Atk);
    ai->hurt = clip(sounds::CreatureSound::Hurt);
    ai->die = clip(sounds::CreatureSound::Die);
    ai->skill = clip(sounds::CreatureSound::Skill);
    ai->bellow = clip(sounds::CreatureSound::Bellow);
}
}  // namespace

void RegisterBossFitter() { SetCreatureFitter(CreatureRole::Boss, Fit); }

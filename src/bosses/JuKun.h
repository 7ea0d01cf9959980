#pragma once
// JuKun: the whale's skill scheduler in the sea arena. When it first runs (the arena first shown)
// it plays the arrival cry; 5 s later it starts the tornadoes (Skill1), 35 s later the burst
// (Skill2), 45 s later the shield (Skill3), each announced with a cry and a mission tip. Each skill
// repeats (tornadoes every 10 s, burst every 6 s, shield every 20 s) until the beast or the whale
// dies, then finishes its current round and stops; hiding the scheduler stops them too, and nothing
// restarts them.
//
// Contract
// - Instance: this scheduler from its creation until it is destroyed.
// - bossAI: the whale; its sound player plays the seven clips (0 arrival, 1 announcement, 2 tornado
//   follow-up, 3 burst and shield follow-up, 4 tornado, 5 burst, 6 shield), and its atkValue is the
//   water skills' damage.
// - Publishes "Skill1", "Skill2", "Skill3" with the beast's position.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"

class EnemyAi;

class JuKun : public engine::Component {
  public:
    static inline JuKun* Instance = nullptr;

    engine::Ref<EnemyAi> bossAI;
    std::vector<engine::AudioClipPtr> audioClips;

    ~JuKun() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Sequence Skill1();
    engine::Sequence Skill2();
    engine::Sequence Skill3();

    // The whale's atkValue x [0.85, 1.15]; 0 without a whale.
    static float WaterDamage();

  private:
    void Play(int clip);
    bool FightOver() const;
    glm::vec3 PlayerPosition() const;
    engine::Sequence Repeat(int firstClip, const char* event, float firstWait, int secondClip,
                            float secondWait);
};

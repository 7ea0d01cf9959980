/*
 * Schedules the whale's three skills and supplies the damage of its water attacks. Start queues
 * one delayed announcement per skill, each of which starts a Repeat loop that broadcasts the
 * player's position for listeners to act on. The static Instance lets WaterDamage be called
 * without a reference to the scheduler.
 */
#include "bosses/JuKun.h"

#include "core/Messenger.h"
#include "core/TimeManager.h"
#include "creatures/EnemyAi.h"
#include "flow/GameManager.h"
#include "platform/random/Random.h"
#include "player/PlayerCtrl.h"

JuKun::~JuKun() {
    // Cleared only if it still points here, so destroying an old scheduler does not unregister a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

void JuKun::Awake() { Instance = this; }

void JuKun::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void JuKun::Play(int clip) {
    EnemyAi* whale = bossAI.get();
    if (whale && clip >= 0 && clip < static_cast<int>(audioClips.size())) whale->PlaySound(audioClips[clip]);
}

// A missing whale counts as the end of the fight, so the loops cannot outlive it.
bool JuKun::FightOver() const {
    const EnemyAi* whale = bossAI.get();
    return PlayerCtrl::isDie || !whale || whale->isDying;
}

glm::vec3 JuKun::PlayerPosition() const {
    return PlayerCtrl::Instance ? PlayerCtrl::Instance->transform().position() : transform().position();
}

// An atkValue of 1000 gives 850 to 1150.
float JuKun::WaterDamage() {
    const EnemyAi* whale = Instance ? Instance->bossAI.get() : nullptr;
    return whale ? whale->currentEnemyInfo.atkValue * engine::Random::Range(0.85f, 1.15f) : 0;
}

void JuKun::Start() {
    Play(0);
    struct Announcement {
        // Counted from Start, not from the previous announcement.
        float delay;
        int skill;
        const char* tip;
    };
    static const Announcement kAnnouncements[] = {
        {5, 1, "噬月巨鲲正在释放水龙卷攻击,请注意躲避!"},
        {35, 2, "噬月巨鲲正在释放浪花冲击,请注意躲避!"},
        {45, 3, "场上出现水护盾,进入躲避可免疫伤害!"},
    };
    engine::Ref<JuKun> self(this);
    for (const Announcement& a : kAnnouncements)
        TimeManager::DelayCallBack(
            a.delay,
            [self, a] {
                JuKun* k = self.get();
                if (!k) return;
                k->Play(1);
                // On an inactive object the skill is not started, though the tip below still
                // appears.
                if (k->gameObject()->activeInHierarchy())
                    k->StartSequence(a.skill == 1 ? k->Skill1() : a.skill == 2 ? k->Skill2() : k->Skill3());
                if (GameManager::Instance) GameManager::Instance->ShowMissonTips(a.tip);
            },
            self);
}

// The end of the fight is tested only after both waits, so a round always runs whole and the first
// is unconditional. The position is read afresh each round.
engine::Sequence JuKun::Repeat(int firstClip, const char* event, float firstWait, int secondClip,
                               float secondWait) {
    do {
        Play(firstClip);
        Messenger::Broadcast<glm::vec3>(event, PlayerPosition());
        co_await engine::WaitForSeconds{firstWait};
        Play(secondClip);
        co_await engine::WaitForSeconds{secondWait};
    } while (!FightOver());
}

engine::Sequence JuKun::Skill1() { return Repeat(4, "Skill1", 5, 2, 5); }
engine::Sequence JuKun::Skill2() { return Repeat(5, "Skill2", 3, 3, 3); }
engine::Sequence JuKun::Skill3() { return Repeat(6, "Skill3", 5, 3, 15); }

/*
 * Plays one timed strike per activation. Cycle ends by deactivating the object, whose OnDisable
 * runs Init again for the next showing.
 */
#include "bosses/FoxSkill.h"

void FoxSkill::Start() { Init(); }

void FoxSkill::OnEnable() { StartSequence(Cycle()); }

void FoxSkill::OnDisable() { Init(); }

float FoxSkill::Damage() const { return FoxStrikeDamage(FoxAtk); }

engine::Sequence FoxSkill::Cycle() {
    Init();
    co_await FadeWarning(1, 1);
    co_await FadeWarning(0, 1);
    Strike();
    co_await engine::WaitForSeconds{2};
    SetVolume(false);
    gameObject()->SetActive(false);
}

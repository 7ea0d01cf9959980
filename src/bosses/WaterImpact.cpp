/*
 * Runs one timed burst per activation, then deactivates its object. Damage comes from
 * JuKun::WaterDamage, so it is 0 without a whale.
 */
#include "bosses/WaterImpact.h"

#include "bosses/JuKun.h"

void WaterImpact::OnEnable() { StartSkill(); }

void WaterImpact::StartSkill() { StartSequence(Cycle()); }

float WaterImpact::Damage() const { return JuKun::WaterDamage(); }

engine::Sequence WaterImpact::Cycle() {
    Init();
    co_await FadeWarning(1, 2);
    co_await FadeWarning(0, 1);
    Strike();
    co_await engine::WaitForSeconds{2};
    SetVolume(false);
    gameObject()->SetActive(false);
}

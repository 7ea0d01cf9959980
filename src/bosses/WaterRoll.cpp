/*
 * Runs one tornado per activation as a single coroutine: warning, strike in place, sweep, then
 * deactivation. The sound is enabled only from the strike to the end of the sweep.
 */
#include "bosses/WaterRoll.h"

#include "bosses/JuKun.h"
#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

void WaterRoll::OnEnable() { StartSkill(); }

void WaterRoll::StartSkill() { StartSequence(Cycle()); }

float WaterRoll::Damage() const { return JuKun::WaterDamage(); }

engine::Sequence WaterRoll::Cycle() {
    Init();
    // The previous cycle ended at the centre, so the start position must be set again.
    transform().SetLocalPosition(pos);
    co_await FadeWarning(1, 2);
    co_await FadeWarning(0, 2);
    if (auto* s = sound.get()) s->SetEnabled(true);
    Strike();
    co_await engine::WaitForSeconds{2};
    // The sweep to the centre, eased out.
    const glm::vec3 from = transform().localPosition();
    for (float t = 0; t < 3;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float k = std::min(1.0f, t / 3);
        // Fast at first, then slowing: halfway through the time, 1 - 0.5 x 0.5 = 0.75 of the
        // distance is covered.
        transform().SetLocalPosition(glm::mix(from, glm::vec3(0), 1 - (1 - k) * (1 - k)));
    }
    if (auto* s = sound.get()) s->SetEnabled(false);
    SetVolume(false);
    gameObject()->SetActive(false);
}

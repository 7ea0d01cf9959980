/*
 * Provides the building blocks that a derived strike puts into a timed cycle. Init sets the
 * warning stage, FadeWarning moves the opacity frame by frame, and Strike swaps the warning for
 * the visible strike and opens the trigger volume. OnTriggerEnter then turns an entry into a hit,
 * with the amount supplied by the derived class.
 */
#include "bosses/AreaStrike.h"

#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "player/PlayerCtrl.h"
#include "progression/EffectTable.h"
#include "progression/PlayerTable.h"

void AreaStrike::Init() {
    if (auto* s = Skill.get()) s->SetActive(false);
    if (auto* a = SkillArea.get()) a->SetActive(true);
    SetVolume(false);
    SetWarningAlpha(0);
}

void AreaStrike::SetVolume(bool on) {
    if (auto* c = boxCollider.get()) c->SetEnabled(on);
}

void AreaStrike::SetWarningAlpha(float alpha) {
    auto* r = meshRenderer.get();
    if (!r) return;
    glm::vec4 c = r->material().color();
    c.a = alpha;
    r->material().SetColor(c);
}

float AreaStrike::WarningAlpha() const {
    auto* r = meshRenderer.get();
    return r ? r->material().color().a : 0;
}

// Starts from the opacity found when the sequence begins. With `seconds` at 0 or less the loop
// never runs and the opacity stays as it was.
engine::Sequence AreaStrike::FadeWarning(float to, float seconds) {
    const float from = WarningAlpha();
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // The cap makes the fade end exactly on `to`: at 0.52 s of a 0.5 s fade the ratio 1.04
        // becomes 1.
        SetWarningAlpha(glm::mix(from, to, std::min(1.0f, t / seconds)));
    }
}

void AreaStrike::Strike() {
    if (auto* a = SkillArea.get()) a->SetActive(false);
    if (auto* s = Skill.get()) s->SetActive(true);
    SetVolume(true);
}

void AreaStrike::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player || PlayerCtrl::isGod) return;
    const glm::vec3 at = transform().position() + transform().forward() + glm::vec3(0, 1, 0);
    engine::Prefabs::Instantiate(EffectTable::Instance().GetEffect(static_cast<int>(EffectType::Blood)), at,
                                 glm::quat(1, 0, 0, 0));
    player->UpdatePlayerHp(Damage());
}

// With foxAtk 50 and def 30 the base is 20, so 17 to 23; with def 60 all 50 count, giving 42.5 to
// 57.5.
float FoxStrikeDamage(float foxAtk) {
    const float def = PlayerTable::Instance().def;
    return (foxAtk >= def ? foxAtk - def : foxAtk) * engine::Random::Range(0.85f, 1.15f);
}

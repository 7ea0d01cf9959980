/*
 * Carries out what the beast's animation clips and trigger contacts set off. At a clip's impact it
 * either releases the skill or bites, and then eats if contact with a dead body or an egg has
 * marked food as being in reach. What happens to a bitten or eaten target is left to BiteTargets,
 * which gets this controller passed in. PlayerCtrl's Instance supplies the skill flag, the run
 * speed and the effect objects. Turning towards a target and slowing time are spread over the
 * physics steps.
 */
#include "player/PlayerModelCtrl.h"

#include <cmath>

#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "flow/GameManager.h"
#include "flow/OtherSetting.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Picture.h"
#include "player/BiteTargets.h"
#include "player/PlayerCtrl.h"
#include "player/Skill.h"
#include "progression/ContentEnums.h"
#include "progression/EffectTable.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

engine::AudioClipPtr Clip(const char* name) { return engine::AudioClips().Find(name); }
}  // namespace

void PlayerModelCtrl::Awake() {
    // A position set beforehand wins over the child of that name; with neither, BitePoint uses the
    // model's own origin.
    if (!AtkPos)
        if (engine::Transform* t = transform().Find("AtkPos")) AtkPos = &t->gameObject();
    // The beast's own sounds, unless the content gave others.
    if (!atk) atk = Clip("Beast/Bite");
    const char* hits[] = {"Beast/Hit1", "Beast/Hit2", "Beast/Hit3"};
    const char* steps[] = {"Beast/Step1", "Beast/Step2", "Beast/Step3", "Beast/Step4"};
    for (int i = 0; i < 3; ++i)
        if (!audioHits[i]) audioHits[i] = Clip(hits[i]);
    for (int i = 0; i < 4; ++i)
        if (!audioSteps[i]) audioSteps[i] = Clip(steps[i]);
    // These names have to match the events placed in the animation clips, or the clips trigger
    // nothing.
    RegisterOperation("AttackEvent", [this] { AttackEvent(); });
    RegisterOperation("AttackOverEvent", [this] { AttackOverEvent(); });
    RegisterOperation("HurtAnimEvent", [this] { HurtAnimEvent(); });
    RegisterOperation("PlayRunSound", [this] { PlayRunSound(); });
}

void PlayerModelCtrl::Start() { SetUpSkill(); }

void PlayerModelCtrl::SetUpSkill() {
    PlayerTable& table = PlayerTable::Instance();
    const std::string& skillTemplate = table.skill();
    if (skillTemplate.empty()) {
        // Sent for a beast without a skill too, so that listeners do not keep showing the previous
        // beast's one.
        Messenger::Broadcast<bool, std::string, engine::PicturePtr>("EnableSkill", false, "", nullptr);
        return;
    }
    // An instance that is already there is kept, so a repeated call does not stack a second skill
    // on the model.
    if (!SkillGo) SkillGo = engine::Prefabs::Instantiate(skillTemplate, &transform());
    if (!skill && SkillGo) skill = SkillGo->GetComponent<Skill>();
    table.skillCD = table.skillCd();
    AnnounceSkill();
    if (auto* s = skill.get()) {
        // The name serves as key and value here, so each skill leaves its own entry, while
        // "CurrentSkillName" holds only the latest.
        engine::Prefs().SetString(s->SkillName, s->SkillName);
        engine::Prefs().SetString("CurrentSkillName", s->SkillName);
    }
}

// Unlike SetUpSkill this replaces an existing instance, and it leaves the stored names and the
// record's cooldown as they are.
void PlayerModelCtrl::ReplaceSkill(const std::string& skillTemplate) {
    if (SkillGo) GameObject::Destroy(SkillGo.get());
    SkillGo = engine::Prefabs::Instantiate(skillTemplate, &transform());
    skill = SkillGo ? SkillGo->GetComponent<Skill>() : nullptr;
    AnnounceSkill();
}

float PlayerModelCtrl::BiteRadius(int lv) const {
    // Grows by 5 % of the base per level above 60: level 60 still has exactly AtkRadius, level 70
    // has 1.5 times as much.
    return lv >= 60 ? AtkRadius * (1.0f + 0.05f * static_cast<float>(lv - 60)) : AtkRadius;
}

glm::vec3 PlayerModelCtrl::BitePoint() const {
    return AtkPos ? AtkPos->transform().position() : transform().position();
}

void PlayerModelCtrl::AttackEvent() {
    PlaySound(atk);
    // Read once, so that both steps below act on the same choice.
    const bool freeSkill = PlayerCtrl::Instance && PlayerCtrl::Instance->SetFreeSkill;
    Atk(freeSkill);
    if (isCanEat) Eat(freeSkill);
}

void PlayerModelCtrl::Atk(bool isSetFreeSkill) {
    if (isSetFreeSkill) {
        ReleaseSkill();
        return;
    }
    const float radius = BiteRadius(PlayerTable::Instance().lv);
    const auto found =
        engine::Physics::OverlapSphere(BitePoint(), radius, engine::LayerMask::GetMask({"Enemy", "Egg"}));
    // A miss ends here, with the bite sound played but no hit sound, slowdown or blood.
    if (found.empty() || !found.front()->gameObject()->activeInHierarchy()) return;
    HitFeedback();
    BiteTargets::Bite(*this, found);
}

void PlayerModelCtrl::HitFeedback() {
    PlaySound(audioHits[static_cast<std::size_t>(engine::Random::Range(0, 3))]);
    SpeedChangeAni(0.5f);
    FrameFrozen(1);
    const std::string blood = EffectTable::Instance().GetEffect(static_cast<int>(EffectType::Blood));
    if (!blood.empty()) engine::Prefabs::Instantiate(blood, BitePoint(), glm::quat(1, 0, 0, 0));
}

// Only records the target; FixedUpdate does the turning and ends the focus shortly after.
void PlayerModelCtrl::Focus(GameObject& target) {
    chaseTarget = &target;
    isFocusEnemy = true;
}

void PlayerModelCtrl::Eat(bool isSetFreeSkill) {
    if (isSetFreeSkill) {
        ReleaseSkill();
        return;
    }
    // Reaches 5 units beyond the base radius and searches only the layers of the dead, so a living
    // target is never eaten here.
    const auto found = engine::Physics::OverlapSphere(BitePoint(), AtkRadius + 5,
                                                      engine::LayerMask::GetMask({"EnemyDie", "EggDie"}));
    if (found.empty() || !found.front()->gameObject()->activeInHierarchy()) return;
    Messenger::Broadcast("Eating");
    Messenger::Broadcast("EndToEat");
    BiteTargets::Eat(*this, *found.front()->gameObject());
}

void PlayerModelCtrl::EndEating() {
    // With isIn cleared, OnTriggerStay can report another body that the beast is still touching.
    isIn = false;
    isCanEat = false;
}

namespace {
// How high over the corpse and over the beast the coins of an eat fly: the beast's head height (where
// its health bar would float), so they stay in view over a frog as over a whale; 2 units for a model
// without one.
float CoinLift(GameObject& beast) {
    // Both heights are world positions, so the model's scale is already contained in the
    // difference.
    if (engine::Transform* bar = beast.transform().Find("hpPanel"))
        return bar->position().y - beast.transform().position().y;
    return 2;
}
}  // namespace

void PlayerModelCtrl::CoinFlight(GameObject& body, const EnemyInfo& record) {
    PlayerCtrl* player = PlayerCtrl::Instance;
    GameObject* coins = player ? player->CoinEffect.get() : nullptr;
    const glm::vec3 lift(0, CoinLift(*gameObject()), 0);
    const glm::vec3 destination = transform().position() + lift;
    // Copied out because the payment happens about a second later, when the record passed by
    // reference may no longer exist.
    const int coinValue = record.coin;
    engine::Ref<PlayerModelCtrl> self(this);
    auto credit = [coinValue] {
        // The amount is rolled on arrival and cut to a whole number: a record worth 100 pays
        // roughly 80 to 120.
        const int gain =
            static_cast<int>(std::trunc(engine::Random::Range(0.8f, 1.2f) * static_cast<float>(coinValue)));
        PlayerTable& table = PlayerTable::Instance();
        table.coin = table.coin + gain;
        ShowTip("恭喜获得<color=yellow>" + std::to_string(gain) + "</color>颗妖丹");
        Messenger::Broadcast("UpdateCoin");
    };
    if (!coins) {
        // No coin effect in this scene: the coins still arrive when the flight would have.
        TimeManager::DelayCallBack(1.0f, credit);
        return;
    }
    // Detached first, so that the beast's own movement does not drag the coins along during the
    // flight.
    coins->transform().SetParent(nullptr, true);
    coins->transform().SetPosition(body.transform().position() + lift);
    coins->SetActive(true);
    engine::Ref<GameObject> coinRef(coins);
    // Half a second of waiting and half a second of flight add up to the 1 s used when there is no
    // effect. The destination was fixed at the start and does not follow the beast.
    engine::DOMove(coins->transform(), destination, 0.5f)
        .SetDelay(0.5f)
        .OnComplete([self, coinRef, credit, destination] {
            if (auto* c = coinRef.get()) {
                // Home is the parent of the node the model hangs under. If the model was replaced
                // during the flight, the coins stay without a parent but are hidden all the same.
                engine::Transform* home = nullptr;
                if (self && self->transform().parent()) home = self->transform().parent()->parent();
                c->transform().SetParent(home, true);
                c->SetActive(false);
            }
            if (PlayerCtrl::Instance)
                if (GameObject* burst = PlayerCtrl::Instance->CoinDisappearEffect.get()) {
                    burst->transform().SetPosition(destination);
                    burst->SetActive(true);
                    engine::Ref<GameObject> b(burst);
                    TimeManager::DelayCallBack(1.0f, [b] { MyTools::SetActive(b.get(), false); });
                }
            // Stands outside the tests above, so the payment does not depend on the model or the
            // burst effect still being there.
            credit();
        });
}

void PlayerModelCtrl::AttackOverEvent() { BiteTargets::AttackOver(*this); }

void PlayerModelCtrl::HurtAnimEvent() {
    PlaySound(audioHits[static_cast<std::size_t>(engine::Random::Range(0, 3))]);
    SpeedChangeAni(0.5f);
}

void PlayerModelCtrl::PlayRunSound() {
    PlaySound(audioSteps[static_cast<std::size_t>(engine::Random::Range(0, 4))]);
}

// Stops the beast at once and lets its speed climb back to the record's value over twice the
// interval, so 0.5 takes 1 s.
void PlayerModelCtrl::SpeedChangeAni(float interval) {
    PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player) return;
    player->RunSpeed = 0;
    // A slowdown still running would write RunSpeed along with the new one.
    _slowDown.Kill();
    engine::Ref<PlayerCtrl> p(player);
    const float to = PlayerTable::Instance().runSpeed;
    _slowDown = engine::DOFloat([p] { return p ? p->RunSpeed : 0.0f; },
                                [p](float v) {
                                    if (p) p->RunSpeed = v;
                                },
                                to, 2 * interval, engine::Ref<engine::Object>(player))
                    .OnComplete([p] {
                        // Read again from the record, since the run speed may have changed while
                        // the tween was on its way to the old value.
                        if (p) p->RunSpeed = PlayerTable::Instance().runSpeed;
                    });
}

void PlayerModelCtrl::FrameFrozen(float time) { ffTimeer = ffTimerTotal = time; }

void PlayerModelCtrl::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    if (isFocusEnemy) {
        GameObject* target = chaseTarget.get();
        PlayerCtrl* player = PlayerCtrl::Instance;
        if (target && player) {
            glm::vec3 d = target->transform().position() - transform().position();
            // Without the height difference the beast turns only about the vertical axis and never
            // tilts towards the target.
            d.y = 0;
            // A target straight above or below gives no direction to turn to.
            if (glm::dot(d, d) > 1e-8f) {
                const float yaw = glm::degrees(std::atan2(d.x, d.z));
                const glm::quat want = engine::EulerToQuat({0, yaw, 0});
                // Turns the root and not just the model, by a share of the remaining angle: a step
                // of 0.02 s covers 0.4 of it.
                player->transform().SetRotation(
                    glm::slerp(player->transform().rotation(), want, std::clamp(step * 20, 0.0f, 1.0f)));
            }
            engine::Ref<PlayerModelCtrl> self(this);
            TimeManager::DelayCallBack(0.1f, [self] {
                if (!self) return;
                self->chaseTarget = nullptr;
                self->isFocusEnemy = false;
            });
        }
    }
    if (ffTimeer > 0) {
        ffTimeer -= step;
        // Time starts at about half speed and recovers evenly: with 0.5 left of 1, t is 0.5 and
        // the scale 0.75. In the last step the timer is at or below 0, t is 1, and the scale ends
        // at exactly 1.
        const float t = ffTimerTotal > 0 ? std::clamp(1 - ffTimeer / ffTimerTotal, 0.0f, 1.0f) : 1.0f;
        engine::Time::SetTimeScale(0.5f + 0.5f * t);
    }
}

void PlayerModelCtrl::PlaySound(const engine::AudioClipPtr& clip) {
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!clip) return;
    const int mute = engine::Prefs().GetInt("SoundMute", 0);
    // Set before the return for muted sound, so a clip still playing on this source falls silent
    // too.
    audioSource->SetVolume(mute != 0 ? 0.0f : OtherSetting::Instance().SoundVolume);
    if (mute == 1) return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

// The outline goes on the body itself: an outline draws the renderers below its object, and the
// creatures' OutLineNode is an empty marker at the body's centre with nothing drawn below it.
void PlayerModelCtrl::Highlight(GameObject& body, bool on) {
    // Enter and stay contacts may both come here for one body, hence the test for an existing
    // outline. Switching off only disables the shared effect; the component stays until
    // RemoveOutline.
    if (on && !body.GetComponent<engine::Outline>()) body.AddComponent<engine::Outline>();
    if (PlayerCtrl::Instance)
        if (auto* effect = PlayerCtrl::Instance->outlineEffect.get()) effect->SetEnabled(on);
}

void PlayerModelCtrl::RemoveOutline(GameObject& body) {
    if (auto* outline = body.GetComponent<engine::Outline>()) GameObject::Destroy(outline);
}

void PlayerModelCtrl::OnTriggerEnter(engine::Collider& other) {
    GameObject& go = *other.gameObject();
    if (go.layer() == Layer("EnemyDie") && (go.CompareTag("Enemy") || go.CompareTag("Boss"))) {
        isCanEat = true;
        eatBody = &go;
        Highlight(go, true);
        Messenger::Broadcast<bool>("CanEat", true);
    } else if (go.layer() == Layer("EggDie")) {
        isCanEat = true;
        Messenger::Broadcast<bool>("CanEat", true);
    } else if (go.layer() == Layer("Item")) {
        BiteTargets::ItemInfo(go, true);
    }
}

void PlayerModelCtrl::OnTriggerStay(engine::Collider& other) {
    // Catches food that brought no enter event as food, such as a creature that dies while already
    // touching the beast. The flag limits the report to one until the contact or the meal ends.
    if (isIn) return;
    GameObject& go = *other.gameObject();
    if (go.layer() == Layer("EnemyDie") && (go.CompareTag("Enemy") || go.CompareTag("Boss"))) {
        isIn = true;
        isCanEat = true;
        eatBody = &go;
        Highlight(go, true);
        Messenger::Broadcast<bool>("CanEat", true);
    } else if (go.layer() == Layer("EggDie") && go.CompareTag("Prop")) {
        isIn = true;
        isCanEat = true;
        Messenger::Broadcast<bool>("CanEat", true);
    }
}

void PlayerModelCtrl::OnTriggerExit(engine::Collider& other) {
    GameObject& go = *other.gameObject();
    // A body that stops being food where it lies (its layer changed) leaves as well.
    if (go.layer() == Layer("EnemyDie") || go.layer() == Layer("EggDie") || &go == eatBody.get()) {
        // If a second body is still being touched, the next stay event sets the eating state
        // again.
        isIn = false;
        if (PlayerCtrl::Instance)
            if (auto* effect = PlayerCtrl::Instance->outlineEffect.get()) effect->SetEnabled(false);
        isCanEat = false;
        Messenger::Broadcast<bool>("CanEat", false);
    } else if (go.layer() == Layer("Item")) {
        BiteTargets::ItemInfo(go, false);
    }
}

void PlayerModelCtrl::ReleaseSkill() {
    if (auto* go = SkillGo.get())
        if (auto* s = go->GetComponent<Skill>()) s->SetFree();
}

// The skill button learns the beast's skill: its name and picture come from the skill's own entry.
void PlayerModelCtrl::AnnounceSkill() {
    if (!SkillGo) return;
    const auto* s = SkillGo->GetComponent<Skill>();
    // An object without a Skill component is announced under its own name and without a picture.
    Messenger::Broadcast<bool, std::string, engine::PicturePtr>(
        "EnableSkill", true, s ? s->SkillName : SkillGo->name(), s ? s->SkillImg : nullptr);
}

void PlayerModelCtrl::ShowTip(const std::string& text) {
    if (GameManager::Instance) GameManager::Instance->ShowMissonTips(text);
}

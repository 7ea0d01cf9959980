#pragma once
// PlayerModelCtrl: on the beast's model copy (PlayerCtrl adds it when it builds the model). The attack
// clips call AttackEvent at the bite's impact: the bite finds what it reaches around AtkPos and deals
// damage to eggs, trap hands, monsters and bosses; with a body in reach it eats it (the body shrinks
// and dissolves, experience and coins are paid out, a boss's defeat is recorded). It also owns the
// beast's skill object, its sounds, the slow-down and hit-stop after a hit, the turn towards the
// struck target and the trigger volume that says when something can be eaten.
//
// Contract
// - Hit-stop: a bite that lands sets the game's time scale to 0.5 and eases it back to exactly 1 over
//   1 s of game time (physics steps); every new bite restarts it.
// - Slow-down: SpeedChangeAni(i) drops PlayerCtrl::RunSpeed to 0 and tweens it back to the record's
//   run speed over 2 i seconds (a running speed boost is overwritten).
// - Events published: "ShowEnemyInfo" (EnemyInfo, bool), "Eating" and "EndToEat", "UpdatePlayerExp"
//   (float), "UpdateCoin", "CanEat" (bool), "EnableSkill" (bool, string, picture).
// - Keys written: the skill's own name (marks it owned) and "CurrentSkillName" at first run; the
//   record's coins; "ScoIsDead", "ApeIsDead", "DarIsDead", "KunIsDead", "FoxIsDead" on eating bosses.
// - Sounds play on the model's own source, silent while "SoundMute" is 1.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "progression/EnemyInfo.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class Egg;
class Skill;
class Trap;

class PlayerModelCtrl : public engine::Component {
  public:
    engine::Ref<engine::GameObject> AtkPos;
    float AtkRadius = 2.5f;
    engine::Ref<engine::GameObject> SkillGo;
    engine::Ref<Skill> skill;
    bool isFirst = true;
    float ffTimeer = 0;
    float ffTimerTotal = 0;
    engine::Ref<engine::GameObject> chaseTarget;
    bool isFocusEnemy = false;
    bool isIn = false;
    bool isCanEat = false;
    // The egg and the trap hand bitten last.
    engine::Ref<Egg> CurrentEgg;
    engine::Ref<Trap> CurrentTrap;
    // The edible body last registered as in reach.
    engine::Ref<engine::GameObject> eatBody;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr atk;
    std::array<engine::AudioClipPtr, 4> audioSteps;
    std::array<engine::AudioClipPtr, 3> audioHits;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void AttackEvent();
    void AttackOverEvent();
    void HurtAnimEvent();
    void PlayRunSound();
    void Atk(bool isSetFreeSkill);
    void Eat(bool isSetFreeSkill);
    void SpeedChangeAni(float interval);
    void FrameFrozen(float time);
    void PlaySound(const engine::AudioClipPtr& clip);
    // The skill object of another template (the skill wheel's choice), announced with "EnableSkill".
    void ReplaceSkill(const std::string& skillTemplate);

    // The bite radius at level `lv`: from level 60 on it grows by 5 % a level.
    float BiteRadius(int lv) const;
    glm::vec3 BitePoint() const;
    // Turns the beast towards `target` until about 0.1 s after the last physics step that saw it.
    void Focus(engine::GameObject& target);
    // Nothing is in reach to eat any more (the body went or was eaten).
    void EndEating();
    void RemoveOutline(engine::GameObject& body);
    // The flying coins from `body` to the beast, and the coins of `record` credited when they arrive.
    void CoinFlight(engine::GameObject& body, const EnemyInfo& record);
    // Shows a tip in the session's tip bar.
    static void ShowTip(const std::string& text);

  private:
    void SetUpSkill();
    void HitFeedback();
    void ReleaseSkill();
    void Highlight(engine::GameObject& body, bool on);
    void AnnounceSkill();
    engine::Tween _slowDown;
};

#pragma once
// GamePanel: the heads-up panel of the world scene: the beast's portrait, name, rank and level, its
// health bar with a trailing damage bar, its experience bar, the box of the monster being fought, the
// eating progress and the growth progress. It is also where experience is credited: every
// "UpdatePlayerExp" ends here, and the panel carries out level-ups (with the level-up panel) and the
// growth into a new beast after an evolution choice.
//
// Contract
// - Instance is this panel from its creation until it is destroyed.
// - Subscribes when it first runs: "ShowHitImgAni", "UpdatePlayerHp", "UpdatePlayerExp" (float),
//   "ShowEnemyInfo" (EnemyInfo, bool), "UpDatePlayerInfo", "InitData", "Eating", "StartBigUp" (int).
//   Publishes "BigUpSuccess" and "ShowSkillTip".
// - Experience: the gain is `rate` x the amount. A gain above maxExp on its own is a multi-level gain
//   (the experience held before is dropped, only the final level's increments apply); otherwise it is
//   added, and a full bar levels up one level 1 s later, keeping the extra.
// - Key written: "CurrentLv" := the level held before the gain being credited.
// - Growth (BigUp): ignored while one runs; the new beast is built OtherSetting::BigUpTime + 0.9 s
//   after the event, one level higher.
// - Authored widgets are scene references; absent ones are skipped. Times are game seconds.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "progression/EnemyInfo.h"

namespace engine {
class Image;
class Text;
class SimpleAnimation;
}  // namespace engine
class LevelUpPanel;

class GamePanel : public engine::Component {
  public:
    static inline GamePanel* Instance = nullptr;
    // Experience multiplier: OtherSetting::ExpRate while the experience boost runs, else 1.
    static inline float rate = 1;

    engine::Ref<engine::Image> HeadProtrait, hpProgress, hurtProgress, expProgress;
    engine::Ref<engine::Text> nameText, classText, lvText;
    engine::Ref<engine::GameObject> MonsterInfoObj;
    engine::Ref<engine::Image> MonsterHPProgress, MonsterHurtProgress;
    engine::Ref<engine::Text> MonsterName, MonsterLv, MonsterHp;
    engine::Ref<engine::GameObject> ClassInfoObj;
    engine::Ref<engine::Text> classname, classInfo, classdesc;
    engine::Ref<engine::GameObject> ClassProgressObj, EatProgressObj;
    engine::Ref<engine::Image> classProgress, EatProgress;
    engine::Ref<LevelUpPanel> LvUpPanel;
    engine::Ref<engine::SimpleAnimation> hitAnim;
    // Where the announcement card of a new beast moves to (its parent's layout units).
    glm::vec3 classInfoTarget{500, 600, 0};
    int tmpLv = 0;

    ~GamePanel() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitData();
    void UpdatePlayerHp();
    void UpdatePlayerExp(float amount);
    void CheckExp(float gained);
    void ShowEnemyInfo(const EnemyInfo& record, bool show);
    void PlayerEat();
    void BigUp(int index);
    void ShowClassInfo(const std::string& name, const std::string& classinfo, const std::string& desc);

    // The colour of a rank's name ("幼兽" ... "真灵"); false for any other name.
    static bool RankColour(const std::string& rank, glm::vec4& colour);
    // "12/300": health with its fraction cut off (0 at or below 0), then the maximum in shortest form.
    static std::string HealthText(float hp, float maxHp);

  private:
    void EaseTo(engine::Image* bar, engine::Tween& tween, float fill, float seconds);
    void GrowInto(int index);
    engine::Tween _hurt, _monsterHurt, _eat, _growth;
};

// The beast's skills: where a released effect goes, the damage of its strikes on monsters, eggs,
// claws and bosses, the delayed strikes, and the release from the skill animation's impact.
#include "BossFixture.h"
#include "player/PlayerModelCtrl.h"
#include "player/Skill.h"
#include "player/SkillDamage.h"
#include "progression/EnemyTable.h"
#include "progression/SkillTable.h"

namespace {
// Monsters and skills come from the real prefabs, while the numbers that decide damage are
// overwritten, so that expected losses can be worked out by hand.
class Skills : public BossFixture {
  protected:
    // A monster of `type` standing `ahead` metres in front of the beast, with defence `def`.
    EnemyAi* Monster(EnemyType type, glm::vec3 offset, float def) {
        // The offset is along world x and z from the beast, whichever way it faces, and its y is
        // ignored because Ground supplies the height. {0, 0, 6} is 6 m along +z.
        const EnemyInfo info = EnemyTable::Instance().GetEnemyInfo(static_cast<int>(type));
        const glm::vec3 at = Ground(PlayerPos().x + offset.x, PlayerPos().z + offset.z);
        engine::GameObject* go = engine::Prefabs::Instantiate(info.modelTemplate, at, glm::quat(1, 0, 0, 0));
        EnemyAi* ai = go ? go->GetComponent<EnemyAi>() : nullptr;
        if (!ai) return nullptr;
        ai->scales = {1.0f};
        ai->InitData(at);
        // The overrides come after InitData so that they have the last word. The large health
        // keeps the monster alive through a strike, and the loss can be read as maxHp less hp.
        ai->currentEnemyInfo.def = def;
        ai->currentEnemyInfo.hp = ai->currentEnemyInfo.maxHp = 1e6f;
        ai->currentEnemyInfo.enemyAtkType = EnemyAtkType::DoNo;
        return ai;
    }
    // A skill object of the table's `name`, under the beast's model as the beast keeps it.
    Skill* Equip(const std::string& name) {
        // Without a model the skill is created with no parent.
        engine::GameObject* model = PlayerCtrl::Instance->PlayerModel.get();
        engine::GameObject* go =
            engine::Prefabs::Instantiate("Skill/" + name, model ? &model->transform() : nullptr);
        return go ? go->GetComponent<Skill>() : nullptr;
    }
    void Stats(float atk, float skillDamage) {
        PlayerTable& t = PlayerTable::Instance();
        t.atkValue = atk;
        t.skillDamage = skillDamage;
    }
};
}  // namespace

TEST_F(Skills, EverySkillOfTheTableHasItsObjectWithStrikesThatReachSomething) {
    // Walks the whole table, so a new skill row is checked as soon as it is added; the streamed
    // names tell which row failed.
    for (const SkillInfo& info : SkillTable::Instance().skillInfos) {
        engine::GameObject* go = engine::Prefabs::Instantiate(info.skillTemplate);
        ASSERT_NE(go, nullptr) << info.skillTemplate;
        auto* skill = go->GetComponent<Skill>();
        ASSERT_NE(skill, nullptr) << info.skillTemplate;
        EXPECT_EQ(skill->SkillName, info.skillName);
        ASSERT_TRUE(skill->SkillInstance);
        // The effect must start hidden, since a strike goes off when its object is shown.
        EXPECT_FALSE(skill->SkillInstance->activeSelf());
        EXPECT_GT(skill->SkillCD, 0.5f);
        EXPECT_TRUE(skill->SkillImg);
        // The true argument takes in inactive children, needed here because the effect is hidden.
        const auto strikes = skill->SkillInstance->GetComponentsInChildren<SkillDamage>(true);
        EXPECT_FALSE(strikes.empty()) << info.skillName;
        for (SkillDamage* d : strikes) EXPECT_GE(d->SkillArea, 2.5f) << info.skillName;
        engine::GameObject::Destroy(go);
    }
}

TEST_F(Skills, AReleasedEffectIsPlacedAheadOfTheBeastByItsNameAndTurnsWithItUnlessItIsAGroundSkill) {
    Tough();
    Run(0.2f);
    engine::Transform& root = Player()->transform();
    // A yaw of 90 turns forward from +z to +x, which is why the expected offset below has `ahead`
    // in x and 0 in z.
    root.SetLocalEulerAngles({0, 90, 0});  // facing +x
    struct Case {
        const char* name;
        float ahead, up;
        bool turns;
    };
    for (Case c :
         {Case{"龙啸破", 4, 4, true}, Case{"冰霜刺击", 1, 0.5f, true}, Case{"龙之吐息", 6, 0.5f, true},
          Case{"旋风爪", 2, 0.5f, true}, Case{"震地", 2, 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        Skill* skill = Equip(c.name);
        ASSERT_NE(skill, nullptr);
        Run(0.05f);
        // Read right before the release, with no frame run in between, so the beast cannot drift
        // from the point the effect is measured against.
        const glm::vec3 from = root.localPosition();
        skill->SetFree();
        engine::Transform& fx = skill->SkillInstance->transform();
        EXPECT_TRUE(skill->SkillInstance->activeSelf());
        EXPECT_NEAR(glm::length(fx.localPosition() - (from + glm::vec3(c.ahead, c.up, 0))), 0, 1e-3f);
        const float yaw = fx.localEulerAngles().y;
        // Brings the yaw into one turn before comparing: -270 and 450 both become 90.
        if (c.turns)
            EXPECT_NEAR(std::fmod(yaw + 360, 360), 90, 0.5f);
        else
            EXPECT_NEAR(std::fmod(yaw + 360, 360), 0, 0.5f);
        // Back under its skill object when its time is out, and the beast is no longer spared.
        PlayerCtrl::isGod = true;
        // isGod was set by hand just above, so finding it false afterwards shows that the end of
        // the effect clears it.
        Run(skill->SkillCD + 0.1f);
        EXPECT_FALSE(skill->SkillInstance->activeSelf());
        EXPECT_EQ(fx.parent(), &skill->transform());
        EXPECT_FALSE(PlayerCtrl::isGod);
    }
}

TEST_F(Skills, AStrikeDealsAttackLessDefenceTimesSkillDamageAndItsShareToEveryMonsterInRange) {
    Tough();
    Stats(100, 1.5f);
    std::vector<EnemyAi*> herd;
    // The three stand at most 1.5 m from the strike's centre, well inside its radius of 4; the
    // fourth, 24 m beyond, must stay unhurt.
    for (float x : {-1.5f, 0.0f, 1.5f}) herd.push_back(Monster(EnemyType::鸡, {x, 0, 6}, 20));
    EnemyAi* far = Monster(EnemyType::鸡, {0, 0, 30}, 20);
    Run(0.1f);
    engine::GameObject* strike = engine::GameObject::Create("Strike");
    // Kept inactive while the component is added and its fields are set; on an active object the
    // strike could go off before it had its area and rate.
    strike->SetActive(false);
    strike->transform().SetPosition(Ground(PlayerPos().x, PlayerPos().z + 6));
    auto* d = strike->AddComponent<SkillDamage>();
    d->SkillArea = 4;
    d->damageRate = 2;
    strike->SetActive(true);  // strikes when shown
    for (EnemyAi* m : herd) {
        ASSERT_NE(m, nullptr);
        const float lost = m->currentEnemyInfo.maxHp - m->currentEnemyInfo.hp;
        // (100 attack - 20 defence) x 1.5 skill damage x 2 rate = 240, with a spread of 15% either
        // way: 204 to 276. Each monster takes the full amount; it is not shared out among the
        // herd.
        EXPECT_GE(lost, 240 * 0.85f - 0.01f);
        EXPECT_LE(lost, 240 * 1.15f + 0.01f);
    }
    EXPECT_EQ(far->currentEnemyInfo.hp, far->currentEnemyInfo.maxHp);
}

TEST_F(Skills, ADelayedStrikeWaitsItsDelayAndABossAndAMonsterInRangeAreBothHit) {
    Tough();
    Stats(3000, 1);
    BossAI* boss = nullptr;
    Enter(0);
    boss = Boss(0);
    ASSERT_NE(boss, nullptr);
    // The beast stands 40 m off, so the strike is shown to work from its own position and not from
    // the beast's.
    PlacePlayerNear(*boss->gameObject(), 40);
    const glm::vec3 at = boss->transform().position() + glm::vec3(0, 0, -3);
    // Monster adds the beast's position back to the offset, so subtracting it here puts the
    // monster at `at`.
    EnemyAi* monster = Monster(EnemyType::鸡, at - PlayerPos(), 20);
    ASSERT_NE(monster, nullptr);
    Run(0.1f);
    engine::GameObject* strike = engine::GameObject::Create("Strike");
    strike->SetActive(false);
    strike->transform().SetPosition(at);
    auto* d = strike->AddComponent<SkillDamage>();
    d->SkillArea = 5;
    d->isDelay = true;
    d->delayTime = 0.5f;
    strike->SetActive(true);
    Run(0.3f);
    // 0.3 s is short of the 0.5 s delay, so nothing is lost yet; the next 0.3 s passes it.
    EXPECT_EQ(boss->currentEnemyInfo.hp, boss->currentEnemyInfo.maxHp);
    Run(0.3f);
    const float bossLost = boss->currentEnemyInfo.maxHp - boss->currentEnemyInfo.hp;
    const float bossDef = boss->currentEnemyInfo.def;
    // With skillDamage at 1 and damageRate left at its default, the loss is attack less the boss's
    // own defence, within 15%.
    EXPECT_GE(bossLost, (3000 - bossDef) * 0.85f - 0.5f);
    EXPECT_LE(bossLost, (3000 - bossDef) * 1.15f + 0.5f);
    EXPECT_LT(monster->currentEnemyInfo.hp, monster->currentEnemyInfo.maxHp);
}

TEST_F(Skills, TheSkillAnimationsImpactReleasesTheBeastsSkillWhereItFaces) {
    Tough();
    Stats(500, 1);
    Run(0.2f);
    auto* beast = PlayerCtrl::Instance->PlayerModel->GetComponent<PlayerModelCtrl>();
    ASSERT_NE(beast, nullptr);
    beast->ReplaceSkill("Skill/震地");
    Skill* skill = beast->SkillGo->GetComponent<Skill>();
    ASSERT_NE(skill, nullptr);
    // 2 m along +z, the same distance ahead at which the placement test expects 震地 to land.
    EnemyAi* monster = Monster(EnemyType::鸡, {0, 0, 2}, 10);
    Run(0.1f);
    // Only starts the skill; the effect is released by the animation, so the test waits a second
    // before looking for it.
    PlayerCtrl::Instance->Skill();
    Run(1.0f);
    EXPECT_TRUE(skill->SkillInstance->activeSelf());
    EXPECT_LT(monster->currentEnemyInfo.hp, monster->currentEnemyInfo.maxHp);
}

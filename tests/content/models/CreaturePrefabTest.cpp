// Creature prefabs: every creature of the enumerations instantiates with its controller, events,
// named points and colliders.
#include <gtest/gtest.h>

#include <map>

#include "content/models/CreatureModel.h"
#include "content/models/CreaturePrefabs.h"
#include "content/tables/TableLoader.h"
#include "core/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/ModelRenderer.h"
#include "progression/EggTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"

namespace {
using engine::GameObject;

// Builds creature prefabs and checks what their copies carry: components, named children, states,
// parameters, layers, colliders and the events their clips send. The fixture refills the static
// prefab registry for each test, and each test gets its own engine. For the events, PlayAndLog
// attaches an EventLog to a copy, plays one state by advancing the animator in small steps, and
// returns what was heard. The registry and the fitters are shared beyond a single test, so
// TearDown has to put both back.
class CreaturePrefabs : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry is static, so entries left by other tests are dropped before registering
        // anew.
        engine::Prefabs::Clear();
        // The layer names must be defined for the lookups by NameToLayer to find them.
        DefineGameLayers();
        RegisterCreaturePrefabs();
    }
    void TearDown() override {
        // A test may have set a fitter that captures its local variables by reference; left in
        // place, it would run on a later monster after those variables are gone.
        SetCreatureFitter(CreatureRole::Monster, {});
        engine::Prefabs::Clear();
    }
    engine::Engine engine;
};

std::vector<std::string> StatesOf(const engine::Animator& a) {
    std::vector<std::string> out;
    for (const auto& s : a.controller()->states()) out.push_back(s.name);
    return out;
}

// Exact match: "Idle_1" does not stand in for "Idle_02".
bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(CreaturePrefabs, EveryCreatureOfTheEnumerationsHasAPrefabThatBuilds) {
    for (const std::string& prefab : CreaturePrefabNames()) {
        ASSERT_TRUE(engine::Prefabs::Has(prefab)) << prefab;
        GameObject* go = engine::Prefabs::Instantiate(prefab);
        ASSERT_NE(go, nullptr) << prefab;
        const std::string leaf = prefab.substr(prefab.rfind('/') + 1);
        // The copy is named after the last part of the path: "Beast/爪蛙" becomes "爪蛙(Clone)".
        EXPECT_EQ(go->name(), leaf + "(Clone)");
        auto* info = go->GetComponent<CreatureModel>();
        ASSERT_NE(info, nullptr) << prefab;
        EXPECT_EQ(info->creature, leaf);
        auto* anim = go->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr) << prefab;
        // The streamed element [0] is evaluated only when the check fails, and then the list has
        // at least one problem in it.
        EXPECT_TRUE(anim->controller()->Validate().empty())
            << prefab << ": " << anim->controller()->Validate()[0];
        auto* renderer = go->GetComponentInChildren<engine::ModelRenderer>();
        ASSERT_NE(renderer, nullptr) << prefab;
        EXPECT_GE(renderer->model().parts.size(), 3u) << prefab;
        for (const char* child : {"Model", "AtkPos", "OutLineNode", "hpPanel"})
            EXPECT_NE(go->transform().Find(child), nullptr) << prefab << " " << child;
        EXPECT_TRUE(info->atkPos.get() && info->model.get() && info->hpPanel.get());
        // A contact shadow about as wide as the body stands on.
        auto* shadow = go->GetComponent<engine::ContactShadow>();
        ASSERT_NE(shadow, nullptr) << prefab;
        // The wider of the two ground dimensions sets the limits: a body 2 by 1 needs a radius
        // from 0.8 to 2.15.
        EXPECT_GE(shadow->radius, 0.4f * std::max(info->size.x, info->size.z)) << prefab;
        EXPECT_LE(shadow->radius, 1.0f * std::max(info->size.x, info->size.z) + 0.15f) << prefab;
        GameObject::Destroy(go);
    }
    engine.Step(1);
}

TEST_F(CreaturePrefabs, AGreenBeastGetsAWarmRimSoItStandsOutOnGrass) {
    for (const char* prefab : {"Beast/爪蛙", "Beast/螃蟹", "Monster/牛"}) {
        GameObject* go = engine::Prefabs::Instantiate(prefab);
        auto* renderer = go->GetComponentInChildren<engine::ModelRenderer>();
        const engine::Material& body = *renderer->model().materials[0];
        // The other two prefabs are controls: the comparison below also fails if one of them gets
        // the accent shader.
        const bool accented = std::string(prefab) == "Beast/爪蛙";
        EXPECT_EQ(body.shader() == "Custom/InnerGloss", accented) << prefab;
        if (accented) {
            const glm::vec4 rim = body.GetColor("_RimColor", glm::vec4(0));
            EXPECT_GT(rim.r, rim.g) << "a warm rim against the green";
            EXPECT_GT(body.GetFloat("_FresnelBright", 0), 0.5f);
        }
        GameObject::Destroy(go);
    }
    engine.Step(1);
}

TEST_F(CreaturePrefabs, EveryTemplateTheContentTablesNameIsRegistered) {
    // The tables must be loaded before their instances are read.
    TableLoader::RegisterAll();
    std::vector<std::string> templates;
    for (int rank = 0; rank < 6; ++rank)
        if (const MonsterPool* pool = PlayerTable::Instance().PoolOf(rank))
            for (const MonsterData& m : pool->Monsters) templates.push_back(m.modelTemplate);
    for (const EnemyInfo& e : EnemyTable::Instance().enemyInfos) templates.push_back(e.modelTemplate);
    for (const EggInfo& e : EggTable::Instance().eggInfos) templates.push_back(e.modelTemplate);
    // Beasts, enemies and eggs, 83 rows in all. Without the count, empty tables would pass the
    // loop below with nothing checked. Rows sharing a template count separately, so a row added to
    // or removed from a table changes this number.
    EXPECT_EQ(templates.size(), 38u + 41u + 4u);
    for (const std::string& t : templates) EXPECT_TRUE(engine::Prefabs::Has(t)) << t;
}

TEST_F(CreaturePrefabs, EachRoleHasTheStatesParametersLayerAndColliders) {
    struct Case {
        const char* prefab;
        // States and parameters that must be present; a prefab may have more without failing.
        std::vector<std::string> states;
        std::vector<std::string> parameters;
        const char* layer;
        const char* tag;
    } cases[] = {
        {"Beast/爪蛙",
         {"Blend Tree", "Idle_1", "Walk_1", "Run_1", "Atk_1", "Atk_2", "Hurt", "Die"},
         {"Speed", "MotionSpeed"},
         "Player",
         "Untagged"},
        {"Beast/玄武", {"Blend Tree", "Atk_2"}, {"Speed"}, "Player", "Untagged"},
        {"Monster/爪蛙",
         {"Idle_1", "Idle_02", "Walk_1", "Run_1", "Atk_1", "Atk_2", "Hurt", "Die"},
         {"isDizzy"},
         "Enemy",
         "Enemy"},
        {"Monster/金乌", {"Fly_01", "Idle_1", "Atk_1"}, {"isDizzy"}, "Enemy", "Enemy"},
        {"Boss/巨蝎",
         {"Walk_1", "Atk_1", "Atk_2", "Skill", "Bellow", "Dizzy", "Die"},
         {"isWalk", "isDizzy", "isDying", "isHurt", "takeOff", "land"},
         "Enemy",
         "Boss"},
        {"Boss/火龙", {"Walk_1", "Fly_01", "TakeOff", "Land", "Skill"}, {"takeOff", "land"}, "Enemy", "Boss"},
        {"Boss/巨鲲", {"Idle_1", "Walk_1", "Atk_1", "Hurt", "Die"}, {"isDizzy"}, "Enemy", "Enemy"},
        {"Boss/九尾", {"Idle_1", "Run_1", "Atk_1", "Atk_2"}, {"isDizzy"}, "Enemy", "Enemy"},
        {"Egg/熔岩蛋", {"Idle_1", "Hurt", "Hatch", "Die"}, {}, "Egg", "Prop"},
    };
    for (const Case& c : cases) {
        GameObject* go = engine::Prefabs::Instantiate(c.prefab);
        ASSERT_NE(go, nullptr) << c.prefab;
        auto* anim = go->GetComponent<engine::Animator>();
        const auto states = StatesOf(*anim);
        for (const auto& s : c.states) EXPECT_TRUE(Has(states, s)) << c.prefab << " lacks " << s;
        for (const auto& p : c.parameters) EXPECT_TRUE(anim->HasParameter(p)) << c.prefab << " lacks " << p;
        EXPECT_EQ(go->layer(), engine::Layers::NameToLayer(c.layer)) << c.prefab;
        EXPECT_EQ(go->tag(), c.tag) << c.prefab;
        auto* info = go->GetComponent<CreatureModel>();
        // The role stored on the copy decides which colliders to expect, not the prefix of the
        // prefab's path.
        if (info->role == CreatureRole::Monster || info->role == CreatureRole::Boss) {
            ASSERT_TRUE(info->aiCollider.get() && info->aiTrigger.get()) << c.prefab;
            EXPECT_FALSE(info->aiCollider->isTrigger());
            EXPECT_TRUE(info->aiTrigger->isTrigger());
            EXPECT_FALSE(info->aiTrigger->enabled()) << "the corpse trigger waits for the death";
            EXPECT_GT(info->aiCollider->size().y, 0.1f);
        } else {
            // Beasts and eggs carry one trigger in place of the collider and corpse trigger pair.
            ASSERT_TRUE(info->trigger.get()) << c.prefab;
            EXPECT_TRUE(info->trigger->isTrigger());
        }
        if (info->role == CreatureRole::Boss) {
            EXPECT_NE(go->transform().Find("shotPoint"), nullptr);
            EXPECT_NE(go->transform().Find("smokePoint"), nullptr);
        }
    }
}

TEST_F(CreaturePrefabs, BossesAreGiantsAndTheWhaleIsTheLargest) {
    // Returns the size by value; the copy it measured stays in the scene. The prefab must exist,
    // as nothing here checks for null.
    auto sizeOf = [](const char* prefab) {
        GameObject* go = engine::Prefabs::Instantiate(prefab);
        return go->GetComponent<CreatureModel>()->size;
    };
    const glm::vec3 beast = sizeOf("Beast/巨蝎"), boss = sizeOf("Boss/巨蝎"), whale = sizeOf("Boss/巨鲲");
    // Compared along z: a beast 1.5 long asks for a boss longer than 4.5.
    EXPECT_GT(boss.z, beast.z * 3);
    EXPECT_GT(whale.z, boss.z);
}

// Records the animation events sent to the creature, with the clip time they came at.
class EventLog final : public engine::Component {
  public:
    // Name and normalized clip time in order of arrival; the time is -1 if the object has no
    // animator.
    std::vector<std::pair<std::string, float>> seen;
    void Awake() override {
        // An event missing from this list is not recorded, so a new clip event has to be added
        // here before a test can expect it.
        for (const char* e : {"AttackEvent", "AttackOverEvent", "HurtAnimEvent", "HurtAnimOverEvent",
                              "PlayRunSound", "ShotBall", "ThrowProp", "Bellow", "Rise", "Land", "LandOver"})
            RegisterOperation(e, [this, name = std::string(e)] {
                auto* a = GetComponent<engine::Animator>();
                seen.emplace_back(name, a ? a->GetCurrentAnimatorStateInfo().normalizedTime : -1);
            });
    }
};

// The log is added before Play so that its handlers are in place for the first event. The list is
// returned as a copy and stays valid after the object is destroyed. Call it once per object, as
// each call adds another log.
std::vector<std::pair<std::string, float>> PlayAndLog(GameObject* go, const char* state, float seconds) {
    auto* log = go->AddComponent<EventLog>();
    auto* anim = go->GetComponent<engine::Animator>();
    anim->Play(state, 0);
    // Whole steps are taken, so play can run up to one step over: 0.05 seconds takes three steps,
    // 0.06 in all.
    for (float t = 0; t < seconds; t += 0.02f) anim->Advance(0.02f);
    return log->seen;
}

TEST_F(CreaturePrefabs, AttackClipsStrikeMidwayAndSignalTheirEnd) {
    for (const char* prefab : {"Beast/爪蛙", "Monster/花蟹", "Boss/血猿"}) {
        for (const char* clip : {"Atk_1", "Atk_2"}) {
            GameObject* go = engine::Prefabs::Instantiate(prefab);
            // Runs slightly past the end of a short clip so that its closing event arrives: a clip
            // of 1 second is played for about 1.04.
            const auto seen = PlayAndLog(
                go, clip, 0.99f * go->GetComponent<engine::Animator>()->FindClip(clip)->length + 0.05f);
            // Stops the test before the first two entries are read from a shorter list.
            ASSERT_GE(seen.size(), 2u) << prefab << " " << clip;
            EXPECT_EQ(seen[0].first, "AttackEvent");
            // The time is a fraction of the clip, so in a clip of 2 seconds the strike must fall
            // between 0.6 and 1.4 seconds.
            EXPECT_GT(seen[0].second, 0.3f);
            EXPECT_LT(seen[0].second, 0.7f);
            EXPECT_EQ(seen[1].first, "AttackOverEvent");
            GameObject::Destroy(go);
        }
    }
}

TEST_F(CreaturePrefabs, HurtWalkAndBossClipsCarryTheirEvents) {
    struct Case {
        const char* prefab;
        const char* state;
        std::vector<std::string> events;  // in order
    } cases[] = {
        {"Monster/牛", "Hurt", {"HurtAnimEvent", "HurtAnimOverEvent"}},
        {"Beast/九尾", "Walk_1", {"PlayRunSound", "PlayRunSound"}},
        {"Boss/血猿", "Skill", {"ShotBall", "ThrowProp", "AttackOverEvent"}},
        {"Boss/血猿", "Bellow", {"Bellow"}},
        {"Boss/火龙", "TakeOff", {"Rise"}},
        {"Boss/火龙", "Land", {"Land", "LandOver"}},
    };
    for (const Case& c : cases) {
        GameObject* go = engine::Prefabs::Instantiate(c.prefab);
        ASSERT_NE(go, nullptr) << c.prefab;
        const float len = go->GetComponent<engine::Animator>()->FindClip(c.state)->length;
        // Just past the end and no more: a clip of 1 second gets 1.019. Playing on much longer
        // could log the events of a looping walk a second time and break the exact comparison
        // below.
        const auto seen = PlayAndLog(go, c.state, len * 0.999f + 0.02f);
        std::vector<std::string> names;
        for (const auto& e : seen) names.push_back(e.first);
        // Compares names, order and number, so an extra event fails as surely as a missing one.
        // Times are left out.
        EXPECT_EQ(names, c.events) << c.prefab << " " << c.state;
    }
}

TEST_F(CreaturePrefabs, AttacksReturnToIdleAndHurtTurnsDizzyWhenAsked) {
    GameObject* go = engine::Prefabs::Instantiate("Monster/豺狼");
    auto* anim = go->GetComponent<engine::Animator>();
    anim->Play("Atk_1", 0);
    // 80 steps of 0.02 are 1.6 seconds, which must be enough for the attack to finish and the
    // change to idle to complete.
    for (int i = 0; i < 80; ++i) anim->Advance(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle_1"));
    // Set before the hurt clip starts, so the flag is already there when the clip's way out is
    // chosen. The 40 steps below give it 0.8 seconds.
    anim->SetBool("isDizzy", true);
    anim->Play("Hurt", 0);
    for (int i = 0; i < 40; ++i) anim->Advance(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Dizzy"));

    GameObject* beast = engine::Prefabs::Instantiate("Beast/豺狼");
    // Instantiate answers an unregistered name with null, which callers can test for.
    ASSERT_EQ(beast, nullptr) << "a monster-only creature has no beast prefab";
}

TEST_F(CreaturePrefabs, FittersAddTheGameControllersToEveryNewCopy) {
    int fitted = 0;
    // The fitter is called with the root of the new copy and its CreatureModel, which must already
    // be attached to that root.
    SetCreatureFitter(CreatureRole::Monster, [&](GameObject& root, CreatureModel& info) {
        ++fitted;
        EXPECT_EQ(root.GetComponent<CreatureModel>(), &info);
        // The collider exists by the time the fitter runs, so a fitter may use it directly.
        EXPECT_NE(info.aiCollider.get(), nullptr);
    });
    engine::Prefabs::Instantiate("Monster/鸡");
    // A beast has another role, so the monsters' fitter must not run and the count stays at 1.
    engine::Prefabs::Instantiate("Beast/仙羊");
    EXPECT_EQ(fitted, 1);
}

}  // namespace

// The world scene controller in the real world: birth points, portals, level events, the turning sky,
// the boss-arrival sky and the arenas; and the world console commands.
#include <cmath>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/Messenger.h"
#include "creatures/BornPoint.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace {
class WorldScene : public WorldFixture {};

// A null point becomes "none", so a level without a birth point shows up as a readable mismatch in
// the table below and not as a crash.
std::string CodeOf(BornPoint* point) { return point ? point->PointName : "none"; }

// Stands in for the boss challenge menu: remembers which arena it was opened for.
class ChallengeMenuProbe : public engine::Component {
  public:
    // Holds one entry per call, in order, so comparing it with a one-element list checks both the
    // id and that the menu opened once.
    std::vector<std::string> opened;
    void Awake() override {
        RegisterOperation("ShowBossChallengePanel", [this](const std::string& id) { opened.push_back(id); });
    }
};
}  // namespace

TEST_F(WorldScene, BirthPointsFollowTheLevelBandsAndTheBeastStartsAtItsOwn) {
    EnterWorld(16);
    // The rows take both edges of a band: levels 1 to 10 share the first point, then each band is
    // five levels wide (11 to 15, 16 to 20) up to 40. From 41 on the last point serves, and it is
    // also the answer for 0 and negative levels.
    struct Case {
        int lv;
        const char* code;
    };
    for (Case c : {Case{1, "XLY"}, Case{10, "XLY"}, Case{11, "JXHA"}, Case{15, "JXHA"}, Case{16, "ZHD"},
                   Case{20, "ZHD"}, Case{21, "HKPY"}, Case{25, "HKPY"}, Case{26, "FYP"}, Case{30, "FYP"},
                   Case{31, "SSY"}, Case{35, "SSY"}, Case{36, "PYG"}, Case{40, "PYG"}, Case{41, "WLY"},
                   Case{99, "WLY"}, Case{0, "WLY"}, Case{-3, "WLY"}})
        EXPECT_EQ(CodeOf(world->GetBornPointOf(c.lv)), c.code) << "level " << c.lv;
    // Level 16 is the first level of its band, so a beast placed by the previous band would be far
    // off. The distance is taken on the ground plane, leaving height out.
    const glm::vec3 born = world->GetBornPoint(16)->position();
    const glm::vec3 at = world->Player->transform().position();
    EXPECT_LT(glm::length(glm::vec2(at.x - born.x, at.z - born.z)), 3.0f);
}

TEST_F(WorldScene, PortalsAtWorldStartFollowLevelAndDefeatedBosses) {
    // `dead` lists the defeat keys set to 1 before loading; `shown` is indexed by portal number, 0
    // to 4.
    struct Case {
        int lv;
        std::vector<const char*> dead;
        std::vector<bool> shown;
    };
    // Portal 0 opens at level 10 and is closed by ScoIsDead. At 29 portals 0 and 1 stand open. At
    // 55 KunIsDead takes away portal 3 alone, leaving 0, 1, 2 and 4.
    const Case cases[] = {
        {9, {}, {false, false, false, false, false}},
        {10, {}, {true, false, false, false, false}},
        {10, {"ScoIsDead"}, {false, false, false, false, false}},
        {29, {}, {true, true, false, false, false}},
        {55, {"KunIsDead"}, {true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        // The keys must be written before the load, since the portals are judged at world start.
        // All are cleared first, or a defeat from one row would carry over into the next.
        EnterWorld(c.lv, [&] {
            for (const char* key : SceneCtrl::kBossKeys) engine::Prefs().SetInt(key, 0);
            for (const char* key : c.dead) engine::Prefs().SetInt(key, 1);
        });
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(world->Door(i)->activeSelf(), c.shown[i]) << "level " << c.lv << " portal " << i;
    }
}

TEST_F(WorldScene, LevelElevenAnnouncesTheShoreOpensTheScorpionPortalAndLaterItsMenu) {
    // With the scorpion already defeated, portal 0 is hidden at level 10, so finding it shown
    // later can be put down to the level-up.
    EnterWorld(10, [] { engine::Prefs().SetInt("ScoIsDead", 1); });
    auto* probe = engine::GameObject::Create("BossFightPanel")->AddComponent<ChallengeMenuProbe>();
    // The probe has to be in place before the level-up, because the delayed opening goes through
    // this field.
    manager->BossFightPanel = probe->gameObject();
    std::vector<std::string> heard;
    // `name` is captured by value because the loop variable changes; `heard` is shared, so it
    // records the order of events across all three names.
    for (const char* name : {"BossComingEvent", "EggComingEvent", "BossChallenge"})
        Messenger::AddListener<>(name, [&heard, name] { heard.push_back(name); });
    ASSERT_FALSE(world->Door(0)->activeSelf());

    PlayerTable::Instance().LvUp(11, false);
    EXPECT_TRUE(world->Door(0)->activeSelf());  // even with the scorpion defeated
    // Comparing the whole list also proves that level 11 brings neither the dragon nor the egg.
    EXPECT_EQ(heard, std::vector<std::string>{"BossChallenge"});
    EXPECT_EQ(TipText(), "<color=#ffff00>魔鏖巨蝎</color>已出现,请前往传送门挑战!");
    EXPECT_TRUE(world->JXHA->HudTip->activeSelf());
    // Nothing at 5.5 s and one opening by 6.1 s: the two waits bracket the menu's delay.
    Run(5.5f);
    EXPECT_TRUE(probe->opened.empty());
    Run(0.6f);
    EXPECT_EQ(probe->opened, std::vector<std::string>{"0"});

    // A region tip names the region, and only until the beast has been there.
    PlayerTable::Instance().LvUp(16, false);
    EXPECT_EQ(TipText(), "<color=#ffff00>征皇岛</color>的怪物已刷新,击败将获得更多经验!");
    // The visited mark is a preference under the birth point's code. Level 22 lies in the HKPY
    // band (21 to 25), so its tip would be due without this mark.
    engine::Prefs().SetInt("HKPY", 1);
    // A placeholder text makes silence testable: had the level-up published a tip, "-" would be
    // gone.
    manager->ShowMissonTips("-");
    PlayerTable::Instance().LvUp(22, false);
    EXPECT_EQ(TipText(), "-");
    EXPECT_FALSE(world->HKPY->HudTip->activeSelf());
}

TEST_F(WorldScene, WalkingIntoABirthPointMarksTheRegionVisited) {
    EnterWorld(12);
    EXPECT_EQ(engine::Prefs().GetInt("JXHA", 0), 1);  // the beast was born there
    EXPECT_EQ(engine::Prefs().GetInt("ZHD", 0), 0);
    // Puts the marker up first, so that its absence after the teleport is the effect of arriving.
    world->ShowLandTip(16);
    ASSERT_TRUE(world->ZHD->HudTip->activeSelf());
    Console("goto ZHD");
    Run(0.3f);
    EXPECT_EQ(engine::Prefs().GetInt("ZHD", 0), 1);
    EXPECT_FALSE(world->ZHD->HudTip->activeSelf());
}

TEST_F(WorldScene, InsideAnArenaLevelsBringNoDragonNorEgg) {
    // The arena flag is set before the load and stays set while the levels rise.
    EnterWorld(5, [] { engine::Prefs().SetInt("InBossRoom", 1); });
    std::vector<std::string> events;
    // While tracing is on, each broadcast leaves an "event <name>" line in the console output,
    // which the loop below searches.
    Console("trace events on");
    for (int lv : {6, 14, 16}) PlayerTable::Instance().LvUp(lv, false);
    Console("trace events off");
    for (const auto& line : app->console().output()) {
        EXPECT_EQ(line.find("event BossComingEvent"), std::string::npos);
        EXPECT_EQ(line.find("event EggComingEvent"), std::string::npos);
    }
    EXPECT_EQ(Analytics().find("firstGragonAttack"), std::string::npos);
}

TEST_F(WorldScene, TheSkyTurnsAndWrapsToExactlyZero) {
    EnterWorld();
    EXPECT_FLOAT_EQ(world->Speed, 0.5f);
    // 0.005 short of the full turn, so the next advance crosses 360.
    world->v = 359.995f;
    engine().Step(2);
    EXPECT_GE(world->v, 0.0f);
    EXPECT_LT(world->v, 0.02f);  // one or two steps past the wrap, from 0 and not from the remainder
    world->v = 359.995f;
    // One direct call makes exactly one step, which allows an exact comparison: carrying the
    // remainder over would leave a small positive angle instead of 0.
    world->FixedUpdate();
    EXPECT_EQ(world->v, 0.0f);
    // The skybox must receive the wrapped angle too; the -1 default makes a missing property fail.
    EXPECT_FLOAT_EQ(engine::RenderSettings::skybox->GetFloat("_Rotation", -1), 0.0f);
}

TEST_F(WorldScene, TheDragonsArrivalDarkensTheSkyForTwentySixSeconds) {
    EnterWorld(20);
    Messenger::Broadcast<>("BossComing");
    // The waits add up from the broadcast: 0.4 s is still calm, and by 0.6 s the sky turns three
    // times as fast.
    Run(0.4f);
    EXPECT_FLOAT_EQ(world->Speed, 0.5f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(world->Speed, 1.5f);
    // 3.6 s in, the darkening fade has reached its end values.
    Run(3.0f);
    EXPECT_FLOAT_EQ(world->SkyExposure(), 0.3f);
    EXPECT_NEAR(world->dirLight->color.r, 0.25f, 1e-3);
    Run(19.8f);  // 23.4 s in: still dark
    EXPECT_FLOAT_EQ(world->SkyExposure(), 0.3f);
    EXPECT_FLOAT_EQ(world->Speed, 1.5f);
    Run(3.4f);  // 26.8 s: the restoring fade has ended
    EXPECT_FLOAT_EQ(world->Speed, 0.5f);
    EXPECT_FLOAT_EQ(world->SkyExposure(), 1.0f);
    EXPECT_NEAR(world->dirLight->color.g, 1.0f, 1e-3);
    EXPECT_EQ(TipText(), "巨龙离去,天空恢复正常!");
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, 80);
}

TEST_F(WorldScene, EachArenaIsEnteredFromTheChallengeMenusEvent) {
    EnterWorld(50);
    // Expected sky index by arena id: the first three arenas share sky 0, the fourth has 1 and the
    // fifth 2.
    const int sky[] = {0, 0, 0, 1, 2};
    const char* analytics[] = {"enterFirstBossRoom", "enterSecondBossRoom", "enterThirdBossRoom",
                               "enterFourthBossRoom"};
    for (int id = 0; id < 5; ++id) {
        // Cleared each round, so the 1 read back comes from this event and not from the arena
        // before.
        engine::Prefs().SetInt("InBossRoom", 0);
        Messenger::Broadcast<int>("EnterBossScene", id);
        EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 0), 1);
        EXPECT_FALSE(world->BigScene->activeSelf());
        // The beast goes from arena to arena without returning to the big scene, so this also
        // checks that the previous arena is switched off.
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(world->Arena(other)->activeSelf(), other == id) << id;
        EXPECT_TRUE(Active("Canvas/LoadingPanel"));
        EXPECT_EQ(Ask("get SceneCtrl sky"), "sky " + std::to_string(sky[id])) << id;
        Run(0.5f);
        const glm::vec3 at = world->Player->transform().position(),
                        start = world->StartPos(id)->transform().position();
        EXPECT_LT(glm::length(at - start), 1.5f) << id;
        EXPECT_TRUE(world->characterController->enabled());
        // The table has four names, for ids 0 to 3; id 4 would read past its end.
        if (id < 4) {
            EXPECT_NE(Analytics().find(analytics[id]), std::string::npos) << id;
        }
        // Enclosed: walking hard toward the rim for a while never leaves the arena.
        Console("input move 0 1 6");
        Run(6.0f);
        const glm::vec3 after = world->Player->transform().position(),
                        centre = world->Arena(id)->transform().position();
        EXPECT_LT(glm::length(glm::vec2(after.x - centre.x, after.z - centre.z)), 60.0f) << id;
    }
    EXPECT_FLOAT_EQ(engine::Camera::main()->farClipPlane, 200);
    // The fox arena sends no analytics of its own.
    EXPECT_EQ(Analytics().find("enterFifthBossRoom"), std::string::npos);
}

TEST_F(WorldScene, ConsoleTeleportsGoesToRegionsAndPortalsAndReadsFields) {
    EnterWorld(30);
    Console("teleport 600 ground 600");
    // Twelve characters cover "pos (" and "600.000", so x alone is compared and the ground height
    // found there does not matter.
    EXPECT_EQ(Ask("pos Player").substr(0, 12), "pos (600.000");
    Console("goto 2");
    EXPECT_TRUE(world->VolcanoScene->activeSelf());
    // Going to a portal by name leaves the arena: the big scene returns and the arena flag is
    // cleared.
    Console("goto VolcanoSceneDoor");
    EXPECT_TRUE(world->BigScene->activeSelf());
    EXPECT_FALSE(world->VolcanoScene->activeSelf());
    EXPECT_EQ(engine::Prefs().GetInt("InBossRoom", 1), 0);
    EXPECT_LT(
        glm::length(world->Player->transform().position() - world->VolcanoSceneDoor->transform().position()),
        20.0f);
    EXPECT_EQ(Ask("get SceneCtrl sky"), "sky 0");
    EXPECT_EQ(Ask("get Player canMove"), "canMove true");
    EXPECT_EQ(Ask("get SceneCtrl exposure"), "exposure 1.000");
    Console("trace events on");
    Console("publish UpdatePlayerExp float:2.5");
    Console("trace events off");
    // The line before last, because switching the trace off adds a line of its own after the
    // event.
    EXPECT_EQ(app->console().output()[app->console().output().size() - 2], "event UpdatePlayerExp 2.5");
    // The three commands below name an unknown place, give too few coordinates and ask for an
    // unknown field; each must add exactly one error.
    const int errors = app->console().errors();
    Console("goto Atlantis");
    Console("teleport 1 2");
    Console("get Player colour");
    EXPECT_EQ(app->console().errors(), errors + 3);
}

TEST_F(WorldScene, TheMonstersGroundEndsWhereTheWaterIsTooDeepToWade) {
    EnterWorld(1);
    // The sea lies at 2 m and a beast wades 1.2 m deep: ground below 0.8 m is under deep water.
    struct Case {
        const char* where;
        glm::vec3 at;
        bool ground;
        float line = 0.8f;  // the deep water's top there
    };
    const Case cases[] = {
        {"the meadow's birth point", world->XLY->transform().position(), true},
        {"open sea off the west coast", {20, -9, 640}, false},
        {"open sea off the south coast", {640, -9, 20}, false},
        {"the sea between the shore and the island", {470, -9, 150}, false},
        {"the sea round the whale's island", world->SeaScene->transform().position() + glm::vec3(0, -3, 47),
         false, -1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The small radius of 3 keeps the search near the sea floor, so a shore further off does
        // not count as ground here.
        EXPECT_EQ(engine::NavSystem::SamplePosition(c.at, 3.0f).has_value(), c.ground);
        if (c.ground) continue;
        // A monster sent there is stopped on the nearest ground a beast could stand on.
        const auto nearest = engine::NavSystem::SamplePosition(c.at, 400.0f);
        ASSERT_TRUE(nearest);
        // With 0.3 of tolerance the nearest ground must lie above 0.5 in the open sea (0.8 - 0.3),
        // and above -2.1 round the whale's island.
        EXPECT_GT(nearest->position.y, c.line - 0.3f);
    }
}

TEST_F(WorldScene, EveryPortalStandsOnGroundTheBeastCanWalkTo) {
    EnterWorld(55);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* gate = world->Door(i);
        ASSERT_NE(gate, nullptr);
        SCOPED_TRACE(gate->name());
        // Above the water a beast can wade (the sea lies at 2 m, a beast wades 1.2 m deep), on the
        // ground the monsters walk too, so it is part of the land and not a gate out at sea.
        const glm::vec3 at = gate->transform().position();
        EXPECT_GT(at.y, 0.8f);
        // A hit within 3 units could still be a ledge well above or below the gate, hence the
        // tighter limit of 1.5 on the height difference.
        const auto ground = engine::NavSystem::SamplePosition(at, 3.0f);
        ASSERT_TRUE(ground);
        EXPECT_LT(std::abs(ground->position.y - at.y), 1.5f);
    }
}

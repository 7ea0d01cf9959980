/*
 * Steps an engine with NavMeshAgent components on flat ground and checks how agent and object
 * follow each other. The agent walks its object to a destination, while an object moved by hand
 * takes its agent along. A path is worked out during a step, not in SetDestination, so a loop that
 * waits for arrival right after setting a destination has to look at pathPending as well as
 * hasPath. NavSystem holds the mesh and counts its agents, including those resting outside the
 * crowd, and several tests compare these counts with the objects that exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTestScenes.h"
#include "platform/object/GameObject.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavSystem;

// Fifty of these frames make one second, which helps in reading the frame counts below.
constexpr float kFrame = 0.02f;  // one physics step a frame

using navtest::Flat2D;
// Heading in degrees, with 0 along +z and 90 along +x.
float Yaw(const GameObject& go) {
    const glm::vec3 f = go.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class NavAgentTest : public ::testing::Test {
  protected:
    // The mesh must be in place before a Monster is made, since tests read isOnNavMesh right after
    // that, without a step.
    void SetUp() override {
        engine::NavGeometry g;
        g.terrains.push_back(navtest::FlatGround(0, 0, 40));
        NavSystem::Of(engine).SetMesh(engine::NavMesh::Build(g, navtest::FastSettings()));
    }
    GameObject* Monster(glm::vec3 at, float baseOffset = 0.0f) {
        GameObject* go = GameObject::Create("Monster");
        // Set before the component is added, because the agent looks for its place on the mesh
        // from where the object stands.
        go->transform().SetPosition(at);
        engine::NavAgentSettings s;
        s.baseOffset = baseOffset;
        go->AddComponent<NavMeshAgent>(s);
        return go;
    }
    void Frames(int n) { engine.Step(n, kFrame); }
    Engine engine;
};

TEST_F(NavAgentTest, WalksTheObjectToItsDestination) {
    GameObject* go = Monster({5, 0, 5});
    auto* agent = go->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({30, 0, 25}));
    EXPECT_TRUE(agent->pathPending());
    Frames(1);
    EXPECT_TRUE(agent->hasPath());
    const float start = agent->remainingDistance();
    Frames(50);
    // One second of walking; the bound leaves room for the time spent getting up to speed.
    EXPECT_LT(agent->remainingDistance(), start - 2.5f);
    EXPECT_NEAR(glm::length(agent->velocity()), agent->speed(), 0.1f);
    // On open ground the way is straight, so the distance left along the path is the plain
    // distance.
    EXPECT_NEAR(Flat2D(go->transform().position(), agent->destination()), agent->remainingDistance(), 0.05f);
    // Arriving ends the path. The cap of 600 frames, 12 seconds, keeps a stuck agent from hanging
    // the test.
    for (int i = 0; i < 600 && agent->hasPath(); ++i) Frames(1);
    EXPECT_LT(Flat2D(go->transform().position(), {30, 0, 25}), 0.3f);
    EXPECT_NEAR(go->transform().position().y, 0.0f, 0.15f);
}

TEST_F(NavAgentTest, BaseOffsetLiftsTheObjectAboveTheSurface) {
    // A flyer placed in the air at its base offset lands its agent on the ground below.
    GameObject* go = Monster({20, 6, 20}, 6.0f);
    auto* agent = go->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    Frames(1);
    EXPECT_NEAR(go->transform().position().y, 6.0f, 0.15f);
    for (int i = 0; i < 40; ++i) {  // climbing as flying monsters do, a little each step
        // Forty steps of 0.05 add 2, which takes the object from 6 to 8.
        agent->SetBaseOffset(agent->baseOffset() + 0.05f);
        Frames(1);
    }
    EXPECT_NEAR(go->transform().position().y, 8.0f, 0.15f);
    agent->SetDestination({30, 0, 20});
    for (int i = 0; i < 600 && (agent->hasPath() || agent->pathPending()); ++i) Frames(1);
    EXPECT_LT(Flat2D(go->transform().position(), {30, 0, 20}), 0.3f);
    EXPECT_NEAR(go->transform().position().y, 8.0f, 0.15f);
}

TEST_F(NavAgentTest, TurnsToFaceItsVelocityAtItsAngularSpeed) {
    GameObject* go = Monster({20, 0, 5});  // faces +z
    auto* agent = go->GetComponent<NavMeshAgent>();
    agent->SetAcceleration(100.0f);     // at speed at once, so the turn is the only slow part
    agent->SetDestination({35, 0, 5});  // to +x: a quarter turn
    Frames(2);
    const float early = Yaw(*go);
    EXPECT_GT(early, 0.0f);
    // Two frames allow at most twice the angular speed times 0.02 s; the 0.01 is for rounding.
    EXPECT_LE(early, 2 * agent->angularSpeed() * kFrame + 0.01f);
    Frames(60);
    EXPECT_NEAR(Yaw(*go), 90.0f, 1.0f);

    GameObject* still = Monster({20, 0, 30});
    auto* fixed = still->GetComponent<NavMeshAgent>();
    fixed->SetUpdateRotation(false);
    fixed->SetDestination({5, 0, 30});
    Frames(60);
    EXPECT_NEAR(Yaw(*still), 0.0f, 1e-3f);
    EXPECT_LT(still->transform().position().x, 18.0f);  // it did walk
}

TEST_F(NavAgentTest, StopAndResume) {
    GameObject* go = Monster({5, 0, 20});
    auto* agent = go->GetComponent<NavMeshAgent>();
    agent->SetDestination({35, 0, 20});
    Frames(50);
    agent->SetStopped(true);
    // Cleared too, so that the position read next is already the resting one, with no braking
    // distance to come.
    agent->SetVelocity(glm::vec3(0.0f));
    const glm::vec3 held = go->transform().position();
    Frames(50);
    EXPECT_LT(Flat2D(go->transform().position(), held), 0.05f);
    // A stop keeps the path, so the agent can walk on later without a new SetDestination.
    EXPECT_TRUE(agent->hasPath());
    agent->SetStopped(false);
    for (int i = 0; i < 600 && agent->hasPath(); ++i) Frames(1);
    EXPECT_LT(Flat2D(go->transform().position(), {35, 0, 20}), 0.3f);
}

TEST_F(NavAgentTest, WarpMovesTheObjectOnOrOffTheMesh) {
    GameObject* go = Monster({5, 0, 5}, 1.0f);
    auto* agent = go->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->Warp({25, 0, 25}));
    // Warp takes a point on the surface; the base offset of 1 is added to the object's height.
    EXPECT_LT(glm::distance(go->transform().position(), glm::vec3(25, 1, 25)), 0.2f);
    // A point off the mesh still moves the object, offset included, but the agent is then off the
    // mesh. It refuses destinations until a Warp brings it back.
    EXPECT_FALSE(agent->Warp({300, 0, 300}));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(go->transform().position(), glm::vec3(300, 1, 300));
    Frames(5);
    EXPECT_EQ(go->transform().position(), glm::vec3(300, 1, 300));
    EXPECT_FALSE(agent->SetDestination({20, 0, 20}));
    EXPECT_TRUE(agent->Warp({20, 0, 20}));
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, MovingTheObjectByHandWarpsTheAgent) {
    GameObject* go = Monster({5, 0, 5});
    auto* agent = go->GetComponent<NavMeshAgent>();
    Frames(1);
    // The next step must notice the change and bring the agent here, not pull the object back to
    // where the agent was.
    go->transform().SetPosition({30, 0, 10});
    Frames(1);
    EXPECT_LT(Flat2D(go->transform().position(), {30, 0, 10}), 0.1f);
    EXPECT_TRUE(agent->SetDestination({30, 0, 20}));
    for (int i = 0; i < 600 && (agent->hasPath() || agent->pathPending()); ++i) Frames(1);
    EXPECT_LT(Flat2D(go->transform().position(), {30, 0, 20}), 0.3f);
}

TEST_F(NavAgentTest, StandingAgentsLeaveTheirObjectsAloneUntilTheyAreMoved) {
    NavSystem& nav = NavSystem::Of(engine);
    GameObject* go = Monster({5, 0, 20});
    auto* agent = go->GetComponent<NavMeshAgent>();
    agent->SetDestination({35, 0, 20});
    Frames(50);
    agent->SetStopped(true);
    Frames(200);  // at rest, then out of the crowd
    // A stopped agent leaves the crowd but stays known to NavSystem as resting, so one count drops
    // while the other rises.
    ASSERT_EQ(nav.world().crowdCount(), 0);
    EXPECT_EQ(nav.restingCount(), 1);
    const engine::Transform& t = go->transform();
    // The version changes when the transform is written, so an equal number later shows that no
    // frame touched it.
    const unsigned version = t.version();
    const glm::vec3 held = t.position();
    Frames(20);
    EXPECT_EQ(t.version(), version);  // nothing written while nothing moved
    EXPECT_TRUE(agent->hasPath());

    // Turned by hand: it stays where it stands, and is not written again.
    go->transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    // Read after the turn, which is a write itself.
    const unsigned turned = t.version();
    Frames(5);
    EXPECT_EQ(t.position(), held);
    EXPECT_EQ(t.version(), turned);
    EXPECT_EQ(nav.restingCount(), 1);

    // A new base offset lifts it.
    agent->SetBaseOffset(2.0f);
    Frames(1);
    EXPECT_NEAR(t.position().y, held.y + 2.0f, 1e-4f);
    agent->SetBaseOffset(0.0f);
    Frames(1);
    EXPECT_NEAR(t.position().y, held.y, 1e-4f);

    // Moved by hand: the agent is warped there and walks on from it.
    go->transform().SetPosition({20, 0, 5});
    Frames(1);
    EXPECT_LT(Flat2D(t.position(), {20, 0, 5}), 0.1f);
    EXPECT_FALSE(agent->hasPath());  // the warp dropped it
    agent->SetStopped(false);
    EXPECT_TRUE(agent->SetDestination({20, 0, 35}));
    for (int i = 0; i < 600 && (agent->hasPath() || agent->pathPending()); ++i) Frames(1);
    EXPECT_LT(Flat2D(t.position(), {20, 0, 35}), 0.3f);
    EXPECT_EQ(nav.restingCount(), 0);

    // A resting agent under a parent that moves goes with it, and one destroyed while resting is gone.
    GameObject* spawner = GameObject::Create("Spawner");
    GameObject* child = Monster({10, 0, 10});
    child->transform().SetParent(&spawner->transform());
    auto* childAgent = child->GetComponent<NavMeshAgent>();
    childAgent->SetStopped(true);
    Frames(200);
    // Two agents exist but one rests: the stopped child. The first has arrived without being
    // stopped and does not count.
    ASSERT_EQ(nav.restingCount(), 1);
    // The child keeps its place relative to the parent, so in the world it goes from (10, 0, 10)
    // to (15, 0, 10).
    spawner->transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_LT(Flat2D(childAgent->destination(), {15, 0, 10}), 0.1f);  // none set: where the agent is
    Frames(200);
    EXPECT_EQ(nav.restingCount(), 1);
    GameObject::Destroy(spawner);
    Frames(2);
    // The child went with its parent, which leaves the first Monster in both counts.
    EXPECT_EQ(nav.agentCount(), 1);
    EXPECT_EQ(nav.world().agentCount(), 1);
}

TEST_F(NavAgentTest, DisabledOrHiddenAgentsLeaveTheCrowd) {
    GameObject* go = Monster({5, 0, 5});
    auto* agent = go->GetComponent<NavMeshAgent>();
    agent->SetDestination({30, 0, 30});
    Frames(20);
    NavSystem& nav = NavSystem::Of(engine);
    EXPECT_EQ(nav.agentCount(), 1);

    agent->SetEnabled(false);
    // The agent is taken out at once, without waiting for a step.
    EXPECT_EQ(nav.agentCount(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({10, 0, 10}));
    agent->SetSpeed(6.0f);                     // kept for when it comes back
    go->transform().SetPosition({10, 0, 30});  // e.g. tweened while its agent is off
    Frames(10);
    EXPECT_EQ(go->transform().position(), glm::vec3(10, 0, 30));

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // The agent is placed anew where the object stands now, and its old path is not brought back.
    EXPECT_FALSE(agent->hasPath());
    agent->SetDestination({30, 0, 30});
    Frames(60);
    EXPECT_NEAR(glm::length(agent->velocity()), 6.0f, 0.1f);

    go->SetActive(false);
    EXPECT_EQ(nav.agentCount(), 0);
    go->SetActive(true);
    EXPECT_EQ(nav.agentCount(), 1);
    GameObject::Destroy(go);
    Frames(1);
    EXPECT_EQ(nav.agentCount(), 0);
    EXPECT_EQ(nav.world().agentCount(), 0);
}

TEST_F(NavAgentTest, SamplePositionUsesTheCurrentMesh) {
    // The search reaches 1 unit: from 0.5 above the ground it finds the mesh, from 5 above it does
    // not.
    auto hit = NavSystem::SamplePosition({20, 0.5f, 20}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);
    EXPECT_FALSE(NavSystem::SamplePosition({20, 5, 20}, 1.0f));
    // Without a mesh the search simply finds nothing.
    NavSystem::Of(engine).SetMesh(nullptr);
    EXPECT_FALSE(NavSystem::SamplePosition({20, 0, 20}, 1.0f));
}

TEST_F(NavAgentTest, NewMeshPlacesAgentsWhereTheirObjectsStand) {
    GameObject* go = Monster({60, 0, 10});  // beyond the first mesh
    auto* agent = go->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->isOnNavMesh());
    engine::NavGeometry wide;
    wide.terrains.push_back(navtest::FlatGround(0, 0, 80));
    // SetMesh places the agents already there at once, with no frame in between. The object at 60
    // lies beyond the ground of 40 but within the one of 80.
    NavSystem::Of(engine).SetMesh(engine::NavMesh::Build(wide, navtest::FastSettings()));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Flat2D(go->transform().position(), {60, 0, 10}), 0.1f);
}

}  // namespace

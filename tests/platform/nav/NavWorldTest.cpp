/*
 * Moves agents over small baked meshes in fixed time steps and checks what NavWorld reports about
 * them. The walking tests build a mesh, add an agent, give it a destination and call Step until no
 * path is left. SetDestination only requests a path and a later Step finds it, so loops that wait
 * for arrival look at pathPending as well as hasPath. The later groups cover stale handles, a
 * crowd that grows past its starting size, a change of mesh, and parking, where a stopped agent at
 * rest leaves the crowd but keeps its path and comes back when it is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "platform/nav/NavTestScenes.h"
#include "platform/nav/NavWorld.h"

namespace {

using engine::NavAgentId;
using engine::NavAgentSettings;
using engine::NavGeometry;
using engine::NavMesh;
using engine::NavWorld;

// Seconds per step, so 50 steps make one second and the usual budget of 3000 steps is one minute
// of walking.
constexpr float kDt = 0.02f;

// Ground from (0, 0) to (size, size) at height 0. The mesh ends about one agent radius inside it,
// near 39.5 for the default size, which is where the edge positions in the tests below come from.
std::shared_ptr<NavMesh> Flat(float size = 40.0f) {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, size));
    return NavMesh::Build(g, navtest::FastSettings());
}

using navtest::Flat2D;

// Steps until the agent's path has ended (or the step budget runs out); returns the steps taken.
int RunToArrival(NavWorld& world, NavAgentId id, int budget = 3000) {
    for (int i = 0; i < budget; ++i) {
        world.Step(kDt);
        // An agent waiting for its first path has no path either, so hasPath alone could pass for
        // arrival. An agent that never got a path also ends the loop here, after one step, so
        // callers check the final position too.
        if (!world.hasPath(id) && !world.pathPending(id)) return i + 1;
    }
    // Running out of steps is not reported as a failure. A caller that needs to know compares the
    // result with the budget, as the test with the unreachable destination does.
    return budget;
}

TEST(NavWorldAgent, WalksToDestinationAndStopsAtStoppingDistance) {
    auto mesh = Flat();
    for (float stopping : {0.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE(stopping);
        NavWorld world(mesh);
        NavAgentSettings s;
        s.stoppingDistance = stopping;
        const NavAgentId id = world.AddAgent({5, 0, 5}, s);
        ASSERT_TRUE(world.isOnNavMesh(id));
        const glm::vec3 goal(34, 0, 30);
        ASSERT_TRUE(world.SetDestination(id, goal));
        EXPECT_TRUE(world.pathPending(id));
        EXPECT_FALSE(world.hasPath(id));
        // Infinity means the length is not known yet. Once the path has ended the same call
        // returns exactly 0, so the two states can be told apart.
        EXPECT_TRUE(std::isinf(world.remainingDistance(id)));

        world.Step(kDt);
        ASSERT_TRUE(world.hasPath(id));
        EXPECT_FALSE(world.pathPending(id));
        float last = world.remainingDistance(id);
        // The straight line from (5, 5) to (34, 30) is about 38.3. The distance is measured to the
        // goal itself, so it is the same for the three stopping distances.
        EXPECT_NEAR(last, glm::distance(glm::vec3(5, 0, 5), goal), 0.5f);
        float topSpeed = 0.0f;
        int steps = 0;
        while (world.hasPath(id) && steps++ < 3000) {
            world.Step(kDt);
            if (!world.hasPath(id)) break;
            const float now = world.remainingDistance(id);
            EXPECT_LE(now, last + 1e-3f) << "remaining distance grew at step " << steps;
            last = now;
            topSpeed = std::max(topSpeed, glm::length(world.velocity(id)));
        }
        // Checks both sides: the agent must reach its full speed on the way and must not exceed
        // it.
        EXPECT_NEAR(topSpeed, s.speed, 0.1f);
        for (int i = 0; i < 100; ++i) world.Step(kDt);  // let it brake out
        EXPECT_NEAR(Flat2D(world.position(id), goal), stopping, 0.3f);
        EXPECT_LT(glm::length(world.velocity(id)), 0.05f);
        EXPECT_FALSE(world.hasPath(id));
        EXPECT_EQ(world.remainingDistance(id), 0.0f);
        // About as long as the walk at full speed takes, with a little for speeding up and braking.
        const float walk = glm::distance(glm::vec3(5, 0, 5), goal) - stopping;
        // With no stopping distance and a speed of 3.5 the walk takes 38.3 / 3.5, about 10.9 s, so
        // the path has to end within 12.9 s, or some 645 steps.
        EXPECT_LT(steps * kDt, walk / s.speed + 2.0f);
    }
}

TEST(NavWorldAgent, GoesAroundAWall) {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 40));
    engine::NavBox wall;
    wall.center = {20, 1.5f, 15};
    wall.halfExtents = {1, 1.5f, 15};  // from z = 0 to 30: the way round is past z = 30
    g.boxes.push_back(wall);
    NavWorld world(NavMesh::Build(g, navtest::FastSettings()));
    const NavAgentId id = world.AddAgent({10, 0, 10});
    ASSERT_TRUE(world.SetDestination(id, {30, 0, 10}));
    float maxZ = 0.0f;
    for (int i = 0; i < 3000 && (world.hasPath(id) || world.pathPending(id)); ++i) {
        world.Step(kDt);
        const glm::vec3 p = world.position(id);
        maxZ = std::max(maxZ, p.z);
        // The wall fills x from 19 to 21; the limits add the agent's radius of 0.5 on either side.
        // Past z = 30 the check is off, because the agent crosses there.
        ASSERT_FALSE(p.x > 18.5f && p.x < 21.5f && p.z < 30.0f) << "inside the wall at " << p.x << "," << p.z;
    }
    EXPECT_GT(maxZ, 30.0f);
    EXPECT_LT(Flat2D(world.position(id), {30, 0, 10}), 0.3f);
}

TEST(NavWorldAgent, StopHoldsStillAndResumeCarriesOn) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({5, 0, 20});
    ASSERT_TRUE(world.SetDestination(id, {35, 0, 20}));
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    world.SetStopped(id, true);
    EXPECT_TRUE(world.isStopped(id));
    for (int i = 0; i < 50; ++i) world.Step(kDt);  // brakes from 3.5 at 8 in under half a second
    // Taken one second after the stop, when braking is over, so that movement from here on would
    // be drift and not the rest of the braking.
    const glm::vec3 held = world.position(id);
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_LT(Flat2D(world.position(id), held), 0.01f);
    EXPECT_LT(glm::length(world.velocity(id)), 0.01f);
    // Stopping keeps the path, which is why the agent can walk on below without a new
    // SetDestination.
    EXPECT_TRUE(world.hasPath(id));

    world.SetStopped(id, false);
    RunToArrival(world, id);
    EXPECT_LT(Flat2D(world.position(id), {35, 0, 20}), 0.3f);
}

TEST(NavWorldAgent, SettingVelocityToZeroStopsAtOnce) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({5, 0, 20});
    world.SetDestination(id, {35, 0, 20});
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    ASSERT_GT(glm::length(world.velocity(id)), 3.0f);
    world.SetVelocity(id, glm::vec3(0.0f));
    // Read before another Step: the new velocity takes effect within the call and does not wait
    // for the next update.
    EXPECT_EQ(world.velocity(id), glm::vec3(0.0f));
    world.Step(kDt);
    EXPECT_LE(glm::length(world.velocity(id)), 8.0f * kDt + 1e-4f);  // speeds up again at its acceleration
}

TEST(NavWorldAgent, WarpOnAndOffTheMesh) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({5, 0, 5});
    world.SetDestination(id, {35, 0, 35});
    world.Step(kDt);

    EXPECT_TRUE(world.Warp(id, {30, 1.0f, 12}));  // a little above the ground lands on it
    EXPECT_TRUE(world.isOnNavMesh(id));
    EXPECT_LT(glm::distance(world.position(id), glm::vec3(30, 0, 12)), 0.25f);
    // A warp drops the path. The step that follows must therefore leave the agent where it landed
    // and not pull it back toward the old goal.
    EXPECT_FALSE(world.hasPath(id));
    world.Step(kDt);
    EXPECT_LT(glm::distance(world.position(id), glm::vec3(30, 0, 12)), 0.25f);

    const glm::vec3 nowhere(200, 0, 200);
    EXPECT_FALSE(world.Warp(id, nowhere));
    EXPECT_FALSE(world.isOnNavMesh(id));
    // A warp that finds no mesh returns false but still moves the agent, to exactly the point
    // asked for. From then on it takes no destination, even a valid one, and Step leaves it alone
    // until a warp puts it back on the mesh.
    EXPECT_EQ(world.position(id), nowhere);
    EXPECT_FALSE(world.SetDestination(id, {20, 0, 20}));
    world.Step(kDt);
    EXPECT_EQ(world.position(id), nowhere);
    EXPECT_EQ(world.velocity(id), glm::vec3(0.0f));

    EXPECT_TRUE(world.Warp(id, {20, 0, 20}));
    EXPECT_TRUE(world.SetDestination(id, {25, 0, 20}));
    RunToArrival(world, id);
    EXPECT_LT(Flat2D(world.position(id), {25, 0, 20}), 0.3f);
}

TEST(NavWorldAgent, AddedFarFromTheMeshStaysOff) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({20, 10, 20});  // too high above the ground
    EXPECT_FALSE(world.isOnNavMesh(id));
    EXPECT_FALSE(world.SetDestination(id, {25, 0, 25}));
    // A world without a mesh still hands out agents. They count as off the mesh, and stepping such
    // a world must be harmless.
    NavWorld noMesh;
    EXPECT_FALSE(noMesh.isOnNavMesh(noMesh.AddAgent({0, 0, 0})));
    noMesh.Step(kDt);
}

TEST(NavWorldAgent, DestinationsOffTheMeshSnapOrFail) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({20, 0, 20});
    EXPECT_TRUE(world.SetDestination(id, {42, 0, 20}));  // just past the edge: snaps in
    // destination() returns the point on the mesh that was chosen, not the one passed in: x = 42
    // becomes about 39.5.
    EXPECT_LT(Flat2D(world.destination(id), {39.5f, 0, 20}), 0.4f);
    EXPECT_TRUE(world.SetDestination(id, {20, 8, 20}));  // in the air above the ground (a flyer's aim)
    EXPECT_FALSE(world.SetDestination(id, {100, 0, 20}));
}

TEST(NavWorldAgent, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 40));
    g.terrains.push_back(navtest::FlatGround(43, 0, 20));  // an arena 3 units away: no way across
    NavWorld world(NavMesh::Build(g, navtest::FastSettings()));
    const NavAgentId id = world.AddAgent({10, 0, 10});
    // Accepted although no way leads there, because the goal has mesh beneath it. The missing link
    // shows only in the path, which then ends at the edge of the first ground.
    ASSERT_TRUE(world.SetDestination(id, {50, 0, 10}));
    const int steps = RunToArrival(world, id);
    EXPECT_LT(steps, 3000);
    // The end lies on the mesh edge; the crowd keeps the agent about its radius from edges.
    EXPECT_NEAR(world.position(id).x, 39.0f, 0.5f);
}

TEST(NavWorldAgent, FarDestinationsAreWalkedLegByLeg) {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 200, 0.0f, 4.0f));
    engine::NavBox wall;  // forces a detour past x = 150
    wall.center = {100, 1.5f, 75};
    // The wall covers x from 50 to 150, so from x = 100 its two ends are equally far and the walk
    // has the same length whichever side is taken.
    wall.halfExtents = {50, 1.5f, 1};
    g.boxes.push_back(wall);
    NavWorld world(NavMesh::Build(g, navtest::FastSettings()));
    const NavAgentId id = world.AddAgent({100, 0, 10});
    const glm::vec3 goal(100, 0, 190);
    ASSERT_TRUE(world.SetDestination(id, goal));
    world.Step(kDt);
    ASSERT_TRUE(world.hasPath(id));
    // The whole way round the wall, not just the first leg: (100,10) -> (150.5,75) -> (100,190).
    const float around = glm::distance(glm::vec2(100, 10), glm::vec2(150.5f, 75)) +
                         glm::distance(glm::vec2(150.5f, 75), glm::vec2(100, 190));
    // The two parts are about 82.3 and 125.6, together 207.9. A distance that covered just the
    // first leg would fall far short of this.
    EXPECT_NEAR(world.remainingDistance(id), around, 2.0f);
    float last = world.remainingDistance(id);
    int steps = 0;
    while (world.hasPath(id) && steps++ < 10000) {
        world.Step(kDt);
        if (!world.hasPath(id)) break;
        // Going from one leg to the next must not show as a new search, or callers would take the
        // agent for one still waiting for its path.
        EXPECT_FALSE(world.pathPending(id));
        const float now = world.remainingDistance(id);
        EXPECT_LE(now, last + 0.15f) << "step " << steps;  // corners shift a little as the path straightens
        last = now;
        // At an acceleration of 8 the agent needs 3.5 / 8, about 0.44 s, to reach full speed, and
        // 30 steps are 0.6 s. Braking from 3.5 takes about 0.8 units, well within the last 3.
        if (steps > 30 && now > 3.0f) {  // past speeding up, short of braking
            EXPECT_GT(glm::length(world.velocity(id)), 3.0f) << "slowed down at step " << steps;
        }
    }
    EXPECT_LT(Flat2D(world.position(id), goal), 0.3f);
    EXPECT_LT(steps * kDt, around / 3.5f + 2.0f);
}

TEST(NavWorldAgent, TwoAgentsPassEachOther) {
    NavWorld world(Flat());
    const NavAgentId a = world.AddAgent({5, 0, 20});
    // The offset of 0.1 keeps the two from meeting exactly head-on, where neither side would be
    // the nearer one to pass on.
    const NavAgentId b = world.AddAgent({35, 0, 20.1f});
    world.SetDestination(a, {35, 0, 20});
    world.SetDestination(b, {5, 0, 20});
    float closest = 1e9f;
    for (int i = 0; i < 2000 && (world.hasPath(a) || world.hasPath(b) || world.pathPending(a)); ++i) {
        world.Step(kDt);
        closest = std::min(closest, Flat2D(world.position(a), world.position(b)));
    }
    EXPECT_GT(closest, 0.8f);  // two radii of 0.5, give or take the crowd's soft contact
    EXPECT_LT(Flat2D(world.position(a), {35, 0, 20}), 0.6f);
    EXPECT_LT(Flat2D(world.position(b), {5, 0, 20}), 0.6f);
}

TEST(NavWorldAgent, ChasesAMovingTarget) {
    NavWorld world(Flat());
    NavAgentSettings s;
    s.stoppingDistance = 1.5f;
    const NavAgentId id = world.AddAgent({5, 0, 5}, s);
    glm::vec3 prey(20, 0, 20);
    for (int i = 0; i < 500; ++i) {
        prey.x = 20.0f + 10.0f * std::sin(i * kDt * 0.5f);  // slower than the chaser
        // A new destination arrives before every step, so the chase gets anywhere only if repeated
        // requests do not keep the agent waiting or standing still.
        world.SetDestination(id, prey);
        world.Step(kDt);
    }
    EXPECT_LT(Flat2D(world.position(id), prey), s.stoppingDistance + 1.0f);
}

TEST(NavWorldAgent, FollowsTheGroundOverHills) {
    NavGeometry g;
    g.terrains.push_back(navtest::Hills(64, 1.0f, 2.0f));
    const auto& t = g.terrains[0];
    NavWorld world(NavMesh::Build(g, navtest::FastSettings()));
    const NavAgentId id = world.AddAgent({5, t.HeightAt(5, 30), 30});
    ASSERT_TRUE(world.SetDestination(id, {58, t.HeightAt(58, 30), 30}));
    // The way is 53 units long, about 15 s or 760 steps at 3.5 a second, so 1000 steps leave room
    // for speeding up and braking.
    for (int i = 0; i < 1000 && (world.hasPath(id) || world.pathPending(id)); ++i) {
        world.Step(kDt);
        const glm::vec3 p = world.position(id);
        // The hills have one sample per unit starting at the origin, so a rounded position is also
        // a sample index. The tolerance of 0.3 has to cover this rounding as well as the height
        // error of the mesh.
        const int x = static_cast<int>(std::round(p.x)), z = static_cast<int>(std::round(p.z));
        ASSERT_NEAR(p.y, t.HeightAt(x, z), 0.3f) << "at " << p.x << "," << p.z;
    }
    EXPECT_LT(Flat2D(world.position(id), {58, 0, 30}), 0.3f);
}

TEST(NavWorldHandles, RemovedAgentsReadAsAbsent) {
    NavWorld world(Flat());
    const NavAgentId a = world.AddAgent({5, 0, 5});
    world.RemoveAgent(a);
    EXPECT_FALSE(world.Contains(a));
    EXPECT_EQ(world.agentCount(), 0);
    EXPECT_EQ(world.crowdCount(), 0);
    EXPECT_EQ(world.settings(a), nullptr);
    EXPECT_FALSE(world.SetDestination(a, {10, 0, 10}));
    EXPECT_FALSE(world.Warp(a, {10, 0, 10}));
    EXPECT_FALSE(world.isOnNavMesh(a));
    world.RemoveAgent(a);  // twice is harmless
    const NavAgentId b = world.AddAgent({6, 0, 6});
    // Both ids name the same slot, so only the generation can make Contains(a) false while
    // Contains(b) is true. Without it an old handle would steer the new agent.
    EXPECT_EQ(b.index, a.index);  // the slot is reused under a new generation
    EXPECT_FALSE(world.Contains(a));
    EXPECT_TRUE(world.Contains(b));
    EXPECT_FALSE(world.Contains(NavAgentId{}));
}

TEST(NavWorldHandles, CrowdGrowsAndKeepsPaths) {
    NavWorld world(Flat(), 2);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 2; ++i) {
        ids.push_back(world.AddAgent({5.0f + 4 * i, 0, 5}));
        world.SetDestination(ids.back(), {5.0f + 4 * i, 0, 35});
    }
    // Gives the first two agents their paths while the crowd still has its starting size of 2.
    // They get no destination after it grows, so they can arrive only if growing kept their paths.
    world.Step(kDt);
    for (int i = 2; i < 7; ++i) ids.push_back(world.AddAgent({5.0f + 4 * i, 0, 5}));
    for (int i = 2; i < 7; ++i) world.SetDestination(ids[i], {5.0f + 4 * i, 0, 35});
    // The agents walk at the same time, so the first call does most of the stepping and the later
    // ones return soon after.
    for (NavAgentId id : ids) RunToArrival(world, id);
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(world.isOnNavMesh(ids[i]));
        EXPECT_LT(Flat2D(world.position(ids[i]), {5.0f + 4 * i, 0, 35}), 0.5f) << i;
    }
}

TEST(NavWorldHandles, GrowingLeavesNoStrayAgentsAndKeepsOffMeshOnesOff) {
    NavWorld world(Flat(), 1);
    // An agent off the mesh takes no place in the crowd, so the single place is still free for the
    // walker, and the count after growing is 2 and not 3.
    const NavAgentId offMesh = world.AddAgent({20, 0, 200});
    const NavAgentId walker = world.AddAgent({10, 0, 20});  // fills the crowd
    const NavAgentId grower = world.AddAgent({20, 0, 20});  // makes it grow
    EXPECT_FALSE(world.isOnNavMesh(offMesh));
    EXPECT_TRUE(world.isOnNavMesh(grower));
    EXPECT_EQ(world.crowdCount(), 2);
    world.RemoveAgent(grower);
    EXPECT_EQ(world.crowdCount(), 1);
    // Nothing may be left standing where the grower was: the walker goes straight through.
    ASSERT_TRUE(world.SetDestination(walker, {30, 0, 20}));
    for (int i = 0; i < 2000 && (world.hasPath(walker) || world.pathPending(walker)); ++i) {
        world.Step(kDt);
        ASSERT_NEAR(world.position(walker).z, 20.0f, 0.2f);
    }
    EXPECT_LT(Flat2D(world.position(walker), {30, 0, 20}), 0.3f);
}

TEST(NavWorldHandles, NewMeshPlacesAgentsAgain) {
    NavWorld world(Flat());
    const NavAgentId on = world.AddAgent({10, 0, 10});
    const NavAgentId off = world.AddAgent({70, 0, 10});
    EXPECT_FALSE(world.isOnNavMesh(off));
    world.SetDestination(on, {30, 0, 30});
    // A new mesh places the agents again by their positions. The point (70, 10) lay beyond the old
    // ground of 40 but is inside the new one of 80, so that agent gets onto the mesh without a
    // warp.
    world.SetMesh(Flat(80));
    EXPECT_TRUE(world.isOnNavMesh(on));
    EXPECT_TRUE(world.isOnNavMesh(off));
    // The path was found on the old mesh and is not carried over, even though both its ends also
    // exist on the new one.
    EXPECT_FALSE(world.hasPath(on));
    world.SetMesh(nullptr);
    EXPECT_FALSE(world.isOnNavMesh(on));
    world.Step(kDt);
}

TEST(NavWorldHandles, NonPositiveStepsDoNothing) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({5, 0, 5});
    world.SetDestination(id, {30, 0, 30});
    const glm::vec3 start = world.position(id);
    world.Step(0.0f);
    world.Step(-1.0f);
    EXPECT_EQ(world.position(id), start);
    // The request is still waiting, so these steps skip the path search as well as the movement.
    EXPECT_TRUE(world.pathPending(id));
}

// ---- parking: stopped agents at rest leave the crowd ------------------------------------------------

// Walks an agent toward `goal` for `walk` steps, stops it and waits until it is parked (out of the
// crowd); the world must hold only this agent in its crowd.
void WalkStopAndPark(NavWorld& world, NavAgentId id, glm::vec3 goal, int walk = 100) {
    // The ASSERT macros need a function that returns void, and a failure here leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(world.SetDestination(id, goal));
    for (int i = 0; i < walk; ++i) world.Step(kDt);
    world.SetStopped(id, true);
    // 200 steps are 4 s, enough for braking, which takes under half a second, and the 2 s at rest
    // that come before parking.
    for (int i = 0; i < 200 && world.crowdCount() > 0; ++i) world.Step(kDt);
    ASSERT_EQ(world.crowdCount(), 0);
}

TEST(NavWorldParking, StoppedAgentAtRestLeavesTheCrowdAndAnswersAsBefore) {
    NavWorld world(Flat());
    const NavAgentId id = world.AddAgent({5, 0, 20});
    const glm::vec3 goal(35, 0, 20);
    ASSERT_TRUE(world.SetDestination(id, goal));
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    world.SetStopped(id, true);
    // A short hold (a bite) stays in the crowd.
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    EXPECT_EQ(world.crowdCount(), 1);
    // These answers are taken while the agent is at rest but still in the crowd, so the checks
    // further down compare a parked agent with the same agent before parking.
    const glm::vec3 held = world.position(id);
    const float remaining = world.remainingDistance(id);
    const glm::vec3 destination = world.destination(id);
    int steps = 0;
    while (world.crowdCount() > 0 && steps++ < 200) world.Step(kDt);
    EXPECT_EQ(world.crowdCount(), 0);
    // Braking takes about 0.44 s and parking follows 2 s later, so 2.44 s after the stop. One
    // second of that has passed before this count starts, which leaves about 1.44 s.
    EXPECT_NEAR(steps * kDt, 1.5f, 0.1f);  // 2 s after it came to rest
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_EQ(world.position(id), held);
    EXPECT_EQ(world.velocity(id), glm::vec3(0.0f));
    EXPECT_TRUE(world.isOnNavMesh(id));
    EXPECT_TRUE(world.isStopped(id));
    EXPECT_TRUE(world.hasPath(id));
    EXPECT_FALSE(world.pathPending(id));
    EXPECT_FLOAT_EQ(world.remainingDistance(id), remaining);
    EXPECT_EQ(world.destination(id), destination);
    EXPECT_EQ(world.agentCount(), 1);

    // An agent standing still without being stopped stays in the crowd (others may push it).
    NavWorld idle(Flat());
    idle.AddAgent({5, 0, 20});
    // Six seconds, three times the rest after which a stopped agent would have been parked.
    for (int i = 0; i < 300; ++i) idle.Step(kDt);
    EXPECT_EQ(idle.crowdCount(), 1);
}

TEST(NavWorldParking, ParkedAgentsRejoinTheCrowdWhenNeeded) {
    const glm::vec3 goal(35, 0, 20);
    struct Case {
        const char* name;
        std::function<void(NavWorld&, NavAgentId)> act;
        // The two flags are what must hold right after `act`, before another step: rejoining the
        // crowd happens inside the call itself.
        bool inCrowd;
        bool hasPath;
        glm::vec3 endsAt;  // after resuming and walking on (the parked spot when -1)
    };
    // This point lies outside the ground, so it cannot be mistaken for a real end position.
    const glm::vec3 stays(-1.0f);
    const std::vector<Case> cases = {
        {"resumed: walks on along its path", [](NavWorld& w, NavAgentId id) { w.SetStopped(id, false); },
         true, true, goal},
        {"warped: lands without a path",
         [](NavWorld& w, NavAgentId id) {
             w.Warp(id, {20, 0, 30});
         },
         true,
         false,
         {20, 0, 30}},
        {"new destination: finds its path",
         [](NavWorld& w, NavAgentId id) {
             EXPECT_TRUE(w.SetDestination(id, {10, 0, 35}));
             EXPECT_TRUE(w.pathPending(id));
         },
         true,
         true,
         {10, 0, 35}},
        {"destination off the mesh: refused, stays parked",
         [](NavWorld& w, NavAgentId id) {
             // A refused destination leaves the old path in place, so after resuming the agent
             // still walks to the first goal.
             EXPECT_FALSE(w.SetDestination(id, {200, 0, 200}));
         },
         false, true, goal},
        {"zero velocity: already at rest",
         [](NavWorld& w, NavAgentId id) { w.SetVelocity(id, glm::vec3(0)); }, false, true, goal},
        {"pushed: moves off at that velocity",
         [](NavWorld& w, NavAgentId id) {
             // The push brings a stopped agent back into the crowd without clearing its path, so
             // it too ends at the goal once it is resumed.
             w.SetVelocity(id, {0, 0, 2});
             EXPECT_EQ(w.velocity(id), glm::vec3(0, 0, 2));
         },
         true, true, goal},
        {"path dropped: stays parked", [](NavWorld& w, NavAgentId id) { w.ResetPath(id); }, false, false,
         stays},
        {"stopped again: stays parked", [](NavWorld& w, NavAgentId id) { w.SetStopped(id, true); }, false,
         true, goal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld world(Flat());
        const NavAgentId id = world.AddAgent({5, 0, 20});
        WalkStopAndPark(world, id, goal);
        const glm::vec3 parkedAt = world.position(id);
        const float remaining = world.remainingDistance(id);
        c.act(world, id);
        EXPECT_EQ(world.crowdCount(), c.inCrowd ? 1 : 0);
        EXPECT_TRUE(world.isOnNavMesh(id));
        // In the case with a new destination this is true while the search is still pending,
        // unlike for an agent that had no path before. That is why the next check leaves out
        // pending agents.
        EXPECT_EQ(world.hasPath(id), c.hasPath);
        // Back in the crowd it has the path it had, not a fresh search.
        if (c.inCrowd && c.hasPath && !world.pathPending(id)) {
            EXPECT_FLOAT_EQ(world.remainingDistance(id), remaining);
        }
        if (!c.hasPath) {
            EXPECT_EQ(world.remainingDistance(id), 0.0f);
        }
        // Changes nothing for the agent that was already resumed. Agents without a path have
        // nowhere to go and must stay where they are.
        world.SetStopped(id, false);
        RunToArrival(world, id);
        for (int i = 0; i < 50; ++i) world.Step(kDt);
        EXPECT_LT(Flat2D(world.position(id), c.endsAt == stays ? parkedAt : c.endsAt), 0.3f);
        EXPECT_FALSE(world.hasPath(id));
    }
}

TEST(NavWorldParking, ParkedAgentsKeepFarRoutesAndAreReplacedOnANewMesh) {
    NavGeometry g;
    g.terrains.push_back(navtest::FlatGround(0, 0, 200, 0.0f, 4.0f));
    NavWorld world(NavMesh::Build(g, navtest::FastSettings()));
    const NavAgentId id = world.AddAgent({10, 0, 10});
    const glm::vec3 goal(190, 0, 190);
    WalkStopAndPark(world, id, goal);
    // The route is about 254.6 long and the agent has walked only some 7 units of it, so the
    // distance kept while parked still covers the whole way.
    EXPECT_GT(world.remainingDistance(id), 200.0f);  // the whole route, beyond the crowd's leg
    world.SetStopped(id, false);
    // About 247 units at 3.5 a second take some 71 s, or 3500 steps, more than the default budget
    // of 3000.
    RunToArrival(world, id, 10000);
    EXPECT_LT(Flat2D(world.position(id), goal), 0.3f);

    // A new mesh places parked agents again where they stand, without their paths.
    world.SetStopped(id, true);
    WalkStopAndPark(world, id, {100, 0, 190});
    const glm::vec3 held = world.position(id);
    world.SetMesh(NavMesh::Build(g, navtest::FastSettings()));
    // The agent was out of the crowd before the change, so placing it on the new mesh also ends
    // its parking.
    EXPECT_EQ(world.crowdCount(), 1);
    EXPECT_TRUE(world.isOnNavMesh(id));
    EXPECT_FALSE(world.hasPath(id));
    EXPECT_LT(Flat2D(world.position(id), held), 0.1f);
    world.SetMesh(nullptr);
    EXPECT_FALSE(world.isOnNavMesh(id));
}

TEST(NavWorldParking, CrowdGrowsAroundParkedAgents) {
    NavWorld world(Flat(), 2);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 2; ++i) {
        ids.push_back(world.AddAgent({5.0f + 4 * i, 0, 5}));
        ASSERT_TRUE(world.SetDestination(ids.back(), {5.0f + 4 * i, 0, 35}));
    }
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    for (NavAgentId id : ids) world.SetStopped(id, true);
    for (int i = 0; i < 200; ++i) world.Step(kDt);
    ASSERT_EQ(world.crowdCount(), 0);
    // Walkers fill the crowd past its size while the first two are parked, then those come back.
    for (int i = 2; i < 6; ++i) {
        ids.push_back(world.AddAgent({5.0f + 4 * i, 0, 5}));
        ASSERT_TRUE(world.SetDestination(ids.back(), {5.0f + 4 * i, 0, 35}));
    }
    // The parked pair takes no places, so only the four walkers count, already twice the starting
    // size of 2.
    EXPECT_EQ(world.crowdCount(), 4);
    world.Step(kDt);
    world.SetStopped(ids[0], false);
    world.SetStopped(ids[1], false);
    // Both are back at once, without a step in between, and the crowd has to hold them beside the
    // four walkers.
    EXPECT_EQ(world.crowdCount(), 6);
    for (NavAgentId id : ids) RunToArrival(world, id);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_LT(Flat2D(world.position(ids[i]), {5.0f + 4 * i, 0, 35}), 0.5f) << i;
    // Removing a parked agent frees it like any other.
    world.SetStopped(ids[0], true);
    for (int i = 0; i < 200; ++i) world.Step(kDt);
    // The agent is out of the crowd at this point, so removal has to free its slot without a crowd
    // entry to go by.
    world.RemoveAgent(ids[0]);
    EXPECT_FALSE(world.Contains(ids[0]));
    EXPECT_EQ(world.agentCount(), 5);
}

}  // namespace

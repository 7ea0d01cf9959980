/*
 * Tests the physics components as a game uses them: objects are created, moved, hidden or
 * destroyed, and the results are read from trigger notices, transforms and queries. The fixture
 * owns an engine; its Step clears a shared log, runs one frame and returns what the probes wrote
 * during it. Expected logs are compared as whole lists, so the order of notices counts as well as
 * their number. Several tests query without a step in between, to show that changes are seen at
 * once. The layer collision matrix is shared by all engines, so a test that changes it has to
 * restore it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestUtil.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

using namespace engine;

namespace {

// Shared by all probes, so notices from different objects end up in one list in the order they
// were delivered.
std::vector<std::string> g_log;

// Logs the trigger notices its object receives as "<object> Enter <other object>".
class TriggerProbe : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { Log("Enter", other); }
    void OnTriggerStay(Collider& other) override { Log("Stay", other); }
    void OnTriggerExit(Collider& other) override { Log("Exit", other); }

  private:
    void Log(const char* what, Collider& other) {
        g_log.push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
    }
};

using Log = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so objects and engine start afresh, while the log
// and the layer matrix are global and do not.
class PhysicsComponents : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    // Returns a copy of what this one frame logged. Anything logged between steps is dropped by
    // the clear, so a notice expected here must arrive during the frame, not inside the call that
    // caused it.
    Log Step() {
        g_log.clear();
        engine.Frame(0.02f);  // one physics step
        return g_log;
    }
    GameObject* Terrain(float height) {
        GameObject* go = GameObject::Create("Terrain");
        go->SetLayer(Layers::NameToLayer("Terrain"));
        // The 100 m square starts at its corner, so this offset centres it on the origin; with the
        // object at y = 0, the samples are world heights.
        go->transform().SetPosition({-50, 0, -50});
        auto h = std::make_shared<std::vector<float>>(33 * 33, height);
        go->AddComponent<TerrainCollider>()->SetHeights(h, 33, 33, {100, 0, 100});
        return go;
    }
    Engine engine;
};

}  // namespace

TEST_F(PhysicsComponents, TriggerNoticesReachBothObjectsAndEndWhenTheOtherIsHiddenOrDestroyed) {
    GameObject* zone = GameObject::Create("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({2, 2, 2});
    zone->AddComponent<TriggerProbe>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({5, 0, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<TriggerProbe>();

    EXPECT_EQ(Step(), Log{});
    // The zone reaches x = 1 and the ball's default radius is 0.5, so the ball is now inside; at x
    // = 5 it was well clear.
    ball->transform().SetPosition({0.5f, 0, 0});
    // The parentheses around Log{...} keep the preprocessor from splitting the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(Step(), (Log{"zone Enter ball", "ball Enter zone"}));
    EXPECT_EQ(Step(), (Log{"zone Stay ball", "ball Stay zone"}));

    ball->SetActive(false);  // a hidden object gets no notices itself
    EXPECT_EQ(Step(), Log{"zone Exit ball"});
    EXPECT_EQ(Step(), Log{});
    ball->SetActive(true);
    EXPECT_EQ(Step(), (Log{"zone Enter ball", "ball Enter zone"}));

    // Unlike hiding the object, this leaves the ball active, so it still gets its own Exit.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Step(), (Log{"zone Exit ball", "ball Exit zone"}));
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Step(), (Log{"zone Enter ball", "ball Enter zone"}));

    ball->SetLayer(Layers::NameToLayer("EnemyDie"));
    // A layer change while touching ends the pair and starts it again within one step, even though
    // the ball has not moved and both layers meet the zone.
    EXPECT_EQ(Step(), (Log{"zone Exit ball", "ball Exit zone", "zone Enter ball", "ball Enter zone"}));

    // Cleared by hand because Frame is called directly below; the log then holds everything from
    // Destroy onwards.
    g_log.clear();
    GameObject::Destroy(ball);
    engine.Frame(0.0f);  // the destroy happens at the end of the frame
    // Counts one message instead of comparing the list, so it demands exactly one Exit for the
    // zone and leaves open what else was logged.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "zone Exit ball"), 1);
    EXPECT_EQ(Step(), Log{});
}

TEST_F(PhysicsComponents, CollidersThatStandStillKeepTheirNoticesAndAreSeenAgainWhenMoved) {
    // A collider put back where it already is every step (as a navigation agent that stands still
    // does) is not moved in the world; the notices must not notice. Then each of them, after standing
    // still for a while, is moved by its transform and must be found where it went.
    GameObject* zone = GameObject::Create("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({4, 4, 4});
    zone->AddComponent<TriggerProbe>();
    GameObject* stander = GameObject::Create("stander");
    stander->AddComponent<BoxCollider>();
    stander->AddComponent<TriggerProbe>();
    // The parent lets the walker be moved later without touching its own transform.
    GameObject* walker = GameObject::Create("walker", &GameObject::Create("walkerParent")->transform());
    walker->transform().SetPosition({10, 0, 0});
    walker->AddComponent<SphereCollider>();
    walker->AddComponent<TriggerProbe>();
    EXPECT_EQ(Step(), (Log{"zone Enter stander", "stander Enter zone"}));
    for (int i = 0; i < 10; ++i) {
        stander->transform().SetPosition(stander->transform().position());
        stander->transform().SetRotation(stander->transform().rotation());
        walker->transform().SetPosition({10, 0, 0});
        EXPECT_EQ(Step(), (Log{"zone Stay stander", "stander Stay zone"})) << i;
    }

    // The walker keeps its local x of 10, so it lands at x = 1, inside the zone's -2 to 2.
    walker->transform().parent()->SetPosition({-9, 0, 0});  // the walker comes in with its parent
    EXPECT_EQ(Step(),
              (Log{"zone Enter walker", "walker Enter zone", "zone Stay stander", "stander Stay zone"}));
    stander->transform().SetPosition({0, 0, 6});
    EXPECT_EQ(Step(),
              (Log{"zone Exit stander", "stander Exit zone", "zone Stay walker", "walker Stay zone"}));
    // SetPosition takes world coordinates: with the parent at -9, a local 10 would leave the
    // walker at x = 1, still in the zone.
    walker->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Step(), (Log{"zone Exit walker", "walker Exit zone"}));
    // Ten idle steps let everything come to rest before the trigger itself is moved.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Step(), Log{});
    // The zone now spans z = 3 to 7 and takes in the stander at z = 6, while the walker at x = 10
    // stays outside.
    zone->transform().SetPosition({0, 0, 5});  // the trigger itself moves onto the stander
    EXPECT_EQ(Step(), (Log{"zone Enter stander", "stander Enter zone"}));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 6}, 0.1f, LayerMask::All()));
}

TEST_F(PhysicsComponents, IgnoredLayersMakeNoPairsAndTheMatrixOutlivesTheEngine) {
    const int zoneLayer = Layers::NameToLayer("Ignore Raycast"), enemy = Layers::NameToLayer("Enemy"),
              player = Layers::NameToLayer("Player"), terrain = Layers::NameToLayer("Terrain");
    Physics::IgnoreLayerCollision(zoneLayer, enemy);
    // Set as (zone, enemy) and read as (enemy, zone): the order of the two layers must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(enemy, zoneLayer));
    GameObject* zone = GameObject::Create("zone");
    zone->SetLayer(zoneLayer);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({4, 4, 4});
    zone->AddComponent<TriggerProbe>();
    // These objects carry no probe, so every line in the log comes from the zone. They all sit at
    // the origin, inside it, so only the layer filter decides who is noticed.
    auto walker = [&](const char* name, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>();
        return go;
    };
    GameObject* monster = walker("monster", enemy);
    walker("beast", player);
    EXPECT_EQ(Step(), Log{"zone Enter beast"});
    EXPECT_EQ(Step(), Log{"zone Stay beast"});

    // A layer change is filtered again at once, either way.
    monster->SetLayer(Layers::NameToLayer("EnemyDie"));
    EXPECT_EQ(Step(), (Log{"zone Enter monster", "zone Stay beast"}));
    monster->SetLayer(enemy);
    EXPECT_EQ(Step(), (Log{"zone Exit monster", "zone Stay beast"}));
    // Ignoring a pair of layers while their colliders touch ends the pair.
    Physics::IgnoreLayerCollision(zoneLayer, player);
    // Nothing moved; the new matrix entry alone ends the pair in the next step, and lifting it
    // below starts the pair again with an Enter.
    EXPECT_EQ(Step(), Log{"zone Exit beast"});
    EXPECT_EQ(Step(), Log{});
    Physics::IgnoreLayerCollision(zoneLayer, player, false);
    EXPECT_EQ(Step(), Log{"zone Enter beast"});

    // A dynamic body on a layer that ignores the terrain falls through it.
    Physics::IgnoreLayerCollision(enemy, terrain);
    {
        // The fixture's engine is still alive here, yet the objects created in this block are run
        // by the new one.
        Engine next;  // the matrix is kept for every later engine
        Terrain(0.0f);
        GameObject* claw = GameObject::Create("claw");
        claw->SetLayer(enemy);
        claw->transform().SetPosition({0, 3, 0});
        claw->AddComponent<SphereCollider>();
        claw->AddComponent<Rigidbody>();
        next.RunFor(2.0f);
        // Resting on the terrain would leave the claw at y = 0.5, its radius, so -5 is reached
        // only by falling through.
        EXPECT_LT(claw->transform().position().y, -5.0f);
    }
    // Undone because the matrix would otherwise carry over into later tests in the same process.
    // The zone and player pair was restored above.
    Physics::IgnoreLayerCollision(enemy, terrain, false);
    Physics::IgnoreLayerCollision(zoneLayer, enemy, false);
}

TEST_F(PhysicsComponents, RigidbodyFallsOntoTerrainAndStopsWhenMadeKinematic) {
    Terrain(2.0f);
    GameObject* egg = GameObject::Create("egg");
    egg->transform().SetPosition({0, 20, 0});
    egg->AddComponent<SphereCollider>();
    auto* rb = egg->AddComponent<Rigidbody>();
    engine.RunFor(0.5f);
    float y = egg->transform().position().y;
    EXPECT_LT(y, 19.0f);
    rb->SetKinematic(true);
    engine.RunFor(0.5f);
    // A kinematic body must not drift at all, so the height is compared as equal floats instead of
    // with a tolerance.
    EXPECT_FLOAT_EQ(egg->transform().position().y, y);
    rb->SetKinematic(false);
    engine.RunFor(4.0f);
    // Ground at 2 plus the radius of 0.5.
    EXPECT_NEAR(egg->transform().position().y, 2.5f, 0.05f);

    // A kinematic body follows its transform.
    rb->SetKinematic(true);
    egg->transform().SetPosition({3, 10, 3});
    // Asked before any frame runs: the query must already see the new position. The frames after
    // it show that gravity no longer pulls the body.
    EXPECT_TRUE(Physics::CheckSphere({3, 10, 3}, 0.1f));
    engine.RunFor(0.2f);
    EXPECT_EQ(egg->transform().position(), glm::vec3(3, 10, 3));
}

TEST_F(PhysicsComponents, QueriesSeeLayersAndActivityChangedThisFrame) {
    const int enemy = Layers::NameToLayer("Enemy");
    auto spawn = [&](const char* name, glm::vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(enemy);
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>();
        return go;
    };
    // The farther one is created first, so finding near at the front of the results proves sorting
    // by distance, not by creation.
    GameObject* far = spawn("far", {0, 0, 2});
    GameObject* near = spawn("near", {0, 0, 1});
    LayerMask mask = LayerMask::GetMask({"Enemy"});
    auto hits = Physics::OverlapSphere({0, 0, 0}, 3, mask);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject(), near);
    EXPECT_EQ(hits[1]->gameObject(), far);

    near->SetLayer(Layers::NameToLayer("EnemyDie"));  // a kill moves the body at once
    hits = Physics::OverlapSphere({0, 0, 0}, 3, mask);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject(), far);
    far->SetActive(false);
    // Each is left out for its own reason: far is inactive, near is on a layer outside the mask.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3, mask).empty());

    RaycastHit hit;
    // Without a mask the ray still finds near on its new layer: from y = 5 down to the sphere's
    // top at 0.5 is 4.5 m. The same ray with the Enemy mask must miss.
    ASSERT_TRUE(Physics::Raycast({0, 5, 1}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 5, 1}, {0, -1, 0}, 10, mask));
}

TEST_F(PhysicsComponents, QueriesSeeEveryMoveOfAColliderItsAncestorsOrItsParent) {
    // probe (a unit box) under arm under base; the next query must find the box where it is now.
    GameObject* base = GameObject::Create("base");
    GameObject* arm = GameObject::Create("arm", &base->transform());
    GameObject* other = GameObject::Create("other");
    GameObject* probe = GameObject::Create("probe", &arm->transform());
    probe->AddComponent<BoxCollider>();
    // Casts a ray straight down from y = 5 and accepts the hit only if it belongs to probe, so
    // another collider there would not count.
    auto foundAt = [&](float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 5, z}, {0, -1, 0}, hit, 10) && hit.collider->gameObject() == probe;
    };
    ASSERT_TRUE(foundAt(0, 0));
    struct Case {
        const char* what;
        std::function<void()> change;
        // World x and z, so the y of each pair is a z coordinate. notAt is mostly the place just
        // left, where a stale collider would still be found.
        glm::vec2 at, notAt;
    };
    // The changes add up, so the order of the cases matters. Probe goes to (3, 0), then (3, 4)
    // with base. The turn swings its local x = 3 to z = -3, giving 4 - 3 = 1; doubling the scale
    // gives 4 - 6 = -2; moving base to x = 10 gives (10, -6). Changing parent keeps that place,
    // and other then adds 7 to z, giving (10, 1).
    const Case cases[] = {
        {"the object itself",
         [&] {
             probe->transform().SetLocalPosition({3, 0, 0});
         },
         {3, 0},
         {0, 0}},
        {"the grandparent",
         [&] {
             base->transform().SetPosition({0, 0, 4});
         },
         {3, 4},
         {3, 0}},
        {"the parent turns",
         [&] {
             arm->transform().SetLocalEulerAngles({0, 90, 0});
         },
         {0, 1},
         {3, 4}},
        {"the grandparent grows", [&] { base->transform().SetLocalScale(glm::vec3(2)); }, {0, -2}, {0, 1}},
        {"moved while switched off, then on",
         [&] {
             probe->SetActive(false);
             base->transform().SetPosition({10, 0, 0});
             // While inactive the box must not be found even at its new place; the move has to
             // show once it is switched on again.
             EXPECT_FALSE(foundAt(10, -6));
             probe->SetActive(true);
         },
         {10, -6},
         {0, -2}},
        {"taken to another parent",
         [&] { probe->transform().SetParent(&other->transform()); },
         {10, -6},
         {0, 0}},
        {"the old parent moves without it",
         [&] {
             base->transform().SetPosition({20, 0, 0});
         },
         {10, -6},
         {20, -6}},
        {"the new parent moves it",
         [&] {
             other->transform().SetPosition({0, 0, 7});
         },
         {10, 1},
         {10, -6}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(foundAt(c.at.x, c.at.y)) << c.what;
        EXPECT_FALSE(foundAt(c.notAt.x, c.notAt.y)) << c.what;
        // Run for the physics step alone; the returned log is not used. A step must not put the
        // collider back to an earlier pose.
        Step();  // and the same after a physics step
        EXPECT_TRUE(foundAt(c.at.x, c.at.y)) << c.what << ", after a step";
    }
}

TEST_F(PhysicsComponents, CharacterControllerWalksAndCanBeSwitchedOffToTeleport) {
    Terrain(1.0f);
    GameObject* player = GameObject::Create("player");
    player->SetLayer(Layers::NameToLayer("Player"));
    player->transform().SetPosition({0, 1.2f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    // Raises the capsule so that the transform's position is at the feet, which is why the player
    // rests near y = 1, the ground's height.
    cc->SetCenter({0, 1, 0});
    for (int i = 0; i < 30; ++i) {
        // Move takes a displacement, not a velocity: 30 calls of 0.05 m make 1.5 m. The 0.1 m down
        // closes the 0.2 m starting gap and then keeps the player on the ground.
        cc->Move({0.05f, -0.1f, 0});
        engine.Frame(0.02f);
    }
    glm::vec3 p = player->transform().position();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(p.x, 1.5f, 0.01f);
    EXPECT_NEAR(p.y, 1.0f, 0.1f);
    EXPECT_TRUE(Physics::CheckSphere(p + glm::vec3(0, 1, 0), 0.1f, LayerMask::GetMask({"Player"})));

    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollidedNone);
    EXPECT_EQ(player->transform().position(), p);
    // Switched off, the controller also vanishes from queries at the place where it was found just
    // before.
    EXPECT_FALSE(Physics::CheckSphere(p + glm::vec3(0, 1, 0), 0.1f, LayerMask::GetMask({"Player"})));
    player->transform().SetPosition({20, 1.05f, 20});
    cc->SetEnabled(true);
    // Called without a frame since the teleport: the move must start from the new position, and
    // 0.1 m down covers the 0.05 m gap to the ground.
    cc->Move({0.05f, -0.1f, 0});
    EXPECT_NEAR(player->transform().position().x, 20.05f, 1e-3f);
    EXPECT_NEAR(player->transform().position().z, 20.0f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
}

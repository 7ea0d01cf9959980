#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {
const int kEnemy = Layers::NameToLayer("Enemy");
const int kEgg = Layers::NameToLayer("Egg");
const int kItem = Layers::NameToLayer("Item");
}  // namespace

TEST(Layers, NamesAndMasks) {
    const char* names[] = {"Enemy", "EnemyDie", "Egg", "EggDie", "Item", "Player", "Terrain"};
    for (const char* n : names) {
        int i = Layers::NameToLayer(n);
        ASSERT_GE(i, 0) << n;
        EXPECT_EQ(Layers::LayerToName(i), n);
    }
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");
    LayerMask m = LayerMask::GetMask({"Enemy", "Egg", "Nope"});
    EXPECT_TRUE(m.Contains(kEnemy));
    EXPECT_TRUE(m.Contains(kEgg));
    EXPECT_FALSE(m.Contains(Layers::NameToLayer("EnemyDie")));
    EXPECT_EQ(m.value, (1u << kEnemy) | (1u << kEgg));
}

TEST(OverlapSphere, NearestFirstThenCreationOrderOnMaskOnly) {
    PhysicsWorld w;
    ColliderId far = w.Create(Sphere({3, 0, 0}, 0.5f, kEnemy));         // surface 2.5 away
    ColliderId inside1 = w.Create(Box({0, 0, 0}, {1, 1, 1}, kEgg));     // contains the centre
    ColliderId near = w.Create(Sphere({0, 0, 1.5f}, 0.5f, kEnemy));     // surface 1.0 away
    ColliderId inside2 = w.Create(Sphere({0.2f, 0, 0}, 0.5f, kEnemy));  // contains the centre
    w.Create(Sphere({0, 1, 0}, 0.5f, kItem));                           // wrong layer
    w.Create(Sphere({0, 0, 4}, 0.5f, kEnemy));                          // out of reach
    auto hits = w.OverlapSphere({0, 0, 0}, 3.0f, LayerMask::GetMask({"Enemy", "Egg"}));
    EXPECT_EQ(hits, (std::vector<ColliderId>{inside1, inside2, near, far}));
}

TEST(OverlapSphere, SwitchedOffCollidersAreNotFoundAndTriggersOnlyWhenAsked) {
    PhysicsWorld w;
    ColliderId body = w.Create(Box({1, 0, 0}, {1, 1, 1}, kEnemy));
    ColliderId zone = w.Create(Box({-1, 0, 0}, {1, 1, 1}, kEnemy, true));
    LayerMask enemy = LayerMask::GetMask({"Enemy"});
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 1.0f, enemy).size(), 2u);
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 1.0f, enemy, QueryTriggers::Ignore), std::vector<ColliderId>{body});
    w.SetEnabled(body, false);
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 1.0f, enemy), std::vector<ColliderId>{zone});
    EXPECT_FALSE(w.CheckSphere({0, 0, 0}, 1.0f, enemy));  // the check never counts triggers
    w.SetEnabled(body, true);
    EXPECT_TRUE(w.CheckSphere({0, 0, 0}, 1.0f, enemy));
    EXPECT_FALSE(w.CheckSphere({0, 0, 0}, 0.4f, enemy));  // the box's face is 0.5 away
}

TEST(OverlapSphere, MovedAndChangedCollidersAreFoundWhereTheyAreNow) {
    PhysicsWorld w;
    ColliderId id = w.Create(Sphere({10, 0, 0}, 0.5f, kEnemy));
    LayerMask all = LayerMask::All();
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 1.0f, all).empty());
    w.SetPose(id, {1, 0, 0}, glm::quat(1, 0, 0, 0));  // no step in between
    EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 1.0f, all).size(), 1u);
    ShapeDesc s = w.Shape(id);
    s.center = {5, 0, 0};
    w.SetShape(id, s);
    EXPECT_TRUE(w.OverlapSphere({0, 0, 0}, 1.0f, all).empty());
    EXPECT_EQ(w.OverlapSphere({6, 0, 0}, 0.1f, all).size(), 1u);
    w.SetLayer(id, kItem);
    EXPECT_TRUE(w.OverlapSphere({6, 0, 0}, 0.1f, LayerMask::GetMask({"Enemy"})).empty());
}

TEST(OverlapSphere, FindsTerrainUnderTheFeet) {
    PhysicsWorld w;
    w.Create(Terrain({-50, 2, -50}, 100, 33, 1.0f));  // ground at y = 3
    LayerMask ground = LayerMask::GetMask({"Terrain"});
    EXPECT_TRUE(w.CheckSphere({7, 3.2f, -11}, 0.28f, ground));
    EXPECT_FALSE(w.CheckSphere({7, 3.4f, -11}, 0.28f, ground));
}

TEST(Raycast, HitsTheNearestColliderOnTheMask) {
    PhysicsWorld w;
    ColliderId terrain = w.Create(Terrain({-50, 0, -50}, 100, 51, 0.0f, 0.1f));  // y = 0.1 (x + 50)
    ColliderId crate = w.Create(Box({3, 10, 3}, {2, 2, 2}, kItem));
    w.Create(Box({3, 20, 3}, {2, 2, 2}, kItem, true));

    auto ground = w.Raycast({0, 50, 0}, {0, -1, 0}, 100, LayerMask::GetMask({"Terrain"}));
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->collider, terrain);
    EXPECT_NEAR(ground->point.y, 5.0f, 1e-3f);
    EXPECT_NEAR(ground->distance, 45.0f, 1e-3f);
    glm::vec3 slopeNormal = glm::normalize(glm::vec3(-0.1f, 1, 0));
    EXPECT_NEAR(glm::dot(ground->normal, slopeNormal), 1.0f, 1e-4f);

    auto down = w.Raycast({3, 30, 3}, {0, -2, 0}, 100, LayerMask::All(), QueryTriggers::Ignore);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, crate);
    EXPECT_NEAR(down->point.y, 11.0f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(down->distance, 19.0f, 1e-3f);

    auto withTriggers = w.Raycast({3, 30, 3}, {0, -1, 0}, 100, LayerMask::All());
    ASSERT_TRUE(withTriggers);
    EXPECT_NEAR(withTriggers->point.y, 21.0f, 1e-3f);
    EXPECT_FALSE(w.Raycast({3, 30, 3}, {0, -1, 0}, 5, LayerMask::All()));
    EXPECT_FALSE(w.Raycast({3, 30, 3}, {0, 1, 0}, 100, LayerMask::All()));
}

// Layers with a few colliders are searched one by one, busier ones through the broadphase: both find
// the same hit, and both skip switched-off colliders, triggers when asked and the ignored collider.
TEST(Raycast, FewOrManyCollidersOnTheLayersGiveTheSameHits) {
    PhysicsWorld w;
    const LayerMask items = LayerMask::GetMask({"Item"}), ground = LayerMask::GetMask({"Terrain", "Item"});
    w.Create(Terrain({-50, 0, -50}, 100, 51, 0.0f, 0.1f));
    ColliderId low = w.Create(Box({3, 10, 3}, {2, 2, 2}, kItem));
    ColliderId high = w.Create(Box({3, 14, 3}, {2, 2, 2}, kItem));
    w.Create(Box({3, 20, 3}, {2, 2, 2}, kItem, true));
    struct Ray {
        glm::vec3 from, dir;
        LayerMask mask;
        QueryTriggers triggers;
        ColliderId ignore;
    };
    const std::vector<Ray> rays = {
        {{3, 30, 3}, {0, -1, 0}, items, QueryTriggers::Collide, {}},   // the trigger on top
        {{3, 30, 3}, {0, -1, 0}, items, QueryTriggers::Ignore, {}},    // then the higher crate
        {{3, 30, 3}, {0, -1, 0}, items, QueryTriggers::Ignore, high},  // past the one ignored
        {{3, 10, 30}, {0, 0, -1}, items, QueryTriggers::Ignore, {}},   // sideways into the low crate
        {{-20, 40, 7}, {0.1f, -1, 0}, ground, QueryTriggers::Ignore, {}},
        {{30, 30, 30}, {0, -1, 0}, items, QueryTriggers::Ignore, {}},  // nothing there
    };
    auto cast = [&] {
        std::vector<std::optional<PhysicsHit>> hits;
        for (const Ray& r : rays) hits.push_back(w.Raycast(r.from, r.dir, 100, r.mask, r.triggers, r.ignore));
        return hits;
    };
    const auto few = cast();
    ASSERT_TRUE(few[0] && few[1] && few[2] && few[3] && few[4]);
    EXPECT_NEAR(few[0]->point.y, 21, 1e-3f);
    EXPECT_EQ(few[1]->collider, high);
    EXPECT_EQ(few[2]->collider, low);
    EXPECT_EQ(few[3]->collider, low);
    EXPECT_FALSE(few[5]);
    // Crates far away fill the layer past the few searched one by one.
    for (int i = 0; i < 12; ++i) w.Create(Box({-40.0f + 3 * i, 5, -40}, {1, 1, 1}, kItem));
    const auto many = cast();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        ASSERT_EQ(bool(few[i]), bool(many[i])) << "ray " << i;
        if (!few[i]) continue;
        EXPECT_EQ(few[i]->collider, many[i]->collider) << "ray " << i;
        EXPECT_EQ(few[i]->point, many[i]->point) << "ray " << i;
        EXPECT_EQ(few[i]->normal, many[i]->normal) << "ray " << i;
    }
    // A switched-off crate is not found either way.
    w.SetEnabled(high, false);
    EXPECT_EQ(w.Raycast({3, 30, 3}, {0, -1, 0}, 100, items, QueryTriggers::Ignore)->collider, low);
}

// The ceiling over a point is never under what a ray straight down meets there, and not far over
// the ground of bumpy terrain; nothing under the point gives -infinity, a crowded mask +infinity.
TEST(CeilingAt, NoRayDownMeetsAColliderAboveIt) {
    PhysicsWorld w;
    ColliderDesc hills = Terrain({-40, 3, -30}, 60, 31, 0);
    auto h = std::make_shared<std::vector<float>>(*hills.shape.heights);
    for (int z = 0; z < 31; ++z)
        for (int x = 0; x < 31; ++x)
            (*h)[std::size_t(z) * 31 + x] = 4 * std::sin(x * 0.9f) * std::cos(z * 0.5f);
    hills.shape.heights = h;
    w.Create(hills);
    w.Create(Box({0, 9, 0}, {2, 2, 2}, Layers::NameToLayer("Terrain")));  // a crate above the hills
    const LayerMask ground = LayerMask::GetMask({"Terrain"});
    float worst = 0;
    for (float x = -45; x <= 25; x += 0.37f)
        for (float z = -35; z <= 35; z += 0.41f) {
            const float ceiling = w.CeilingAt(x, z, ground);
            auto hit = w.Raycast({x, 100, z}, {0, -1, 0}, 200, ground);
            if (!hit) {
                EXPECT_EQ(ceiling, -std::numeric_limits<float>::infinity()) << x << ", " << z;
                continue;
            }
            ASSERT_GE(ceiling, hit->point.y) << x << ", " << z;
            if (std::abs(x) > 2 || std::abs(z) > 2) worst = std::max(worst, ceiling - hit->point.y);
        }
    // Blocks of four 2 m cells: the hills rise at most about 4 x 0.9 x 8 m within one.
    EXPECT_LT(worst, 12.0f);
    EXPECT_NEAR(w.CeilingAt(0.5f, 0.5f, ground), 10.0f, 0.1f);  // the crate's top
    for (int i = 0; i < 10; ++i)
        w.Create(Box({60.0f + 3 * i, 0, 60}, {1, 1, 1}, Layers::NameToLayer("Terrain")));
    EXPECT_EQ(w.CeilingAt(-10, 0, ground), std::numeric_limits<float>::infinity());
}

TEST(Raycast, HeightfieldSitsWhereItsSamplesSay) {
    // Bullet centres a heightfield on its bounds; the collider must not move with the height range.
    PhysicsWorld w;
    auto h = std::make_shared<std::vector<float>>(std::vector<float>{0, 0, 0, 0, 8, 0, 0, 0, 0});
    ColliderDesc d = Terrain({10, -2, 20}, 4, 3, 0);
    d.shape.heights = h;
    w.Create(d);
    auto peak = w.Raycast({12, 20, 22}, {0, -1, 0}, 50, LayerMask::All());
    ASSERT_TRUE(peak);
    EXPECT_NEAR(peak->point.y, 6.0f, 1e-3f);
    auto corner = w.Raycast({10.01f, 20, 20.01f}, {0, -1, 0}, 50, LayerMask::All());
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->point.y, -2.0f, 0.1f);
    EXPECT_FALSE(w.Raycast({9.5f, 20, 21}, {0, -1, 0}, 50, LayerMask::All()));  // off the grid
}

TEST(Sweep, FindsTerrainBesideTheShapeAndUnderItsRoundedBottom) {
    // A big beast's swept box takes in many triangles it cannot touch; the ones it can touch lie below
    // or beside it, off its axis. Each sweep must stop where the shape first touches the ground.
    PhysicsWorld w;
    const int n = 41;  // 1 m cells from (-20, -20)
    auto h = std::make_shared<std::vector<float>>(std::size_t(n) * n, 0.0f);
    for (int z = 0; z < n; ++z)
        for (int x = 30; x < n; ++x) (*h)[std::size_t(z) * n + x] = 5.0f;  // a cliff from x = 9 to 10
    (*h)[std::size_t(20) * n + 20] = 3.0f;                                 // a spike at the origin
    ColliderDesc ground = Terrain({-20, 0, -20}, 40, n, 0);
    ground.shape.heights = h;
    w.Create(ground);
    ColliderDesc capsule;
    capsule.shape.type = ShapeType::Capsule;
    capsule.shape.radius = 1.5f;
    capsule.shape.height = 5.0f;  // its segment from y - 1 to y + 1
    capsule.motion = Motion::Mover;
    capsule.position = {15, 10, 15};
    ColliderId beast = w.Create(capsule);
    ColliderDesc ball = Sphere({-15, 10, -15}, 1.0f);  // kept out of the way: the sweeps say where it goes
    ball.motion = Motion::Mover;
    ColliderId egg = w.Create(ball);

    // Sideways into the cliff's face (5 up over 1 m): the lowest end of the segment meets it first.
    auto wall = w.Sweep(beast, {0, 3, 6}, {12, 3, 6}, LayerMask::All());
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->distance, (47.0f - 1.5f * std::sqrt(26.0f)) / 5.0f, 3e-3f);
    EXPECT_LT(wall->normal.x, -0.9f);
    // Down beside the spike: the ball's side lands on its tip, 0.6 m off the ball's centre line.
    auto tip = w.Sweep(egg, {0.6f, 5, 0}, {0.6f, -2, 0}, LayerMask::All());
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip->distance, 1.2f, 3e-3f);
    EXPECT_NEAR(tip->point.x, 0.0f, 0.01f);
    // Down on the flat: the capsule's bottom lands, whichever of the many triangles under it.
    auto flat = w.Sweep(beast, {-5, 4, -5}, {-5, -1, -5}, LayerMask::All());
    ASSERT_TRUE(flat);
    EXPECT_NEAR(flat->distance, 1.5f, 3e-3f);
    // Over the spike's tip, just low enough to graze it, and just high enough to pass.
    auto graze = w.Sweep(egg, {-3, 3.99f, 0}, {3, 3.99f, 0}, LayerMask::All());
    ASSERT_TRUE(graze);
    EXPECT_NEAR(graze->point.x, 0.0f, 0.01f);
    EXPECT_NEAR(graze->distance, 3.0f - std::sqrt(1.0f - 0.99f * 0.99f), 3e-3f);
    EXPECT_FALSE(w.Sweep(egg, {-3, 4.01f, 0}, {3, 4.01f, 0}, LayerMask::All()));
    auto belly = w.Sweep(beast, {-4, 5.49f, 0}, {4, 5.49f, 0}, LayerMask::All());
    ASSERT_TRUE(belly);
    EXPECT_NEAR(belly->point.x, 0.0f, 0.01f);
    EXPECT_FALSE(w.Sweep(beast, {-4, 5.51f, 0}, {4, 5.51f, 0}, LayerMask::All()));
    // Diagonally past the spike, 1.6 m off it at the nearest: nothing is touched.
    EXPECT_FALSE(w.Sweep(egg, {-3.0f, 2.5f, -3.0f + 1.6f * std::sqrt(2.0f)},
                         {3.0f, 2.5f, 3.0f + 1.6f * std::sqrt(2.0f)}, LayerMask::All()));
}

// The beast on the ground: easing of speed and heading, gravity, and never leaving the world.
#include <cmath>

#include "PlayerFixture.h"
#include "core/Action.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "player/CameraCtrl.h"

namespace {
class Movement : public PlayerWorld {
  protected:
    float GroundAt(glm::vec3 p) {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(p + glm::vec3(0, 300, 0), {0, -1, 0}, hit, 1000,
                                             engine::LayerMask::GetMask({"Terrain"})));
        return hit.point.y;
    }
};
}  // namespace

TEST_F(Movement, StickPushesTheBeastAlongTheCameraHeadingAndEasesBackToRest) {
    EnterWorld();
    ASSERT_TRUE(player->animator());
    const glm::vec3 start = Position();
    const float heading = player->transform().eulerAngles().y;
    // No input: nothing moves, the heading stays.
    Run(0.5f);
    EXPECT_FLOAT_EQ(player->speed(), 0);
    EXPECT_FLOAT_EQ(player->animationBlend(), 0);
    EXPECT_NEAR(player->transform().eulerAngles().y, heading, 1e-3);

    // Full stick to the right of the camera: the beast turns to the camera's yaw + 90 and runs there.
    const float cameraYaw = engine::GameObject::FindWithTag("MainCamera")->transform().eulerAngles().y;
    Console("input move 1 0 1");
    Run(0.1f);
    EXPECT_GT(player->speed(), 0);
    EXPECT_LT(player->speed(), player->RunSpeed);  // eased, not at once
    Run(0.9f);
    EXPECT_NEAR(player->speed(), player->RunSpeed, 0.11f);
    EXPECT_NEAR(std::remainder(player->targetRotation() - (cameraYaw + 90), 360.0f), 0, 0.01f);
    EXPECT_NEAR(std::remainder(player->transform().eulerAngles().y - player->targetRotation(), 360.0f), 0, 1);
    const glm::vec3 moved = Position() - start;
    const float yaw = glm::radians(player->targetRotation());
    EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), glm::vec2(std::sin(yaw), std::cos(yaw))), 4.0f);
    EXPECT_FLOAT_EQ(player->animator()->GetFloat("MotionSpeed"), 1);

    // Released: the speed eases down, snaps to 0 inside the band, the blend falls every frame, the
    // heading stays where it was.
    const float turned = player->targetRotation();
    float blend = player->animationBlend();
    Run(0.02f);
    for (int i = 0; i < 60; ++i) {
        engine().Step(1);
        EXPECT_LE(player->animationBlend(), std::max(0.0f, blend - 1.0f / 60 + 1e-4f));
        blend = player->animationBlend();
    }
    EXPECT_FLOAT_EQ(player->speed(), 0);
    EXPECT_FLOAT_EQ(player->animationBlend(), 0);
    EXPECT_FLOAT_EQ(player->targetRotation(), turned);
}

TEST_F(Movement, HalfStickWithTheAnalogFlagGivesHalfSpeed) {
    EnterWorld();
    Console("input move 0 0.5");
    Run(1.5f);
    EXPECT_NEAR(player->speed(), player->RunSpeed * 0.5f, 0.15f);
    EXPECT_FLOAT_EQ(player->animator()->GetFloat("MotionSpeed"), 0.5f);
    // Keys are not analog: W gives the whole speed whatever the stick says.
    Key(engine::Key::W, true);
    Run(1.0f);
    EXPECT_NEAR(player->speed(), player->RunSpeed, 0.11f);
    EXPECT_FLOAT_EQ(player->animator()->GetFloat("MotionSpeed"), 1);
    Key(engine::Key::W, false);
}

TEST_F(Movement, GravityLandsTheBeastAndItNeverLeavesTheWorld) {
    EnterWorld();
    // Dropped from 6 m it falls, lands and stays on the ground.
    glm::vec3 p = Position();
    const float ground = GroundAt(p);
    player->transform().SetPosition({p.x, ground + 6, p.z});
    Run(0.3f);
    EXPECT_LT(player->verticalVelocity(), -2.5f);
    EXPECT_FALSE(player->Grounded);
    Run(2.0f);
    EXPECT_TRUE(player->Grounded);
    EXPECT_NEAR(Position().y, ground, 0.2f);
    EXPECT_FLOAT_EQ(player->verticalVelocity(),
                    -2 - 15.0f / 60);  // pressed to the ground, then one frame of gravity

    // Put under the ground, it comes back up on top.
    p = Position();
    player->transform().SetPosition({p.x, GroundAt(p) - 3, p.z});
    Run(0.1f);
    EXPECT_GE(Position().y, GroundAt(Position()) - 0.1f);

    // Walked off the world's edge, it stays on the world.
    player->transform().SetPosition({2, GroundAt({2, 0, 2}) + 0.2f, 2});
    Run(0.3f);
    Console("input move -0.7 -0.7 3");
    Run(3.5f);
    const glm::vec3 end = Position();
    EXPECT_GE(end.x, 0);
    EXPECT_GE(end.z, 0);
    EXPECT_NEAR(end.y, GroundAt(end), 0.3f);
}

TEST_F(Movement, InputCommandsRefuseBadValues) {
    EnterWorld();
    const int before = app->console().errors();
    for (const char* line : {"input move 2 0", "input move x 0", "input move 0 1 -1", "input look 1",
                             "input hold Fly 1", "input hold Jump 2", "press Fly", "input"})
        Console(line);
    EXPECT_EQ(app->console().errors(), before + 8);
    Console("input hold Jump 1");
    Run(0.05f);
    EXPECT_TRUE(engine::Input::GetAction(Action::Jump));
    Console("input hold Jump 0");
    Run(0.05f);
    EXPECT_FALSE(engine::Input::GetAction(Action::Jump));
}

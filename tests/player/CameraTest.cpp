// The follow camera: look steps, clamps and wraps, distance and height from the beast or the
// player's settings, the hit pause and the shake.
#include "PlayerFixture.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/FollowRig.h"
#include "platform/time/Time.h"
#include "player/CameraCtrl.h"

namespace {
class FollowCamera : public PlayerWorld {};
}  // namespace

TEST(FollowCameraAngles, WrapOnceThenClamp) {
    struct Case {
        float angle, min, max, expected;
    };
    for (Case c : {Case{365, -1e9f, 1e9f, 5}, Case{-370, -1e9f, 1e9f, -10}, Case{80, -30, 70, 70},
                   Case{-45, -30, 70, -30}, Case{725, -1e9f, 1e9f, 365}, Case{20, -30, 70, 20}})
        EXPECT_FLOAT_EQ(CameraCtrl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(FollowCamera, LookTurnsTheTargetByFixedStepsWithinThePitchClamp) {
    EnterWorld();
    CameraCtrl& cam = *CameraCtrl::Instance;
    const float yaw = cam.targetYaw(), pitch = cam.targetPitch();
    // Squared length 0.005 is below the threshold; (0.1, 0) turns by 0.1 x 0.02 per report.
    Console("input look 0.05 0.05");
    Run(0.05f);
    EXPECT_FLOAT_EQ(cam.targetYaw(), yaw);
    EXPECT_FLOAT_EQ(cam.targetPitch(), pitch);
    Console("input look 0.1 0");
    Run(0.05f);
    EXPECT_NEAR(cam.targetYaw(), yaw + 0.002f, 1e-5);
    // Pitch driven far past the top stays at 70, far below at -30; the target follows.
    Console("input look 0 5000");
    Run(0.05f);
    EXPECT_FLOAT_EQ(cam.targetPitch(), 70);
    EXPECT_NEAR(cam.CameraTarget->transform().eulerAngles().x, 70, 0.01f);
    Console("input look 0 -9000");
    Run(0.05f);
    EXPECT_FLOAT_EQ(cam.targetPitch(), -30);
    // Locked, the view does not turn.
    cam.LockCameraPosition = true;
    Console("input look 500 0");
    Run(0.05f);
    EXPECT_NEAR(cam.targetYaw(), yaw + 0.002f, 1e-5);
}

TEST_F(FollowCamera, DistanceAndHeightFromTheBeastUnlessThePlayerStoredTheirOwn) {
    EnterWorld();
    PlayerTable& table = PlayerTable::Instance();
    auto* rig = CameraCtrl::Instance->VirtualCamera.get();
    ASSERT_TRUE(rig);
    EXPECT_FLOAT_EQ(rig->cameraDistance, table.cameraDis);
    EXPECT_FLOAT_EQ(rig->shoulderHeight, table.cameraHight);
    EXPECT_FLOAT_EQ(rig->aimOffset, table.cameraOffset);
    EXPECT_FLOAT_EQ(rig->farClipPlane, 80);
    engine::Prefs().SetFloat("Distance", 11);
    engine::Prefs().SetFloat("Hight", 4);
    table.cameraOffset = 1.25f;
    CameraCtrl::Instance->CameraAdjust();
    EXPECT_FLOAT_EQ(rig->cameraDistance, 11);
    EXPECT_FLOAT_EQ(rig->shoulderHeight, 4);
    EXPECT_FLOAT_EQ(rig->aimOffset, 1.25f);
}

TEST_F(FollowCamera, NeverGoesInsideTheTerrain) {
    EnterWorld();
    CameraCtrl& cam = *CameraCtrl::Instance;
    // Looking up from below: the arm would pass under the ground.
    cam.SetTargetPitch(-30);
    engine::Prefs().SetFloat("Distance", 20);
    cam.CameraAdjust();
    for (float yaw = 0; yaw < 360; yaw += 45) {
        cam.SetTargetYaw(yaw);
        Run(0.05f);
        const glm::vec3 c = engine::GameObject::FindWithTag("MainCamera")->transform().position();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(c + glm::vec3(0, 500, 0), {0, -1, 0}, hit, 1000,
                                             engine::LayerMask::GetMask({"Terrain"})));
        EXPECT_GT(c.y, hit.point.y + 0.3f) << "yaw " << yaw;
    }
}

TEST_F(FollowCamera, HitPauseFreezesGameTimeAndShakePutsTheTargetBack) {
    EnterWorld();
    CameraCtrl& cam = *CameraCtrl::Instance;
    cam.HitPause(3);  // 3 / 60 s of real time
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    engine().Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    engine().Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    const glm::vec3 local = cam.CameraTarget->transform().localPosition();
    cam.TakeShake(0.3f, 0.5f);
    engine().Step(1);
    EXPECT_GT(glm::length(cam.CameraTarget->transform().localPosition() - local), 1e-4f);
    EXPECT_LE(glm::length(cam.CameraTarget->transform().localPosition() - local), 0.5f + 1e-3f);
    Run(0.4f);
    EXPECT_NEAR(glm::length(cam.CameraTarget->transform().localPosition() - local), 0, 1e-3);
}

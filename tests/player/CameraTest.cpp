// The follow camera: look steps, clamps and wraps, distance and height from the beast or the
// player's settings, the hit pause and the shake.
#include <functional>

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
    table.cameraOffset = 1.25f;
    CameraCtrl::StoreDistanceFactor(1.5f);
    CameraCtrl::Instance->CameraAdjust();
    EXPECT_FLOAT_EQ(rig->aimOffset, 1.25f);
    EXPECT_FLOAT_EQ(rig->cameraDistance, 1.5f * table.cameraDis);
}

// The player's choice scales each beast's own framing: the frog (distance 2, height 0.6) and the
// whale (30, 12) both stay framed, whatever was chosen on which of them.
TEST_F(FollowCamera, ThePlayersChoiceScalesEveryBeastsOwnFraming) {
    struct Case {
        const char* what;
        std::function<void()> store;  // run while the frog is the beast
        float frogDis, frogHight, whaleDis, whaleHight;
    };
    const Case cases[] = {
        {"nothing stored", [] {}, 2, 0.6f, 30, 12},
        {"factors",
         [] {
             CameraCtrl::StoreDistanceFactor(1.5f);
             CameraCtrl::StoreHightFactor(0.5f);
         },
         3, 0.3f, 45, 6},
        {"beyond the range",
         [] {
             CameraCtrl::StoreDistanceFactor(9);
             CameraCtrl::StoreHightFactor(0);
         },
         3, 0.3f, 45, 6},
        // An older store's absolute values, chosen on the frog, become the frog's factors once.
        {"absolute only",
         [] {
             engine::Prefs().SetFloat("Distance", 3);
             engine::Prefs().SetFloat("Hight", 0.9f);
         },
         3, 0.9f, 45, 18},
        {"absolute far out",
         [] {
             engine::Prefs().SetFloat("Distance", 14);
             engine::Prefs().SetFloat("Hight", 0.1f);
         },
         3, 0.3f, 45, 6},
    };
    EnterWorld();
    PlayerTable& table = PlayerTable::Instance();
    auto* rig = CameraCtrl::Instance->VirtualCamera.get();
    ASSERT_TRUE(rig);
    engine::PrefStore& game = engine::Prefs();
    for (const Case& c : cases) {
        auto fresh = engine::MakeMemoryPrefs();  // each case from an empty store
        engine::SetPrefs(fresh.get());
        table.stateType = 0;
        table.InitPlayerData(0, 0);
        c.store();
        CameraCtrl::Instance->CameraAdjust();
        EXPECT_NEAR(rig->cameraDistance, c.frogDis, 1e-4) << c.what;
        EXPECT_NEAR(rig->shoulderHeight, c.frogHight, 1e-4) << c.what;
        table.stateType = 5;
        table.InitPlayerData(5, 2);
        EXPECT_FLOAT_EQ(table.cameraDis, 30) << "the whale";
        CameraCtrl::Instance->CameraAdjust();
        EXPECT_NEAR(rig->cameraDistance, c.whaleDis, 1e-4) << c.what;
        EXPECT_NEAR(rig->shoulderHeight, c.whaleHight, 1e-4) << c.what;
        engine::SetPrefs(&game);
    }
}

TEST_F(FollowCamera, NeverGoesInsideTheTerrain) {
    EnterWorld();
    CameraCtrl& cam = *CameraCtrl::Instance;
    // Looking up from below: the arm would pass under the ground.
    cam.SetTargetPitch(-30);
    PlayerTable::Instance().cameraDis = 14;
    CameraCtrl::StoreDistanceFactor(1.5f);
    cam.CameraAdjust();
    ASSERT_FLOAT_EQ(cam.VirtualCamera->cameraDistance, 21);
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

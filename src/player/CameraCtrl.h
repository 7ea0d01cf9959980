#pragma once
// CameraCtrl: steers the third-person camera that follows the beast. It turns CameraTarget (the
// object the follow rig trails) by the player's look input, yaw wrapped and pitch clamped, sets the
// rig's distance, shoulder height and aim from the beast's record or the player's stored settings, and
// offers a short freeze of game time and a positional shake of the target.
//
// Contract
// - Instance is this controller from its creation until it is destroyed.
// - Look: every frame after the updates, CameraRotationDrag() takes the input state's look (a report
//   of squared length below 0.01 turns nothing; the step does not depend on the frame time, the look
//   already carries its sensitivity), then CameraRotation() applies yaw and pitch to CameraTarget.
// - The player's distance and height are factors of the beast's own framing, stored as "DistanceFactor"
//   and "HightFactor" (1 = as the beast is framed, kept within kMinViewFactor..kMaxViewFactor), so one
//   choice frames a frog and the whale alike. "Distance" and "Hight" still hold the absolute values
//   for the beast they were chosen with; a store that has only those (written before the factors)
//   turns them once into factors of the beast of that time. "View" is the far clip plane (default 80).
// - HitPause(d) freezes game time for d / 60 real seconds. TakeShake(d, s) jitters CameraTarget within
//   s world units for d game seconds and puts it back.
// - Angles in degrees.
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"

namespace engine {
class FollowRig;
}
class InputState;

class CameraCtrl : public engine::Component {
  public:
    static inline CameraCtrl* Instance = nullptr;

    engine::Ref<engine::GameObject> CameraTarget;
    float TopClamp = 70;
    float BottomClamp = -30;
    float CameraAngleOverride = 0;
    bool LockCameraPosition = false;
    float rotSpeed = 1;
    engine::Ref<InputState> _input;
    // The follow rig: distance and shoulder height (its follow part), aim offset and far clip plane.
    engine::Ref<engine::FollowRig> VirtualCamera;

    ~CameraCtrl() override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The beast's distance, height and aim from the record, then the player's stored distance and height.
    void CameraAdjust();
    void CameraRotationDrag();
    void CameraRotation();
    static float ClampAngle(float angle, float min, float max);

    static constexpr float kMinViewFactor = 0.5f;
    static constexpr float kMaxViewFactor = 1.5f;
    // The player's stored distance and height factors (1 when never chosen).
    static float DistanceFactor();
    static float HightFactor();
    // Stores the player's factors (each with the absolute value it gives the current beast).
    static void StoreDistanceFactor(float factor);
    static void StoreHightFactor(float factor);
    // The current beast's distance and height with the player's factors applied.
    static float FramedDistance();
    static float FramedHight();

    void PlayCameraShake();
    void HitPause(int duration);
    void TakeShake(float duration, float strength);

    float targetYaw() const { return _targetYaw; }
    float targetPitch() const { return _targetPitch; }
    void SetTargetYaw(float yaw) { _targetYaw = yaw; }
    void SetTargetPitch(float pitch) { _targetPitch = pitch; }

  private:
    engine::Sequence Pause(float duration);
    engine::Sequence Shake(float duration, float strength);
    float _targetYaw = 0;
    float _targetPitch = 0;
};

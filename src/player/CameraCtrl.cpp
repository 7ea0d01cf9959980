/*
 * Look input adds to a stored yaw and pitch, which are written as the target's rotation late in
 * the frame. The follow rig is framed from the beast's record times the player's factors, which
 * come from the preference store through one shared reader that also converts older absolute
 * values. The freeze and the shake run as sequences over several frames, the first waiting on real
 * time and the second counting game time.
 */
#include "player/CameraCtrl.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/FollowRig.h"
#include "platform/time/Time.h"
#include "player/InputState.h"
#include "progression/PlayerTable.h"

CameraCtrl::~CameraCtrl() {
    // Clears the pointer only while it still names this controller, so the end of an old one
    // cannot wipe out a successor that has already woken.
    if (Instance == this) Instance = nullptr;
}

void CameraCtrl::Awake() {
    Instance = this;
    if (!VirtualCamera) VirtualCamera = GetComponent<engine::FollowRig>();
}

void CameraCtrl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraCtrl::Start() {
    CameraAdjust();
    if (auto* rig = VirtualCamera.get()) rig->farClipPlane = engine::Prefs().GetFloat("View", 80);
    // Begins from the target's present yaw; otherwise the first LateUpdate would swing the view to
    // yaw 0.
    if (CameraTarget) _targetYaw = CameraTarget->transform().eulerAngles().y;
}

void CameraCtrl::CameraAdjust() {
    auto* rig = VirtualCamera.get();
    if (!rig) return;
    PlayerTable& table = PlayerTable::Instance();
    rig->aimOffset = table.cameraOffset;
    rig->cameraDistance = FramedDistance();
    rig->shoulderHeight = FramedHight();
}

namespace {
float StoredFactor(const char* factorKey, const char* absoluteKey, float own) {
    engine::PrefStore& store = engine::Prefs();
    if (!store.HasKey(factorKey)) {
        // With no positive framing to divide by, the answer is 1 and nothing is stored, so the
        // conversion can still happen on a later call.
        if (!store.HasKey(absoluteKey) || !(own > 0)) return 1;
        // An older store kept only the absolute value, chosen for the beast of that time: it becomes
        // that beast's factor once, so the next beasts are framed alike rather than each anew.
        const float migrated = std::clamp(store.GetFloat(absoluteKey, own) / own, CameraCtrl::kMinViewFactor,
                                          CameraCtrl::kMaxViewFactor);
        // A stored 12 for a beast framed at 10 becomes 1.2, and 30 becomes 3, cut to 1.5. NaN
        // passes through the clamp and fails the comparison with itself, so 1 is stored instead.
        store.SetFloat(factorKey, migrated == migrated ? migrated : 1);
    }
    const float factor = store.GetFloat(factorKey, 1);
    if (!(factor == factor)) return 1;  // NaN from a damaged store
    return std::clamp(factor, CameraCtrl::kMinViewFactor, CameraCtrl::kMaxViewFactor);
}

void StoreFactor(const char* factorKey, const char* absoluteKey, float own, float factor) {
    factor = std::clamp(factor, CameraCtrl::kMinViewFactor, CameraCtrl::kMaxViewFactor);
    engine::Prefs().SetFloat(factorKey, factor);
    engine::Prefs().SetFloat(absoluteKey, factor * own);
}
}  // namespace

float CameraCtrl::DistanceFactor() {
    return StoredFactor("DistanceFactor", "Distance", PlayerTable::Instance().cameraDis);
}
float CameraCtrl::HightFactor() {
    return StoredFactor("HightFactor", "Hight", PlayerTable::Instance().cameraHight);
}
void CameraCtrl::StoreDistanceFactor(float factor) {
    StoreFactor("DistanceFactor", "Distance", PlayerTable::Instance().cameraDis, factor);
}
void CameraCtrl::StoreHightFactor(float factor) {
    StoreFactor("HightFactor", "Hight", PlayerTable::Instance().cameraHight, factor);
}
float CameraCtrl::FramedDistance() { return PlayerTable::Instance().cameraDis * DistanceFactor(); }
float CameraCtrl::FramedHight() { return PlayerTable::Instance().cameraHight * HightFactor(); }

void CameraCtrl::LateUpdate() {
    CameraRotationDrag();
    CameraRotation();
}

void CameraCtrl::CameraRotationDrag() {
    auto* in = _input.get();
    if (!in) return;
    in->Refresh();
    const glm::vec2 look = in->look;
    // The threshold is on the squared length, so looks shorter than 0.1 are dropped. The lock
    // stops only the turning; CameraRotation still applies the angles held.
    if (glm::dot(look, look) >= 0.01f && !LockCameraPosition) {
        _targetYaw += look.x * 0.02f * rotSpeed;
        _targetPitch += look.y * 0.02f * rotSpeed;
    }
}

void CameraCtrl::CameraRotation() {
    _targetYaw =
        ClampAngle(_targetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    // The clamped pitch is stored back, so pushing on past TopClamp builds up no excess and the
    // reverse look acts at once. BottomClamp must not exceed TopClamp, as std::clamp requires.
    _targetPitch = ClampAngle(_targetPitch, BottomClamp, TopClamp);
    if (auto* target = CameraTarget.get())
        target->transform().SetEulerAngles({_targetPitch + CameraAngleOverride, _targetYaw, 0});
}

float CameraCtrl::ClampAngle(float angle, float min, float max) {
    // Takes off one turn per call: 365 becomes 5 and -370 becomes -10, while exactly 360 stays.
    // Yaw is given the whole float range as limits, so for it only this wrap acts.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

engine::Sequence CameraCtrl::Pause(float duration) {
    engine::Time::SetTimeScale(0);
    // The wait has to be on real time, because game time stands still at scale 0. A duration of 30
    // gives half a second.
    co_await engine::WaitForSecondsRealtime{duration / 60.0f};
    engine::Time::SetTimeScale(1);
}

engine::Sequence CameraCtrl::Shake(float duration, float strength) {
    engine::Ref<engine::GameObject> target = CameraTarget;
    if (!target) co_return;
    const glm::vec3 home = target->transform().position();
    while (duration > 0) {
        if (!target) co_return;
        // Every offset is taken from home, not from the last position, so the jitter cannot wander
        // off.
        target->transform().SetPosition(home + engine::Random::insideUnitSphere() * strength);
        duration -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (target) target->transform().SetPosition(home);
}

void CameraCtrl::PlayCameraShake() {
    StartSequence(Pause(1));
    StartSequence(Shake(0.25f, 0.25f));
}

void CameraCtrl::HitPause(int duration) { StartSequence(Pause(static_cast<float>(duration))); }

void CameraCtrl::TakeShake(float duration, float strength) { StartSequence(Shake(duration, strength)); }

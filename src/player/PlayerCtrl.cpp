/*
 * Runs the player's beast frame by frame: button presses first, then the ground test, gravity,
 * movement and health regeneration. Movement turns the input vector into a heading relative to the
 * camera and afterwards checks the result against the ground. Attacking, eating and using the
 * skill only start clips and set flags; the model's own controller reads SetFreeSkill when the
 * clip reaches its impact. Health lives in the shared player record, and each change made here is
 * announced with "UpdatePlayerHp". InitInfo has to run before there is a model or an animator to
 * drive, which Start takes care of.
 */
#include "player/PlayerCtrl.h"

#include <cmath>

#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "flow/MusicManager.h"
#include "flow/OtherSetting.h"
#include "host/ADManager.h"
#include "platform/anim/Animator.h"
#include "platform/object/Prefabs.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "player/CameraCtrl.h"
#include "player/InputState.h"
#include "player/PlayerActions.h"
#include "player/PlayerModelCtrl.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
// Unity's smooth-damp of an angle (degrees): a critically damped spring towards `target` along the
// shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // fmod leaves a difference between -360 and 360, and the two corrections bring it within half
    // a turn. From 350 to 10 the difference -340 becomes 20, so the target becomes 370 and the
    // turn goes the short way.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    target = current + delta;
    // The floor keeps the division below from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // An approximation of e^-x, for x = 1 about 0.368. It stays between 0 and 1 for any step that
    // is not negative, so a long frame cannot make the spring swing out.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        // The output has just been set to the target, so this yields 0 and the turn carries no
        // speed past it.
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// The clamp matters because callers pass frame time times a rate: at rate 10 a frame of 0.2 s
// gives t = 2, which would overshoot b.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The floating number's text: the amount with its fraction cut off towards zero.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

void Report(const char* event) {
    if (ADManager::_instance) ADManager::_instance->onEvent(event);
}
}  // namespace

PlayerCtrl::~PlayerCtrl() {
    // Cleared only while it still points here, so the end of an old controller does not wipe out a
    // newer one's entry.
    if (Instance == this) Instance = nullptr;
}

void PlayerCtrl::Awake() {
    Instance = this;
    // Attack and Eat schedule the cooldown's end by this name, so the strings must agree.
    RegisterOperation("Delay_ResetAtkCD", [this] { Delay_ResetAtkCD(); });
    isDie = false;
    isGod = false;
    canMove = true;
}

void PlayerCtrl::OnDestroy() {
    PlayerActions::Unbind(this);
    if (Instance == this) Instance = nullptr;
}

void PlayerCtrl::Start() {
    _mainCamera = GameObject::FindWithTag("MainCamera");
    _controller = GetComponent<engine::CharacterController>();
    _input = GetComponent<InputState>();
    // The character controller has to be looked up before this call, which restarts it after
    // placing the beast.
    InitInfo(false);
    // Until the on-screen buttons take them, the actions go straight to the beast.
    engine::Ref<PlayerCtrl> me(this);
    auto bind = [&](Action action, void (PlayerCtrl::*op)()) {
        // An operation that is already bound stays, so on-screen buttons that came first are not
        // overridden.
        if (PlayerActions::IsBound(action)) return;
        PlayerActions::Bind(action, this, [me, op] {
            if (!me) return false;
            (me.get()->*op)();
            return true;
        });
    };
    bind(Action::Attack, &PlayerCtrl::Attack);
    bind(Action::Eat, &PlayerCtrl::Eat);
    bind(Action::Skill, &PlayerCtrl::Skill);
    engine::Ref<engine::Object> self(this);
    // The reference is tested before the member call, so a message arriving after this controller
    // is gone does nothing.
    Messenger::AddListener<std::string>("ChangeSkill", [self, this](std::string skillTemplate) {
        if (self) OnChangeSkill(skillTemplate);
    });
}

// The comparison is with the full name of the instantiated copy, suffix included; a name not
// listed gets the common offset at the end.
glm::vec3 PlayerCtrl::ModelOffset(const std::string& cloneName) {
    if (cloneName == "巨鲲(Clone)") return {0, 2, 0};
    if (cloneName == "鸡蛇兽(Clone)") return {0, 0, 0};
    if (cloneName == "烛龙(Clone)") return {0, 0.1f, 0};
    return {0, -0.1f, -0.5f};
}

void PlayerCtrl::InitInfo(bool IsPlayScaleAni) {
    PlayerTable& table = PlayerTable::Instance();
    RunSpeed = table.runSpeed;
    table.hp = static_cast<float>(table.maxHp);

    // Without an authored node the model hangs directly under the root.
    engine::Transform* node = ModelNode ? &ModelNode->transform() : &transform();
    GameObject* model = engine::Prefabs::Instantiate(table.modelTemplate(), node);
    PlayerModel = model;
    if (model) {
        model->transform().SetLocalPosition(ModelOffset(model->name()));
        model->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        // A template that brings its own controller keeps it; a second one would answer the clip
        // events twice.
        if (!model->GetComponent<PlayerModelCtrl>()) model->AddComponent<PlayerModelCtrl>();
        meshRenderer = model->GetComponentInChildren<engine::ModelRenderer>(true);
        const glm::vec3 scale = table.originalScale;
        if (IsPlayScaleAni) {
            Shine(*model);
            model->transform().SetLocalScale(glm::vec3(0));
            // Movement is released only when the model has reached full size, which ends a hold
            // set before the growth.
            engine::DOScale(model->transform(), scale, 0.1f).OnComplete([] { canMove = true; });
        } else {
            model->transform().SetLocalScale(scale);
        }
        _animator = model->GetComponent<engine::Animator>();
    } else {
        // Drops the references to the former model's parts; the code that plays clips tests the
        // animator first.
        meshRenderer = nullptr;
        _animator = nullptr;
    }
    // A new life starts at its level's birth point; a beast that grows into a new one stays where it
    // stands (the growth show plays around it).
    if (BornPointHandler && !IsPlayScaleAni) transform().SetPosition(BornPointHandler(table.lv));
    if (_controller) _controller->SetEnabled(false), _controller->SetEnabled(true);
    _verticalVelocity = 0;
    // Gives KeepOnGround a place to return to before the beast has stood on any ground.
    _lastGround = transform().position();
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraAdjust();
}

// A bright rim over the new beast that fades from 5 to 0 over 2.5 s, then its own shaders again.
void PlayerCtrl::Shine(GameObject& model) {
    auto* renderer = model.GetComponentInChildren<engine::ModelRenderer>(true);
    if (!renderer) return;
    // Has to come before the materials are collected, so that the list holds the ones this model
    // draws with from now on.
    renderer->model().InstantiateMaterials();
    struct Shone {
        std::shared_ptr<engine::Material> material;
        std::string shader;
    };
    // Shared ownership, because both callbacks below run after this function has returned and need
    // the materials and their former shader names.
    auto shone = std::make_shared<std::vector<Shone>>();
    for (auto& m : renderer->model().materials)
        if (m) shone->push_back({m, m->shader()});
    for (auto& s : *shone) s.material->SetShader("Custom/InnerGloss");
    engine::DOValue(
        5, 0, 2.5f,
        [shone](float f) {
            for (auto& s : *shone) s.material->SetFloat("_FresnelBright", f);
        },
        engine::Ref<engine::Object>(&model))
        .OnComplete([shone] {
            for (auto& s : *shone) s.material->SetShader(s.shader);
        });
}

engine::Animator* PlayerCtrl::animator() const { return _animator.get(); }

// The ground test comes before gravity and movement because both read Grounded. Regeneration is
// outside the canMove test, so it goes on while a menu holds the beast still.
void PlayerCtrl::Update() {
    PlayerActions::Poll();
    GroundedCheck();
    if (canMove) {
        ApplyGravity();
        if (canMove && !isDie) Move();
    }
    Regenerate();
}

void PlayerCtrl::GroundedCheck() {
    const glm::vec3 p = transform().position();
    // A negative offset raises the centre: with -0.14 and radius 0.28 the sphere reaches from 0.14
    // below the root to 0.42 above it.
    Grounded = engine::Physics::CheckSphere({p.x, p.y - GroundedOffset, p.z}, GroundedRadius, GroundLayers);
}

void PlayerCtrl::ApplyGravity() {
    // A small constant downward speed holds the beast against the ground. Without the reset,
    // gravity would add up while it stands, and it would drop at high speed when stepping off a
    // ledge.
    if (Grounded && !isDie && _verticalVelocity < 0) _verticalVelocity = -2;
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * engine::Time::deltaTime();
}

void PlayerCtrl::Move() {
    const float dt = engine::Time::deltaTime();
    glm::vec2 move{0, 0};
    bool analog = false;
    if (auto* in = _input.get()) {
        in->Refresh();
        move = in->move;
        analog = in->analog;
    }
    const bool idle = glm::dot(move, move) < 1e-10f;
    const float targetSpeed = idle ? 0.0f : RunSpeed;
    glm::vec3 velocity = _controller ? _controller->velocity() : glm::vec3(0);
    // Falling must not count as running speed.
    velocity.y = 0;
    const float currentSpeed = glm::length(velocity);
    // Keys give 1, while a stick half way out gives 0.5 and so aims at half the run speed.
    const float magnitude = analog ? glm::length(move) : 1.0f;
    if (currentSpeed < targetSpeed - 0.1f || currentSpeed > targetSpeed + 0.1f) {
        // Eases by a share of the gap: from rest, with RunSpeed 6, rate 10 and a frame of 0.02 s,
        // t is 0.2 and the speed becomes 1.2.
        _speed = Lerp(currentSpeed, targetSpeed * magnitude, dt * SpeedChangeRate);
        _speed = std::nearbyint(_speed * 1000.0f) / 1000.0f;  // halves to the even neighbour
    } else {
        _speed = targetSpeed;
    }
    _animationBlend = Lerp(_animationBlend, targetSpeed, dt * SpeedChangeRate);
    if (idle) {
        // The easing above comes ever closer to 0 without arriving; the extra subtraction finishes
        // it, and the next line stops it from going negative.
        _animationBlend -= dt;
        if (_animationBlend <= 0) _animationBlend = 0;
    } else {
        const float cameraYaw = _mainCamera ? _mainCamera->transform().eulerAngles().y : 0.0f;
        // With x as the first argument the angle runs clockwise from forward: (0, 1) gives 0 and
        // (1, 0) gives 90 degrees. Adding the camera's yaw makes forward mean away from the
        // camera.
        _targetRotation = std::atan2(move.x, move.y) * 57.29578f + cameraYaw;
        const float yaw = SmoothDampAngle(transform().eulerAngles().y, _targetRotation, _rotationVelocity,
                                          RotationSmoothTime, dt);
        transform().SetEulerAngles({0, yaw, 0});
    }
    // While idle the target rotation keeps its last value, so the beast coasts to a stop the way
    // it was going. The path follows the new heading at once; only the body's turn is smoothed.
    const float heading = glm::radians(_targetRotation);
    const glm::vec3 direction{std::sin(heading), 0, std::cos(heading)};
    const glm::vec3 displacement = direction * (_speed * dt) + glm::vec3(0, _verticalVelocity * dt, 0);
    if (_controller)
        _controller->Move(displacement);
    else
        transform().Translate(displacement, true);
    KeepOnGround();
    if (auto* a = _animator.get()) {
        a->SetFloat("Speed", _animationBlend);
        a->SetFloat("MotionSpeed", magnitude);
    }
}

// The beast never ends up under the ground or off the world's edge: under the ground it is put back
// on top; where there is no ground below at all it goes back to where it last stood.
void PlayerCtrl::KeepOnGround() {
    const glm::vec3 p = transform().position();
    engine::RaycastHit hit;
    // Starting 500 above finds the ground even when the beast is already beneath it, and a length
    // of 2000 reaches 1500 below it.
    const bool ground = engine::Physics::Raycast(p + glm::vec3(0, 500, 0), {0, -1, 0}, hit, 2000,
                                                 GroundLayers, engine::QueryTriggers::Ignore);
    if (!ground) {
        PlaceAt(_lastGround);
        return;
    }
    // Half a unit of tolerance leaves small unevenness alone. With ground at 10, a beast at 9.4 is
    // lifted to 10.05, while one at 9.6 stays.
    if (hit.point.y > p.y + 0.5f) {
        PlaceAt({p.x, hit.point.y + 0.05f, p.z});
        return;
    }
    // Remembered only while the ground test holds, so that a jump or fall is not recorded as the
    // place to go back to.
    if (Grounded) _lastGround = p;
}

// Clearing the falling speed lets the beast start from rest; otherwise it would go on with the
// fall it was rescued from.
void PlayerCtrl::PlaceAt(glm::vec3 position) {
    if (_controller) _controller->SetEnabled(false);
    transform().SetPosition(position);
    if (_controller) _controller->SetEnabled(true);
    _verticalVelocity = 0;
}

void PlayerCtrl::Regenerate() {
    PlayerTable& table = PlayerTable::Instance();
    if (isAutoRecive && table.hp < table.maxHp) {
        MyTools::SetActive(HealthLoopEffect.get(), true);
        interval += engine::Time::deltaTime();
        // Health comes in ticks 3 s apart, each worth 0.3 of the record's rate: a rate of 10
        // restores 3 points.
        if (interval < 3) return;
        interval = 0;
        const float heal = table.hpReceiveRate * 0.3f;
        table.hp = table.hp + heal;
        if (table.hp >= table.maxHp) {
            // The loop effect stays on for the rest of this frame and goes off in the next, when
            // the test at the top fails.
            isAutoRecive = false;
            table.hp = static_cast<float>(table.maxHp);
        }
        engine::FloatingTextParams params;
        params.color = {0, 1, 0, 1};
        params.size = 40;
        params.speed = 20;
        params.verticalAcceleration = 0.5f;
        params.accelerationFactor = 0;
        params.style = engine::FloatingTextStyle::Recovery;
        engine::RenderSystem::FloatText(NumberPoint(), "+ " + Whole(heal), params);
        Messenger::Broadcast("UpdatePlayerHp");
        return;
    }
    MyTools::SetActive(HealthLoopEffect.get(), false);
}

glm::vec3 PlayerCtrl::NumberPoint() const { return transform().position() + glm::vec3(0, 2.5f, 0); }

bool PlayerCtrl::CheckClipName(const std::string& clipName) const {
    auto* a = _animator.get();
    return a && a->HasClip(clipName);
}

void PlayerCtrl::Attack() {
    // A press during a skill is dropped here, before it could clear SetFreeSkill and turn the
    // skill's impact into a bite.
    if (!SkillComplete) return;
    SetFreeSkill = false;
    Report("firstAttack");
    if (isAtkCD && !isDie) {
        isAtkCD = false;
        std::string state;
        if (PlayerTable::Instance().monsterId == 17) {
            state = "Atk_2";
        } else {
            // The upper bound is exclusive, so this picks Atk_1 or Atk_2; a model without the
            // chosen clip uses Atk_1.
            state = "Atk_" + std::to_string(engine::Random::Range(1, 3));
            if (!CheckClipName(state)) state = "Atk_1";
        }
        if (auto* a = _animator.get()) a->Play(state, 0);
        // The value is a wait in seconds, so a larger AtkSpeed means slower attacks, whatever the
        // clip's length.
        Invoke("Delay_ResetAtkCD", OtherSetting::Instance().AtkSpeed);
    }
    isAutoRecive = false;
}

void PlayerCtrl::Eat() {
    SetFreeSkill = false;
    Report("firstEat");
    // The cooldown flag is shared with Attack, so a bite and an eat cannot start on top of each
    // other.
    if (isAtkCD && !isDie) {
        isAtkCD = false;
        if (auto* a = _animator.get()) a->Play(CheckClipName("Atk_2") ? "Atk_2" : "Atk_1", 0);
        Invoke("Delay_ResetAtkCD", 1.5f);
    }
    isAutoRecive = false;
}

void PlayerCtrl::Skill() {
    // Stays set after the clip, until the next accepted attack press or an eat press clears it.
    SetFreeSkill = true;
    SkillComplete = false;
    if (auto* a = _animator.get()) a->Play("Atk_1", 0);
    engine::Ref<PlayerCtrl> self(this);
    // A timer and not the clip ends the skill, so attacks become possible again even on a model
    // without an animator.
    TimeManager::DelayCallBack(1.5f, [self] {
        if (self) self->SkillComplete = true;
    });
}

void PlayerCtrl::Delay_ResetAtkCD() { isAtkCD = true; }

void PlayerCtrl::UpdatePlayerHp(float damage) {
    if (isGod) return;
    if (auto* a = _animator.get()) a->Play("Hurt", 0);
    Messenger::Broadcast("ShowHitImgAni");
    PlayerTable& table = PlayerTable::Instance();
    table.hp = table.hp - damage;
    engine::FloatingTextParams params;
    params.color = {0, 1, 0, 1};
    params.size = 40;
    params.speed = 20;
    params.verticalAcceleration = -1;
    params.accelerationFactor = 4;
    params.style = engine::FloatingTextStyle::Damage;
    engine::RenderSystem::FloatText(NumberPoint(), "- " + Whole(damage), params);
    if (table.hp <= 0) {
        // Set before the broadcast below, so that listeners read 0 and not a negative health.
        table.hp = 0.0f;
        Die();
    }
    Messenger::Broadcast("UpdatePlayerHp");
    isAutoRecive = false;
}

void PlayerCtrl::Die() {
    isDie = true;
    if (auto* a = _animator.get()) a->Play("Die", 0);
    canMove = false;
    isAutoRecive = false;
    isGod = true;
    // The callback keeps this death's number. If the beast is revived and dies again 2 s later,
    // the first timer finds 2 instead of its own 1 and stops; a beast that is alive by then is
    // stopped by the isDie test.
    const unsigned life = ++_life;
    engine::Ref<PlayerCtrl> self(this);
    TimeManager::DelayCallBack(3.0f, [self, life] {
        if (!self || self->_life != life || !isDie) return;
        MusicManager::Sound(2);
        if (LoseHandler) LoseHandler();
    });
}

void PlayerCtrl::OnChangeSkill(const std::string& skillTemplate) {
    auto* model = PlayerModel.get();
    auto* modelCtrl = model ? model->GetComponent<PlayerModelCtrl>() : nullptr;
    // Without a model there is nothing to hang the skill on, so the change is dropped.
    if (!modelCtrl) return;
    modelCtrl->ReplaceSkill(skillTemplate);
}

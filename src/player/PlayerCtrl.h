#pragma once
// PlayerCtrl: the one controller of the player's beast, on the player's root object (tag "Player").
// It builds the beast's model under ModelNode from the player record, walks it over the ground from
// the input state relative to the camera's heading, keeps gravity on it, starts the bite, eat and skill
// animations, takes damage, regenerates health and handles death. The impact of a bite (what it hits,
// damage, eating) happens in the model's own PlayerModelCtrl at the clip's "AttackEvent".
//
// Contract
// - Instance is this controller from its creation until it is destroyed (with the world scene).
// - isGod, canMove and isDie are process-wide: menus, popups, videos, skills and the session manager
//   read and write them. A new controller starts a new life: isDie and isGod false, canMove true.
// - UpdatePlayerHp(damage) is the one way damage reaches the beast; negative damage heals. While isGod
//   nothing happens at all (no hurt clip, number or event). Health never goes below 0 and Die runs
//   once per life (it sets isGod).
// - Die: 3 s later the lose sound plays and LoseHandler runs (the session manager shows its lose panel).
// - Authored fields are scene references set by the scene builder before the first frame; absent
//   ones are skipped. Times are game seconds, speeds world units per second, angles degrees.
// - Keys read: the player record (PlayerTable). Analytics: "firstAttack" on every attack press,
//   "firstEat" on every eat press.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Layers.h"

namespace engine {
class Animator;
class CharacterController;
class ModelRenderer;
class OutlineEffect;
}  // namespace engine
class InputState;

class PlayerCtrl : public engine::Component {
  public:
    static inline PlayerCtrl* Instance = nullptr;

    // Invulnerable: damage to the beast is ignored while true (any panel, popup, video or skill open).
    static inline bool isGod = false;
    // Gravity and movement run only while true.
    static inline bool canMove = true;
    // The beast is dead.
    static inline bool isDie = false;
    // Runs 3 s after death, after the lose sound: shows the session manager's lose panel (set by the
    // world's content; nothing when absent).
    static inline std::function<void()> LoseHandler;
    // Where a beast of level `lv` is placed when its model is built (the world scene controller's
    // birth points); the root stays where it is when absent.
    static inline std::function<glm::vec3(int lv)> BornPointHandler;

    float RunSpeed = 6;  // current top ground speed; reset from the record by InitInfo
    float RotationSmoothTime = 0.12f;
    float SpeedChangeRate = 10;
    float Gravity = -15;
    bool Grounded = true;
    float GroundedOffset = -0.14f;  // the ground test sphere sits this far below the root (so above the feet)
    float GroundedRadius = 0.28f;
    engine::LayerMask GroundLayers = engine::LayerMask::GetMask({"Terrain", "Default"});

    // Authored.
    engine::Ref<engine::GameObject> ModelNode;
    engine::Ref<engine::GameObject> HealthLoopEffect, ExperienceEffect, CoinEffect, CoinDisappearEffect;
    engine::Ref<engine::OutlineEffect> outlineEffect;

    // Run-time.
    engine::Ref<engine::GameObject> PlayerModel;
    engine::Ref<engine::ModelRenderer> meshRenderer;
    bool isAutoRecive = false;  // health regeneration is running
    float interval = 0;         // seconds towards the next regeneration tick
    bool SetFreeSkill = false;  // the next impact releases the skill instead of a bite
    bool SkillComplete = true;  // false while a skill animation runs
    bool isAtkCD = true;        // true: the attack is ready

    ~PlayerCtrl() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the beast's model from the record (with the shine and pop-in when IsPlayScaleAni), at
    // full health, and lets the camera take the beast's distance and height.
    void InitInfo(bool IsPlayScaleAni);
    void Attack();
    void Eat();
    void Skill();
    void UpdatePlayerHp(float damage);
    void Die();
    void Delay_ResetAtkCD();
    bool CheckClipName(const std::string& clipName) const;

    engine::Animator* animator() const;
    float speed() const { return _speed; }
    // A boss's poison slows the beast for a moment (the movement eases back up from there).
    void SetSpeed(float speed) { _speed = speed; }
    float animationBlend() const { return _animationBlend; }
    float targetRotation() const { return _targetRotation; }
    float verticalVelocity() const { return _verticalVelocity; }

    // The model's local position under its node, by the copy's name ("巨鲲(Clone)").
    static glm::vec3 ModelOffset(const std::string& cloneName);

  private:
    void GroundedCheck();
    void ApplyGravity();
    void Move();
    void KeepOnGround();
    void PlaceAt(glm::vec3 position);
    void Regenerate();
    glm::vec3 NumberPoint() const;
    void Shine(engine::GameObject& model);
    void OnChangeSkill(const std::string& skillTemplate);

    float _speed = 0;
    float _animationBlend = 0;
    float _targetRotation = 0;
    float _rotationVelocity = 0;
    float _verticalVelocity = 0;
    float _terminalVelocity = 53;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<InputState> _input;
    engine::Ref<engine::GameObject> _mainCamera;
    glm::vec3 _lastGround{0};
    // Bumped by every death and revival, so the lose panel of an earlier death never shows.
    unsigned _life = 0;
};

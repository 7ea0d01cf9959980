/*
 * Marks on the ground where a boss's skill will strike, then settles the strike. GetSkillPos
 * supplies a point under the player; ShowSkillArea places and sizes the marker, remembers the boss
 * and the radius, and starts the fade-in. The fade does not deal the damage: CheckDamage is a
 * separate call that uses the remembered radius and boss, hurts the player if inside, and picks
 * the boss's next state.
 */
#include "player/SkillIndicator.h"

#include <glm/gtx/quaternion.hpp>

#include "bosses/BossAI.h"
#include "core/TimeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "player/PlayerCtrl.h"

void SkillIndicator::Start() { TakeParts(); }

// The boss may show the marker before its first frame (it is made hidden), so the parts are taken
// on first need.
void SkillIndicator::TakeParts() {
    if (_hasParts) return;
    // Set before the lookup, so the child's parts are searched for once even when there is no
    // child.
    _hasParts = true;
    if (transform().childCount() > 0) {
        engine::GameObject& first = transform().GetChild(0)->gameObject();
        if (auto* r = first.GetComponent<engine::MeshRenderer>()) material = r->sharedMaterial();
        if (auto* f = first.GetComponent<engine::MeshFilter>(); f && f->mesh)
            oriRadius =
                (f->mesh->BoundsMax().x - f->mesh->BoundsMin().x) * 0.5f * first.transform().localScale().x;
        // oriRadius above is half the mesh width times the child's own scale: a mesh from -5 to 5
        // at scale 0.2 gives 1.
        projector = first.GetComponent<engine::Projector>();
    }
    if (!nearObj) nearObj = engine::GameObject::FindWithTag("Player");
}

void SkillIndicator::OnEnable() { AlignToGround(); }

// Tilts the marker to the slope by the shortest turn from its up axis to the ground normal,
// applied on top of its present rotation. With no terrain within 2 m below, the rotation stays as
// it is.
void SkillIndicator::AlignToGround() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform().position(), {0, -1, 0}, hit, 2,
                                 engine::LayerMask::GetMask({"Terrain"}))) {
        const glm::vec3 up = transform().up();
        const glm::quat turn = glm::rotation(glm::normalize(up), glm::normalize(hit.normal));
        transform().SetRotation(turn * transform().rotation());
    }
}

glm::vec3 SkillIndicator::GetSkillPos() {
    TakeParts();
    engine::GameObject* target = nearObj.get();
    if (!target) return glm::vec3(0);
    // From a little above the feet, so ground right under them is found.
    const glm::vec3 feet = target->transform().position();
    engine::RaycastHit hit;
    // Starting 0.5 above the feet, a ray of 10.5 reaches 10 m below them. The point returned lies
    // 0.2 above the ground.
    if (engine::Physics::Raycast(feet + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, 10.5f,
                                 engine::LayerMask::GetMask({"Terrain"})))
        return hit.point + glm::vec3(0, 0.2f, 0);
    return feet;
}

void SkillIndicator::ShowSkillArea(glm::vec3 pos, float dis, float /*time*/, BossAI* bossAI) {
    TakeParts();
    targetAI = bossAI;
    gameObject()->SetActive(true);
    transform().SetPosition(pos);
    // Needed after the move: OnEnable may have aligned the marker already, but at its former
    // position.
    AlignToGround();
    // The damage radius follows the drawn size: oriRadius 1 and dis 6 give 6, and the projector's
    // size becomes 3.6.
    radius = oriRadius * dis;
    transform().SetLocalScale({dis, transform().localScale().y, dis});
    if (auto* p = projector.get()) p->orthographicSize = dis * 0.6f;
    // Ends an earlier fade still running, so that two do not write the same material's alpha.
    StopAllSequences();
    StartSequence(Fade());
}

engine::Sequence SkillIndicator::Fade() {
    if (!material) co_return;
    glm::vec4 c = material->color();
    c.a = 0.1f;
    material->SetColor(c);
    if (auto* p = projector.get()) p->material = material;
    // The whole part of readyTime counts steps of 0.1 s: 10 gives about one second, with alpha
    // rising from 0.1 to 0.3.
    for (int i = 0; i < static_cast<int>(readyTime); ++i) {
        co_await engine::WaitForSeconds{0.1f};
        c.a += 0.02f;
        material->SetColor(c);
        if (auto* p = projector.get()) p->material = material;
    }
}

void SkillIndicator::CheckDamage(int /*value*/) {
    gameObject()->SetActive(false);
    BossAI* boss = targetAI.get();
    const auto hits = engine::Physics::OverlapSphere(transform().position(), radius,
                                                     engine::LayerMask::GetMask({"Player"}));
    // The fallback type only fills the variable when the boss is gone; the state changes below
    // also require a boss.
    const EnemyType type = boss ? boss->enemyType : EnemyType::巨蝎;
    if (!hits.empty()) {
        nearObj = engine::GameObject::FindWithTag("Player");
        const float atk = boss ? boss->currentEnemyInfo.atkValue : 0;
        // A boss attack of 40 gives 40 x 1.5 = 60, spread by the random factor to 51 to 69.
        for (std::size_t i = 0; i < hits.size(); ++i)
            if (PlayerCtrl* player = PlayerCtrl::Instance)
                player->UpdatePlayerHp(atk * 1.5f * engine::Random::Range(0.85f, 1.15f));
        if (boss && type == EnemyType::巨蝎) {
            if (PlayerCtrl* player = PlayerCtrl::Instance) {
                // Saved before the cut, since ResurmSpeed puts this value back 3 s later: a speed
                // of 8 drops to 2, then returns to 8.
                oriSpeed = player->speed();
                player->SetSpeed(oriSpeed / 4);
            }
            engine::Ref<SkillIndicator> self(this);
            TimeManager::DelayCallBack(3, [self] {
                if (self) self->ResurmSpeed();
            });
            boss->ang = 0;
            boss->SetBossState(AIState::Chase);
            return;
        }
    } else if (boss && type == EnemyType::巨蝎) {
        // A miss sends this boss type to Move, where a hit sends it to Chase.
        boss->SetBossState(AIState::Move);
    }
    if (!boss) return;
    // These two types change state whether or not the strike hit.
    if (type == EnemyType::火龙) boss->SetBossState(AIState::FlyIdle);
    if (type == EnemyType::血猿) boss->SetBossState(AIState::Chase);
}

void SkillIndicator::ResurmSpeed() {
    if (PlayerCtrl* player = PlayerCtrl::Instance) player->SetSpeed(oriSpeed);
}

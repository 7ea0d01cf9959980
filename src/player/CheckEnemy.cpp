/*
 * Shows and hides enemy head bars as bodies cross the beast's sight sphere, and switches the
 * beast's regeneration with the help of isIn, which lets one staying enemy claim the sphere until
 * an exit clears it. The same object carries the evolution show: the StartBigUp message starts a
 * chain of tweens on the body and then pulls in the monsters around it. Those steps finish seconds
 * later, so their callbacks hold references and test them before use.
 */
#include "player/CheckEnemy.h"

#include <algorithm>

#include "bosses/BossAI.h"
#include "core/Messenger.h"
#include "core/MyTools.h"
#include "creatures/Dissolve.h"
#include "creatures/EnemyAi.h"
#include "flow/OtherSetting.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/FollowRig.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "player/CameraCtrl.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
void SetRegeneration(bool on) {
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->isAutoRecive = on;
}
}  // namespace

void CheckEnemy::Start() {
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
    if (auto* s = sphereCollider.get()) s->SetRadius(OtherSetting::Instance().CanSeeEnemy);
    // The listener holds a reference instead of a bare pointer, so a message arriving after this
    // object is gone does nothing.
    engine::Ref<CheckEnemy> self(this);
    Messenger::AddListener<int>("StartBigUp", [self](int) {
        if (!self) return;
        self->GrowthShow();
        self->AdsorbAllEnemy();
    });
}

void CheckEnemy::OnTriggerEnter(engine::Collider& other) {
    GameObject& go = *other.gameObject();
    if (go.CompareTag("Enemy")) {
        auto* ai = go.GetComponent<EnemyAi>();
        if (!ai) return;
        enemyAi = ai;
        // A body without health gets no bar, even when it has only just come into sight.
        MyTools::SetActive(ai->hpPanel.get(), ai->currentEnemyInfo.hp > 0);
    } else if (go.CompareTag("Boss")) {
        auto* boss = go.GetComponent<BossAI>();
        if (!boss) return;
        bossAI = boss;
        MyTools::SetActive(boss->hpPanel.get(), boss->currentEnemyInfo.hp > 0);
    }
}

void CheckEnemy::OnTriggerStay(engine::Collider& other) {
    GameObject& go = *other.gameObject();
    // Stay is reported again and again for each body inside; once one enemy has set the flag, the
    // rest return here until an exit clears it.
    if (isIn) return;
    if (go.CompareTag("Enemy")) {
        auto* ai = go.GetComponent<EnemyAi>();
        if (!ai) return;
        isIn = true;
        enemyAi = ai;
        if (ai->currentEnemyInfo.hp <= 0) {
            MyTools::SetActive(ai->hpPanel.get(), false);
            return;
        }
        MyTools::SetActive(ai->hpPanel.get(), true);
        SetRegeneration(false);
    } else if (go.CompareTag("Boss")) {
        auto* boss = go.GetComponent<BossAI>();
        if (!boss) return;
        isIn = true;
        bossAI = boss;
        if (boss->currentEnemyInfo.hp <= 0) {
            MyTools::SetActive(boss->hpPanel.get(), false);
            return;
        }
        MyTools::SetActive(boss->hpPanel.get(), true);
        SetRegeneration(false);
    }
}

void CheckEnemy::OnTriggerExit(engine::Collider& other) {
    GameObject& go = *other.gameObject();
    if (go.CompareTag("Enemy")) {
        if (auto* ai = enemyAi.get()) MyTools::SetActive(ai->hpPanel.get(), false);
    } else if (go.CompareTag("Boss")) {
        if (auto* boss = bossAI.get()) MyTools::SetActive(boss->hpPanel.get(), false);
    } else {
        // Other bodies leaving must not reach the lines below, or any passing collider would
        // restart regeneration.
        return;
    }
    // One enemy leaving clears the flag even while others remain. The next OnTriggerStay for one
    // of those with health sets it again and stops regeneration once more.
    isIn = false;
    SetRegeneration(true);
}

void CheckEnemy::GrowthShow() {
    // The close camera of the show: 7 back and 3 up, drawn back in proportion for a giant whose own
    // camera is farther than 10, so the turning body never sweeps through the lens.
    if (CameraCtrl::Instance)
        if (auto* rig = CameraCtrl::Instance->VirtualCamera.get()) {
            // The factor comes to a tenth of cameraDis, never below 1. A cameraDis of 20 gives 2,
            // so distance 14 and height 6; a cameraDis of 5 gives 0.5, raised to 1, so 7 and 3.
            const float scale = std::max(1.0f, 0.7f * PlayerTable::Instance().cameraDis / 7.0f);
            rig->cameraDistance = 7 * scale;
            rig->shoulderHeight = 3 * scale;
        }
    // The body rises by a size of its own: one unit for a beast framed at the show's 7, under a third of
    // that for a frog, which a whole unit would throw out of the frame.
    const float lift = PlayerTable::Instance().cameraDis / 7.0f;
    engine::Transform& t = transform();
    const glm::vec3 rest = t.localPosition();
    // The lift is the local height to reach, not a step added to rest.y; x and z keep their
    // values. A cameraDis of 3.5 rises to 0.5.
    engine::DOLocalMove(t, {rest.x, lift, rest.z}, 1);
    engine::DOLocalRotate(t, {0, 150, 0}, 1);
    engine::Ref<CheckEnemy> self(this);
    // Scales here are absolute targets. The lambda uses self untested, so each callback has to
    // test it before calling.
    auto pulse = [self](float to, float seconds) {
        return engine::DOScale(self->transform(), glm::vec3(to), seconds);
    };
    // The delay of 1.1 s lets the one-second rise and turn finish first. Each pulse starts when
    // the one before completes, so no two of them scale the body at once. They end at 1.3, 1.5,
    // 1.8, 2.1 and 2.5 s; the wait of 2 s and the return of 1 s bring the show to 5.5 s.
    pulse(1.1f, 0.2f).SetDelay(1.1f).OnComplete([self, pulse] {
        if (!self) return;
        pulse(0.7f, 0.2f).OnComplete([self, pulse] {
            if (!self) return;
            pulse(1.4f, 0.3f).OnComplete([self, pulse] {
                if (!self) return;
                pulse(1.0f, 0.3f).OnComplete([self, pulse] {
                    if (!self) return;
                    // Blur and zoom start together with the last and largest swell, and are left
                    // out when there is no current render system.
                    if (auto* rs = engine::RenderSystem::Current()) {
                        rs->effects().RadialBlur({0.52f, 0.48f}, 2, 0.25f);
                        rs->effects().Zoom({0.51f, 0.5f}, 2, 0.5f);
                    }
                    pulse(1.8f, 0.4f).OnComplete([self] {
                        if (!self) return;
                        engine::Transform& tr = self->transform();
                        const glm::vec3 p = tr.localPosition();
                        // Move, turn and scale all wait the same 2 s and return together. The
                        // camera is looked up again at the end, and CameraAdjust reads the table
                        // then, so the framing is that of the beast in the table at that moment.
                        engine::DOLocalMove(tr, {p.x, 0, p.z}, 1).SetDelay(2).OnComplete([] {
                            if (CameraCtrl::Instance) CameraCtrl::Instance->CameraAdjust();
                        });
                        engine::DOLocalRotate(tr, {0, 0, 0}, 1).SetDelay(2);
                        engine::DOScale(tr, glm::vec3(1), 1).SetDelay(2);
                    });
                });
            });
        });
    });
}

void CheckEnemy::AdsorbAllEnemy() {
    // Taken once: the monsters fly to where the beast stood at the start, even if it moves during
    // the pull.
    const glm::vec3 centre = transform().position();
    const auto found = engine::Physics::OverlapSphere(centre, 30, engine::LayerMask::GetMask({"Enemy"}),
                                                      engine::QueryTriggers::Collide);
    std::vector<engine::Ref<EnemyAi>> seen;
    for (engine::Collider* c : found) {
        GameObject& go = *c->gameObject();
        if (!go.CompareTag("Enemy")) continue;
        auto* ai = go.GetComponent<EnemyAi>();
        if (!ai) continue;
        // A monster with several colliders is pulled once.
        if (std::find(seen.begin(), seen.end(), engine::Ref<EnemyAi>(ai)) != seen.end()) continue;
        seen.push_back(ai);
        const EnemyType type = ai->currentEnemyInfo.enemyType;
        // Leaves the whole loop: monsters earlier in the result are already on their way, later
        // ones are left alone.
        if (type == EnemyType::巨鲲 || type == EnemyType::九尾) return;
        // The agent is switched off before the tween starts, so that navigation and tween do not
        // both move the body.
        if (auto* agent = ai->agent.get()) agent->SetEnabled(false);
        engine::Ref<EnemyAi> ref(ai);
        engine::DOMove(go.transform(), centre + glm::vec3(0, 1.8f, 0), 2).OnComplete([ref] {
            if (!ref) return;
            auto hide = [ref] {
                if (ref) ref->gameObject()->SetActive(false);
            };
            // A body with materials to dissolve gets hide passed to its fade; one without is
            // hidden on arrival.
            if (auto* d = ref->GetComponent<Dissolve>(); d && !d->materials.empty())
                d->DoFade(nullptr, hide);
            else
                hide();
        });
        MyTools::SetActive(ai->hpPanel.get(), false);
        ai->UpdateEnemyHp(99999);
        // The pull pays nothing: the body flying in is not food (its revival puts the layer back).
        go.SetLayer(engine::Layers::NameToLayer("Default"));
        engine::FloatingTextParams params;
        params.color = {1, 1, 1, 1};
        params.size = 100;
        params.speed = 20;
        params.verticalAcceleration = -1;
        params.accelerationFactor = 4;
        params.style = engine::FloatingTextStyle::Damage;
        engine::RenderSystem::FloatText(go.transform().position() + glm::vec3(0, 2, 0), "- 99999", params);
    }
}

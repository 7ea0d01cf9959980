#include "player/BiteTargets.h"

#include <cmath>

#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "creatures/Dissolve.h"
#include "creatures/EnemyAi.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerModelCtrl.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
// The bite's number over its target: white, rising and falling back.
void FloatDamage(const GameObject& target, float damage, float size) {
    engine::FloatingTextParams params;
    params.color = {1, 1, 1, 1};
    params.size = size;
    params.speed = 20;
    params.verticalAcceleration = -1;
    params.accelerationFactor = 4;
    params.style = engine::FloatingTextStyle::Damage;
    engine::RenderSystem::FloatText(target.transform().position() + glm::vec3(0, 2, 0),
                                    "- " + std::to_string(static_cast<long long>(std::trunc(damage))),
                                    params);
}

float HitFactor() { return engine::Random::Range(0.85f, 1.15f); }

void Shake() { engine::RenderSystem::ScreenShake(0.2f, 15, 0.5f); }

void ShowExperienceEffect(bool shown) {
    if (PlayerCtrl::Instance) MyTools::SetActive(PlayerCtrl::Instance->ExperienceEffect.get(), shown);
}

void BiteMonster(PlayerModelCtrl& beast, EnemyAi& enemy) {
    GameObject& body = *enemy.gameObject();
    beast.Focus(body);
    if (enemy.currentEnemyInfo.hp <= 0) return;
    const float damage = (PlayerTable::Instance().atkValue - enemy.currentEnemyInfo.def) * HitFactor();
    if (beast.isFirst) {
        enemy.PlaySound(enemy.die);
        beast.isFirst = false;
    }
    enemy.UpdateEnemyHp(damage);
    Shake();
    FloatDamage(body, damage, 100);
    Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", enemy.currentEnemyInfo, true);
    engine::Ref<EnemyAi> ref(&enemy);
    TimeManager::DelayCallBack(5.0f, [ref] {
        if (ref) Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", ref->currentEnemyInfo, false);
    });
    if (enemy.currentEnemyInfo.hp <= 0) {
        beast.isFirst = true;
        body.SetLayer(engine::Layers::NameToLayer("EnemyDie"));
    }
}

void EatMonster(PlayerModelCtrl& beast, EnemyAi& enemy) {
    GameObject& body = *enemy.gameObject();
    engine::Ref<GameObject> bodyRef(&body);
    engine::Ref<PlayerModelCtrl> self(&beast);
    engine::Ref<EnemyAi> ref(&enemy);
    auto done = [self] {
        if (self) self->EndEating();
    };
    auto removeOutline = [self, bodyRef, ref] {
        if (self && ref && ref->OutLineNode)
            self->RemoveOutline(*ref->OutLineNode);
        else if (self && bodyRef)
            self->RemoveOutline(*bodyRef);
    };
    Dissolve* dissolve = body.GetComponent<Dissolve>();
    engine::Tween shrink = engine::DOScale(body.transform(), glm::vec3(0), 0.4f);
    if (dissolve) {
        shrink.OnComplete([bodyRef] { MyTools::SetActive(bodyRef.get(), false); });
        dissolve->DoFade(
            [] {
                if (PlayerCtrl::Instance)
                    if (auto* e = PlayerCtrl::Instance->outlineEffect.get()) e->SetEnabled(false);
            },
            [removeOutline, done] {
                removeOutline();
                ShowExperienceEffect(false);
                done();
            });
    } else {
        shrink.OnComplete([bodyRef, done] {
            MyTools::SetActive(bodyRef.get(), false);
            done();
        });
        removeOutline();
        ShowExperienceEffect(false);
    }
    const EnemyInfo record = enemy.currentEnemyInfo;
    if (record.enemyType == EnemyType::九尾) {
        TimeManager::DelayCallBack(1.0f, [] {
            PlayerModelCtrl::ShowTip("成功击败<color=#ffff00>涂山九尾</color>!");
            engine::Prefs().SetInt("FoxIsDead", 1);
            BiteTargets::Won();
        });
    } else if (record.enemyType == EnemyType::巨鲲) {
        TimeManager::DelayCallBack(1.0f, [] {
            BiteTargets::Report("defeatFourthBoss");
            PlayerModelCtrl::ShowTip("成功击败<color=#ffff00>噬月巨鲲</color>!");
            engine::Prefs().SetInt("KunIsDead", 1);
        });
    }
    const float exp = record.exp;
    TimeManager::DelayCallBack(2.0f, [exp] {
        ShowExperienceEffect(true);
        Messenger::Broadcast<float>("UpdatePlayerExp", exp);
    });
    beast.CoinFlight(body, record);
}
}  // namespace

void BiteTargets::Bite(PlayerModelCtrl& beast, const std::vector<engine::Collider*>& found) {
    GameObject& first = *found.front()->gameObject();
    if (first.CompareTag("Enemy")) {
        if (auto* enemy = first.GetComponent<EnemyAi>()) BiteMonster(beast, *enemy);
        return;
    }
}

void BiteTargets::Eat(PlayerModelCtrl& beast, GameObject& body) {
    if (body.CompareTag("Enemy")) {
        if (auto* enemy = body.GetComponent<EnemyAi>()) EatMonster(beast, *enemy);
        return;
    }
}

void BiteTargets::AttackOver(PlayerModelCtrl&) {}

void BiteTargets::ItemInfo(GameObject&, bool) {}

void BiteTargets::Won() {
    if (MusicManager::Instance) MusicManager::Instance->PlayMusic(2, 0, 0.5f, true);
    if (GameManager::Instance) GameManager::Instance->ShowWinPanel();
}

void BiteTargets::Report(const char* analyticsEvent) {
    if (ADManager::_instance) ADManager::_instance->onEvent(analyticsEvent);
}

/*
 * Turns the beast's bites and meals into damage, feedback, rewards and saved progress. Bite
 * dispatches on the tag of the nearest object, takes hit points off it and, at zero, moves it to a
 * dead layer. Eat later dispatches on the body's own tag and starts a shrink, sometimes a
 * dissolve, and several delayed callbacks that run after the call has returned. Those callbacks
 * hand control back through EndEating, pay experience by message and record defeats in the
 * preferences. Since objects may vanish before a callback fires, the callbacks hold engine::Ref
 * handles or copied records, not bare pointers.
 */
#include "player/BiteTargets.h"

#include <cmath>
#include <memory>

#include "bosses/BossAI.h"
#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "creatures/Dissolve.h"
#include "creatures/Egg.h"
#include "creatures/EggHpPanel.h"
#include "creatures/EnemyAi.h"
#include "creatures/Item.h"
#include "creatures/ShakeAnimation.h"
#include "creatures/Trap.h"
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
    // The fraction is cut off for display only: a bite of 37.9 on an egg shows "- 37", while the
    // full 37.9 comes off its hit points.
    engine::RenderSystem::FloatText(target.transform().position() + glm::vec3(0, 2, 0),
                                    "- " + std::to_string(static_cast<long long>(std::trunc(damage))),
                                    params);
}

// Spreads each hit by 15 percent either way: attack 100 against defence 20 gives between 68 and
// 92.
float HitFactor() { return engine::Random::Range(0.85f, 1.15f); }

void Shake() { engine::RenderSystem::ScreenShake(0.2f, 15, 0.5f); }

void ShowExperienceEffect(bool shown) {
    if (PlayerCtrl::Instance) MyTools::SetActive(PlayerCtrl::Instance->ExperienceEffect.get(), shown);
}

// The beast turns to the monster even when it is already dead; the hit point check then stops
// further damage, so the death steps at the end run once per kill.
void BiteMonster(PlayerModelCtrl& beast, EnemyAi& enemy) {
    GameObject& body = *enemy.gameObject();
    beast.Focus(body);
    if (enemy.currentEnemyInfo.hp <= 0) return;
    const float damage = (PlayerTable::Instance().atkValue - enemy.currentEnemyInfo.def) * HitFactor();
    // The flag belongs to the beast, not the monster: the sound plays on the first bite, and a
    // kill below arms it again for the next one.
    if (beast.isFirst) {
        enemy.PlaySound(enemy.die);
        beast.isFirst = false;
    }
    enemy.UpdateEnemyHp(damage);
    Shake();
    FloatDamage(body, damage, 100);
    // Sent after UpdateEnemyHp, so that listeners get the record as this bite left it.
    Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", enemy.currentEnemyInfo, true);
    engine::Ref<EnemyAi> ref(&enemy);
    // The monster may be eaten and gone within the five seconds, so the handle is tested before
    // its record is read.
    TimeManager::DelayCallBack(5.0f, [ref] {
        if (ref) Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", ref->currentEnemyInfo, false);
    });
    if (enemy.currentEnemyInfo.hp <= 0) {
        beast.isFirst = true;
        body.SetLayer(engine::Layers::NameToLayer("EnemyDie"));
    }
}

// Eggs and trap hands have no defence of their own: the beast's own defence is taken off its attack.
float PropDamage() { return (PlayerTable::Instance().atkValue - PlayerTable::Instance().def) * HitFactor(); }

// CurrentEgg is set before the hit point check, because AttackOver uses it to stop the effect and
// the shaking started here.
void BiteEgg(PlayerModelCtrl& beast, Egg& egg) {
    GameObject& go = *egg.gameObject();
    beast.Focus(go);
    beast.CurrentEgg = &egg;
    if (egg.hp <= 0) return;
    const float damage = PropDamage();
    egg.hp -= damage;
    // The bar is given the share of the maximum lost in this bite, not what remains: 30 damage out
    // of 120 passes 0.25. A maximum of zero passes 1 and avoids the division.
    if (auto* bar = egg.headHPPanel.get()) bar->ShowEnemyInfo(egg.maxhp > 0 ? damage / egg.maxhp : 1.0f);
    Shake();
    MyTools::SetActive(egg.HatchEffect.get(), true);
    if (auto* shake = egg.tweenAnimation.get()) shake->Play();
    FloatDamage(go, damage, 100);
    if (egg.hp <= 0) go.SetLayer(engine::Layers::NameToLayer("EggDie"));
}

// Follows the same steps as an egg bite, but starts no effect or shaking, so AttackOver has
// nothing to undo for a hand.
void BiteHand(PlayerModelCtrl& beast, Trap& hand) {
    GameObject& go = *hand.gameObject();
    beast.Focus(go);
    beast.CurrentTrap = &hand;
    if (hand.hp <= 0) return;
    const float damage = PropDamage();
    hand.hp -= damage;
    if (auto* bar = hand.headHPPanel.get()) bar->ShowEnemyInfo(hand.maxhp > 0 ? damage / hand.maxhp : 1.0f);
    Shake();
    FloatDamage(go, damage, 100);
    if (hand.hp <= 0) go.SetLayer(engine::Layers::NameToLayer("EnemyDie"));
}

// A boss is bitten wherever it stands in the list; the beast does not turn to it.
void BiteBoss(const std::vector<engine::Collider*>& found) {
    BossAI* boss = nullptr;
    // An object tagged "Boss" without a BossAI does not end the search; boss is then null again
    // and the loop goes on to the next collider.
    for (engine::Collider* c : found)
        if (c->gameObject()->CompareTag("Boss"))
            if ((boss = c->gameObject()->GetComponent<BossAI>())) break;
    if (!boss || boss->currentEnemyInfo.hp <= 0) return;
    const float damage = (PlayerTable::Instance().atkValue - boss->currentEnemyInfo.def) * HitFactor();
    boss->UpdateEnemyHp(damage);
    Shake();
    FloatDamage(*boss->gameObject(), damage, 4);
    Messenger::Broadcast<EnemyInfo, bool>("ShowEnemyInfo", boss->currentEnemyInfo, true);
    if (boss->currentEnemyInfo.hp <= 0) boss->gameObject()->SetLayer(engine::Layers::NameToLayer("EnemyDie"));
}

// Runs on two timers: the tween reports and destroys the egg after 0.4 seconds, and the one second
// callback ends the eating and pays the experience. The second must not touch the egg.
void EatEgg(PlayerModelCtrl& beast, GameObject& egg) {
    if (GameManager::Instance) GameManager::Instance->EggPopPanelAct();
    engine::Ref<GameObject> eggRef(&egg);
    engine::DOScale(egg.transform(), glm::vec3(0), 0.4f).OnComplete([eggRef] {
        BiteTargets::Report("eatEgg");
        if (eggRef) GameObject::Destroy(eggRef.get());
    });
    ShowExperienceEffect(false);
    engine::Ref<PlayerModelCtrl> self(&beast);
    TimeManager::DelayCallBack(1.0f, [self] {
        if (self) self->EndEating();
        ShowExperienceEffect(true);
        // The level is read when the callback fires: at level 5 the reward lies between 400 and
        // 600.
        const float exp =
            engine::Random::Range(0.8f, 1.2f) * static_cast<float>(PlayerTable::Instance().lv * 100);
        Messenger::Broadcast<float>("UpdatePlayerExp", exp);
    });
}

struct BossDefeat {
    EnemyType type;
    const char* analyticsEvent;
    const char* tip;
    const char* key;
};
// Maps a boss type to its report, tip and preference key. A type without a row is still eaten and
// paid for, but leaves no defeat record. 九尾 and 巨鲲 are recorded in EatMonster instead.
constexpr BossDefeat kBossDefeats[] = {
    {EnemyType::巨蝎, "defeatFirstBoss", "成功击败<color=#ffff00>魔鏖巨蝎</color>!", "ScoIsDead"},
    {EnemyType::血猿, "defeatSecondBoss", "成功击败<color=#ffff00>齐天巨猿</color>!", "ApeIsDead"},
    {EnemyType::火龙, "defeatThirdBoss", "成功击败<color=#ffff00>炼狱魔龙</color>!", "DarIsDead"},
};

void EatBoss(PlayerModelCtrl& beast, BossAI& boss) {
    GameObject& body = *boss.gameObject();
    engine::Ref<GameObject> bodyRef(&body);
    engine::Ref<PlayerModelCtrl> self(&beast);
    // A copy, because the reward and the defeat are handled in callbacks that outlast this call
    // and must not depend on the boss still existing.
    const EnemyInfo record = boss.currentEnemyInfo;
    engine::DOScale(body.transform(), glm::vec3(0), 0.4f);
    auto defeated = [record] {
        for (const BossDefeat& d : kBossDefeats)
            if (d.type == record.enemyType) {
                BiteTargets::Report(d.analyticsEvent);
                PlayerModelCtrl::ShowTip(d.tip);
                engine::Prefs().SetInt(d.key, 1);
            }
    };
    // The dissolve reports each material's end; the defeat is recorded once, at the first.
    auto once = std::make_shared<bool>(false);
    // The flag is held by shared_ptr so that every copy of this callback sees the same value; a
    // plain captured bool would be separate in each copy. The defeat itself is recorded three
    // seconds after this first runs: two until the experience effect is hidden, then one more.
    auto end = [self, bodyRef, defeated, once] {
        if (*once) return;
        *once = true;
        if (self) self->EndEating();
        MyTools::SetActive(bodyRef.get(), false);
        TimeManager::DelayCallBack(2.0f, [defeated] {
            ShowExperienceEffect(false);
            TimeManager::DelayCallBack(1.0f, defeated);
        });
    };
    auto start = [] {
        if (PlayerCtrl::Instance)
            if (auto* e = PlayerCtrl::Instance->outlineEffect.get()) e->SetEnabled(false);
    };
    Dissolve* dissolve = boss.dissolve ? boss.dissolve.get() : body.GetComponent<Dissolve>();
    // With no materials there would be no end to report, so an empty list takes the direct route
    // below; otherwise EndEating would never be reached.
    if (dissolve && !dissolve->materials.empty()) {
        dissolve->DoFade(start, end);
    } else {
        // Every boss carries its dissolve; without one the body still goes and the defeat still counts.
        start();
        end();
    }
    const float exp = record.exp;
    // Counted from the start of the meal, not from the end of the dissolve, so the experience does
    // not wait for the defeat record.
    TimeManager::DelayCallBack(1.0f, [exp] {
        ShowExperienceEffect(true);
        Messenger::Broadcast<float>("UpdatePlayerExp", exp);
    });
    beast.CoinFlight(body, record);
}

void EatMonster(PlayerModelCtrl& beast, EnemyAi& enemy) {
    GameObject& body = *enemy.gameObject();
    engine::Ref<GameObject> bodyRef(&body);
    engine::Ref<PlayerModelCtrl> self(&beast);
    engine::Ref<EnemyAi> ref(&enemy);
    auto done = [self] {
        if (self) self->EndEating();
    };
    auto removeOutline = [self, bodyRef] {
        if (self && bodyRef) self->RemoveOutline(*bodyRef);
    };
    Dissolve* dissolve = body.GetComponent<Dissolve>();
    engine::Tween shrink = engine::DOScale(body.transform(), glm::vec3(0), 0.4f);
    // Decides which animation finishes the meal. With a dissolve, the shrink only hides the body
    // and the fade's end calls EndEating; without one, the end of the shrink does both, and the
    // outline and experience effect go at once.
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
    // These two are eaten as monsters but leave a defeat record like a boss. Only 九尾 also leads to
    // the win panel; other types just give experience and coins.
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
    // The experience effect, hidden earlier in the meal, comes back together with the reward.
    TimeManager::DelayCallBack(2.0f, [exp] {
        ShowExperienceEffect(true);
        Messenger::Broadcast<float>("UpdatePlayerExp", exp);
    });
    beast.CoinFlight(body, record);
}
}  // namespace

// Reads the front of the list unchecked, so the caller must not pass an empty one. Only the
// nearest object's tag picks the branch.
void BiteTargets::Bite(PlayerModelCtrl& beast, const std::vector<engine::Collider*>& found) {
    GameObject& first = *found.front()->gameObject();
    if (first.CompareTag("Prop")) {
        if (auto* egg = first.GetComponent<Egg>()) BiteEgg(beast, *egg);
    } else if (first.CompareTag("Hand")) {
        if (auto* hand = first.GetComponent<Trap>()) BiteHand(beast, *hand);
    } else if (first.CompareTag("Enemy")) {
        if (auto* enemy = first.GetComponent<EnemyAi>()) BiteMonster(beast, *enemy);
    } else {
        // Reached when the nearest object is no egg, hand or monster. The whole list is passed, so
        // a boss standing behind such an object is still bitten, but one behind a monster is not.
        BiteBoss(found);
    }
}

// Bodies with any other tag are ignored. EndEating is not called before this returns on the timed
// routes; the callbacks started here call it later.
void BiteTargets::Eat(PlayerModelCtrl& beast, GameObject& body) {
    if (body.CompareTag("Prop")) {
        EatEgg(beast, body);
    } else if (body.CompareTag("Enemy")) {
        if (auto* enemy = body.GetComponent<EnemyAi>()) EatMonster(beast, *enemy);
    } else if (body.CompareTag("Boss")) {
        if (auto* boss = body.GetComponent<BossAI>()) EatBoss(beast, *boss);
    }
}

// Undoes what BiteEgg switched on. The egg may have been destroyed since the bite, hence the null
// test.
void BiteTargets::AttackOver(PlayerModelCtrl& beast) {
    if (Egg* egg = beast.CurrentEgg.get()) {
        MyTools::SetActive(egg->HatchEffect.get(), false);
        if (auto* shake = egg->tweenAnimation.get()) shake->Pause();
    }
}

// Objects without an Item component send nothing.
void BiteTargets::ItemInfo(GameObject& go, bool touching) {
    if (Item* item = go.GetComponent<Item>())
        Messenger::Broadcast<bool, Item*>("ShowItemInfo", touching, item);
}

void BiteTargets::Won() {
    if (MusicManager::Instance) MusicManager::Instance->PlayMusic(2, 0, 0.5f, true);
    if (GameManager::Instance) GameManager::Instance->ShowWinPanel();
}

// Does nothing when no ADManager exists, so the meal callbacks can report without checking first.
void BiteTargets::Report(const char* analyticsEvent) {
    if (ADManager::_instance) ADManager::_instance->onEvent(analyticsEvent);
}

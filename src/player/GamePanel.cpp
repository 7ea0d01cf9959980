/*
 * Keeps the play panel in step with PlayerTable: message listeners set up in Start refresh health,
 * experience, the enemy box and the eating bar. An experience gain either fills the bar or, when
 * larger than a whole threshold, steps through levels in CheckExp, and a level gained is passed to
 * LvUpPanel a second later. An evolution runs from BigUp through GrowInto to ShowClassInfo,
 * carried along by tween completions and a timer. Since these fire later, they work on references
 * tested at that time and fetch the table anew.
 */
#include "player/GamePanel.h"

#include <cmath>
#include <cstdio>

#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/TimeManager.h"
#include "flow/MusicManager.h"
#include "flow/OtherSetting.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/object/Prefabs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerModelCtrl.h"
#include "progression/ContentEnums.h"
#include "progression/EffectTable.h"
#include "progression/LevelUpPanel.h"
#include "progression/PlayerTable.h"

using engine::GameObject;

namespace {
// Cuts toward zero, so 12.9 shows as 12. The value must be finite and fit a long long.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// A copy of effect `type` under `parent`, destroyed after `seconds` (when given).
GameObject* Effect(EffectType type, engine::Transform* parent) {
    // An effect without a name gives null, so callers test the result. They also destroy the copy
    // themselves.
    const std::string name = EffectTable::Instance().GetEffect(static_cast<int>(type));
    return name.empty() ? nullptr : engine::Prefabs::Instantiate(name, parent);
}

engine::Transform* ModelNode() {
    PlayerCtrl* p = PlayerCtrl::Instance;
    if (!p) return nullptr;
    // Without a model node the player's own transform serves; without a player the result is null
    // and the effect gets no parent.
    return p->ModelNode ? &p->ModelNode->transform() : &p->transform();
}
}  // namespace

GamePanel::~GamePanel() {
    // Cleared only while it still names this panel, so the end of an old panel leaves a newer one
    // in place.
    if (Instance == this) Instance = nullptr;
}

void GamePanel::Awake() {
    Instance = this;
    MyTools::SetActive(MonsterInfoObj.get(), false);
    MyTools::SetActive(ClassProgressObj.get(), false);
    MyTools::SetActive(EatProgressObj.get(), false);
}

void GamePanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GamePanel::Start() {
    InitData();
    engine::Ref<GamePanel> self(this);
    Messenger::AddListener("ShowHitImgAni", [self] {
        if (self && self->hitAnim) self->hitAnim->Play("hit_img_anim");
    });
    Messenger::AddListener("UpdatePlayerHp", [self] {
        if (self) self->UpdatePlayerHp();
    });
    Messenger::AddListener<float>("UpdatePlayerExp", [self](float amount) {
        if (self) self->UpdatePlayerExp(amount);
    });
    Messenger::AddListener<EnemyInfo, bool>("ShowEnemyInfo", [self](EnemyInfo record, bool show) {
        if (self) self->ShowEnemyInfo(record, show);
    });
    Messenger::AddListener("UpDatePlayerInfo", [self] {
        if (self) self->InitData();
    });
    Messenger::AddListener("InitData", [self] {
        if (self) self->InitData();
    });
    Messenger::AddListener("Eating", [self] {
        if (self) self->PlayerEat();
    });
    Messenger::AddListener<int>("StartBigUp", [self](int index) {
        if (self) self->BigUp(index);
    });
}

// An unknown rank returns false and leaves c untouched, so c may be read only after true.
bool GamePanel::RankColour(const std::string& rank, glm::vec4& c) {
    if (rank == "幼兽")
        c = {1, 1, 1, 1};
    else if (rank == "猛兽")
        c = {0.5425863f, 0.8396226f, 0.6316972f, 1};
    else if (rank == "荒兽")
        c = {0.4392157f, 0.6705883f, 0.8f, 1};
    else if (rank == "幻兽")
        c = {0.5215687f, 0.4f, 0.8039216f, 1};
    else if (rank == "神兽")
        c = {0.8784314f, 0.4784314f, 0.1215686f, 1};
    else if (rank == "真灵")
        c = {1, 0, 0, 1};
    else
        return false;
    return true;
}

std::string GamePanel::HealthText(float hp, float maxHp) {
    // Health below zero reads as 0. The current value loses its fraction while the maximum is
    // printed with up to six significant digits: 12.7 of 100 gives "12/100", and a maximum of
    // 1234567 would read 1.23457e+06.
    if (hp <= 0) hp = 0;
    char max[32];
    std::snprintf(max, sizeof max, "%g", maxHp);
    return Whole(hp) + "/" + max;
}

void GamePanel::EaseTo(engine::Image* bar, engine::Tween& tween, float fill, float seconds) {
    if (!bar) return;
    // The tween before is stopped first, or two would write the same fill. The new one reads its
    // start from the image, so an interrupted bar goes on from where it stood.
    tween.Kill();
    engine::Ref<engine::Image> ref(bar);
    tween = engine::DOFloat([ref] { return ref ? ref->fillAmount : 0.0f; },
                            [ref](float v) {
                                if (ref) ref->fillAmount = v;
                            },
                            fill, seconds, engine::Ref<engine::Object>(bar))
                .SetEase(engine::Ease::OutCubic);
}

void GamePanel::InitData() {
    PlayerTable& table = PlayerTable::Instance();
    if (auto* portrait = HeadProtrait.get()) portrait->sprite = engine::Pictures::Get(table.headPortrait());
    const std::string rank = table.classInfo();
    if (auto* t = classText.get()) {
        glm::vec4 c;
        // The colour is declared without a value and used only when the rank is known; otherwise
        // the text keeps the colour it had.
        if (RankColour(rank, c)) t->color = c;
        // Above level 60 a fixed title replaces the rank, while the colour still follows the rank.
        // Level 60 itself still shows the rank.
        t->SetText(table.lv > 60 ? "神明" : rank);
    }
    if (auto* t = nameText.get()) t->SetText(table.monsterName());
    if (auto* t = lvText.get()) t->SetText("等级 " + std::to_string(table.lv));
    // A maximum of zero gives an empty bar instead of a division by zero.
    const float hpFill = table.maxHp > 0 ? table.hp / table.maxHp : 0.0f;
    if (auto* bar = hpProgress.get()) bar->fillAmount = hpFill;
    // The health bar jumps to its value while this second bar follows over a second, so the part
    // just lost stays visible for a moment.
    EaseTo(hurtProgress.get(), _hurt, hpFill, 1);
    if (auto* bar = expProgress.get()) bar->fillAmount = table.maxExp > 0 ? table.exp / table.maxExp : 0.0f;
}

void GamePanel::UpdatePlayerHp() {
    PlayerTable& table = PlayerTable::Instance();
    const float fill = table.maxHp > 0 ? table.hp / table.maxHp : 0.0f;
    if (auto* bar = hpProgress.get()) bar->fillAmount = fill;
    // A bar already at the right fill is left alone, so a repeated message starts no needless
    // tween.
    if (auto* hurt = hurtProgress.get(); hurt && hurt->fillAmount != fill) EaseTo(hurt, _hurt, fill, 1);
}

void GamePanel::UpdatePlayerExp(float amount) {
    MusicManager::Sound(6);
    const float gained = rate * amount;
    // Only the tip drops the fraction; the full gain is what gets added.
    PlayerModelCtrl::ShowTip("恭喜获得<color=#00ff00>" + Whole(gained) + "</color>点经验");
    PlayerTable& table = PlayerTable::Instance();
    // CheckExp counts upward from this value, so it has to be set before that call.
    tmpLv = table.lv;
    // Written before any level is added, so the store holds the level from before this gain.
    engine::Prefs().SetInt("CurrentLv", table.lv);
    // A gain larger than the whole threshold may pass several levels and goes to CheckExp; one
    // equal to it or smaller is handled below.
    if (gained > table.maxExp) {
        CheckExp(gained);
        return;
    }
    table.exp = table.exp + gained;
    if (auto* bar = expProgress.get()) bar->fillAmount = table.exp / table.maxExp;
    if (table.exp < table.maxExp) return;
    // With 80 of 100 and a gain of 50 the sum is 130, so 30 is carried over. Experience and bar
    // stand at full for the second in which the effect plays, then the 30 is put in.
    const float extra = table.exp - table.maxExp;
    table.exp = static_cast<float>(table.maxExp);
    if (auto* bar = expProgress.get()) bar->fillAmount = 1;
    engine::Ref<GameObject> effect(Effect(EffectType::LvUp, ModelNode()));
    engine::Ref<GamePanel> self(this);
    TimeManager::DelayCallBack(1.0f, [self, extra, effect] {
        if (self && self->LvUpPanel) self->LvUpPanel->LvUp(0);
        MusicManager::Sound(3);
        // The fill is computed after the LvUp call, so it uses the threshold in force by then. The
        // carried amount is written last and replaces whatever experience the table held.
        PlayerTable& t = PlayerTable::Instance();
        if (self)
            if (auto* bar = self->expProgress.get()) bar->fillAmount = t.maxExp > 0 ? extra / t.maxExp : 0.0f;
        t.exp = extra;
        if (effect) GameObject::Destroy(effect.get(), 2);
    });
}

void GamePanel::CheckExp(float gained) {
    PlayerTable& table = PlayerTable::Instance();
    // Each round pays one threshold and moves up one level. If the thresholds run 100, 150 and
    // 200, a gain of 270 leaves 170 after the first round and 20 after the second, which is below
    // 200 and ends the loop.
    while (table.maxExp < gained) {
        // Read before LvUp, which may replace maxExp; the gain has to pay for the level being
        // left, not the one being entered.
        const float old = table.maxExp;
        tmpLv += 1;
        table.LvUp(tmpLv, true);
        gained -= old;
        table.exp = gained;
        if (auto* bar = expProgress.get()) bar->fillAmount = table.exp / table.maxExp;
        // True only in the last round, since the remaining gain is then below the threshold and
        // the loop stops. So one gain brings at most one effect and one panel call, with the final
        // level.
        if (table.exp < table.maxExp) {
            engine::Ref<GameObject> effect(Effect(EffectType::LvUp, ModelNode()));
            engine::Ref<GamePanel> self(this);
            // Copied because the callback runs a second later, and tmpLv may have been changed or
            // reset by then.
            const int level = tmpLv;
            TimeManager::DelayCallBack(1.0f, [self, level, effect] {
                if (self && self->LvUpPanel) self->LvUpPanel->LvUp(level);
                if (self) self->tmpLv = 0;
                MusicManager::Sound(3);
                if (effect) GameObject::Destroy(effect.get(), 2);
            });
        }
        // A threshold of nothing would hold the gain here for ever.
        if (old <= 0) break;
    }
}

void GamePanel::ShowEnemyInfo(const EnemyInfo& record, bool show) {
    GameObject* box = MonsterInfoObj.get();
    if (!show) {
        MyTools::SetActive(box, false);
        return;
    }
    // When the box opens, its hurt bar starts full and drains to the enemy's fill. While it stays
    // open, the bar goes on from where it is.
    if (box && !box->activeInHierarchy()) {
        MyTools::SetActive(box, true);
        if (auto* bar = MonsterHurtProgress.get()) bar->fillAmount = 1;
    }
    if (auto* t = MonsterName.get()) t->SetText(record.aiName);
    if (auto* t = MonsterLv.get()) t->SetText("Lv:" + std::to_string(record.lv));
    const float fill = record.maxHp > 0 ? record.hp / record.maxHp : 0.0f;
    if (auto* bar = MonsterHPProgress.get()) bar->fillAmount = std::max(0.0f, fill);
    if (auto* hurt = MonsterHurtProgress.get(); hurt && hurt->fillAmount != fill)
        EaseTo(hurt, _monsterHurt, std::max(0.0f, fill), 0.5f);
    // An enemy without health closes the box even though show was true; a record with no maximum
    // does the same, as its fill is 0.
    if (fill <= 0) MyTools::SetActive(box, false);
    if (auto* t = MonsterHp.get()) t->SetText(HealthText(record.hp, record.maxHp));
}

void GamePanel::PlayerEat() {
    MyTools::SetActive(EatProgressObj.get(), true);
    engine::Image* bar = EatProgress.get();
    if (!bar) return;
    bar->fillAmount = 0;
    // Eating again before the bar is full stops the earlier run, so the new one fills from zero
    // with no second tween writing to it.
    _eat.Kill();
    engine::Ref<engine::Image> ref(bar);
    engine::Ref<GamePanel> self(this);
    // EatSpeed is the length of the tween, so a larger value fills the bar more slowly.
    _eat = engine::DOValue(
               0, 1, OtherSetting::Instance().EatSpeed,
               [ref](float v) {
                   if (ref) ref->fillAmount = v;
               },
               engine::Ref<engine::Object>(bar))
               .SetEase(engine::Ease::Linear)
               .OnComplete([self] {
                   if (self) MyTools::SetActive(self->EatProgressObj.get(), false);
               });
}

void GamePanel::BigUp(int index) {
    MusicManager::Sound(7);
    // A visible growth bar means an evolution is already under way, so a second message only plays
    // the sound.
    if (ClassProgressObj && ClassProgressObj->activeInHierarchy()) return;
    engine::Transform* node = ModelNode();
    // Placed beside the model node, under its parent, so the effect does not take on the node's
    // own scale.
    GameObject* growing = Effect(EffectType::BigUping, node ? node->parent() : nullptr);
    if (growing) {
        growing->transform().SetLocalPosition({0, 0.3f, 0});
        growing->transform().SetLocalScale(glm::vec3(1.8f));
    }
    MyTools::SetActive(ClassProgressObj.get(), true);
    engine::Ref<GameObject> growingRef(growing);
    engine::Ref<GamePanel> self(this);
    engine::Ref<engine::Image> bar(classProgress.get());
    if (bar) bar->fillAmount = 0;
    _growth = engine::DOValue(
                  0, 1, OtherSetting::Instance().BigUpTime,
                  [bar](float v) {
                      if (bar) bar->fillAmount = v;
                  },
                  engine::Ref<engine::Object>(this))
                  .OnComplete([self, growingRef, index] {
                      if (!self) return;
                      MusicManager::Sound(9);
                      MyTools::SetActive(self->ClassProgressObj.get(), false);
                      MyTools::SetActive(growingRef.get(), false);
                      GameObject* over = Effect(EffectType::BigUpOver, ModelNode());
                      PlayerTable& table = PlayerTable::Instance();
                      // The level is raised first and the new number handed to LvUp: a beast at 12
                      // passes 13.
                      table.lv = table.lv + 1;
                      table.LvUp(table.lv, false);
                      // The effect was hidden above at once; only its removal waits 2 s.
                      if (growingRef) GameObject::Destroy(growingRef.get(), 2);
                      if (over) GameObject::Destroy(over, 3);
                      TimeManager::DelayCallBack(0.8f, [self, index] {
                          if (self) self->GrowInto(index);
                      });
                  });
}

// The old beast shrinks away and the chosen one is built in its place.
void GamePanel::GrowInto(int index) {
    PlayerCtrl* player = PlayerCtrl::Instance;
    GameObject* old = player ? player->PlayerModel.get() : nullptr;
    engine::Ref<GamePanel> self(this);
    // Used in both ways below: directly when there is no old model, otherwise when its shrinking
    // completes. The chosen index travels in the capture.
    auto build = [self, index](engine::Ref<GameObject> oldModel) {
        if (oldModel) GameObject::Destroy(oldModel.get());
        PlayerTable& table = PlayerTable::Instance();
        // The table takes the new beast first, because the panel refresh and the class card below
        // read their name, rank and description from it.
        table.InitPlayerData(table.stateType, index);
        if (PlayerCtrl::Instance) PlayerCtrl::Instance->InitInfo(true);
        // Movement and the success message come before the panel test, so they happen even if the
        // panel has gone in the meantime.
        PlayerCtrl::canMove = true;
        Messenger::Broadcast("BigUpSuccess");
        if (!self) return;
        self->InitData();
        self->ShowClassInfo(table.monsterName(), table.classInfo(), table.describe());
        TimeManager::DelayCallBack(1.0f, [] {
            // The rank is read when the timer fires, not when it is set.
            if (PlayerTable::Instance().classInfo() == "猛兽") Messenger::Broadcast("ShowSkillTip");
        });
    };
    if (!old) {
        build(nullptr);
        return;
    }
    engine::Ref<GameObject> oldRef(old);
    // The model shrinks for a tenth of a second; build tests the reference again, as the model may
    // have been destroyed by then.
    engine::DOScale(old->transform(), glm::vec3(0), 0.1f).OnComplete([build, oldRef] { build(oldRef); });
}

void GamePanel::ShowClassInfo(const std::string& name, const std::string& classinfo,
                              const std::string& desc) {
    GameObject* card = ClassInfoObj.get();
    if (!card) return;
    if (!card->activeInHierarchy()) MyTools::SetActive(card, true);
    // Stops tweens still running on the card, such as the closing shrink of an earlier showing,
    // which would pull against the growth started below.
    engine::KillTweens(&card->transform().gameObject());
    engine::DOScale(card->transform(), glm::vec3(1.4f), 0.8f).SetEase(engine::Ease::Linear);
    engine::DOLocalMove(card->transform(), classInfoTarget, 0.8f);
    if (auto* t = classname.get()) t->SetText(name);
    if (auto* t = classInfo.get()) t->SetText(classinfo);
    if (auto* t = classdesc.get()) t->SetText(desc);
    engine::Ref<GameObject> ref(card);
    // Counted from the start of the growth: 0.8 s to grow, about 4.2 s at full size, then 0.5 s to
    // shrink. The card is switched off at scale 0, so the next showing grows from nothing.
    TimeManager::DelayCallBack(5.0f, [ref] {
        if (!ref) return;
        engine::DOScale(ref->transform(), glm::vec3(0), 0.5f).SetEase(engine::Ease::Linear).OnComplete([ref] {
            MyTools::SetActive(ref.get(), false);
        });
    });
}

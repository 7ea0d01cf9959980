/*
 * Offers one card from each of three lists and adds the chosen one to the stored player record.
 * Each opening draws cards into propItems, whose index field ties what a slot shows to its pool
 * entry. Slot 0 is free, the others cost coins or a watched video, and each route then runs
 * addProp and ShowSelectUi. ShowSelectUi sets _choosing, which blocks further clicks, and its
 * animation ends in ClosePanel, which lifts the invulnerability set on opening.
 */
#include "progression/PropSelectPanel.h"

#include "core/Messenger.h"
#include "core/PanelTween.h"
#include "core/TimeManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/Popup.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "player/PlayerCtrl.h"
#include "player/SafeVideo.h"
#include "progression/PlayerTable.h"
#include "progression/PropCardTable.h"
#include "progression/PropData.h"

const std::vector<CardInfo>& PropSelectPanel::PoolOf(int k) {
    PropCardTable& t = PropCardTable::Instance();
    return k == 0 ? t.NorCardPool : k == 1 ? t.RareCardPool : t.BestCardPool;
}

void PropSelectPanel::Awake() {
    for (int k = 0; k < 3; ++k) propItems[k].CoinObj = k > 0;
}

void PropSelectPanel::Start() {
    engine::Ref<engine::Object> self(this);
    engine::Button* buttons[] = {DefaultBtn.get(), SelectBtn1.get(), SelectBtn2.get()};
    for (int k = 0; k < 3; ++k)
        if (buttons[k]) buttons[k]->onClick.AddListener(self, [this, k] { Choose(k); });
    if (RefashBtn) RefashBtn->onClick.AddListener(self, [this] { Refresh(); });
    if (!_Popup) _Popup = engine::GameObject::FindObjectOfType<Popup>(true);
}

void PropSelectPanel::OnEnable() {
    MusicManager::Sound(29);
    PlayerCtrl::isGod = true;
    // The panel object is reused, so the latch set by ShowSelectUi has to be cleared here;
    // otherwise the next opening would ignore clicks.
    _choosing = false;
    DisPlayPropInfo();
    PanelTween::PopIn(*gameObject());
}

void PropSelectPanel::DisPlayPropInfo() {
    for (int k = 0; k < 3; ++k) {
        const std::vector<CardInfo>& pool = PoolOf(k);
        // An empty list leaves the slot as it was, index included; addProp's range check then
        // turns that index away.
        if (pool.empty()) continue;
        const int i = engine::Random::Range(0, static_cast<int>(pool.size()));
        RoleItem& item = propItems[k];
        item.RoleName = pool[i].cardName;
        item.RoleIcon = pool[i].cardIcon;
        item.RoleDesc = pool[i].cardDesc;
        item.index = i;
    }
    Draw();
}

void PropSelectPanel::Draw() {
    for (int k = 0; k < 3; ++k) cardViews[k].Show(propItems[k]);
}

void PropSelectPanel::addProp(const std::vector<CardInfo>& cardInfos, int index) {
    if (index < 0 || index >= static_cast<int>(cardInfos.size())) return;
    const CardInfo& card = cardInfos[index];
    PlayerTable& table = PlayerTable::Instance();
    // Card factors apply to the beast's own base values, not to the grown record: base attack 50
    // with addAtk 0.1 adds 5, even when the record stands at 200. Without a definition these three
    // gains are skipped and the rest still apply.
    const MonsterData* base = table.GetMonsterData(table.stateType, table.monsterId);
    if (base) {
        table.atkValue = table.atkValue + base->atkValue * card.addAtk;
        table.def = table.def + base->def * card.addDef;
        table.maxHp = table.maxHp + base->hp * card.addHpMax;
    }
    Messenger::Broadcast("UpDatePlayerInfo");
    const glm::vec3 scale = static_cast<glm::vec3>(table.originalScale) + glm::vec3(card.addVolume);
    table.originalScale = scale;
    // The record already holds the final scale; the model grows to it over a second.
    if (PlayerCtrl::Instance)
        if (engine::GameObject* model = PlayerCtrl::Instance->PlayerModel.get())
            engine::DOScale(model->transform(), scale, 1);
    table.skillDamage = table.skillDamage + card.addSkillDamage;
    PropData::addSpeed = PropData::addSpeed + card.addMoveSpeed;
    table.runSpeed = table.runSpeed + PropData::addSpeed;
    PropData::reduceSkillCD = PropData::reduceSkillCD + card.reduceSkillCD;
    // Caps the stored sum: 0.7 plus a card of 0.2 is kept as 0.8, so a fifth of the cooldown
    // remains however many cards are taken.
    if (PropData::reduceSkillCD >= 0.8f) PropData::reduceSkillCD = 0.8f;
}

void PropSelectPanel::Choose(int k) {
    if (_choosing) return;
    MusicManager::Sound(28);
    if (k == 0) {
        addProp(PoolOf(0), propItems[0].index);
        ShowSelectUi(0);
        return;
    }
    PlayerTable& table = PlayerTable::Instance();
    // Coins equal to the price are enough; with 50 against 100 nothing is deducted and the video
    // offer takes over.
    if (table.coin < propItems[k].price) {
        if (auto* popup = _Popup.get())
            popup->ShowPopup(
                "金币不足?", "当前金币不足,是否观看视频解锁属性加成?",
                [self = engine::Ref<PropSelectPanel>(this), k] {
                    if (self) self->AttributeSelect(k);
                },
                true, true);
        return;
    }
    table.coin = table.coin - propItems[k].price;
    Messenger::Broadcast("UpdateCoin");
    PlayerCtrl::isGod = false;
    addProp(PoolOf(k), propItems[k].index);
    ShowSelectUi(k);
}

void PropSelectPanel::Refresh() {
    if (!ADManager::isNotTapTap) {
        WatchVideoToRefresh();
        return;
    }
    if (auto* popup = _Popup.get())
        popup->ShowPopup(
            "刷新属性", "是否观看视频刷新属性选择列表?",
            [self = engine::Ref<PropSelectPanel>(this)] {
                if (self) self->WatchVideoToRefresh();
            },
            true, true);
}

void PropSelectPanel::AttributeSelect(int k) {
    engine::Ref<PropSelectPanel> self(this);
    ShowSafeVideo([self, k] {
        if (!self) return;
        self->addProp(PoolOf(k), self->propItems[k].index);
        self->ShowSelectUi(k);
    });
}

void PropSelectPanel::WatchVideoToRefresh() {
    engine::Ref<PropSelectPanel> self(this);
    ShowSafeVideo([self] {
        if (self) self->DisPlayPropInfo();
    });
}

void PropSelectPanel::ShowSelectUi(int index) {
    _choosing = true;
    for (int k = 0; k < 3; ++k) {
        propItems[k].SelectUi = k == index;
        cardViews[k].Show(propItems[k]);
    }
    engine::Ref<PropSelectPanel> self(this);
    engine::GameObject* card = cardViews[index].root.get();
    // Without a card object there is nothing to animate, so a plain 0.4 s wait leads to closing
    // instead.
    if (!card) {
        TimeManager::DelayCallBack(
            0.4f,
            [self] {
                if (self) self->ClosePanel();
            },
            engine::Ref<engine::Object>(this));
        return;
    }
    engine::Ref<engine::GameObject> cardRef(card);
    // Grows for 0.2 s, holds for 0.2 s and shrinks for 0.2 s, so closing starts about 0.6 s after
    // the choice.
    engine::DOScale(card->transform(), 1.2f, 0.2f).OnComplete([self, cardRef] {
        if (!cardRef) return;
        engine::DOScale(cardRef->transform(), 1.0f, 0.2f).SetDelay(0.2f).OnComplete([self] {
            if (self) self->ClosePanel();
        });
    });
}

void PropSelectPanel::ClosePanel() {
    PlayerCtrl::isGod = false;
    // Resets marks and scale for the next opening, since drawing new cards touches neither.
    for (int k = 0; k < 3; ++k) {
        propItems[k].SelectUi = false;
        cardViews[k].Show(propItems[k]);
        if (auto* card = cardViews[k].root.get()) card->transform().SetLocalScale(glm::vec3(1));
    }
    PanelTween::Close(*gameObject());
}

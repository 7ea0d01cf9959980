/*
 * A showing runs from OnEnable through InitRoleItem, which works out the rank on offer and keeps
 * it in TmpStateType, to DisPlayRoleInfo, which fills roleItems and pushes them to the card views.
 * A press goes through Choose, and for a video through RoleEvolve, to ShowSelectUi, which animates
 * the pick, stores the rank and leads to ClosePanel. Two flags steer this: _choosing blocks
 * further picks once one is made, and isCanReFrash decides whether cards may be redrawn. The
 * player's rank is not written before a pick, so Close can leave without one.
 */
#include "progression/RoleSelectPanel.h"

#include "core/Messenger.h"
#include "core/MyTools.h"
#include "core/PanelTween.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/Popup.h"
#include "platform/prefs/PrefStore.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "player/SafeVideo.h"
#include "progression/PlayerTable.h"

namespace {

// Goes negative after video re-rolls, so callers compare with <= 0 or > 0 and not with equality.
int FreeCount() { return engine::Prefs().GetInt("FreeCount", 2); }

// Returns a reference, so the fallback has to be a static string that outlives the call.
const std::string& At(const std::vector<std::string>& v, int i) {
    static const std::string none;
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : none;
}
}  // namespace

void RoleSelectPanel::Awake() {
    for (int k = 0; k < 3; ++k) roleItems[k].CoinObj = k > 0;
}

void RoleSelectPanel::Start() {
    MyTools::SetActive(CloseBtn ? CloseBtn->gameObject() : nullptr, PlayerTable::Instance().lv >= 60);
    engine::Ref<engine::Object> self(this);
    engine::Button* buttons[] = {DefaultBtn.get(), SelectBtn1.get(), SelectBtn2.get()};
    for (int k = 0; k < 3; ++k)
        if (buttons[k]) buttons[k]->onClick.AddListener(self, [this, k] { Choose(k); });
    if (RefashBtn) RefashBtn->onClick.AddListener(self, [this] { Refash(); });
    if (CloseBtn) CloseBtn->onClick.AddListener(self, [this] { Close(); });
    if (!_Popup) _Popup = engine::GameObject::FindObjectOfType<Popup>(true);
}

void RoleSelectPanel::OnEnable() {
    MusicManager::Sound(29);
    PlayerCtrl::isGod = true;
    if (ADManager::isNotTapTap && ADManager::_instance) ADManager::_instance->showInsertDelay(0.8f, 13);
    PlayerTable& table = PlayerTable::Instance();
    MyTools::SetActive(CloseBtn ? CloseBtn->gameObject() : nullptr, table.lv >= 60);
    // Copied afresh on each showing because InitRoleItem advances it; otherwise a reopened panel
    // would climb another rank with no pick made.
    TmpStateType = table.stateType;
    Label();
    MusicManager::Sound(29);
    _choosing = false;
    InitRoleItem();
    PanelTween::PopIn(*gameObject());
}

void RoleSelectPanel::Label() {
    const int free = FreeCount();
    MyTools::SetActive(AdIcon.get(), free <= 0);
    if (auto* t = RefashBtnText.get())
        t->SetText(free <= 0 ? "立即刷新" : "免费刷新(" + std::to_string(free) + "/2)");
}

void RoleSelectPanel::InitRoleItem() {
    // Stored rank 3 gives 4 and 4 gives 5, while 5 would give 6 and falls back to 4. This must run
    // once per showing, since a second call would advance again.
    TmpStateType = TmpStateType + 1 >= 6 ? 4 : TmpStateType + 1;
    if (const MonsterPool* pool = PlayerTable::Instance().PoolOf(TmpStateType)) DisPlayRoleInfo(*pool, true);
}

void RoleSelectPanel::Backgrounds(int card, int slot) {
    RoleItem& item = roleItems[static_cast<std::size_t>(card)];
    item.ItmeBg = At(roleCard.ItemBgs, slot);
    item.NameBg = At(roleCard.NameBgs, slot);
    item.DescBg = At(roleCard.DescBgs, slot);
    item.SelectBg = At(roleCard.SelectBgs, slot);
}

void RoleSelectPanel::DisPlayRoleInfo(const MonsterPool& pool, bool isNeedChange) {
    // isCanReFrash is false after a close at level 60 or above, so the next showing keeps its old
    // cards. The empty check protects Monsters[0] below.
    if (!isCanReFrash || pool.Monsters.empty()) return;
    // Re-rolls pass false, which leaves the free card alone.
    if (isNeedChange) {
        Backgrounds(0, 0);
        const MonsterData& first = pool.Monsters[0];
        roleItems[0].RoleName = first.name;
        roleItems[0].RoleIcon = first.BigIcon;
        roleItems[0].RoleDesc = first.describe;
        roleItems[0].index = 0;
        roleItems[0].CoinObj = false;
    }
    const std::vector<int> drawn = GetRandomSequence2(static_cast<int>(pool.Monsters.size()), 2);
    for (int k = 1; k <= 2 && k - 1 < static_cast<int>(drawn.size()); ++k) {
        const int at = drawn[static_cast<std::size_t>(k - 1)];
        const MonsterData& beast = pool.Monsters[static_cast<std::size_t>(at)];
        // Card backgrounds leave the free slot to card 0; a common beast keeps what the card showed.
        switch (beast.monsterType) {
            case MonsterType::稀有:
                Backgrounds(k, 1);
                break;
            case MonsterType::史诗:
                Backgrounds(k, 2);
                break;
            case MonsterType::神话:
                Backgrounds(k, 3);
                break;
            case MonsterType::普通: {
                RoleItem& item = roleItems[static_cast<std::size_t>(k)];
                item.ItmeBg = item.NameBg = item.DescBg = item.SelectBg = "";
                break;
            }
        }
        RoleItem& item = roleItems[static_cast<std::size_t>(k)];
        item.RoleName = beast.name;
        item.RoleIcon = beast.BigIcon;
        item.RoleDesc = beast.describe;
        // The position in the pool, not the card number: Choose and RoleEvolve broadcast it as the
        // picked beast.
        item.index = at;
        item.price = beast.price;
        item.CoinObj = true;
    }
    for (int k = 0; k < 3; ++k) cardViews[k].Show(roleItems[k]);
}

// Draws up to n distinct positions, leaving out 0 because that beast is the free card. A drawn
// slot is overwritten by the last live entry and the range shrinks by one. With total 4, drawing 1
// leaves 0, 3, 2 live, so the second draw gives 3 or 2. With total 2 both results are 1; with
// total 1 the list is empty and the caller leaves the paid cards' records as they are.
std::vector<int> RoleSelectPanel::GetRandomSequence2(int total, int n) {
    std::vector<int> seq(static_cast<std::size_t>(std::max(total, 0)));
    for (int i = 0; i < total; ++i) seq[static_cast<std::size_t>(i)] = i;
    std::vector<int> out;
    int end = total;
    for (int i = 0; i < n; ++i) {
        // A pool too small for another distinct draw repeats the last beast it has.
        if (end <= 1) {
            if (!out.empty()) out.push_back(out.back());
            continue;
        }
        const int r = engine::Random::Range(1, end);
        out.push_back(seq[static_cast<std::size_t>(r)]);
        --end;
        seq[static_cast<std::size_t>(r)] = seq[static_cast<std::size_t>(end)];
    }
    return out;
}

void RoleSelectPanel::Choose(int k) {
    // ShowSelectUi sets this flag; without the check a second press during the animation would pay
    // and broadcast again.
    if (_choosing) return;
    isCanReFrash = true;
    MusicManager::Sound(28);
    if (k == 0) {
        Messenger::Broadcast<int>("StartBigUp", 0);
        ShowSelectUi(0);
        return;
    }
    PlayerTable& table = PlayerTable::Instance();
    const RoleItem& item = roleItems[static_cast<std::size_t>(k)];
    // Strictly less, so 100 coins buy a card priced 100 and leave 0. The popup path does not set
    // _choosing, so after declining the player can still pick another card.
    if (table.coin < item.price) {
        if (auto* popup = _Popup.get())
            popup->ShowPopup(
                "金币不足?", "当前金币不足,是否观看视频解锁异兽进阶?",
                [self = engine::Ref<RoleSelectPanel>(this), k] {
                    if (self) self->RoleEvolve(k);
                },
                true, true);
        return;
    }
    table.coin = table.coin - item.price;
    Messenger::Broadcast("UpdateCoin");
    PlayerCtrl::isGod = false;
    Messenger::Broadcast<int>("StartBigUp", item.index);
    ShowSelectUi(k);
}

void RoleSelectPanel::RoleEvolve(int k) {
    engine::Ref<RoleSelectPanel> self(this);
    ShowSafeVideo([self, k] {
        if (!self) return;
        Messenger::Broadcast<int>("StartBigUp", self->roleItems[static_cast<std::size_t>(k)].index);
        self->ShowSelectUi(k);
    });
}

void RoleSelectPanel::Refash() {
    isCanReFrash = true;
    if (FreeCount() > 0 || !ADManager::isNotTapTap) {
        RefreshRole();
        return;
    }
    if (auto* popup = _Popup.get())
        popup->ShowPopup(
            "刷新列表", "是否观看视频刷新进化列表?",
            [self = engine::Ref<RoleSelectPanel>(this)] {
                if (self) self->RefreshRole();
            },
            true, true);
}

void RoleSelectPanel::RefreshRole() {
    engine::Ref<RoleSelectPanel> self(this);
    auto redraw = [self] {
        if (!self) return;
        if (const MonsterPool* pool = PlayerTable::Instance().PoolOf(self->TmpStateType))
            self->DisPlayRoleInfo(*pool, false);
    };
    // The count is tested before it is lowered: with 1 left this re-roll is free, 0 is stored and
    // Label then shows the ad icon. Lowering it first would ask a video for the last free re-roll.
    if (FreeCount() <= 0)
        ShowSafeVideo(redraw);
    else
        redraw();
    engine::Prefs().SetInt("FreeCount", FreeCount() - 1);
    Label();
}

void RoleSelectPanel::Close() {
    engine::Ref<RoleSelectPanel> self(this);
    PanelTween::Close(*gameObject());
    PlayerCtrl::isGod = false;
    PlayerCtrl::canMove = true;
    Messenger::Broadcast("CanBigUp");
    if (PlayerTable::Instance().lv >= 60) isCanReFrash = false;
}

void RoleSelectPanel::ShowSelectUi(int index) {
    _choosing = true;
    engine::Ref<RoleSelectPanel> self(this);
    for (int k = 0; k < 3; ++k) {
        roleItems[k].SelectUi = k == index;
        cardViews[k].Show(roleItems[k]);
    }
    if (engine::GameObject* card = cardViews[index].root.get()) {
        engine::Ref<engine::GameObject> cardRef(card);
        // Grow 0.2 s, hold 0.2 s, shrink 0.2 s: the panel starts closing about 0.6 s after the
        // pick.
        engine::DOScale(card->transform(), 1.2f, 0.2f).OnComplete([self, cardRef] {
            if (!cardRef) return;
            engine::DOScale(cardRef->transform(), 1.0f, 0.2f).SetDelay(0.2f).OnComplete([self] {
                if (self) self->ClosePanel();
            });
        });
    } else {
        ClosePanel();
    }
    // Stored without waiting for the animation, but after both callers have broadcast
    // "StartBigUp".
    PlayerTable::Instance().stateType = TmpStateType;
}

// Undoes what the pick left on the cards, so the next showing starts unmarked and at scale 1.
// _choosing stays set until OnEnable, so presses while the panel closes are ignored.
void RoleSelectPanel::ClosePanel() {
    PanelTween::Close(*gameObject());
    PlayerCtrl::isGod = false;
    for (int k = 0; k < 3; ++k) {
        roleItems[k].SelectUi = false;
        cardViews[k].Show(roleItems[k]);
        if (auto* card = cardViews[k].root.get()) card->transform().SetLocalScale(glm::vec3(1));
    }
}

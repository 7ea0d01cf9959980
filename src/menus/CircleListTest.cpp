/*
 * Builds the skill entries once from the skill table and keeps their look in step with the
 * preference store. Start calls InitSkillItems, which fills each entry, passes it through
 * ApplyState and hands it to the ring. Later showings and the "RefreshSkillList" message run
 * ApplyState again over TmpRectList, so no entry is rebuilt. The store is the only record of what
 * is unlocked or equipped; the entries just display it.
 */
#include "menus/CircleListTest.h"

#include "core/Messenger.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "host/ADManager.h"
#include "menus/CircleList.h"
#include "menus/SkillItem.h"
#include "platform/object/Prefabs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerCtrl.h"
#include "progression/PlayerTable.h"
#include "progression/SkillTable.h"

namespace {
constexpr int kOpenSound = 29;
constexpr float kInsertDelay = 0.8f;
constexpr int kSkillScreen = 12;

// Each part is optional, and a null picture leaves the button's current one in place.
void SetEquip(SkillItem& item, const char* label, const engine::PicturePtr& picture, bool enabled) {
    if (item.EquipBtnText) item.EquipBtnText->SetText(label);
    if (item.EquipBtnImg && picture) item.EquipBtnImg->sprite = picture;
    if (item.EquipBtn) item.EquipBtn->interactable = enabled;
}
}  // namespace

void CircleListTest::Awake() {
    RegisterOperation("ClosePanel", [this] { ClosePanel(); });
    RegisterOperation("RefreshSkillList", [this] { RefreshSkillList(); });
}

void CircleListTest::Start() {
    MusicManager::Sound(kOpenSound);
    InitSkillItems();
    const engine::Ref<CircleListTest> self(this);
    // The listener holds a reference and tests it, so a message that arrives once the panel is
    // gone does nothing.
    Messenger::AddListener("RefreshSkillList", [self] {
        if (self) self->RefreshSkillList();
    });
}

void CircleListTest::OnEnable() {
    // Does nothing while TmpRectList is still empty; entries built later get their state in
    // InitSkillItems.
    RefreshSkillList();
    // Every showing grows from 0.1, whatever scale the closing animation left behind.
    transform().SetLocalScale(glm::vec3(0.1f));
    engine::DOScale(transform(), 1.0f, 0.3f);
    // The first showing takes the else branch and clears firstTime, so the second is the earliest
    // that can arm an advert.
    if (ADManager::isNotTapTap && !firstTime) {
        if (ADManager::_instance) ADManager::_instance->showInsertDelay(kInsertDelay, kSkillScreen);
    } else {
        firstTime = false;
    }
}

void CircleListTest::ApplyState(SkillItem& item) {
    engine::PrefStore& prefs = engine::Prefs();
    if (prefs.HasKey(item.name)) {
        // The stored value has to equal the name; the mere presence of the key does not unlock the
        // entry.
        if (prefs.GetString(item.name, "") == item.name) {
            if (item.AdUnLockBtn) item.AdUnLockBtn->gameObject()->SetActive(false);
            if (prefs.GetString("CurrentSkillName", "") == item.name)
                SetEquip(item, "已装备", item.Equiped, false);
            else
                SetEquip(item, "装备", item.Equip, true);
            if (item.ItemBg && item.UnlockSprite) item.ItemBg->sprite = item.UnlockSprite;
        }
    } else {
        if (item.AdUnLockBtn) item.AdUnLockBtn->gameObject()->SetActive(true);
        // The count comes from a second key, the skill name followed by "_skill", and starts at 0.
        // With 2 stored and a totalLockNum of 5 the label ends in (2/5).
        if (item.AdDescText)
            item.AdDescText->SetText("观看解锁视频(" + std::to_string(prefs.GetInt(item.name + "_skill", 0)) +
                                     "/" + std::to_string(item.totalLockNum) + ")");
        if (item.ItemBg && item.LockSprite) item.ItemBg->sprite = item.LockSprite;
    }
    // Runs after the general rule so that it has the last word on this one skill: for another
    // beast the equip button ends up disabled even if the skill's key is stored.
    if (item.name != kXuanwuSkill) return;
    if (PlayerTable::Instance().monsterId == kXuanwu) {
        SetEquip(item, "装备", item.Equip, true);
        if (item.ItemBg && item.UnlockSprite) item.ItemBg->sprite = item.UnlockSprite;
    } else {
        if (item.AdUnLockBtn) item.AdUnLockBtn->gameObject()->SetActive(false);
        SetEquip(item, "玄武专属", item.Equiped, false);
    }
}

void CircleListTest::InitSkillItems() {
    // A second call returns here, which keeps the ring free of duplicate entries.
    if (_built) return;
    _built = true;
    const auto& skills = SkillTable::Instance().skillInfos;
    for (const SkillInfo& info : skills) {
        engine::GameObject* go = engine::Prefabs::Instantiate(Item);
        if (!go) continue;
        go->SetActive(true);
        auto* item = go->GetComponent<SkillItem>();
        auto* rect = go->GetComponent<engine::RectTransform>();
        // A template without either component yields no entry, and its copy is destroyed so that
        // it does not linger in the scene.
        if (!item || !rect) {
            engine::GameObject::Destroy(go);
            continue;
        }
        // The name doubles as the preference key, so it must be set before ApplyState. The same
        // goes for totalLockNum, which the unlock label prints.
        item->name = info.skillName;
        if (item->skillName) item->skillName->SetText(info.skillName);
        if (item->skillIcon && Icons)
            if (engine::PicturePtr icon = Icons(info.skillIcon)) item->skillIcon->sprite = icon;
        if (item->skillLv) item->skillLv->gameObject()->SetActive(false);
        item->totalLockNum = info.Count;
        if (item->skillDesc) item->skillDesc->SetText(info.skillDesc);
        item->SkillInstance = info.skillTemplate;
        item->SkillCD = info.skillCd;
        if (GameManager::Instance) {
            item->_Popup = GameManager::Instance->_Popup;
            item->SkillPanel = GameManager::Instance->SkillselectPanel;
        }
        item->Wire();
        ApplyState(*item);
        // Kept so that RefreshSkillList can reach the entry later.
        TmpRectList.emplace_back(item);
        if (CircleListInstance) CircleListInstance->AddItem(rect);
    }
    if (GameManager::Instance && GameManager::Instance->SkillselectPanel)
        GameManager::Instance->SkillselectPanel->SetActive(false);
}

void CircleListTest::RefreshSkillList() {
    for (const auto& item : TmpRectList)
        if (item) ApplyState(*item);
}

void CircleListTest::ClosePanel() {
    engine::Ref<engine::GameObject> panel(gameObject());
    // The callback captures the panel object rather than this, and checks it again because it runs
    // 0.3 seconds later.
    engine::DOScale(transform(), 0.0f, 0.3f).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
    // Takes effect at once, while the panel is still shrinking.
    PlayerCtrl::isGod = false;
}

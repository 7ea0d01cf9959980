#pragma once
// CircleListTest: the skill panel. At its first run it fills its ring with one entry per record of
// the skill table (entries made from the template `Item`) and hides the session manager's skill
// panel; every showing refreshes the entries from the store.
//
// Contract
// - An entry is unlocked when the key of its skill name holds that name: no unlock button, and the
//   equip button reads "已装备" (disabled) for the equipped skill, "装备" otherwise. Without the key it
//   shows the unlock button with "观看解锁视频(n/Count)". A key with another value leaves the entry as
//   it was. "潮汐旋击" is the 玄武's own: equippable for it, "玄武专属" and disabled for any other beast.
// - Each enabling pops the panel in; after the first, with isNotTapTap, it arms an interstitial.
// - ClosePanel shrinks the panel away, hides it and ends the beast's invulnerability.
// - Listens to "RefreshSkillList" from its first run.
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Picture.h"

class CircleList;
class SkillItem;
struct SkillInfo;

class CircleListTest : public engine::Component {
  public:
    static constexpr int kXuanwu = 17;
    static constexpr const char* kXuanwuSkill = "潮汐旋击";

    engine::Ref<CircleList> CircleListInstance;
    std::string Item;  // the entry's template
    std::vector<engine::Ref<SkillItem>> TmpRectList;
    bool firstTime = true;
    // The picture of a skill's icon name (set by the content; null: the entry keeps its own).
    static inline std::function<engine::PicturePtr(const std::string& skillIcon)> Icons;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void InitSkillItems();
    void RefreshSkillList();
    void ClosePanel();
    // The state rule for one entry against its skill's record.
    static void ApplyState(SkillItem& item);

  private:
    bool _built = false;
};

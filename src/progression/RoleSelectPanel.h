#pragma once
// RoleSelectPanel: the evolution panel. It offers three beasts of the next rank: a free default card
// (the pool's first beast) and two paid cards drawn at random from the rest, priced by the beast.
// Choosing stores the new rank and publishes "StartBigUp" with the chosen pool position; the HUD then
// grows the beast into it. The paid cards can be re-rolled, twice for free per install ("FreeCount")
// and afterwards by video.
//
// Contract
// - Each showing: sounds 29, the beast invulnerable, an interstitial armed 0.8 s later when the build
//   asks first, the close button from level 60 on, new cards (unless a level-60 close kept the old
//   ones), pop-in.
// - Rank offered: the stored rank + 1, except that rank 5 is offered rank 4.
// - A paid card costing more than the coins held opens the video popup; confirming grants it
//   without taking coins. Coins never go below 0 here.
// - "FreeCount" (default 2) only decreases; below 0 after paid re-rolls.
// - Cards 1 and 2 take their backgrounds from the shown beast's rarity: 稀有 slot 1, 史诗 slot 2,
//   神话 slot 3; a 普通 beast leaves the card as it was. Card 0 always uses slot 0.
#include <array>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "progression/CardView.h"
#include "progression/MonsterPool.h"
#include "progression/RoleCard.h"
#include "progression/RoleItem.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Popup;

class RoleSelectPanel : public engine::Component {
  public:
    engine::Ref<engine::Button> DefaultBtn, SelectBtn1, SelectBtn2, RefashBtn, CloseBtn;
    std::array<RoleItem, 3> roleItems;
    std::array<CardView, 3> cardViews;
    RoleCard roleCard;
    engine::Ref<engine::GameObject> AdIcon;
    engine::Ref<engine::Text> RefashBtnText;
    engine::Ref<Popup> _Popup;
    bool isCanReFrash = true;
    int TmpStateType = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void InitRoleItem();
    void DisPlayRoleInfo(const MonsterPool& monsterPool, bool isNeedChange);
    static std::vector<int> GetRandomSequence2(int total, int n);
    void ShowSelectUi(int index);
    void ClosePanel();
    void RoleEvolve(int index);
    void RefreshRole();
    void WatchVideoToRefresh() { RefreshRole(); }
    // The buttons.
    void Choose(int k);
    void Refash();
    void Close();

  private:
    void Backgrounds(int card, int slot);
    void Label();
    bool _choosing = false;
};

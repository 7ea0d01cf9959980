#pragma once
// PropSelectPanel: three attribute cards after a level-up, one common (free), one rare and one best
// (each for coins, or a rewarded video without enough coins), drawn from the card table. Taking a card
// adds its attack, defence, health, size, skill damage, speed or cool-down reduction to the record.
//
// Contract
// - Each showing: sound 29, the beast invulnerable, three new cards drawn, pop-in.
// - addProp(pool, i): attack, defence and maximum health grow by the current beast's base value
//   times the card's fraction (health itself is not raised); the model grows to the new size over
//   1 s; the whole accumulated speed bonus is added to the run speed; the cool-down reduction is
//   capped at 0.8. Publishes "UpDatePlayerInfo".
// - A paid card with too few coins opens the confirmation popup offering a video; confirming takes
//   the card without taking coins. With enough coins the price is paid and "UpdateCoin" published.
// - The panel closes only by taking a card (0.4 s after the choice); closing ends the invulnerability.
#include <array>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "progression/CardInfo.h"
#include "progression/CardView.h"
#include "progression/RoleItem.h"

namespace engine {
class Button;
}
class Popup;

class PropSelectPanel : public engine::Component {
  public:
    engine::Ref<engine::Button> DefaultBtn, SelectBtn1, SelectBtn2, RefashBtn;
    // The three cards: 0 common, 1 rare, 2 best. Their prices are set by the scene.
    std::array<RoleItem, 3> propItems;
    std::array<CardView, 3> cardViews;
    engine::Ref<Popup> _Popup;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void DisPlayPropInfo();
    void InitPropItem() { DisPlayPropInfo(); }
    void addProp(const std::vector<CardInfo>& cardInfos, int index);
    void ShowSelectUi(int index);
    void ClosePanel();
    void AttributeSelect(int index);
    void WatchVideoToRefresh();
    // The button of card `k`: the free one at once; a paid one for its price or a video.
    void Choose(int k);
    void Refresh();

    // The pool of card `k` (0 common, 1 rare, 2 best).
    static const std::vector<CardInfo>& PoolOf(int k);

  private:
    void Draw();
    bool _choosing = false;
};

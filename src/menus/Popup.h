#pragma once
// Popup: the shared confirmation dialog of the world scene (title, text, optional video icon and close
// button, one confirm action). It sits on the popup panel's object, which starts hidden.
//
// Contract
// - At most one confirm action is pending: ShowPopup replaces whatever an earlier showing left.
// - Confirm runs the pending action once, then ends the beast's invulnerability (so an action that
//   sets PlayerCtrl::isGod is overridden) and clears the action. Close ends the invulnerability and
//   keeps the action (the next showing replaces it anyway). Both close the panel with a 0.3 s shrink.
// - Each enabling makes the beast invulnerable and pops the panel in (scale 0.1 to 1 over 0.3 s).
//   Its pop-in and shrink run on real time, so the popup works over the pause menu too.
// - Each showing arms an interstitial 0.8 s later through the host bridge.
// - ShowPopup makes ConfirmBtn run Confirm (replacing its earlier listeners); CloseBtn runs Close from
//   the moment the popup first shows (its Awake, in that same frame). Both are also the named
//   operations "Confirm" and "Close".
#include <functional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class Popup : public engine::Component {
  public:
    using Action = std::function<void()>;

    // Authored scene references.
    engine::Ref<engine::Text> Title, Tips;
    engine::Ref<engine::Button> ConfirmBtn, CloseBtn;
    engine::Ref<engine::GameObject> VideoIcon;

    void ShowPopup(std::string title, std::string tips, Action callBack, bool isVideo, bool hasCloseBtn);
    // Registers the named operations and wires the close button.
    void Awake() override;
    void OnEnable() override;
    // The confirm button.
    void Confirm();
    // The close button.
    void Close();

    // The texts last shown (the labels show the same).
    const std::string& titleText() const { return _title; }
    const std::string& tipsText() const { return _tips; }
    bool HasConfirmAction() const { return static_cast<bool>(_confirmAction); }

  private:
    void Shrink();
    void PlaySound(int index);
    std::string _title, _tips;
    Action _confirmAction;
    unsigned _showing = 0;  // counts showings, so an action that shows the popup again keeps its own
    engine::Tween _closing;
};

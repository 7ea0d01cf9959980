#pragma once
// Popup: the shared confirmation dialog of the world scene (title, text, optional video icon and close
// button, one confirm action).
//
// Contract
// - At most one confirm action is pending: ShowPopup replaces whatever an earlier showing left.
// - Confirm runs the pending action once, then ends the beast's invulnerability (so an action that
//   sets PlayerCtrl::isGod is overridden) and clears the action. Close ends the invulnerability and
//   keeps the action (it is replaced by the next showing anyway).
// - While shown, the beast is invulnerable (PlayerCtrl::isGod).
// - Each showing arms an interstitial 0.8 s later through the host bridge.
#include <functional>
#include <string>

class Popup {
  public:
    using Action = std::function<void()>;

    void ShowPopup(std::string title, std::string tips, Action callBack, bool isVideo, bool hasCloseBtn);
    // Each time the popup is enabled: sound 29, invulnerability, pop-in.
    void OnEnable();
    // The confirm button.
    void Confirm();
    // The close button.
    void Close();

    // What the popup shows (the widgets mirror these).
    bool shown = false;
    bool videoIconShown = false;
    bool closeBtnShown = false;
    std::string titleText;
    std::string tipsText;
    bool HasConfirmAction() const { return static_cast<bool>(_confirmAction); }

  private:
    void Hide();
    Action _confirmAction;
    unsigned _showing = 0;  // counts showings, so an action that shows the popup again keeps its own
};

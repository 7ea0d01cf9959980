#pragma once
// ControlsPanel: the controls screen. Every listed action with its key and its pad button; clicking
// either waits for the new one, a clash swaps (ActionBindings), and a reset brings the defaults back.
//
// Contract
// - While waiting, the next key or pad press is taken by the input system's capture, so it reaches
//   no action and no panel: Esc, the pad's B and Start cancel the wait; a press of the other device
//   (a key while waiting for a pad button) is ignored and the wait goes on.
// - Hint shows what the screen waits for, or what the last rebinding did.
// - Hiding the panel ends a wait. Rows, buttons and labels are scene references set by the builder.
#include <vector>

#include "core/Action.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ControlsPanel : public engine::Component {
  public:
    enum class Device { Keyboard, Pad };
    struct Row {
        Action action = Action::Attack;
        engine::Ref<engine::Button> keyButton, padButton;
        engine::Ref<engine::Text> keyText, padText;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Button> ResetBtn, CloseBtn;
    engine::Ref<engine::Text> Hint;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Waits for the new key (or pad input) of `action`.
    void StartRebind(Action action, Device device);
    void ResetToDefaults();
    // Shows the current bindings on the rows.
    void Refresh();
    bool waiting() const { return _waiting; }

  private:
    void SetHint(const char* text);
    bool _waiting = false;
    Action _action = Action::Attack;
    Device _device = Device::Keyboard;
};

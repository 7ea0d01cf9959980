/*
 * Rebinds actions through a small wait state made of _waiting, _action and _device. A click on a
 * row runs StartRebind, which opens an input capture; Update then polls for the captured press and
 * cancels, ignores or binds it. Each way out clears _waiting before the labels are redrawn,
 * because Refresh shows "…" for the row being waited on.
 */
#include "menus/ControlsPanel.h"

#include "core/ActionBindings.h"
#include "flow/MusicManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kButtonSound = 12;
using Captured = engine::Input::Captured;

// Expects a real capture, not Kind::None. A trigger press does not cancel, whatever its button
// field holds.
bool Cancels(const Captured& c) {
    if (c.kind == Captured::Kind::Key) return c.key == engine::Key::Escape;
    return !c.pad.trigger &&
           (c.pad.button == engine::PadButton::East || c.pad.button == engine::PadButton::Start);
}
}  // namespace

void ControlsPanel::Start() {
    engine::Ref<engine::Object> self(this);
    // Listeners are attached once, so the rows must be filled before Start runs. The action is
    // copied into each callback, which therefore does not depend on the row itself.
    for (const Row& row : rows) {
        const Action action = row.action;
        if (row.keyButton)
            row.keyButton->onClick.AddListener(self,
                                               [this, action] { StartRebind(action, Device::Keyboard); });
        if (row.padButton)
            row.padButton->onClick.AddListener(self, [this, action] { StartRebind(action, Device::Pad); });
    }
    if (ResetBtn) ResetBtn->onClick.AddListener(self, [this] { ResetToDefaults(); });
    if (CloseBtn)
        CloseBtn->onClick.AddListener(self, [this] {
            MusicManager::Sound(kButtonSound);
            gameObject()->SetActive(false);
        });
}

void ControlsPanel::OnEnable() {
    Refresh();
    SetHint("点击一个按键后按下新的按键");
}

void ControlsPanel::OnDisable() {
    // An open capture would otherwise swallow the next press after the panel is hidden.
    if (_waiting) engine::Input::CancelCapture();
    _waiting = false;
}

void ControlsPanel::StartRebind(Action action, Device device) {
    MusicManager::Sound(kButtonSound);
    // Clicking another row during a wait simply moves the wait to that row.
    _waiting = true;
    _action = action;
    _device = device;
    engine::Input::BeginCapture();
    Refresh();
    SetHint(device == Device::Keyboard ? "请按下新的按键（Esc 取消）" : "请按下手柄上的新按键（B 取消）");
}

void ControlsPanel::Update() {
    if (!_waiting) return;
    const Captured c = engine::Input::TakeCapture();
    if (c.kind == Captured::Kind::None) {
        if (!engine::Input::capturing()) engine::Input::BeginCapture();  // someone ended it: wait on
        return;
    }
    // Tested before the device, so Esc also ends a wait for a pad button and B ends a wait for a
    // key. None of the cancelling inputs can be bound here.
    if (Cancels(c)) {
        _waiting = false;
        Refresh();
        SetHint("已取消");
        return;
    }
    // True when both sides agree: a key while waiting for the keyboard, or a pad press while
    // waiting for the pad.
    const bool wanted = (_device == Device::Keyboard) == (c.kind == Captured::Kind::Key);
    if (!wanted) {
        engine::Input::BeginCapture();
        return;
    }
    _waiting = false;
    const ActionBindings::Result result = ActionBindings::Rebind(_action, c);
    MusicManager::Sound(kButtonSound);
    // Redraws all rows, since a swap changes the label of a second action too.
    Refresh();
    SetHint(result == ActionBindings::Result::Swapped ? "按键已交换" : "按键已设置");
}

void ControlsPanel::ResetToDefaults() {
    MusicManager::Sound(kButtonSound);
    // A reset during a wait drops that wait, so the next press is not taken as a binding.
    if (_waiting) engine::Input::CancelCapture();
    _waiting = false;
    ActionBindings::ResetToDefaults();
    Refresh();
    SetHint("已恢复默认按键");
}

void ControlsPanel::Refresh() {
    for (const Row& row : rows) {
        const bool keyWaits = _waiting && _action == row.action && _device == Device::Keyboard;
        const bool padWaits = _waiting && _action == row.action && _device == Device::Pad;
        if (row.keyText) row.keyText->SetText(keyWaits ? "…" : ActionBindings::KeyLabel(row.action));
        if (row.padText) row.padText->SetText(padWaits ? "…" : ActionBindings::PadLabel(row.action));
    }
}

void ControlsPanel::SetHint(const char* text) {
    if (Hint) Hint->SetText(text);
}

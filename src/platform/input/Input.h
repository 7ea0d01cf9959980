#pragma once
// The input system: device events in, the frame's key, mouse, touch and gamepad state, the actions the
// game named and the input record out. Process-wide; main thread only.
//
// Frame order (the engine runs it before anything else of the frame):
//   Input::NewFrame()             pressed/released edges and motion of the last frame are cleared
//   Input::Process(event) ...     every device event of the frame, in arrival order
//   (the UI routes this frame's pointer events and claims the presses that landed on widgets)
//   Input::Finish(unscaledDt)     actions and the record are composed
// Positions are window pixels as the events carry them: origin top-left, y down.
//
// Movement and view (keyboard and mouse / gamepad):
//   move      W A S D, arrow keys        / left stick, d-pad
//   look      drag with the right mouse button, or the left one when the press was not on a widget
//             / right stick
//   back      Esc calls OnEscape         / B (east), start
// Actions are the game's: it numbers and names them and binds them to keys, pad buttons, triggers and
// the free left click (BindAction, at set-up; the bindings outlive Reset()).
// Sticks have a radial dead zone (kStickDeadZone) with the rest rescaled to 0..1; triggers count as
// pressed above half-way. Touches move no record value themselves: they reach the on-screen widgets
// as pointers.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputRecord.h"
#include "platform/input/KeyNames.h"

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel };

// One pointer event of the frame for the UI. Mouse: only the left button, id kMousePointer.
// Touches: ids 0, 1, 2, ... (the lowest free slot when the finger went down), so each tap arrives once.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0, 0};  // window pixels, y down
    glm::vec2 delta{0, 0};
};

struct Touch {
    int pointerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};  // this frame's motion
    bool began = false, ended = false;
};

// The kind of device the player used last (for button prompts: key names, pad glyphs or none).
enum class InputDevice : std::uint8_t { KeyboardMouse, Gamepad, Touch };

class Input {
  public:
    static constexpr int kMousePointer = -1;
    static constexpr float kStickDeadZone = 0.2f;

    // --- frame ---
    // The window queues its device events as it reads them; RunFrame() (called by the InputSystem at
    // the start of every frame) runs NewFrame, processes the queue, lets PointerRouter (the UI) route
    // the pointer events, then Finish.
    static void Queue(const InputEvent& event);
    static void RunFrame(float unscaledDeltaTime);
    static std::function<void()> PointerRouter;
    static void NewFrame();
    static void Process(const InputEvent& event);
    static void Finish(float unscaledDeltaTime);
    // Forgets every device state and setting hook (tests).
    static void Reset();

    // --- keyboard ---
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);  // pressed this frame (auto-repeat does not count)
    static bool GetKeyUp(Key key);

    // --- mouse ---
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();  // this frame's motion, pixels
    static float mouseWheel();      // this frame's wheel steps (up > 0)

    // --- touches and pointers ---
    static const std::vector<Touch>& touches();
    static const std::vector<PointerEvent>& pointerEvents();
    // The UI took this press (it landed on a widget): it is no look drag and no attack click.
    static void ClaimPointer(int pointerId);
    static bool IsPointerClaimed(int pointerId);

    // --- gamepads ---
    static int padCount();
    static bool GetPadButton(PadButton button);  // on any pad
    static bool GetPadButtonDown(PadButton button);
    static float GetPadAxis(PadAxis axis);  // the largest magnitude over all pads, raw

    // --- actions and the record ---
    // Names action `action` and binds it (again: replaces both). Returns false for an invalid number.
    static bool BindAction(ActionId action, std::string name, ActionBinding binding);
    // Forgets every action's name and binding.
    static void ClearActions();
    // The action called `name`, or an invalid ActionId; the name of `action`, or "".
    static ActionId FindAction(std::string_view name);
    static std::string ActionName(ActionId action);
    // The binding of `action` (empty for an invalid or unbound one).
    static const ActionBinding& BindingOf(ActionId action);
    // The four actions whose keys and pad buttons move (the keyboard and d-pad part of the record's
    // move; the left stick always moves). Until set, W A S D, the arrow keys and the d-pad move.
    static void SetMoveActions(ActionId forward, ActionId back, ActionId left, ActionId right);

    // --- capture (rebinding) ---
    // While capturing, the next key press, pad button press or trigger pulled past half-way is kept
    // for TakeCapture instead of reaching actions, panels or Esc's hook; the capture then ends.
    struct Captured {
        enum class Kind : std::uint8_t { None, Key, Pad } kind = Kind::None;
        Key key = Key::Unknown;
        PadInput pad;
    };
    static void BeginCapture();
    static void CancelCapture();
    static bool capturing();
    // The input captured since BeginCapture (Kind::None while still waiting); taking it clears it.
    static Captured TakeCapture();

    // The device of the last key, click, touch, pad button or stick push past its dead zone
    // (keyboard and mouse until anything else is used). Reset() forgets it.
    static InputDevice lastDevice();
    static bool GetAction(ActionId action);      // held
    static bool GetActionDown(ActionId action);  // started this frame
    static bool GetActionUp(ActionId action);
    static const InputRecord& record();

    // The on-screen controls' contributions (the stick, the look area, the hold buttons).
    // Move and held flags stay until changed; look is this frame's only (cleared by NewFrame).
    static void SetVirtualMove(glm::vec2 move);
    static void AddVirtualLook(glm::vec2 look);  // already scaled by its sensitivity
    static void SetVirtualAction(ActionId action, bool held);

    // --- settings ---
    // Look sensitivity applied to mouse and gamepad look (the game sets it from "Sensitive"; default 2).
    static void SetLookSensitivity(float sensitivity);
    static float lookSensitivity();
    // Look units per pixel of mouse drag, and per second of a fully deflected right stick.
    static void SetMouseLookScale(float perPixel);
    static void SetPadLookSpeed(float perSecond);
    // When true, the game is to pause while the window has no focus (the app reads ShouldPause()).
    static void SetPauseOnFocusLoss(bool pause);
    static bool pauseOnFocusLoss();
    static bool focused();
    static bool ShouldPause();
    static glm::ivec2 screenSize();  // from Resized events, or SetScreenSize
    static void SetScreenSize(glm::ivec2 size);

    // Esc and the pad's B and Start: closes the topmost panel. The game's panel stack sets this.
    // `menuButton` is true for Esc and Start (which open the game's menu when nothing is open to
    // close), false for B.
    static std::function<void(bool menuButton)> OnEscape;
    // Called on focus changes (after the held state was released on a loss).
    static std::function<void(bool focused)> OnFocusChanged;
};

}  // namespace engine

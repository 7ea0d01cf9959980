/*
 * Turns queued window, keyboard, mouse, touch and gamepad events into per-frame state that the
 * game polls. RunFrame clears the one-frame flags, applies the queued events in order, lets
 * PointerRouter claim pointers for widgets, and then has Finish derive movement, look and actions.
 * That order matters, because Finish reads the claims to decide whether a left press belongs to
 * the game. Everything lives in one shared State, apart from the action bindings and the three
 * handlers, and nothing here takes a lock.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>

namespace engine {

std::function<void(bool)> Input::OnEscape;
std::function<void(bool)> Input::OnFocusChanged;
std::function<void()> Input::PointerRouter;

namespace {

// The sizes take kLastKey, DpadRight and RightTrigger as the highest values of their enums; an
// enumerator added beyond one of them must move its bound, since these sets and arrays are indexed
// by the enum value.
constexpr int kKeyCount = int(kLastKey) + 1;
constexpr int kMouseButtons = 3;
constexpr int kPadButtons = int(PadButton::DpadRight) + 1;
constexpr int kPadAxes = int(PadAxis::RightTrigger) + 1;
constexpr int kActions = ActionId::kMaxActions;

// One connected gamepad. held and axes last until an event changes them, while down is cleared at
// the start of each frame.
struct Pad {
    std::bitset<kPadButtons> held, down;
    std::array<float, kPadAxes> axes{};
};

// Pairs the platform's finger id, used to match events, with the small pointerId slot that the
// rest of the code sees.
struct ActiveTouch {
    std::int64_t finger = 0;
    Touch touch;
};

// All input state except the bindings and handlers. Held sets carry over between frames; down and
// up sets, deltas, the wheel and pointer events describe one frame and are cleared by NewFrame.
struct State {
    std::bitset<kKeyCount> keyHeld, keyDown, keyUp;
    std::bitset<kMouseButtons> mouseHeld, mouseDown, mouseUp;
    glm::vec2 mousePos{0, 0}, mouseDelta{0, 0};
    float wheel = 0;
    std::vector<ActiveTouch> active;
    std::vector<Touch> touches;  // those that ended this frame
    std::vector<Touch> touchView;
    std::vector<PointerEvent> pointers;
    // Pointer ids whose current press a widget has taken. An entry outlives the release until the
    // next NewFrame.
    std::vector<int> claimed;
    std::vector<InputEvent> queue;
    std::map<std::int64_t, Pad> pads;
    bool padBackDown = false;
    InputDevice lastDevice = InputDevice::KeyboardMouse;

    // Look from mouse motion, kept apart by whether the left press is claimed (decided after routing).
    glm::vec2 rightDragLook{0, 0}, leftDragLook{0, 0};
    // Remembers the press itself, so a click that is also released within the same frame still
    // starts its action in Finish.
    bool leftPressedThisFrame = false;

    // virtualMove and virtualHeld stay as set until changed or focus is lost, while virtualLook is
    // a sum for one frame.
    glm::vec2 virtualMove{0, 0}, virtualLook{0, 0};
    std::bitset<kActions> virtualHeld;

    // Worked out once per frame in Finish. actionHeld still has the previous frame's value when
    // down and up are derived from it.
    std::bitset<kActions> actionHeld, actionDown, actionUp;
    InputRecord record;

    bool capturing = false;
    Input::Captured captured;
    int heldCapturedTrigger = -1;  // a trigger the capture took, ignored until it is let go

    float sensitivity = 2, mouseLookScale = 1, padLookSpeed = 600;
    bool pauseOnFocusLoss = true, focused = true;
    glm::ivec2 screen{1920, 1080};
};

// Built on first use, so it exists even for callers that run during static initialisation.
State& S() {
    static State s;
    return s;
}

// The game's actions: set up once, kept by Reset().
struct NamedAction {
    std::string name;
    ActionBinding binding;
};
std::array<NamedAction, kActions>& Actions() {
    static std::array<NamedAction, kActions> actions;
    return actions;
}
// Forward, back, left, right; invalid until the game names them.
std::array<ActionId, 4>& MoveActions() {
    static std::array<ActionId, 4> move;
    return move;
}

// A press the capture takes; true when it was taken.
bool Capture(const InputEvent& e) {
    State& s = S();
    // While a captured trigger stays pulled it keeps sending axis events, which would start
    // whatever it is bound to. They are swallowed until the value falls to 0.5 or lower; that
    // event then goes on as normal input.
    if (s.heldCapturedTrigger >= 0 && e.type == InputEventType::PadAxis &&
        int(e.padAxis) == s.heldCapturedTrigger) {
        if (e.axisValue > 0.5f) return true;
        s.heldCapturedTrigger = -1;
    }
    if (!s.capturing) return false;
    Input::Captured c;
    // Key repeats do not count, so a key already held when the capture began cannot be taken by
    // its own repeat.
    if (e.type == InputEventType::KeyDown && !e.repeat && e.key != Key::Unknown) {
        c.kind = Input::Captured::Kind::Key;
        c.key = e.key;
    } else if (e.type == InputEventType::PadButtonDown) {
        c.kind = Input::Captured::Kind::Pad;
        c.pad = PadButtonInput(e.padButton);
    } else if (e.type == InputEventType::PadAxis && e.axisValue > 0.5f &&
               (e.padAxis == PadAxis::LeftTrigger || e.padAxis == PadAxis::RightTrigger)) {
        c.kind = Input::Captured::Kind::Pad;
        c.pad = PadTriggerInput(e.padAxis);
        s.heldCapturedTrigger = int(e.padAxis);
    } else {
        // Events that cannot be captured, such as releases and mouse input, are processed as usual
        // while the capture goes on waiting.
        return false;
    }
    s.captured = c;
    s.capturing = false;
    return true;
}

// Clamps a key code outside the table to its first or last entry, so the bitset calls stay within
// range.
int KeyIndex(Key k) { return std::clamp(int(k), 0, kKeyCount - 1); }

glm::vec2 DeadZone(glm::vec2 v) {
    const float len = glm::length(v);
    if (len <= Input::kStickDeadZone) return {0, 0};
    const float scaled = std::min(1.0f, (len - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    return v / len * scaled;
}

// Shortens vectors longer than 1 and keeps smaller ones, so (1, 1) becomes about (0.71, 0.71)
// while (0.3, 0.4) stays as it is.
glm::vec2 ClampLength(glm::vec2 v) {
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

bool Claimed(int id) {
    const auto& c = S().claimed;
    return std::find(c.begin(), c.end(), id) != c.end();
}

// Lets go of everything when focus is lost, since the matching releases may never arrive here.
// Keys and mouse buttons are reported as up, and pointers that were down get a Cancel instead of
// an Up.
void ReleaseAll() {
    State& s = S();
    if (s.mouseHeld.test(size_t(MouseButton::Left))) {
        s.pointers.push_back({Input::kMousePointer, PointerPhase::Cancel, s.mousePos, {0, 0}});
    }
    // Merged with |= so that releases already recorded this frame are kept.
    s.keyUp |= s.keyHeld;
    s.keyHeld.reset();
    s.mouseUp |= s.mouseHeld;
    s.mouseHeld.reset();
    for (const ActiveTouch& t : s.active) {
        s.pointers.push_back({t.touch.pointerId, PointerPhase::Cancel, t.touch.position, {0, 0}});
    }
    // With the fingers forgotten, later moves or releases of theirs find no match in ProcessTouch
    // and are ignored.
    s.active.clear();
    s.claimed.clear();
    for (auto& [id, pad] : s.pads) pad.held.reset();
    s.virtualMove = {0, 0};
    s.virtualHeld.reset();
}

// Gives the lowest slot not in use. With fingers in slots 0 and 1, lifting the first makes 0 free
// again for the next finger. The loop ends because only finitely many touches are active.
int FreeTouchSlot() {
    for (int slot = 0;; ++slot) {
        bool used = false;
        for (const ActiveTouch& t : S().active) used = used || t.touch.pointerId == slot;
        if (!used) return slot;
    }
}

void ProcessTouch(const InputEvent& e) {
    State& s = S();
    auto it = std::find_if(s.active.begin(), s.active.end(),
                           [&](const ActiveTouch& t) { return t.finger == e.id; });
    if (e.type == InputEventType::TouchDown) {
        if (it != s.active.end()) return;  // a repeated down of a finger already down
        ActiveTouch t;
        t.finger = e.id;
        t.touch.pointerId = FreeTouchSlot();
        t.touch.position = e.position;
        t.touch.began = true;
        s.active.push_back(t);
        s.pointers.push_back({t.touch.pointerId, PointerPhase::Down, e.position, {0, 0}});
        return;
    }
    if (it == s.active.end()) return;  // motion or release of a finger we never saw go down
    const glm::vec2 delta = e.position - it->touch.position;
    // Several moves in one frame add up here, whereas each pointer event carries just its own
    // step.
    it->touch.delta += delta;
    it->touch.position = e.position;
    if (e.type == InputEventType::TouchMove) {
        s.pointers.push_back({it->touch.pointerId, PointerPhase::Move, e.position, delta});
    } else {
        s.pointers.push_back({it->touch.pointerId, PointerPhase::Up, e.position, delta});
        // The finger leaves the active list now, so a copy is kept to let touches() report it once
        // more. A tap within a single frame has both began and ended set.
        Touch ended = it->touch;
        ended.ended = true;
        s.touches.push_back(ended);
        s.active.erase(it);
    }
}

// Which actions the keyboard, mouse and pads hold now.
std::bitset<kActions> DeviceActions() {
    // Runs in Finish, after routing, so a left press that a widget claimed does not count as a
    // free click.
    State& s = S();
    std::bitset<kActions> a;
    const bool freeLeft = s.mouseHeld.test(0) && !Claimed(Input::kMousePointer);
    for (int i = 0; i < kActions; ++i) {
        const ActionBinding& b = Actions()[size_t(i)].binding;
        bool held = b.freeLeftClick && freeLeft;
        for (Key k : b.keys) held = held || s.keyHeld.test(size_t(KeyIndex(k)));
        for (PadButton p : b.padButtons) held = held || Input::GetPadButton(p);
        for (PadAxis t : b.padTriggers) held = held || Input::GetPadAxis(t) > 0.5f;
        a[size_t(i)] = held;
    }
    return a;
}

}  // namespace

void Input::Queue(const InputEvent& event) { S().queue.push_back(event); }

void Input::RunFrame(float unscaledDeltaTime) {
    NewFrame();
    // Handlers may queue more events (a console command typing keys); those wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(S().queue);
    for (const InputEvent& e : events) Process(e);
    // Widgets claim their pointers in here, which has to happen before Finish reads the claims.
    if (PointerRouter) PointerRouter();
    Finish(unscaledDeltaTime);
}

void Input::NewFrame() {
    State& s = S();
    s.keyDown.reset();
    s.keyUp.reset();
    s.mouseDown.reset();
    s.mouseUp.reset();
    s.mouseDelta = {0, 0};
    s.wheel = 0;
    s.touches.clear();
    s.pointers.clear();
    for (auto& [id, pad] : s.pads) pad.down.reset();
    s.padBackDown = false;
    s.rightDragLook = s.leftDragLook = {0, 0};
    s.leftPressedThisFrame = false;
    s.virtualLook = {0, 0};
    // Touches that stay down carry over, but their motion and began flag belong to the frame that
    // has passed.
    for (ActiveTouch& t : s.active) {
        t.touch.delta = {0, 0};
        t.touch.began = false;
    }
    // A press released last frame gives up its claim now that its Up has been routed.
    std::erase_if(s.claimed, [&](int id) {
        if (id == kMousePointer) return !s.mouseHeld.test(size_t(MouseButton::Left));
        return std::none_of(s.active.begin(), s.active.end(),
                            [&](const ActiveTouch& t) { return t.touch.pointerId == id; });
    });
}

void Input::Process(const InputEvent& e) {
    State& s = S();
    // A captured press stops here and never enters the held sets, so it starts no action and its
    // later release is not reported as up either.
    if (Capture(e)) return;
    // Only deliberate use switches the device: mouse motion, releases and stick readings inside
    // the dead zone leave it alone.
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::MouseDown:
        case InputEventType::MouseWheel:
            s.lastDevice = InputDevice::KeyboardMouse;
            break;
        case InputEventType::TouchDown:
            s.lastDevice = InputDevice::Touch;
            break;
        case InputEventType::PadButtonDown:
            s.lastDevice = InputDevice::Gamepad;
            break;
        case InputEventType::PadAxis:
            if (std::fabs(e.axisValue) > kStickDeadZone) s.lastDevice = InputDevice::Gamepad;
            break;
        default:
            break;
    }
    switch (e.type) {
        case InputEventType::KeyDown:
            if (e.repeat) break;
            // Down is set only when the key was not held yet, so a second down event without a
            // release does not count as a new press.
            if (!s.keyHeld.test(size_t(KeyIndex(e.key)))) s.keyDown.set(size_t(KeyIndex(e.key)));
            s.keyHeld.set(size_t(KeyIndex(e.key)));
            if (e.key == Key::Escape && OnEscape) OnEscape(true);
            break;
        case InputEventType::KeyUp:
            // A release counts only for a key seen going down; one swallowed by the capture or
            // already let go by ReleaseAll gives no up.
            if (s.keyHeld.test(size_t(KeyIndex(e.key)))) s.keyUp.set(size_t(KeyIndex(e.key)));
            s.keyHeld.reset(size_t(KeyIndex(e.key)));
            break;
        case InputEventType::MouseDown: {
            const size_t b = size_t(e.button);
            s.mouseDelta += e.position - s.mousePos;
            s.mousePos = e.position;
            if (!s.mouseHeld.test(b)) s.mouseDown.set(b);
            s.mouseHeld.set(b);
            if (e.button == MouseButton::Left) {
                s.pointers.push_back({kMousePointer, PointerPhase::Down, e.position, {0, 0}});
                s.leftPressedThisFrame = true;
            }
            break;
        }
        case InputEventType::MouseUp: {
            const size_t b = size_t(e.button);
            s.mousePos = e.position;
            if (s.mouseHeld.test(b)) s.mouseUp.set(b);
            s.mouseHeld.reset(b);
            if (e.button == MouseButton::Left)
                s.pointers.push_back({kMousePointer, PointerPhase::Up, e.position, {0, 0}});
            break;
        }
        case InputEventType::MouseMove: {
            // Prefers the motion the event reports, which can be non-zero even when the position
            // stands still. Otherwise it is the change in position: from (100, 50) to (110, 50)
            // gives (10, 0).
            const glm::vec2 delta = e.delta != glm::vec2(0) ? e.delta : e.position - s.mousePos;
            s.mouseDelta += delta;
            s.mousePos = e.position;
            // The right button wins when both are held, so the same motion is never counted twice
            // for look.
            if (s.mouseHeld.test(size_t(MouseButton::Right)))
                s.rightDragLook += delta;
            else if (s.mouseHeld.test(size_t(MouseButton::Left)))
                s.leftDragLook += delta;
            // Pointer moves are recorded only during a left press; plain hovering creates no
            // pointer events.
            if (s.mouseHeld.test(size_t(MouseButton::Left))) {
                s.pointers.push_back({kMousePointer, PointerPhase::Move, e.position, delta});
            }
            break;
        }
        case InputEventType::MouseWheel:
            s.wheel += e.delta.y;
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            ProcessTouch(e);
            break;
        case InputEventType::PadAdded:
            // try_emplace keeps the state of a pad that is already known, should it be announced
            // again.
            s.pads.try_emplace(e.id);
            break;
        case InputEventType::PadRemoved:
            // The pad's held buttons go with it, so Finish sees their actions as released unless
            // something else holds them.
            s.pads.erase(e.id);
            break;
        case InputEventType::PadButtonDown: {
            // A pad whose first event is a button or an axis gets its entry here, without a
            // PadAdded before it.
            Pad& pad = s.pads[e.id];
            const size_t b = size_t(e.padButton);
            if (!pad.held.test(b)) pad.down.set(b);
            pad.held.set(b);
            // The handler receives true for Start, as for the Escape key, and false for East. It
            // runs during event processing, so actions and the record still show the previous
            // frame.
            if ((e.padButton == PadButton::East || e.padButton == PadButton::Start) && OnEscape)
                OnEscape(e.padButton == PadButton::Start);
            break;
        }
        case InputEventType::PadButtonUp:
            s.pads[e.id].held.reset(size_t(e.padButton));
            break;
        case InputEventType::PadAxis:
            s.pads[e.id].axes[size_t(e.padAxis)] = std::clamp(e.axisValue, -1.0f, 1.0f);
            break;
        case InputEventType::FocusLost:
            s.focused = false;
            // Everything is released first, so the focus handler already finds no key or button
            // held.
            ReleaseAll();
            if (OnFocusChanged) OnFocusChanged(false);
            break;
        case InputEventType::FocusGained:
            s.focused = true;
            if (OnFocusChanged) OnFocusChanged(true);
            break;
        case InputEventType::Resized:
            s.screen = e.size;
            break;
        case InputEventType::TextInput:
        case InputEventType::Quit:
            break;
    }
}

void Input::Finish(float dt) {
    State& s = S();
    InputRecord& r = s.record;

    // Movement: keys win over sticks, sticks over the on-screen stick.
    glm::vec2 keys(0);
    glm::vec2 dpad(0);
    auto key = [&](Key k) { return s.keyHeld.test(size_t(KeyIndex(k))); };
    const auto& move = MoveActions();
    // Checking the first one is enough, because SetMoveActions stores all four or none. Without
    // them, WASD, the arrow keys and the d-pad move.
    if (move[0].valid()) {
        // Forward, back, left, right as the game bound them.
        const glm::vec2 dirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        for (size_t i = 0; i < 4; ++i) {
            const ActionBinding& b = Actions()[size_t(move[i].value)].binding;
            if (std::any_of(b.keys.begin(), b.keys.end(), key)) keys += dirs[i];
            if (std::any_of(b.padButtons.begin(), b.padButtons.end(),
                            [](PadButton p) { return GetPadButton(p); }))
                dpad += dirs[i];
            if (std::any_of(b.padTriggers.begin(), b.padTriggers.end(),
                            [](PadAxis t) { return GetPadAxis(t) > 0.5f; }))
                dpad += dirs[i];
        }
    } else {
        if (key(Key::D) || key(Key::Right)) keys.x += 1;
        if (key(Key::A) || key(Key::Left)) keys.x -= 1;
        if (key(Key::W) || key(Key::Up)) keys.y += 1;
        if (key(Key::S) || key(Key::Down)) keys.y -= 1;
        if (GetPadButton(PadButton::DpadRight)) dpad.x += 1;
        if (GetPadButton(PadButton::DpadLeft)) dpad.x -= 1;
        if (GetPadButton(PadButton::DpadUp)) dpad.y += 1;
        if (GetPadButton(PadButton::DpadDown)) dpad.y -= 1;
    }
    // LeftY is negated so that a negative reading means forward, matching the +y that the forward
    // keys give.
    const glm::vec2 stick = DeadZone({GetPadAxis(PadAxis::LeftX), -GetPadAxis(PadAxis::LeftY)});
    // Opposite directions cancel: W and S together leave keys at zero, so the d-pad, stick or
    // on-screen stick decides instead.
    if (keys != glm::vec2(0) || dpad != glm::vec2(0)) {
        // Diagonals are no faster than straight movement: D and W give (1, 1), which becomes about
        // (0.71, 0.71).
        r.move = ClampLength(keys != glm::vec2(0) ? keys : dpad);
        if (glm::length(r.move) > 0) r.move = glm::normalize(r.move);
        r.analog = false;
    } else if (stick != glm::vec2(0)) {
        r.move = stick;
        r.analog = true;
    } else {
        r.move = ClampLength(s.virtualMove);
        // With no movement at all, analog keeps the value from the last source that moved.
        if (r.move != glm::vec2(0)) r.analog = true;
    }

    // Look: mouse drags (the left button only when its press was not on a widget), the right stick,
    // and the on-screen look area, which arrives already scaled.
    glm::vec2 look = s.rightDragLook * s.mouseLookScale;
    if (!Claimed(kMousePointer)) look += s.leftDragLook * s.mouseLookScale;
    // A stick gives a speed, so it is multiplied by the frame time, unlike mouse motion, which is
    // already a distance. With the defaults, full tilt for 1/60 s adds 600 / 60 = 10, doubled to
    // 20 by the sensitivity.
    look += DeadZone({GetPadAxis(PadAxis::RightX), GetPadAxis(PadAxis::RightY)}) * s.padLookSpeed * dt;
    r.look = look * s.sensitivity + s.virtualLook;

    const std::bitset<kActions> held = DeviceActions() | s.virtualHeld;
    // A left click starts its action only if the press was not on a widget (known only after routing).
    std::bitset<kActions> down = held & ~s.actionHeld;
    // Sets down even if the button is already up again, or if another input was already holding
    // the action.
    if (s.leftPressedThisFrame && !Claimed(kMousePointer))
        for (int i = 0; i < kActions; ++i)
            if (Actions()[size_t(i)].binding.freeLeftClick) down.set(size_t(i));
    // Must come before actionHeld is overwritten, as it compares the previous frame with this one.
    s.actionUp = s.actionHeld & ~held;
    s.actionDown = down;
    s.actionHeld = held;
}

void Input::Reset() {
    // Settings such as sensitivity and screen size return to their defaults too, and events still
    // queued are dropped.
    S() = State{};
    OnEscape = nullptr;
    OnFocusChanged = nullptr;
    PointerRouter = nullptr;
}

// A press and release within one frame leave GetKey false, while GetKeyDown and GetKeyUp are both
// true.
bool Input::GetKey(Key key) { return S().keyHeld.test(size_t(KeyIndex(key))); }
bool Input::GetKeyDown(Key key) { return S().keyDown.test(size_t(KeyIndex(key))); }
bool Input::GetKeyUp(Key key) { return S().keyUp.test(size_t(KeyIndex(key))); }
bool Input::GetMouseButton(MouseButton b) { return S().mouseHeld.test(size_t(b)); }
bool Input::GetMouseButtonDown(MouseButton b) { return S().mouseDown.test(size_t(b)); }
bool Input::GetMouseButtonUp(MouseButton b) { return S().mouseUp.test(size_t(b)); }
glm::vec2 Input::mousePosition() { return S().mousePos; }
glm::vec2 Input::mouseDelta() { return S().mouseDelta; }
float Input::mouseWheel() { return S().wheel; }

const std::vector<Touch>& Input::touches() {
    // Ended touches were stored when they ended; the live ones are appended on each call.
    State& s = S();
    // Ended touches come first. The returned reference is to a shared list that the next call
    // rebuilds, so a caller that needs the touches longer must copy them.
    s.touchView = s.touches;
    for (const ActiveTouch& t : s.active) s.touchView.push_back(t.touch);
    return s.touchView;
}

const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointers; }

void Input::ClaimPointer(int pointerId) {
    // Claiming twice adds just one entry. The claim lasts until the first NewFrame that finds the
    // pointer no longer down.
    if (!Claimed(pointerId)) S().claimed.push_back(pointerId);
}
bool Input::IsPointerClaimed(int pointerId) { return Claimed(pointerId); }

int Input::padCount() { return int(S().pads.size()); }
bool Input::GetPadButton(PadButton b) {
    for (const auto& [id, pad] : S().pads)
        if (pad.held.test(size_t(b))) return true;
    return false;
}
bool Input::GetPadButtonDown(PadButton b) {
    for (const auto& [id, pad] : S().pads)
        if (pad.down.test(size_t(b))) return true;
    return false;
}
// The reading farthest from zero wins, with its sign: 0.3 on one pad and -0.8 on another give
// -0.8. Without pads the result is 0.
float Input::GetPadAxis(PadAxis axis) {
    float best = 0;
    for (const auto& [id, pad] : S().pads) {
        const float v = pad.axes[size_t(axis)];
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool Input::BindAction(ActionId a, std::string name, ActionBinding binding) {
    if (!a.valid()) return false;
    // Replaces whatever name and binding the slot had before.
    Actions()[size_t(a.value)] = {std::move(name), std::move(binding)};
    return true;
}
void Input::ClearActions() {
    Actions() = {};
    MoveActions() = {};
}
void Input::SetMoveActions(ActionId forward, ActionId back, ActionId left, ActionId right) {
    // One invalid id leaves the previous set in place, which keeps the all-or-none rule that
    // Finish relies on.
    if (forward.valid() && back.valid() && left.valid() && right.valid())
        MoveActions() = {forward, back, left, right};
}
void Input::BeginCapture() {
    // Clears any earlier result, so TakeCapture cannot return a press from before this capture.
    S().capturing = true;
    S().captured = {};
}
void Input::CancelCapture() { S().capturing = false; }
bool Input::capturing() { return S().capturing; }
// Hands the result out once; a second call, or one made before a press arrives, gets a default
// Captured.
Input::Captured Input::TakeCapture() {
    Captured c = S().captured;
    S().captured = {};
    return c;
}
ActionId Input::FindAction(std::string_view name) {
    // Unnamed slots hold an empty name, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return {};
    for (int i = 0; i < kActions; ++i)
        if (Actions()[size_t(i)].name == name) return i;
    return {};
}
std::string Input::ActionName(ActionId a) {
    return a.valid() ? Actions()[size_t(a.value)].name : std::string();
}
// For a valid action the reference is to the live slot and shows later rebinding; an invalid one
// gets a shared empty binding.
const ActionBinding& Input::BindingOf(ActionId a) {
    static const ActionBinding none;
    return a.valid() ? Actions()[size_t(a.value)].binding : none;
}
InputDevice Input::lastDevice() { return S().lastDevice; }
bool Input::GetAction(ActionId a) { return a.valid() && S().actionHeld.test(size_t(a.value)); }
bool Input::GetActionDown(ActionId a) { return a.valid() && S().actionDown.test(size_t(a.value)); }
bool Input::GetActionUp(ActionId a) { return a.valid() && S().actionUp.test(size_t(a.value)); }
const InputRecord& Input::record() { return S().record; }

void Input::SetVirtualMove(glm::vec2 move) { S().virtualMove = move; }
// Has to be called during RunFrame, from an event handler or the router: NewFrame zeroes the sum
// and Finish reads it, so look added between frames is lost.
void Input::AddVirtualLook(glm::vec2 look) { S().virtualLook += look; }
// Takes effect at the next Finish, where it is merged with the devices, so releasing it does not
// end an action that a key still holds.
void Input::SetVirtualAction(ActionId a, bool held) {
    if (a.valid()) S().virtualHeld.set(size_t(a.value), held);
}

void Input::SetLookSensitivity(float sensitivity) { S().sensitivity = sensitivity; }
float Input::lookSensitivity() { return S().sensitivity; }
void Input::SetMouseLookScale(float perPixel) { S().mouseLookScale = perPixel; }
void Input::SetPadLookSpeed(float perSecond) { S().padLookSpeed = perSecond; }
void Input::SetPauseOnFocusLoss(bool pause) { S().pauseOnFocusLoss = pause; }
bool Input::pauseOnFocusLoss() { return S().pauseOnFocusLoss; }
bool Input::focused() { return S().focused; }
bool Input::ShouldPause() { return S().pauseOnFocusLoss && !S().focused; }
glm::ivec2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(glm::ivec2 size) { S().screen = size; }

}  // namespace engine

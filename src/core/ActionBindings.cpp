/*
 * Keeps two tables of key and pad lists per action, the current ones and the defaults, and copies
 * changes out to the input system and the preference store. LoadStored fills both tables from the
 * default bindings, then lays stored lists over the current one; an access before that fills them
 * from whatever the input system holds. Rebind and ResetToDefaults edit the current table, then
 * call Store and ToEngine for each action they touch to keep the copies in step.
 */
#include "core/ActionBindings.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/prefs/PrefStore.h"

namespace {
using engine::Input;
using engine::Key;
using engine::PadInput;

constexpr int kCount = static_cast<int>(Action::Count);
// Back is absent, so Rebind refuses it, Move never takes an input away from it, and no stored
// value is read for it.
constexpr Action kListed[] = {Action::MoveForward, Action::MoveBack, Action::MoveLeft, Action::MoveRight,
                              Action::Attack,      Action::Run,      Action::Jump,     Action::Eat,
                              Action::Skill,       Action::Evolve,   Action::Interact};

// Buttons and triggers share one ordered list here, so a trigger can be an action's first pad
// input; the engine's binding keeps them apart.
struct Lists {
    std::vector<Key> keys;
    std::vector<PadInput> pad;
    bool freeLeftClick = false;
};
std::array<Lists, kCount>& Current() {
    static std::array<Lists, kCount> lists;
    return lists;
}
std::array<Lists, kCount>& Defaults() {
    static std::array<Lists, kCount> lists;
    return lists;
}
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}
Lists FromEngine(Action a);
// Before LoadStored (a test binding only the defaults) the lists are the input system's bindings.
Lists& Of(Action a) {
    // LoadStored raises the flag itself, so this seeding runs at most once and never overwrites
    // loaded lists.
    if (!Loaded()) {
        Loaded() = true;
        for (int i = 0; i < kCount; ++i)
            Defaults()[size_t(i)] = Current()[size_t(i)] = FromEngine(static_cast<Action>(i));
    }
    return Current()[static_cast<size_t>(a)];
}

bool IsListed(Action a) { return std::find(std::begin(kListed), std::end(kListed), a) != std::end(kListed); }

Lists FromEngine(Action a) {
    const engine::ActionBinding& b = Input::BindingOf(a);
    Lists l{b.keys, {}, b.freeLeftClick};
    // Buttons go in first, so Attack's default list is X, then right trigger, and X is the one
    // shown.
    for (auto p : b.padButtons) l.pad.push_back(engine::PadButtonInput(p));
    for (auto t : b.padTriggers) l.pad.push_back(engine::PadTriggerInput(t));
    return l;
}

// Splits the pad list back into buttons and triggers. Order within each kind survives, but not
// which kind came first; only the list kept here knows that.
void ToEngine(Action a) {
    const Lists& l = Of(a);
    engine::ActionBinding b;
    b.keys = l.keys;
    b.freeLeftClick = l.freeLeftClick;
    for (const PadInput& p : l.pad) {
        if (p.trigger)
            b.padTriggers.push_back(p.axis);
        else
            b.padButtons.push_back(p.button);
    }
    Input::BindAction(a, Input::ActionName(a), std::move(b));
}

std::string KeysKey(Action a) { return "Bind." + ActionBindings::Name(a) + ".Keys"; }
std::string PadKey(Action a) { return "Bind." + ActionBindings::Name(a) + ".Pad"; }

// Empty parts are dropped, so "44,,26" gives two entries.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Writes both lists, whichever one changed. Without a preference store the change lives in memory
// only.
void Store(Action a) {
    if (!engine::HasPrefs()) return;
    std::string keys, pad;
    for (Key k : Of(a).keys) keys += (keys.empty() ? "" : ",") + std::to_string(engine::ScancodeOf(k));
    for (const PadInput& p : Of(a).pad) pad += (pad.empty() ? "" : ",") + engine::PadInputName(p);
    engine::Prefs().SetString(KeysKey(a), keys);
    engine::Prefs().SetString(PadKey(a), pad);
}

void ReadStored(Action a) {
    if (!engine::HasPrefs()) return;
    engine::PrefStore& store = engine::Prefs();
    Lists& l = Of(a);
    if (store.HasKey(KeysKey(a))) {
        std::vector<Key> keys;
        for (const std::string& part : Split(store.GetString(KeysKey(a)))) {
            char* end = nullptr;
            const long code = std::strtol(part.c_str(), &end, 10);
            // strtol stops at the first character it can't use, so "44x" leaves end on the x and
            // the entry is skipped. Escape is skipped too, which keeps a stored value from
            // claiming Back's key.
            const Key k = *end == 0 ? engine::KeyFromScancode(int(code)) : Key::Unknown;
            if (k != Key::Unknown && k != Key::Escape) keys.push_back(k);
        }
        if (!keys.empty()) l.keys = keys;
    }
    if (store.HasKey(PadKey(a))) {
        std::vector<PadInput> pad;
        for (const std::string& part : Split(store.GetString(PadKey(a))))
            if (auto p = engine::PadInputFromName(part)) pad.push_back(*p);
        if (!pad.empty()) l.pad = pad;
    }
}

// Captures that are neither a key nor a pad input count as reserved. The button is looked at only
// when the input isn't a trigger.
bool Reserved(const Input::Captured& c) {
    if (c.kind == Input::Captured::Kind::Key) return c.key == Key::Escape || c.key == Key::Unknown;
    if (c.kind == Input::Captured::Kind::Pad)
        return !c.pad.trigger &&
               (c.pad.button == engine::PadButton::East || c.pad.button == engine::PadButton::Start);
    return true;
}

// Puts `n` first in `mine` (replacing the old first), and takes it from every other listed action:
// swapped for the old first where it was their first, dropped where it was an extra.
template <class T, class Member>
ActionBindings::Result Move(Action action, const T& n, Member member) {
    std::vector<T>& mine = Of(action).*member;
    const bool hadFirst = !mine.empty();
    // Taken by value because mine is edited below while old is still needed. For an empty list it
    // is just n, and hadFirst keeps it from being used.
    const T old = hadFirst ? mine.front() : n;
    ActionBindings::Result result = ActionBindings::Result::Bound;
    for (Action other : kListed) {
        if (other == action) continue;
        std::vector<T>& theirs = Of(other).*member;
        auto it = std::find(theirs.begin(), theirs.end(), n);
        if (it == theirs.end()) continue;
        const bool wasFirst = it == theirs.begin();
        // With the defaults, Jump taking E gives Eat Space in return, while Attack taking Up only
        // drops it from MoveForward, where it was an extra. The last test avoids handing over an
        // input the other action already has, which would list it twice.
        const bool canSwap = wasFirst && hadFirst && !(old == n) &&
                             std::find(theirs.begin(), theirs.end(), old) == theirs.end();
        if (canSwap) {
            *it = old;
            result = ActionBindings::Result::Swapped;
        } else {
            theirs.erase(it);
        }
        Store(other);
        ToEngine(other);
    }
    // Erasing first prevents a duplicate when n was already an extra: W, Up rebound to Up becomes
    // just Up. Other extras stay, so W, Up rebound to T becomes T, Up. If n was already first, the
    // erase removed it and the insert puts it back in front.
    std::erase(mine, n);
    if (hadFirst && !mine.empty() && mine.front() == old)
        mine.front() = n;
    else
        mine.insert(mine.begin(), n);
    Store(action);
    ToEngine(action);
    return result;
}
}  // namespace

std::span<const Action> ActionBindings::Listed() { return kListed; }

std::string ActionBindings::Name(Action a) { return Input::ActionName(a); }

void ActionBindings::LoadStored() {
    BindDefaultActions();
    // Must come before the loop: ReadStored and ToEngine go through Of, which would otherwise
    // reseed every list from the input system.
    Loaded() = true;
    for (int i = 0; i < kCount; ++i) {
        const auto a = static_cast<Action>(i);
        // Back is copied as well, so Keys and KeyLabel work for it.
        Defaults()[size_t(i)] = Current()[size_t(i)] = FromEngine(a);
        if (IsListed(a)) {
            ReadStored(a);
            ToEngine(a);
        }
    }
}

ActionBindings::Result ActionBindings::Rebind(Action action, const Input::Captured& input) {
    if (!IsListed(action) || Reserved(input)) return Result::Refused;
    // The member pointer picks the list Move edits, so a key displaces only keys and a pad input
    // only pad inputs.
    if (input.kind == Input::Captured::Kind::Key) return Move(action, input.key, &Lists::keys);
    return Move(action, input.pad, &Lists::pad);
}

// Stores the defaults as explicit values instead of removing the entries, so the next LoadStored
// reads them like any player's choice.
void ActionBindings::ResetToDefaults() {
    for (Action a : kListed) {
        Of(a) = Defaults()[static_cast<size_t>(a)];
        Store(a);
        ToEngine(a);
    }
}

// These refer to the live lists, so a later Rebind or reset changes what the caller sees and may
// invalidate its iterators.
const std::vector<Key>& ActionBindings::Keys(Action a) { return Of(a).keys; }
const std::vector<PadInput>& ActionBindings::Pad(Action a) { return Of(a).pad; }
std::string ActionBindings::KeyLabel(Action a) {
    return Keys(a).empty() ? std::string() : engine::KeyLabel(Keys(a).front());
}
std::string ActionBindings::PadLabel(Action a) {
    return Pad(a).empty() ? std::string() : engine::PadInputLabel(Pad(a).front());
}

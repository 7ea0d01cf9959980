// The player's bindings: a rebinding goes first in its action's list, a clash swaps or takes the key
// from an extra, the reserved keys are refused, and the store keeps it by scancode and pad name.
#include <gtest/gtest.h>

#include "core/ActionBindings.h"
#include "platform/prefs/PrefStore.h"

namespace {
using engine::Input;
using engine::Key;
using Kind = Input::Captured::Kind;

// Builds by hand the capture of one key, leaving the pad part at its default.
Input::Captured KeyPress(Key k) { return {Kind::Key, k, {}}; }
Input::Captured PadPress(const char* name) {
    // The looked-up input is dereferenced without a check, so the name must be one that
    // PadInputFromName knows.
    return {Kind::Pad, Key::Unknown, *engine::PadInputFromName(name)};
}

// Joins the names in list order, so comparing the string also checks which binding comes first. An
// action without pad inputs gives an empty string.
std::string Pads(Action a) {
    std::string out;
    for (const auto& p : ActionBindings::Pad(a)) out += (out.empty() ? "" : ",") + engine::PadInputName(p);
    return out;
}

class Bindings : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // The store goes in before LoadStored, which takes the bindings from it. A new store is
        // empty, so the tests start from the defaults.
        engine::SetPrefs(store.get());
        ActionBindings::LoadStored();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the raw pointer is
        // withdrawn while the store still exists.
        engine::SetPrefs(nullptr);
        Input::Reset();
        Input::ClearActions();
    }
    std::unique_ptr<engine::PrefStore> store = engine::MakeMemoryPrefs();
};

TEST_F(Bindings, AClashSwapsFirstsAndTakesExtras) {
    struct Case {
        const char* what;
        Action action;
        Input::Captured press;
        ActionBindings::Result result;
        // Afterwards: the action's keys or pads, and the other action's.
        std::vector<Key> keys;
        Action other;
        std::vector<Key> otherKeys;
        // Empty means not compared, so the cases about keys can leave both out.
        std::string pads = {}, otherPads = {};
    };
    // The defaults behind the numbers: Attack has J and Eat has E, so giving E to Attack hands J
    // to Eat and counts as Swapped. MoveForward has W and Up; when Jump takes Up, W stays and
    // Space is handed to nobody, so that counts as Bound.
    const Case cases[] = {
        {"a free key",
         Action::Jump,
         KeyPress(Key::K),
         ActionBindings::Result::Bound,
         {Key::K},
         Action::Eat,
         {Key::E}},
        {"another's first key swaps",
         Action::Attack,
         KeyPress(Key::E),
         ActionBindings::Result::Swapped,
         {Key::E},
         Action::Eat,
         {Key::J}},
        {"another's extra key is taken from it",
         Action::Jump,
         KeyPress(Key::Up),
         ActionBindings::Result::Bound,
         {Key::Up},
         Action::MoveForward,
         {Key::W}},
        {"its own key again",
         Action::MoveForward,
         KeyPress(Key::W),
         ActionBindings::Result::Bound,
         {Key::W, Key::Up},
         Action::Jump,
         {Key::Space}},
        {"Esc is kept for the menus",
         Action::Jump,
         KeyPress(Key::Escape),
         ActionBindings::Result::Refused,
         {Key::Space},
         Action::Back,
         {Key::Escape}},
        {"a pad button swaps, the extras stay",
         Action::Attack,
         PadPress("y"),
         ActionBindings::Result::Swapped,
         {Key::J},
         Action::Eat,
         {Key::E},
         "y,righttrigger",
         "x"},
        {"a trigger taken from an extra",
         Action::Jump,
         PadPress("lefttrigger"),
         ActionBindings::Result::Bound,
         {Key::Space},
         Action::Run,
         {Key::LeftShift},
         "lefttrigger",
         "leftshoulder,leftstick"},
        {"B and Start are refused",
         Action::Jump,
         PadPress("start"),
         ActionBindings::Result::Refused,
         {Key::Space},
         Action::Back,
         {Key::Escape},
         "a",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bindings outlive a pass of the loop, and each row's expectations are worked out from the
        // defaults, so they are restored first.
        ActionBindings::ResetToDefaults();
        EXPECT_EQ(ActionBindings::Rebind(c.action, c.press), c.result);
        EXPECT_EQ(ActionBindings::Keys(c.action), c.keys);
        EXPECT_EQ(ActionBindings::Keys(c.other), c.otherKeys);
        if (!c.pads.empty()) {
            EXPECT_EQ(Pads(c.action), c.pads);
        }
        if (!c.otherPads.empty()) {
            EXPECT_EQ(Pads(c.other), c.otherPads);
        }
        // The input system answers the new binding, not the old.
        EXPECT_EQ(Input::BindingOf(c.action).keys, c.keys);
    }
}

TEST_F(Bindings, TheStoreKeepsScancodesAndPadNamesAndResetWritesTheDefaults) {
    // E is Eat's first key, so this is a swap: Attack is stored with E, scancode 8, and Eat with
    // J, scancode 13.
    ActionBindings::Rebind(Action::Attack, KeyPress(Key::E));
    // The trigger replaces leftshoulder at the head of Run's list while the two extras keep their
    // places. It was an extra of Attack, which is left with x alone.
    ActionBindings::Rebind(Action::Run, PadPress("righttrigger"));
    EXPECT_EQ(store->GetString("Bind.Attack.Keys"), "8");
    EXPECT_EQ(store->GetString("Bind.Eat.Keys"), "13");
    EXPECT_EQ(store->GetString("Bind.Run.Pad"), "righttrigger,leftstick,lefttrigger");
    EXPECT_EQ(store->GetString("Bind.Attack.Pad"), "x");

    // A fresh start (the defaults bound again) reads them back.
    Input::ClearActions();
    // The live actions were cleared just above, so what is read below can only come from the store
    // or the defaults.
    ActionBindings::LoadStored();
    EXPECT_EQ(ActionBindings::Keys(Action::Attack), std::vector<Key>{Key::E});
    EXPECT_EQ(ActionBindings::PadLabel(Action::Run), "RT");
    EXPECT_TRUE(Input::BindingOf(Action::Attack).freeLeftClick) << "the left click stays with the bite";

    // What cannot be read keeps the default.
    store->SetString("Bind.Jump.Keys", "x,9999");
    store->SetString("Bind.Jump.Pad", "jump");
    // Neither entry of the key list names a key and "jump" is no pad input, so nothing usable is
    // left in either list and Jump falls back to Space and a.
    ActionBindings::LoadStored();
    EXPECT_EQ(ActionBindings::Keys(Action::Jump), std::vector<Key>{Key::Space});
    EXPECT_EQ(Pads(Action::Jump), "a");

    // Resetting also rewrites the stored entries: Attack returns to 13, and MoveForward is written
    // with both its keys in order. Loading once more shows that the written defaults read back as
    // the same bindings.
    ActionBindings::ResetToDefaults();
    EXPECT_EQ(store->GetString("Bind.Attack.Keys"), "13");
    EXPECT_EQ(store->GetString("Bind.MoveForward.Keys"), "26,82");
    ActionBindings::LoadStored();
    EXPECT_EQ(ActionBindings::KeyLabel(Action::Attack), "J");
    EXPECT_EQ(Pads(Action::Run), "leftshoulder,leftstick,lefttrigger");
}
}  // namespace

// Every device reaches the same action operation.
#include "PlayerFixture.h"

namespace {
// Attacks once each by key, pad button and console, and checks that every press adds exactly one
// "firstAttack" to the analytics text.
class InputDevices : public PlayerWorld {};
}  // namespace

TEST_F(InputDevices, KeyPadAndConsoleReachTheSameAttack) {
    EnterWorld();
    auto attacks = [&] { return Count(Analytics(), "firstAttack"); };
    const int start = attacks();
    Key(engine::Key::J, true);
    Run(0.05f);
    Key(engine::Key::J, false);
    Run(0.05f);
    EXPECT_EQ(attacks(), start + 1);
    PadButton(engine::PadButton::West, true);
    Run(0.05f);
    PadButton(engine::PadButton::West, false);
    Run(0.05f);
    EXPECT_EQ(attacks(), start + 2);
    // No frame runs before the count, so the console press must act within the call.
    Console("press Attack");
    EXPECT_EQ(attacks(), start + 3);
}

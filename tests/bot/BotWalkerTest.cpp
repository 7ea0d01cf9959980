// The bot's walker on the world's ground: it reaches a goal through the stick only, and a beast thrown
// back on its way walks in again instead of taking the throw for a blocked way and stepping aside.
#include <gtest/gtest.h>

#include "bot/BotWalker.h"
#include "core/Action.h"
#include "player/PlayerFixture.h"

namespace {
class Walker : public PlayerWorld {
  protected:
    float Flat(glm::vec3 a, glm::vec3 b) const { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    // Walks toward `goal` for up to `seconds`, frame by frame as the bot does; true once arrived.
    // `jumped` tells whether the walker sidestepped (a sidestep jumps) on the way.
    bool Walk(BotWalker& walker, glm::vec3 goal, float seconds, bool& jumped, float stopWithin = 0) {
        jumped = false;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (walker.Toward(goal, 1.5f)) return true;
            if (stopWithin > 0 && Flat(Position(), goal) < stopWithin) return false;
            engine().Step(1);
            jumped = jumped || engine::Input::GetAction(Action::Jump);
        }
        return false;
    }
};
}  // namespace

TEST_F(Walker, AThrowBackOnTheWayIsWalkedAgainWithoutSidesteps) {
    EnterWorld();
    QuietPanels();
    BotWalker walker(1);
    const glm::vec3 start = Position();
    const glm::vec3 goal = start + glm::vec3(0, 0, 24);
    bool jumped = false;
    // Most of the way, then thrown back to where it started (as a boss's blow throws it).
    Walk(walker, goal, 10, jumped, 6.0f);
    ASSERT_LT(Flat(Position(), goal), 6.5f) << "the beast walks toward its goal";
    EXPECT_FALSE(jumped);
    Console("teleport " + std::to_string(start.x) + " ground " + std::to_string(start.z));
    engine().Step(1);
    ASSERT_GT(Flat(Position(), goal), 20.0f);
    EXPECT_TRUE(Walk(walker, goal, 10, jumped)) << "the beast walks in again and arrives";
    EXPECT_FALSE(jumped) << "the way back in is progress, not a blocked way";
    EXPECT_FALSE(walker.stuck());
}

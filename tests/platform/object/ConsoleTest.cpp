/*
 * Checks the console's two parsing steps, text into commands and a command into words, then runs a
 * queued command line against a live engine with in-memory prefs.
 */
#include <gtest/gtest.h>

#include "platform/console/Console.h"
#include "platform/prefs/PrefStore.h"

using namespace engine;

TEST(ConsoleCommands, SplitsQuotesAndComments) {
    EXPECT_EQ(Console::SplitCommands("wait 1; echo \"a; b\"\n# note\nquit"),
              (std::vector<std::string>{"wait 1", "echo \"a; b\"", "quit"}));
    EXPECT_EQ(Console::Tokenize("pref set name string \"张 三\""),
              (std::vector<std::string>{"pref", "set", "name", "string", "张 三"}));
}

TEST(ConsoleCommands, WaitsLetGameTimePassAndPrefsRoundTrip) {
    Engine engine;
    auto prefs = MakeMemoryPrefs();
    SetPrefs(prefs.get());
    Console& console = engine.AddSystem<Console>();
    console.echo = false;
    GameObject* box = GameObject::Create("Box");
    GameObject::Create("Lid", &box->transform());
    console.Queue("pref set lv int 7; wait 1.0; pref get lv; find Box/Lid; bogus; quit 3");
    // These 30 steps do not use up the wait of 1.0, but the 70 in all do. The unknown command
    // bogus counts as one error and does not keep quit from running.
    engine.Step(30);
    EXPECT_FALSE(engine.quitRequested());  // still waiting
    engine.Step(40);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 3);
    EXPECT_EQ(prefs->GetInt("lv"), 7);
    ASSERT_GE(console.output().size(), 3u);
    EXPECT_EQ(console.output()[0], "lv = 7");
    EXPECT_NE(console.output()[1].find("Box/Lid active=1"), std::string::npos);
    EXPECT_EQ(console.errors(), 1);
    // The prefs belong to this test, so the global pointer is cleared before they go.
    SetPrefs(nullptr);
}

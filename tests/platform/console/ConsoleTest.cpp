/*
 * Drives the text console with scripts, as a user or an automated run would. Queued commands are
 * carried out while the engine steps its frames, and a wait holds back those after it; Execute
 * runs a single command at once. Results are read from the kept output lines, the error count, the
 * engine's exit code and the preference store. That store is set globally but owned by the test,
 * so each test that sets one clears it before it ends.
 */
#include <gtest/gtest.h>

#include "platform/console/Console.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"

using namespace engine;

TEST(ConsoleCommands, SplitsQuotesAndComments) {
    // Semicolons and line ends separate commands except inside quotes, and a comment line
    // disappears. The quotes stay in the text here, since Tokenize needs them to keep words
    // together.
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
    // 30 frames of 1/60 s are half of the one-second wait; the 40 after them bring it to 1.17 s.
    engine.Step(30);
    EXPECT_FALSE(engine.quitRequested());  // still waiting
    engine.Step(40);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 3);
    EXPECT_EQ(prefs->GetInt("lv"), 7);
    ASSERT_GE(console.output().size(), 3u);
    EXPECT_EQ(console.output()[0], "lv = 7");
    EXPECT_NE(console.output()[1].find("Box/Lid active=1"), std::string::npos);
    // The unknown command is counted but does not stop the script: the quit after it still runs,
    // and its own code wins.
    EXPECT_EQ(console.errors(), 1);
    SetPrefs(nullptr);
}

TEST(ConsoleCommands, AWaitGoesOnThroughAPauseOnRealTime) {
    Engine engine;
    Console& console = engine.AddSystem<Console>();
    console.echo = false;
    engine.Step(1);
    Time::SetPaused(true);
    const double frozen = CurrentClock().time;
    console.Queue("wait 0.5; quit 4");
    // 20 frames are 0.33 s of the half second, 40 are 0.67 s. Game time stands still here, so a
    // wait measured on it would never end.
    engine.Step(20);
    EXPECT_FALSE(engine.quitRequested());
    engine.Step(20);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 4);
    EXPECT_EQ(CurrentClock().time, frozen) << "the pause kept the game's clock still";
    Time::SetPaused(false);
}

TEST(ConsoleCommands, BadCommandsFailAndTheScriptGoesOn) {
    // Each line fails once (exit code 1 for the run) and leaves the engine running.
    const char* bad[] = {
        "echo \"unclosed",
        "wait",
        "wait x",
        "wait -1",
        "wait inf",
        "wait nan",
        "step -2",
        "step 1.5",
        "timescale inf",
        "timescale -1",
        "quit x",
        "quit 256",
        "quit -1",
        "pref get k bogus",
        "pref set k int 1.5",
        "pref set k colour 1",
        "load 99",
        "find Nowhere",
        "active Nowhere 1",
        "no-such-command",
    };
    for (const char* line : bad) {
        // A new engine and console for each line, so the count of one error belongs to that line
        // alone.
        Engine engine;
        auto prefs = MakeMemoryPrefs();
        SetPrefs(prefs.get());
        Console& console = engine.AddSystem<Console>();
        console.echo = false;
        // Joined by a line end and not a semicolon, because the open quote in the first entry
        // would swallow a semicolon and the echo with it.
        console.Queue(std::string(line) + "\necho after");
        // Three frames are enough for a refused command. A wait that took "inf" as a time would
        // still be holding back the echo.
        engine.Step(3);
        EXPECT_EQ(console.errors(), 1) << line;
        ASSERT_FALSE(console.output().empty()) << line;
        EXPECT_EQ(console.output().back(), "after") << line;
        EXPECT_EQ(Time::timeScale(), 1.0f) << line;
        SetPrefs(nullptr);
    }
}

TEST(ConsoleCommands, KeepsOnlyTheLatestLinesOfOutput) {
    Engine engine;
    Console& console = engine.AddSystem<Console>();
    console.echo = false;
    testing::internal::CaptureStdout();
    // Five times the limit, so the oldest four fifths must be gone and the first kept line is
    // number printed - kKeptLines.
    const std::size_t printed = Console::kKeptLines * 5;
    for (std::size_t i = 0; i < printed; ++i) console.Execute("echo line " + std::to_string(i));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(console.output().size(), Console::kKeptLines);
    EXPECT_EQ(console.output().front(), "line " + std::to_string(printed - Console::kKeptLines));
    EXPECT_EQ(console.output().back(), "line " + std::to_string(printed - 1));
}

// A store whose writes stay in memory: the disk is full.
class UnwritablePrefs : public MemoryPrefStore {
  public:
    // Only the report is replaced; values are still held by the base class. That lets the test
    // tell a value that was set from one that was stored.
    PrefsSaveState SaveState() const override {
        return {false, PrefsProblem::DiskFull, "database or disk is full"};
    }
};

TEST(ConsoleCommands, APrefSetThatIsNotStoredFails) {
    Engine engine;
    UnwritablePrefs prefs;
    SetPrefs(&prefs);
    Console& console = engine.AddSystem<Console>();
    console.echo = false;
    // The reason goes to stderr, so it is captured to check that the store's own message is passed
    // on.
    testing::internal::CaptureStderr();
    console.Execute("pref set lv int 7");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.errors(), 1);
    EXPECT_NE(log.find("lv is not stored (database or disk is full)"), std::string::npos) << log;
    EXPECT_EQ(prefs.GetInt("lv"), 7);  // the session still has it
    SetPrefs(nullptr);
}

// The quote stays in the first piece, so that command fails by itself when it is run.
TEST(ConsoleCommands, AQuoteLeftOpenEndsWithItsLine) {
    // A script line with a stray quote must not swallow the lines after it.
    EXPECT_EQ(Console::SplitCommands("echo \"oops\nquit 5"),
              (std::vector<std::string>{"echo \"oops", "quit 5"}));
}

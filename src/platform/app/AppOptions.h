#pragma once
// What the command line asks of a run of the game.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    long frames = -1;                 // stop after this many frames (-1: run until quit)
    std::string prefsPath;            // empty: the default file; ":memory:" for a throw-away store
    std::optional<unsigned long long> seed;
    std::vector<std::string> run;     // console lines from --run
    std::string script;               // console script file
    struct Screenshot {
        float seconds;
        std::string file;
    };
    std::vector<Screenshot> screenshots;
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string fontPath;
    std::string assetsPath;           // empty: the assets folder of the source tree
    // Host settings (the desktop stand-in for the phone's host application).
    int adLevel = 0;
    std::string market = "CN";        // EN, CN or APP
    bool notTapTap = false;
    bool application = false;
    bool hasMore = false;
    std::string analyticsLog;         // empty: $XDG_STATE_HOME/eggborn/analytics.jsonl
    bool gallery = false;
    float frameTime = 1.0f / 60.0f;   // headless frame length
};

// Parses argv into `out`. Returns -1 to go on, or the exit code to end with: 0 after --help or
// --version (printed to stdout), 2 after a bad flag or value (one line on stderr).
int ParseCommandLine(int argc, char** argv, AppOptions& out, const std::string& version);

}  // namespace engine

#pragma once
// What the command line asks of a run of the game.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace engine {

struct AppOptions {
    bool headless = false;
    long frames = -1;       // stop after this many frames (-1: run until quit)
    std::string prefsPath;  // empty: the default file; ":memory:" for a throw-away store
    std::optional<unsigned long long> seed;
    std::vector<std::string> run;  // console lines from --run
    std::string script;            // console script file
    struct Screenshot {
        float seconds;
        std::string file;
    };
    std::vector<Screenshot> screenshots;
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string title;  // window title (empty: the window's default)
    std::string fontPath;
    std::string assetsPath;          // empty: the assets folder of the source tree
    float frameTime = 1.0f / 60.0f;  // headless frame length
};

// The flags a game adds to the engine's own. Each writes the variable it is given (which must outlive
// the parse) when the flag is on the command line; --help lists them after the engine's.
class CommandLineFlags {
  public:
    // What --help, --version and the error lines call the program, and its one-line description
    // (default: the name it was started by, no description).
    void Describe(std::string program, std::string description);

    // --name (no value): sets `out` to true.
    void Flag(const std::string& name, bool& out, const std::string& help);
    // --name N with min <= N <= max.
    void Option(const std::string& name, int& out, const std::string& help, int min, int max);
    // --name true|false (also 1|0, yes|no, on|off).
    void Option(const std::string& name, bool& out, const std::string& help);
    // --name TEXT; when `choices` is not empty the text must be one of them.
    void Option(const std::string& name, std::string& out, const std::string& help,
                std::vector<std::string> choices = {});

  private:
    friend int ParseCommandLine(int, char**, AppOptions&, const std::string&, const CommandLineFlags&);
    std::vector<std::function<void(CLI::App&)>> _add;
    std::string _program;
    std::string _description;
};

// Parses argv into `out` (and the variables of `game`). Returns -1 to go on, or the exit code to end
// with: 0 after --help or --version (printed to stdout), 2 after a bad flag or value (one line on stderr).
int ParseCommandLine(int argc, char** argv, AppOptions& out, const std::string& version,
                     const CommandLineFlags& game = {});

}  // namespace engine

#pragma once
// The console: commands from --run "cmd; cmd", a script file or the in-game console, run in order
// at the start of frames. `wait` and `step` let game time pass before the next command, so a script
// plays the game as a player would and checks what happened.
//
// Modules and the game register their own commands (publish, click, screenshot, ...). A command that
// fails prints "console: <command>: <reason>" and makes the run's exit code 1; the script goes on.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

class GameObject;

class Console : public EngineSystem {
  public:
    using Args = std::vector<std::string>;
    using Command = std::function<void(const Args& args)>;

    Console();
    ~Console() override;
    static Console& Current();
    static bool HasCurrent();
    int order() const override { return -100; }

    // `usage` is shown by help, e.g. "pref get KEY [int|float|string]".
    void Register(std::string name, std::string usage, Command command);

    // Queues a line of commands separated by ';' or new lines ("..." quotes keep spaces).
    void Queue(std::string_view line);
    void QueueFile(const std::string& path);  // throws std::runtime_error if unreadable
    // Runs one command now (ignores waits); for the in-game console and tests.
    void Execute(std::string_view line);

    bool idle() const { return _queue.empty() && !waiting(); }
    int errors() const { return _errors; }

    // Output of commands: stdout (failures: stderr) and a copy of the latest kKeptLines lines for
    // callers that read results back (tests, the in-game console), oldest first. Older lines are
    // dropped, so a scripted run of hours holds no more than that.
    static constexpr std::size_t kKeptLines = 1000;
    void Print(const std::string& line);
    void Fail(const std::string& command, const std::string& reason);
    const std::deque<std::string>& output() const { return _output; }

    void EarlyUpdate() override;

    // Words of one command; "..." keeps spaces. Throws std::invalid_argument for a quote left open.
    static std::vector<std::string> Tokenize(std::string_view command);
    // Commands of a line, split at ';' and new lines (a quote never spans lines); a
    // command that starts with '#' is a comment.
    static std::vector<std::string> SplitCommands(std::string_view line);
    // Finds an object by path, active or not ("Canvas/StartPanel/StartBtn"); null if absent.
    static GameObject* FindAnyByPath(std::string_view path);
    static std::string Describe(GameObject& object);

    bool echo = true;  // print each command as it runs

  private:
    bool waiting() const;
    void RunOne(const std::string& command);
    void RegisterBuiltins();

    struct Entry {
        std::string usage;
        Command command;
    };
    std::map<std::string, Entry, std::less<>> _commands;
    std::vector<std::string> _queue;
    std::size_t _next = 0;
    double _waitUntil = -1;
    long _waitFrame = -1;
    int _errors = 0;
    void Keep(std::string line);
    std::deque<std::string> _output;
    Console* _previous = nullptr;
};

}  // namespace engine

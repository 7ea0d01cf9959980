/*
 * Runs text commands: a line is split into commands, a command into words, and the first word
 * picks a registered function. Queued commands run from EarlyUpdate until one of them sets a wait,
 * while Execute runs its whole line at once. Both go through RunOne, which turns a thrown
 * std::exception into a counted failure, so a bad command does not stop those after it. The
 * built-in commands act on the current engine, world, scene manager and preferences, which must
 * exist by the time such a command runs.
 */
#include "platform/console/Console.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/object/GameObject.h"
#include "platform/prefs/PrefStore.h"

namespace engine {
namespace {
Console* g_current = nullptr;

// The demangled name is allocated with malloc, hence the free, which also accepts the null left by
// a failed demangling; the mangled name is used then. The eight characters of "engine::" are cut,
// so engine::Transform reads as Transform.
std::string TypeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : mangled;
    std::free(d);
    if (out.rfind("engine::", 0) == 0) out = out.substr(8);
    return out;
}

std::string Vec(glm::vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return buf;
}

// Climbs from the object to its root, putting each parent's name in front, which gives the same
// root-first form that FindAnyByPath takes.
std::string PathOf(GameObject& go) {
    std::string path = go.name();
    for (Transform* p = go.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

float ParseFloat(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        float v = std::stof(s, &used);
        // stof stops at the first character it cannot use, so "1.5x" gives used = 3 of 4 and is
        // refused. It also accepts "inf" and "nan", which the finite test keeps out. Its own
        // exceptions are swallowed so that every bad input ends in the one message below.
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    throw std::invalid_argument(what + " must be a number, got '" + s + "'");
}

int ParseInt(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        int v = std::stoi(s, &used);
        // "2.5" stops at the dot with used = 1 and is refused, not cut down to 2.
        if (used == s.size()) return v;
    } catch (...) {
    }
    throw std::invalid_argument(what + " must be a whole number, got '" + s + "'");
}

template <class T>
T AtLeastZero(T v, const std::string& what) {
    // NaN would pass this comparison; ParseFloat has already refused it.
    if (v < 0) throw std::invalid_argument(what + " must not be negative");
    return v;
}
}  // namespace

Console::Console() : _previous(g_current) {
    g_current = this;
    RegisterBuiltins();
}

// Consoles form a stack through _previous, so they must be destroyed newest first, or g_current
// would be left pointing at the wrong one.
Console::~Console() { g_current = _previous; }

Console& Console::Current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no console\n");
        std::abort();
    }
    return *g_current;
}

bool Console::HasCurrent() { return g_current != nullptr; }

void Console::Register(std::string name, std::string usage, Command command) {
    // A later registration under the same name replaces the earlier one, built-ins included.
    _commands[std::move(name)] = {std::move(usage), std::move(command)};
}

// Works in two passes: the first cuts at separators outside quotes and leaves the quote marks in
// for Tokenize, the second trims each piece and drops blank ones and comments. A comment is
// recognised only after the cut, so "# off; step 1" still yields "step 1".
std::vector<std::string> Console::SplitCommands(std::string_view line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == '\n') quoted = false;  // a stray quote must not swallow the script's next lines
        if (!quoted && (c == ';' || c == '\n')) {
            out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last command has no separator after it.
    out.push_back(cur);
    std::vector<std::string> kept;
    for (auto& s : out) {
        // Trimming '\r' lets scripts with Windows line ends work.
        auto b = s.find_first_not_of(" \t\r");
        if (b == std::string::npos || s[b] == '#') continue;
        auto e = s.find_last_not_of(" \t\r");
        kept.push_back(s.substr(b, e - b + 1));
    }
    return kept;
}

// A quote mark only switches the mode and may stand inside a word: a"b c"d is the single word "ab
// cd".
std::vector<std::string> Console::Tokenize(std::string_view command) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, have = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing follows between the quotes, so "" counts as an
            // empty word and can be passed as a value.
            have = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
            continue;
        }
        cur += c;
        have = true;
    }
    if (quoted) throw std::invalid_argument("a quote is not closed");
    if (have) out.push_back(cur);
    return out;
}

void Console::Queue(std::string_view line) {
    // Appended behind what is still pending. A command may queue more while it runs, and
    // EarlyUpdate can reach it in the same frame because its loop reads the size afresh.
    for (auto& c : SplitCommands(line)) _queue.push_back(c);
}

void Console::QueueFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    Queue(ss.str());
}

void Console::Execute(std::string_view line) {
    // A wait or step run from here only sets the wait fields: it holds back the queue, not the
    // rest of this line.
    for (auto& c : SplitCommands(line)) RunOne(c);
}

void Console::Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed per line so that a program reading the output through a pipe sees each result at
    // once.
    std::fflush(stdout);
    Keep(line);
}

void Console::Keep(std::string line) {
    if (_output.size() >= kKeptLines) _output.pop_front();
    _output.push_back(std::move(line));
}

void Console::Fail(const std::string& command, const std::string& reason) {
    ++_errors;
    std::string line = "console: " + command + ": " + reason;
    std::fprintf(stderr, "%s\n", line.c_str());
    Keep(std::move(line));
}

bool Console::waiting() const {
    const Clock& c = CurrentClock();
    // A negative target means no wait of that kind, and either one alone holds the queue. The
    // small slack makes up for rounding in summed frame times: for a target of 2.5, a clock at
    // 2.4999995 is late enough.
    return (_waitUntil >= 0 && c.time < _waitUntil - 1e-6) || (_waitFrame >= 0 && c.frameCount < _waitFrame);
}

void Console::EarlyUpdate() {
    // A paused game's clock stands still; a script waiting through the pause counts the frames' real
    // time instead, so it goes on (and can unpause) rather than waiting for ever.
    const Clock& c = CurrentClock();
    // The clock cannot move towards the target, so the target moves towards the clock: at time 8
    // with a target of 10, a real frame of 0.5 s makes it 9.5.
    if (_waitUntil >= 0 && c.paused) _waitUntil -= c.unscaledDeltaTime;
    if (waiting()) return;
    _waitUntil = -1;
    _waitFrame = -1;
    while (_next < _queue.size() && !waiting()) {
        // Copied, since a command that queues more can reallocate _queue while RunOne is still
        // using its text. The index moves on first, so the command cannot be picked twice.
        std::string cmd = _queue[_next++];
        RunOne(cmd);
    }
    // Finished commands stay in the queue until all have run, which keeps _next valid. They must
    // then be cleared, because idle() tests for an empty queue.
    if (_next >= _queue.size()) {
        _queue.clear();
        _next = 0;
    }
}

void Console::RunOne(const std::string& command) {
    Args args;
    try {
        args = Tokenize(command);
    } catch (const std::exception& e) {
        if (echo) Print("> " + command);
        // There are no words to take the name from, so it is cut from the raw text up to the first
        // blank.
        Fail(command.substr(0, command.find_first_of(" \t")), e.what());
        return;
    }
    if (args.empty()) return;
    if (echo) Print("> " + command);
    auto it = _commands.find(args[0]);
    if (it == _commands.end()) {
        Fail(args[0], "unknown command (try 'help')");
        return;
    }
    // Registering this same name again would replace the stored function in the middle of its own
    // call; the copy stays alive until it returns.
    Command fn = it->second.command;  // a command may register others
    try {
        fn(args);
    } catch (const std::exception& e) {
        Fail(args[0], e.what());
    }
}

// Root paths win. Only if none matches is the whole hierarchy searched for an object named like
// the first segment, with the rest of the path resolved below it. So "Panel/Btn" also finds
// Canvas/Panel/Btn when no root called Panel has a Btn.
GameObject* Console::FindAnyByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : World::Current().roots()) {
        // Passed over here so that a new root of the same name is preferred to one about to go.
        if (root->destroyRequested()) continue;
        if (root->name() == first) {
            if (slash == std::string_view::npos) return root;
            // If the rest is not found here, the search goes on, since several roots may share a
            // name.
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
    }
    // Not a root path: look for the first segment anywhere.
    std::vector<GameObject*> stack(World::Current().roots().rbegin(), World::Current().roots().rend());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (go->name() == first) {
            if (slash == std::string_view::npos) return go;
            if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        auto& ch = go->transform().children();
        // Pushed in reverse so that the first child is popped first; among objects of the same
        // name, the earliest in hierarchy order is found.
        for (auto i = ch.rbegin(); i != ch.rend(); ++i) stack.push_back(&(*i)->gameObject());
    }
    return nullptr;
}

std::string Console::Describe(GameObject& go) {
    std::ostringstream o;
    o << PathOf(go) << " active=" << (go.activeSelf() ? 1 : 0)
      << " inHierarchy=" << (go.activeInHierarchy() ? 1 : 0) << " layer=" << go.layer() << " tag=" << go.tag()
      << " position=" << Vec(go.transform().position()) << " rotation=" << Vec(go.transform().eulerAngles())
      << " scale=" << Vec(go.transform().localScale()) << " children=" << go.transform().childCount()
      << " components=[";
    bool first = true;
    for (auto& c : go.components()) {
        o << (first ? "" : ", ") << TypeName(*c) << (c->enabled() ? "" : "(disabled)");
        first = false;
    }
    o << "]";
    return o.str();
}

// In each handler a[0] is the command's own name, so a size of 2 means one argument. Handlers
// report bad input by throwing, which RunOne passes to Fail. Those that capture this are stored in
// this console's own _commands.
void Console::RegisterBuiltins() {
    Register("help", "help", [this](const Args&) {
        // The map is sorted, so the list comes out in order of command name.
        for (auto& [name, e] : _commands) Print("  " + e.usage);
    });
    Register("echo", "echo TEXT...", [this](const Args& a) {
        std::string s;
        // Words are joined by single spaces, so longer runs of blanks survive only inside quotes.
        for (std::size_t i = 1; i < a.size(); ++i) s += (i > 1 ? " " : "") + a[i];
        Print(s);
    });
    Register("wait", "wait SECONDS (game time; real time while the game is paused)", [this](const Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: wait SECONDS");
        float s = AtLeastZero(ParseFloat(a[1], "SECONDS"), "SECONDS");
        _waitUntil = CurrentClock().time + s;
        // The frame target makes even "wait 0" hold the queue until the next frame.
        _waitFrame = CurrentClock().frameCount + 1;
    });
    Register("step", "step FRAMES", [this](const Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: step FRAMES");
        // At frame 10, "step 2" resumes in frame 12, while "step 0" sets a target already reached
        // and the next command runs in the same frame.
        _waitFrame = CurrentClock().frameCount + AtLeastZero(ParseInt(a[1], "FRAMES"), "FRAMES");
    });
    Register("quit", "quit [CODE] (exit code 0-255)", [](const Args& a) {
        const int code = a.size() > 1 ? ParseInt(a[1], "CODE") : 0;
        // The process keeps only the low byte: 256 would read as success.
        if (code < 0 || code > 255) throw std::invalid_argument("CODE must be from 0 to 255");
        Engine::Current().Quit(code);
    });
    Register("timescale", "timescale SCALE", [](const Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: timescale SCALE");
        Time::SetTimeScale(AtLeastZero(ParseFloat(a[1], "SCALE"), "SCALE"));
    });
    Register("pref", "pref get KEY [int|float|string] | pref set KEY int|float|string VALUE | pref has KEY",
             [this](const Args& a) {
                 if (a.size() >= 3 && a[1] == "get") {
                     std::string kind = a.size() > 3 ? a[3] : "int";
                     if (kind == "int")
                         Print(a[2] + " = " + std::to_string(Prefs().GetInt(a[2])));
                     else if (kind == "float") {
                         char buf[64];
                         // %g keeps six significant digits, so a stored 0.1f prints as 0.1 and not
                         // as 0.100000.
                         std::snprintf(buf, sizeof buf, "%g", Prefs().GetFloat(a[2]));
                         Print(a[2] + " = " + buf);
                     } else if (kind == "string")
                         Print(a[2] + " = \"" + Prefs().GetString(a[2]) + "\"");
                     else
                         throw std::invalid_argument("kind must be int, float or string");
                 } else if (a.size() == 5 && a[1] == "set") {
                     // This branch needs exactly five words, so a string value with spaces must be
                     // quoted.
                     if (a[3] == "int")
                         Prefs().SetInt(a[2], ParseInt(a[4], "VALUE"));
                     else if (a[3] == "float")
                         Prefs().SetFloat(a[2], ParseFloat(a[4], "VALUE"));
                     else if (a[3] == "string")
                         Prefs().SetString(a[2], a[4]);
                     else
                         throw std::invalid_argument("kind must be int, float or string");
                     // A value kept only in memory must not read as saved to a script that checks.
                     const PrefsSaveState state = Prefs().SaveState();
                     // The new value is already set at this point; throwing only makes the command
                     // count as failed.
                     if (!state.stored)
                         throw std::runtime_error(
                             a[2] + " is not stored (" + state.reason +
                             "); it is kept for this session and written when writing works again");
                 } else if (a.size() == 3 && a[1] == "has") {
                     Print(a[2] + (Prefs().HasKey(a[2]) ? " is set" : " is not set"));
                 } else {
                     throw std::invalid_argument("usage: " + _commands["pref"].usage);
                 }
             });
    Register("load", "load BUILD (scene build number)", [](const Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: load BUILD");
        SceneManager::Current().LoadSceneAsync(ParseInt(a[1], "BUILD"));
    });
    Register("scene", "scene (prints the active scene)", [this](const Args&) {
        auto& s = SceneManager::Current();
        Print("scene " + std::to_string(s.activeScene()) + " " + s.activeSceneName() +
              (s.loading() ? " (loading)" : ""));
    });
    Register("find", "find PATH (prints the object's state)", [this](const Args& a) {
        if (a.size() != 2) throw std::invalid_argument("usage: find PATH");
        GameObject* go = FindAnyByPath(a[1]);
        if (!go) throw std::runtime_error("no object at " + a[1]);
        Print(Describe(*go));
    });
    Register("tree", "tree [PATH] (lists objects)", [this](const Args& a) {
        // An explicit stack of objects and depths prints each parent before its children, indented
        // two spaces per level. Roots and children are pushed in reverse so that they come out in
        // hierarchy order.
        std::vector<std::pair<GameObject*, int>> stack;
        if (a.size() > 1) {
            GameObject* go = FindAnyByPath(a[1]);
            if (!go) throw std::runtime_error("no object at " + a[1]);
            stack.push_back({go, 0});
        } else {
            auto& r = World::Current().roots();
            for (auto i = r.rbegin(); i != r.rend(); ++i) stack.push_back({*i, 0});
        }
        while (!stack.empty()) {
            auto [go, depth] = stack.back();
            stack.pop_back();
            Print(std::string(depth * 2, ' ') + go->name() + (go->activeSelf() ? "" : " (inactive)"));
            auto& ch = go->transform().children();
            for (auto i = ch.rbegin(); i != ch.rend(); ++i) stack.push_back({&(*i)->gameObject(), depth + 1});
        }
    });
    Register("active", "active PATH 0|1", [](const Args& a) {
        if (a.size() != 3) throw std::invalid_argument("usage: active PATH 0|1");
        GameObject* go = FindAnyByPath(a[1]);
        if (!go) throw std::runtime_error("no object at " + a[1]);
        // Any whole number other than 0 activates the object.
        go->SetActive(ParseInt(a[2], "0|1") != 0);
    });
    Register("call", "call PATH OPERATION [ARGUMENT]", [](const Args& a) {
        if (a.size() < 3) throw std::invalid_argument("usage: call PATH OPERATION [ARGUMENT]");
        GameObject* go = FindAnyByPath(a[1]);
        if (!go) throw std::runtime_error("no object at " + a[1]);
        // The argument is handed over as text, and one with spaces must be quoted to arrive whole
        // in a[3]. Without it the overload that takes no argument is used, which differs from
        // sending an empty string.
        if (a.size() > 3)
            go->SendMessage(a[2], a[3]);
        else
            go->SendMessage(a[2]);
    });
}

}  // namespace engine

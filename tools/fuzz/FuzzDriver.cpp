/*
 * Collects seed inputs, runs each one through the target in this process, then runs mutated copies
 * of them while a second thread watches the clock. The input being run is published in globals,
 * since the signal handler, the terminate handler and the watcher have no other way to reach it.
 * All three report through WriteInput and end the process, so the closing summary is reached only
 * when no input was a finding. The order in main matters: the report descriptor is saved before
 * stderr is silenced, and handlers and watcher are in place before the first input.
 */
#include "FuzzDriver.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The input being run, for the crash and hang reports (read from a signal handler).
const char* g_data = nullptr;
std::size_t g_size = 0;
std::atomic<long long> g_startedNs{0};  // 0: no input running
FILE* g_report = stderr;
// Raw descriptor beside g_report: WriteInput writes to it directly, so a report doesn't wait in a
// stdio buffer that _exit would drop.
int g_reportFd = 2;

// Saves the current input under the process id in the working directory, then prints one line. An
// empty input still leaves an empty file, because the file is created before the size is checked.
void WriteInput(const char* kind) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%d", kind, static_cast<int>(getpid()));
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (g_data && g_size) (void)!::write(fd, g_data, g_size);
        ::close(fd);
    }
    char line[160];
    int n =
        std::snprintf(line, sizeof line, "fuzz: %s, input of %zu bytes written to %s\n", kind, g_size, name);
    (void)!::write(g_reportFd, line, static_cast<std::size_t>(n));
}

// _exit skips static destructors and atexit handlers, which could fail again in a process that has
// just crashed.
void OnSignal(int) {
    WriteInput("crash");
    _exit(1);
}

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Polls five times a second, so a hang is reported up to about 0.2 s after the limit. A start of 0
// means nothing is running and is passed over.
void Watch() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long long started = g_startedNs.load();
        // The LL suffix matters: 10 s is 10,000,000,000 ns, more than a 32-bit int holds.
        if (started && NowNs() - started > kHangSeconds * 1000000000LL) {
            WriteInput("hang");
            _exit(1);
        }
    }
}

const char* const kTokens[] = {"[",
                               "]",
                               "{",
                               "}",
                               "\"",
                               ",",
                               ":",
                               "1e400",
                               "-1e400",
                               "-0",
                               "null",
                               "true",
                               "false",
                               "1.5",
                               "-1",
                               "0",
                               "2147483648",
                               "-2147483649",
                               "18446744073709551616",
                               "\\u0000",
                               "\\ud800",
                               ";",
                               " ",
                               "\n",
                               "\"\"",
                               "#",
                               "wait",
                               "pref",
                               "set",
                               "get",
                               "int",
                               "float",
                               "string",
                               "step",
                               "quit",
                               "echo",
                               "[[[[[[[[[[[[[[[[",
                               "{\"a\":",
                               "\xe7\x8e\x84",
                               "\xff",
                               "1e-400",
                               "NaN",
                               "clickBnText,",
                               "logo,",
                               "img,",
                               ".short.webp",
                               ",,",
                               ";;"};

// Each choice advances one random engine and seeds are chosen by index, so a replay needs the same
// seed number and the same seeds in the same order.
class Mutator {
  public:
    explicit Mutator(unsigned long long seed) : random_(seed) {}

    // Needs at least one seed. Stacks one to eight mutations and trims only at the end, so the
    // string may outgrow maxLen on the way.
    std::string Make(const std::vector<std::string>& seeds, std::size_t maxLen) {
        std::string s = seeds[Pick(seeds.size())];
        const int steps = 1 + static_cast<int>(Pick(8));
        for (int i = 0; i < steps; ++i) Mutate(s, seeds);
        if (s.size() > maxLen) s.resize(maxLen);
        return s;
    }

  private:
    // Gives 0 to n - 1. Zero is handled apart because n - 1 would wrap to the largest size.
    std::size_t Pick(std::size_t n) {
        return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random_) : 0;
    }

    void Mutate(std::string& s, const std::vector<std::string>& seeds) {
        // May equal the size, which lets insertions append; an erase there removes nothing.
        const std::size_t at = Pick(s.size() + 1);
        switch (Pick(9)) {
            case 0:
                if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1u << Pick(8));
                break;
            case 1:
                if (!s.empty()) s[Pick(s.size())] = static_cast<char>(Pick(256));
                break;
            case 2:
                s.insert(at, 1, static_cast<char>(Pick(256)));
                break;
            case 3:
                s.erase(at, 1 + Pick(16));
                break;
            case 4: {  // copy a range elsewhere
                if (s.empty()) break;
                // Bounded by what is left: with 10 bytes and from 7, the length is 1 to 3.
                const std::size_t from = Pick(s.size()),
                                  len = 1 + Pick(std::min<std::size_t>(64, s.size() - from));
                s.insert(at, s.substr(from, len));
                break;
            }
            case 5:
            // Shares the next case's code, giving tokens two chances in nine.
            case 6:
                s.insert(at, kTokens[Pick(std::size(kTokens))]);
                break;
            case 7: {  // splice in a piece of another seed
                const std::string& other = seeds[Pick(seeds.size())];
                if (other.empty()) break;
                const std::size_t from = Pick(other.size()),
                                  len = 1 + Pick(std::min<std::size_t>(256, other.size() - from));
                // Overwrites 0 to 31 bytes, so the splice can be a pure insertion; a count past
                // the end is clamped.
                s.replace(at, Pick(32), other.substr(from, len));
                break;
            }
            default: {  // a number where one was
                const std::size_t digit = s.find_first_of("0123456789", Pick(s.size() + 1));
                if (digit == std::string::npos) break;
                static const char* const numbers[] = {"1e400",      "-9.2e18", "0",  "-1",
                                                      "4294967297", "1e-45",   "3.5"};
                // Only one digit goes, not the whole number: "125" with its 2 replaced by "-1"
                // becomes "1-15".
                s.replace(digit, 1, numbers[Pick(std::size(numbers))]);
                break;
            }
        }
    }

    std::mt19937_64 random_;
};

// The globals point into the caller's string, which must outlive the call. The start time is
// stored last, so the watcher never sees a new start with the previous input's pointer and size.
void Run(const std::string& input) {
    g_data = input.data();
    g_size = input.size();
    g_startedNs = NowNs();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    g_startedNs = 0;
}

// A file that can't be opened reads as an empty string and so becomes an empty seed.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = 10000;
    unsigned long long seed = 1;
    std::size_t maxLen = 65536;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, with no value after it, falls through to the path checks and
        // normally ends in the usage error.
        if ((a == "--runs" || a == "--seed" || a == "--max-len") && i + 1 < argc) {
            const char* v = argv[++i];
            if (a == "--runs") runs = std::atoll(v);
            if (a == "--seed") seed = std::strtoull(v, nullptr, 10);
            if (a == "--max-len") maxLen = static_cast<std::size_t>(std::atoll(v));
        } else if (std::filesystem::is_directory(a)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(a))
                if (e.is_regular_file()) seeds.push_back(ReadAll(e.path()));
        } else if (std::filesystem::is_regular_file(a)) {
            seeds.push_back(ReadAll(a));
        } else {
            std::fprintf(stderr, "fuzz: %s is neither an option nor a corpus file or folder\n", a.c_str());
            return 2;
        }
    }
    // The weak symbol has a null address when the target defines no such function.
    if (FuzzPrepareSeeds) FuzzPrepareSeeds(seeds);
    // Make indexes into the list, so it must not be empty; with no corpus, mutation starts from an
    // empty input.
    if (seeds.empty()) seeds.emplace_back();

    // What the targets print is theirs; the report keeps its own copy of stderr.
    g_reportFd = dup(2);
    g_report = fdopen(g_reportFd, "w");
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, OnSignal);
    // Nothing here catches what a target throws, so an escaping exception arrives at this handler
    // and counts as a crash.
    std::set_terminate([] {
        WriteInput("crash");
        _exit(1);
    });
    // Detached because Watch never returns; it ends with the process.
    std::thread(Watch).detach();

    const auto start = Clock::now();
    for (const std::string& s : seeds) Run(s);
    Mutator mutator(seed);
    for (long long i = 0; i < runs; ++i) Run(mutator.Make(seeds, maxLen));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::fflush(g_report);
    // The total includes the seeds: 10000 runs with 12 seeds print 10012. The max keeps the
    // divisor above zero.
    std::fprintf(g_report, "%lld runs, 0 crashes, 0 hangs, %.0f inputs/s (seed %llu, %zu seeds)\n",
                 runs + static_cast<long long>(seeds.size()),
                 static_cast<double>(runs) / std::max(seconds, 1e-9), seed, seeds.size());
    return 0;
}

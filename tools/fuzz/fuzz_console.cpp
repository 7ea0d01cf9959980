// The console's command parser and its built-in commands: any text as a script line, split into
// commands, each tokenized and run (waits are ignored by Execute). Failing commands are expected;
// an exception that escapes, a crash or a hang is a finding. Seeds: the console lines of the
// README and of tests/cli (tools/fuzz/console_seeds.txt), one a line.
#include <memory>

#include "FuzzDriver.h"
#include "platform/console/Console.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace {
struct ConsoleRig {
    engine::Engine engine;
    engine::Console& console = engine.AddSystem<engine::Console>();
    ConsoleRig() { console.echo = false; }
};
}  // namespace

void FuzzPrepareSeeds(std::vector<std::string>& seeds) {
    // One seed a line of each seed file, as well as the files whole.
    const std::size_t whole = seeds.size();
    for (std::size_t i = 0; i < whole; ++i) {
        std::size_t start = 0;
        for (std::size_t end; (end = seeds[i].find('\n', start)) != std::string::npos; start = end + 1)
            if (end > start) seeds.push_back(seeds[i].substr(start, end - start));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ConsoleRig rig;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& command : engine::Console::SplitCommands(text)) {
        try {
            engine::Console::Tokenize(command);
        } catch (const std::invalid_argument&) {
        }
    }
    // A fresh store each time: keys written by one input must not pile up over millions.
    auto prefs = engine::MakeMemoryPrefs();
    engine::SetPrefs(prefs.get());
    rig.console.Execute(text);
    engine::SetPrefs(nullptr);
    return 0;
}

/*
 * Turns argv into AppOptions in three stages: declare the flags, parse them with CLI11, then check
 * what its validators were not given. A game's flags are stored as closures, because the CLI::App
 * they attach to exists only inside ParseCommandLine. The result tells the caller whether to go on
 * or exit. Options parsed before a later check fails stay written, so they are complete only when
 * -1 comes back.
 */
#include "platform/app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

namespace engine {

void CommandLineFlags::Describe(std::string program, std::string description) {
    _program = std::move(program);
    _description = std::move(description);
}

void CommandLineFlags::Flag(const std::string& name, bool& out, const std::string& help) {
    // The closure runs later, in ParseCommandLine, so the texts are copied while `out` stays a
    // reference to the caller's variable.
    _add.push_back([name, &out, help](CLI::App& cli) { cli.add_flag(name, out, help); });
}

void CommandLineFlags::Option(const std::string& name, int& out, const std::string& help, int min, int max) {
    _add.push_back(
        [=, &out](CLI::App& cli) { cli.add_option(name, out, help)->check(CLI::Range(min, max)); });
}

void CommandLineFlags::Option(const std::string& name, bool& out, const std::string& help) {
    _add.push_back([name, &out, help](CLI::App& cli) { cli.add_option(name, out, help); });
}

void CommandLineFlags::Option(const std::string& name, std::string& out, const std::string& help,
                              std::vector<std::string> choices) {
    _add.push_back([name, &out, help, choices = std::move(choices)](CLI::App& cli) {
        CLI::Option* option = cli.add_option(name, out, help);
        // With an empty list IsMember would refuse every text, so free text gets no check.
        if (!choices.empty()) option->check(CLI::IsMember(choices));
    });
}

int ParseCommandLine(int argc, char** argv, AppOptions& o, const std::string& version,
                     const CommandLineFlags& game) {
    std::string program = game._program;
    if (program.empty())
        program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "game";
    // Points into `program`, which must stay unchanged while the messages below use it.
    const char* name = program.c_str();
    CLI::App cli{game._description, program};
    cli.set_version_flag("--version", program + " " + version);
    cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU, with a fixed frame time");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(1L, 1000000000L));
    cli.add_option("--prefs", o.prefsPath, "Preference store file (\":memory:\" keeps nothing)");
    cli.add_option("--seed", o.seed, "Seed of the random source, to replay a run exactly");
    cli.add_option("--run", o.run, "Console commands, separated by ';' (repeatable)");
    cli.add_option("--script", o.script, "File of console commands")->check(CLI::ExistingFile);
    // Gathered flat as text: `2 a.png` and `5 b.png` from two uses become four entries, paired up
    // and converted after the parse.
    std::vector<std::string> shots;
    cli.add_option("--screenshot-at", shots, "Write a PNG of the screen at game time SECONDS")
        ->type_name("SECONDS FILE")
        ->expected(2)
        ->take_all();
    std::string size;
    cli.add_option("--size", size, "Window size, e.g. 1920x1080");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    cli.add_option("--assets", o.assetsPath, "Folder of the game's content (tables, scenes, models)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--font", o.fontPath, "Font file with Chinese glyphs to use instead of the system's");
    cli.add_option("--frame-time", o.frameTime, "Frame length of the headless loop in seconds")
        ->check(CLI::Range(0.001f, 0.5f));
    // Must run before the parse, or the game's flags would be rejected as unknown.
    for (const auto& add : game._add) add(cli);
    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers come first; otherwise `--help` would end with code 2 as an error.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s %s\n", name, version.c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (see --help)\n", name, e.what());
        return 2;
    }
    // A folder is never a preference file, and the store never moves one aside.
    std::error_code ec;
    // The error_code overload reports failure without throwing, and a path that does not exist yet
    // is no folder, so a new store file passes.
    if (!o.prefsPath.empty() && std::filesystem::is_directory(o.prefsPath, ec)) {
        std::fprintf(stderr,
                     "eggborn: --prefs: '%s' is a folder; name the preference file inside it (see --help)\n",
                     o.prefsPath.c_str());
        return 2;
    }
    if (shots.size() % 2 != 0) {
        std::fprintf(stderr, "%s: --screenshot-at: expected SECONDS FILE, got '%s' alone (see --help)\n",
                     name, shots.back().c_str());
        return 2;
    }
    for (std::size_t i = 0; i + 1 < shots.size(); i += 2) {
        try {
            std::size_t used = 0;
            float s = std::stof(shots[i], &used);
            // stof stops at the first character it cannot use: `1.5s` uses 3 of 4 characters and
            // is refused here. The throw joins stof's own failures in the handler below, so all
            // give one message.
            if (used != shots[i].size() || s < 0) throw std::invalid_argument("");
            o.screenshots.push_back({s, shots[i + 1]});
        } catch (const std::exception&) {
            std::fprintf(stderr,
                         "%s: --screenshot-at: SECONDS must be a number >= 0, got '%s' (see --help)\n", name,
                         shots[i].c_str());
            return 2;
        }
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly 3 fields must be read: `1920x1080` gives 3, `1920x` gives 2, and `1920x1080p`
        // gives 4 because `extra` catches the trailing letter.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
            w < 320 || h < 240 || w > 16384 || h > 16384) {
            std::fprintf(stderr,
                         "%s: --size: expected WIDTHxHEIGHT of at least 320x240, got '%s' (see --help)\n",
                         name, size.c_str());
            return 2;
        }
        // Set together after the whole check, so a refused size leaves both defaults in place.
        o.width = w;
        o.height = h;
    }
    return -1;
}

}  // namespace engine

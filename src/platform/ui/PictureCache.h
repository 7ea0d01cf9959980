#pragma once
// Pictures kept on disk between runs: a picture made from a recipe (Picture::Shared) by this very
// build of the game is read back from its file instead of painted again, which takes the painting of
// the large start-up pictures off the way to the start screen from the second launch on.
//
// Contract
// - Off until Use() names a folder (the windowed game uses $XDG_CACHE_HOME/eggborn/pictures, or
//   ~/.cache/eggborn/pictures). The build's stamp (its build id) is part of every key, so a rebuilt
//   game, whose drawing code may have changed, never reads what an older one painted; a recipe's text
//   names what is drawn and how big, so a changed recipe is another file.
// - A file is used only when its magic, key, size and checksum all match; a damaged or foreign file
//   is painted anew and rewritten, with one log line, never a crash. Writes go through a temporary
//   file renamed into place; a folder that cannot be written only costs the cache.
// - Load and Store may run on any thread (painting helpers store what they painted); Use() is called
//   once at start-up, before any picture is made.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PictureCache {
  public:
    // Keeps pictures in `folder` under keys stamped with `buildStamp`; an empty folder turns it off.
    static void Use(std::filesystem::path folder, std::string buildStamp);
    static bool On();
    // The default folder, and the stamp of the running build (its GNU build id, or the size and time of
    // its file where it has none).
    static std::filesystem::path DefaultFolder();
    static std::string ThisBuild();

    // The pixels kept for `recipe` at width x height (straight-alpha RGBA8), if a sound file is there.
    static std::optional<std::vector<std::uint8_t>> Load(const std::string& recipe, int width, int height);
    static void Store(const std::string& recipe, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
    // The file `recipe` is kept in (for tests and the log).
    static std::filesystem::path FileOf(const std::string& recipe);
};

}  // namespace engine

#pragma once
// Which font file the game's text is drawn with. The game needs Chinese and Latin glyphs from one face.
//
// Contract
// - SetFontPath(path) chooses the file (the app's --font PATH); an empty path means "search".
// - Resolve() returns the chosen file, searching on first use: the path set above, then fontconfig's
//   fonts for Chinese, then a few well-known files. A font counts only if it has the glyphs of "孵化".
// - When nothing qualifies Resolve() throws std::runtime_error whose message names every place that
//   was searched and how to fix it; the app prints it and exits.
// - Main thread only. The result is cached until SetFontPath is called again.
#include <string>

namespace engine {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // face inside a collection (.ttc)
};

class Fonts {
  public:
    static void SetFontPath(std::string path);
    static const FontFile& Resolve();
    // True when the file opens and has the Chinese test glyphs.
    static bool HasChineseGlyphs(const std::string& path, int faceIndex = 0);
};

}  // namespace engine

/*
 * Finds a font file that can show Chinese text and remembers it. Resolve tests a path set through
 * SetFontPath on its own; without one it goes through fontconfig's matches and then a few known
 * files, taking the first that HasChineseGlyphs accepts. The result is kept until SetFontPath
 * clears it. A failed search throws and stores nothing, so a later call searches again.
 */
#include "platform/ui/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

std::string g_fontPath;
std::optional<FontFile> g_resolved;

// A handful of files on common Linux set-ups, for machines where fontconfig knows nothing useful.
const char* const kKnownFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

// Returns at most 16 files, best match first, or an empty list if fontconfig cannot start or parse
// the pattern.
std::vector<FontFile> FontconfigCandidates() {
    std::vector<FontFile> out;
    if (!FcInit()) return out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) return out;
    // FcFontSort expects both substitutions to have been made on the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (set) {
        // The sorted list puts fonts covering the language first; the first few are all worth a look.
        for (int i = 0; i < set->nfont && out.size() < 16; ++i) {
            // This string belongs to the font set, so the pointer must not be used after
            // FcFontSetDestroy.
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            // Collection files hold several faces; the index stays 0 if the pattern has none.
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            out.push_back(FontFile{reinterpret_cast<const char*>(file), index});
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return out;
}

}  // namespace

void Fonts::SetFontPath(std::string path) {
    g_fontPath = std::move(path);
    g_resolved.reset();
}

// A file that cannot be opened counts as having no glyphs.
bool Fonts::HasChineseGlyphs(const std::string& path, int faceIndex) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    FT_Face face = nullptr;
    bool ok = false;
    if (FT_New_Face(lib, path.c_str(), faceIndex, &face) == 0) {
        // Glyph index 0 means the face lacks the character; both must be present.
        ok = FT_Get_Char_Index(face, 0x5B75) != 0 && FT_Get_Char_Index(face, 0x5316) != 0;  // 孵化
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}

const FontFile& Fonts::Resolve() {
    if (g_resolved) return *g_resolved;
    // An explicitly set font that fails is an error, not a reason to fall back to the search.
    if (!g_fontPath.empty()) {
        if (!HasChineseGlyphs(g_fontPath)) {
            throw std::runtime_error("font " + g_fontPath +
                                     " cannot be read or has no Chinese glyphs (tested with \"孵化\"); "
                                     "choose another with --font PATH");
        }
        g_resolved = FontFile{g_fontPath, 0};
        return *g_resolved;
    }
    std::vector<FontFile> candidates = FontconfigCandidates();
    // Counted before the known files are added, so the error message reports fontconfig's matches
    // alone.
    const size_t fromFontconfig = candidates.size();
    for (const char* known : kKnownFiles) candidates.push_back(FontFile{known, 0});
    for (const FontFile& f : candidates) {
        if (HasChineseGlyphs(f.path, f.faceIndex)) {
            g_resolved = f;
            return *g_resolved;
        }
    }
    std::string tried;
    for (const FontFile& f : candidates) tried += "\n  " + f.path;
    throw std::runtime_error(
        "no font with Chinese glyphs found (tested with \"孵化\"); searched " +
        std::to_string(fromFontconfig) +
        " fontconfig match(es) for sans-serif:lang=zh-cn and the well-known files:" + tried +
        "\ninstall fonts-wqy-microhei (apt-get install fonts-wqy-microhei) or pass "
        "--font PATH");
}

}  // namespace engine

/*
 * Keeps a process-wide library of painters and the pictures they have made. A lookup tries the
 * exact painters first, then the longest matching prefix, and a painted result is kept under its
 * full name. Registering drops the kept pictures it could affect, so the next Get paints them
 * afresh.
 */
#include "platform/ui/Pictures.h"

#include <map>

namespace engine {

namespace {
struct Library {
    std::map<std::string, Pictures::Painter, std::less<>> exact, prefixes;
    std::map<std::string, PicturePtr, std::less<>> painted;
};
Library& L() {
    static Library library;
    return library;
}

const Pictures::Painter* PainterFor(std::string_view name) {
    Library& l = L();
    if (auto it = l.exact.find(name); it != l.exact.end()) return &it->second;
    const Pictures::Painter* best = nullptr;
    std::size_t bestLength = 0;
    // The >= lets a zero-length prefix match too, as the fallback behind longer ones.
    for (const auto& [prefix, painter] : l.prefixes)
        if (name.substr(0, prefix.size()) == prefix && prefix.size() >= bestLength) {
            best = &painter;
            bestLength = prefix.size();
        }
    return best;
}
}  // namespace

void Pictures::Register(std::string name, Painter painter) {
    // Must come before the next line, which moves name away.
    L().painted.erase(name);
    L().exact[std::move(name)] = std::move(painter);
}

void Pictures::RegisterPrefix(std::string prefix, Painter painter) {
    std::erase_if(L().painted, [&](const auto& p) { return p.first.starts_with(prefix); });
    L().prefixes[std::move(prefix)] = std::move(painter);
}

bool Pictures::Has(std::string_view name) { return PainterFor(name) != nullptr; }

PicturePtr Pictures::Get(std::string_view name) {
    Library& l = L();
    if (auto it = l.painted.find(name); it != l.painted.end()) return it->second;
    const Painter* painter = PainterFor(name);
    if (!painter || !*painter) return nullptr;
    // Running the copy keeps the callable alive even if the painter replaces its own entry or
    // calls Clear.
    const Painter copy = *painter;  // the painter may register more
    PicturePtr picture = copy(std::string(name));
    // A null result is not kept, so the next Get runs the painter again.
    if (picture) L().painted[std::string(name)] = picture;
    return picture;
}

void Pictures::Clear() {
    L().exact.clear();
    L().prefixes.clear();
    L().painted.clear();
}

}  // namespace engine

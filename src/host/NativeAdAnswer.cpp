/*
 * Splits the host's answer into a key and value map in one pass, then checks the keys a card
 * needs. Get and MainPicture read that map afterwards, so they are useful only once Parse has
 * returned true; after a refusal the map may hold the pairs read so far.
 */
#include "host/NativeAdAnswer.h"

namespace {
constexpr const char* kRequired[] = {"clickBnText", "logo", "img"};
const std::string kShortWebp = ".short.webp";
}  // namespace

// A missing key and an empty value look the same to the caller. The shared static string keeps the
// returned reference valid in both cases.
const std::string& NativeAdAnswer::Get(const std::string& key) const {
    static const std::string empty;
    const auto it = pairs.find(key);
    return it == pairs.end() ? empty : it->second;
}

std::string NativeAdAnswer::MainPicture() const {
    const std::string& img = Get("img");
    return img.empty() ? Get("icon") : img;
}

bool NativeAdAnswer::Parse(const std::string& answer, NativeAdAnswer& out, std::string& why) {
    out.pairs.clear();
    std::size_t start = 0;
    while (start <= answer.size()) {
        // Without a further ";" find gives npos, which min turns into the answer's size: the last
        // part is still read, and start then lies past the end and stops the loop.
        const std::size_t end = std::min(answer.find(';', start), answer.size());
        const std::string part = answer.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t comma = part.find(',');
        if (comma == std::string::npos) {
            why = "part \"" + part + "\" has no comma";
            return false;
        }
        const std::string key = part.substr(0, comma);
        if (key.empty()) continue;
        const std::size_t next = part.find(',', comma + 1);
        std::string value =
            part.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        if (value.size() >= kShortWebp.size() &&
            value.compare(value.size() - kShortWebp.size(), kShortWebp.size(), kShortWebp) == 0)
            value.resize(value.size() - kShortWebp.size());
        if (!out.pairs.emplace(key, std::move(value)).second) {
            why = "key \"" + key + "\" is given twice";
            return false;
        }
    }
    for (const char* key : kRequired)
        if (!out.pairs.count(key)) {
            why = std::string("no \"") + key + "\"";
            return false;
        }
    return true;
}

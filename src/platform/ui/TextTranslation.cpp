/*
 * Replaces Han text using a table of whole texts, templates with numbered placeholders, and single
 * words. Translate looks up the full source first, then cuts it at rich-text tags and sends each
 * piece through TranslatePiece, which goes from exact entries to templates to word-by-word
 * replacement. Template placeholders go back through TranslatePiece, so their contents are
 * translated too. Everything shares one State: Use and Clear replace its contents, empty the cache
 * and raise the generation, which tells labels to fetch their text again.
 */
#include "platform/ui/TextTranslation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/Utf8.h"

namespace engine {
namespace {

// The key "a{0}b{1}" gives the literals "a", "b" and "" and the slots 0 and 1. Empty literals are
// kept, so there is always one more literal than there are slots in a parsed template.
struct Template {
    std::vector<std::string> literals;  // literals[i] comes before placeholder i; one more at the end
    std::vector<int> slots;
    std::string translation;
    // Total bytes of literal text, used to rank templates in Use.
    std::size_t literalLength = 0;
};

struct State {
    TextTranslation::Table table;
    std::vector<Template> templates;
    std::size_t longestKey = 0;  // in code points
    std::unordered_map<std::string, std::string> cache;
    // Starts above the 0 a Text begins with, so a label's first comparison finds its stored
    // translation out of date.
    unsigned generation = 1;
    bool active = false;
};
State& S() {
    static State s;
    return s;
}

// Covers the main ideograph block and Extension A. Kana and Hangul are outside it, so text made
// only of those is returned as written.
bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }
// Full-width punctuation and its Latin form (with the space English puts after it).
const char* LatinPunctuation(char32_t c) {
    switch (c) {
        case U'，':
            return ", ";
        case U'、':
            return ", ";
        case U'。':
            return ". ";
        case U'！':
            return "! ";
        case U'？':
            return "? ";
        case U'：':
            return ": ";
        case U'；':
            return "; ";
        case U'（':
            return " (";
        case U'）':
            return ")";
        case U'“':
        case U'”':
            return "\"";
        case U'‘':
        case U'’':
            return "'";
        case U'《':
        case U'》':
            return "\"";
        default:
            return nullptr;
    }
}

// False means the key is not a template: it has no placeholder, or has a brace pair without a
// plain number, such as "{}" or "{name}". `t` may then be half filled and must be dropped.
bool ParseTemplate(const std::string& key, const std::string& value, Template& t) {
    std::string literal;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '{') {
            const std::size_t close = key.find('}', i);
            if (close == std::string::npos || close == i + 1) return false;
            const std::string digits = key.substr(i + 1, close - i - 1);
            if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return false;
            t.literals.push_back(literal);
            t.literalLength += literal.size();
            literal.clear();
            t.slots.push_back(std::stoi(digits));
            i = close;
        } else {
            literal += key[i];
        }
    }
    if (t.slots.empty()) return false;
    t.literals.push_back(literal);
    t.literalLength += literal.size();
    t.translation = value;
    return true;
}

// Declared early because Fill and TranslatePiece call each other through the placeholders.
std::string TranslatePiece(const std::string& piece);

// `text` against a template: the placeholders' texts, or false.
bool Match(const Template& t, const std::string& text, std::vector<std::string>& parts) {
    if (text.compare(0, t.literals[0].size(), t.literals[0]) != 0) return false;
    std::size_t at = t.literals[0].size();
    parts.clear();
    for (std::size_t i = 1; i < t.literals.size(); ++i) {
        const std::string& lit = t.literals[i];
        std::size_t next;
        if (i + 1 == t.literals.size()) {
            // The last literal ends the text.
            if (text.size() < at + lit.size() || text.compare(text.size() - lit.size(), lit.size(), lit) != 0)
                return false;
            next = text.size() - lit.size();
        } else {
            // Takes the earliest occurrence and never backtracks: "x{0}-{1}" on "x5-3-2" gives "5"
            // and "3-2". The search starts at at + 1 to leave the placeholder at least one byte.
            // An empty literal between two placeholders marks no boundary, so such a template does
            // not match.
            next = lit.empty() ? std::string::npos : text.find(lit, at + 1);
            if (next == std::string::npos) return false;
        }
        if (next <= at) return false;  // a placeholder stands for some text
        parts.push_back(text.substr(at, next - at));
        at = next + lit.size();
    }
    return true;
}

std::string Fill(const Template& t, const std::vector<std::string>& parts) {
    std::string out = t.translation;
    for (std::size_t i = 0; i < t.slots.size(); ++i) {
        // Looked up by number, so a translation may order its placeholders differently from the
        // key. A number it leaves out drops that part.
        const std::string slot = "{" + std::to_string(t.slots[i]) + "}";
        const std::size_t at = out.find(slot);
        if (at != std::string::npos) out.replace(at, slot.size(), TranslatePiece(parts[i]));
    }
    return out;
}

// ASCII only: the bytes of a multi-byte UTF-8 character are never word characters here, so no
// space is added next to one.
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Appends a translated word, with a space between it and a word it would otherwise run into.
void AppendWord(std::string& out, const std::string& word) {
    const auto endsSentence = [](char c) {
        return c == '.' || c == '!' || c == '?' || c == ',' || c == ':' || c == ';';
    };
    // "Fire" then "Sword" becomes "Fire Sword". After ", " from LatinPunctuation the last
    // character is already a space, so none is added.
    if (!out.empty() && !word.empty() && (IsWordChar(out.back()) || endsSentence(out.back())) &&
        IsWordChar(word.front()))
        out += ' ';
    out += word;
}

// Han characters word by word, the longest entry first; the rest as written.
std::string WordByWord(const std::string& text) {
    const State& s = S();
    const std::u32string cps = DecodeUtf8(text);
    std::string out;
    bool lastWasWord = false;
    for (std::size_t i = 0; i < cps.size();) {
        // A match has to start at a Han character but may run on over others. Positions count code
        // points, so a candidate never splits a character.
        if (IsHan(cps[i])) {
            bool found = false;
            // No entry is longer than longestKey, so longer candidates need no lookup.
            const std::size_t most = std::min(s.longestKey, cps.size() - i);
            for (std::size_t n = most; n >= 1 && !found; --n) {
                const std::string candidate = EncodeUtf8(cps.substr(i, n));
                auto it = s.table.find(candidate);
                if (it == s.table.end()) continue;
                AppendWord(out, it->second);
                i += n;
                found = true;
            }
            if (found) {
                lastWasWord = true;
                continue;
            }
        }
        // A Han character without an entry also gets here; it has no Latin form and is copied
        // unchanged below.
        if (const char* latin = LatinPunctuation(cps[i])) {
            out += latin;
            lastWasWord = false;
            ++i;
            continue;
        }
        std::string one = EncodeUtf8(cps.substr(i, 1));
        // Separates a translated word from a number or Latin word after it. The flag is cleared
        // after one character, so "Sword" followed by "25" gives "Sword 25", not "Sword 2 5".
        if (lastWasWord && !one.empty() && IsWordChar(one.front()) && !out.empty() && IsWordChar(out.back()))
            out += ' ';
        out += one;
        lastWasWord = false;
        ++i;
    }
    // Latin punctuation leaves a space at the very end.
    while (!out.empty() && out.back() == ' ' && !text.empty() && text.back() != ' ') out.pop_back();
    return out;
}

std::string TranslatePiece(const std::string& piece) {
    if (!TextTranslation::HasHan(piece)) return piece;
    const State& s = S();
    // Tried before splitting, so an entry that spans several lines wins over its separate lines.
    if (auto it = s.table.find(piece); it != s.table.end()) return it->second;
    // Line by line.
    if (piece.find('\n') != std::string::npos) {
        std::string out;
        std::size_t start = 0;
        while (true) {
            const std::size_t nl = piece.find('\n', start);
            out +=
                TranslatePiece(piece.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            out += '\n';
            start = nl + 1;
        }
        return out;
    }
    // Spaces around it stay where they are.
    const std::size_t first = piece.find_first_not_of(' ');
    // The piece holds a Han character, so neither search can return npos.
    const std::size_t last = piece.find_last_not_of(' ');
    if (first != 0 || last + 1 != piece.size()) {
        // If the trimmed text has no entry, the steps below work on the piece with its spaces.
        const std::string core = piece.substr(first, last - first + 1);
        if (auto it = s.table.find(core); it != s.table.end())
            return piece.substr(0, first) + it->second + piece.substr(last + 1);
    }
    std::vector<std::string> parts;
    for (const Template& t : s.templates)
        if (Match(t, piece, parts)) return Fill(t, parts);
    // Reached when no entry or template covers the piece; characters without an entry stay in the
    // result.
    return WordByWord(piece);
}

// A rich-text tag at `at` ("<color=#fff>", "</b>"): its length, or 0.
std::size_t TagLength(const std::string& text, std::size_t at) {
    // Returning 0 makes the caller treat '<' as ordinary text, as in "<3" or a tag name not listed
    // below. A name must end or be followed by '=', so "<bold>" is not taken for "<b>".
    if (text[at] != '<') return 0;
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos) return 0;
    std::string_view name(text.data() + at + 1, close - at - 1);
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    for (std::string_view tag : {"color", "b", "i", "size"})
        if (name.substr(0, tag.size()) == tag && (name.size() == tag.size() || name[tag.size()] == '='))
            return close - at + 1;
    return 0;
}

}  // namespace

void TextTranslation::Use(Table table) {
    State& s = S();
    s.templates.clear();
    s.longestKey = 0;
    for (const auto& [key, value] : table) {
        Template t;
        if (ParseTemplate(key, value, t)) s.templates.push_back(std::move(t));
        // Counted in code points because WordByWord measures its candidates that way; bytes would
        // make it try needlessly long ones.
        s.longestKey = std::max(s.longestKey, DecodeUtf8(key).size());
    }
    // The most specific template (the most literal text) is tried first.
    std::stable_sort(s.templates.begin(), s.templates.end(),
                     [](const Template& a, const Template& b) { return a.literalLength > b.literalLength; });
    // Moved only after the loop has read it. Template keys stay in the table as ordinary entries
    // too.
    s.table = std::move(table);
    s.cache.clear();
    s.active = true;
    ++s.generation;
}

// longestKey may stay as it is: Translate returns early while inactive, and Use resets it.
void TextTranslation::Clear() {
    State& s = S();
    s.table.clear();
    s.templates.clear();
    s.cache.clear();
    s.active = false;
    ++s.generation;
}

bool TextTranslation::active() { return S().active; }
unsigned TextTranslation::generation() { return S().generation; }

// The result refers either to `source` itself or to a cache entry. The first lives as long as the
// argument, the second until the next Use or Clear, so a caller that keeps the text longer must
// copy it.
const std::string& TextTranslation::Translate(const std::string& source) {
    State& s = S();
    if (!s.active || !HasHan(source)) return source;
    if (auto it = s.cache.find(source); it != s.cache.end()) return it->second;
    std::string out;
    // The full source, tags included, comes first, so an entry can translate a marked-up text as a
    // whole.
    if (auto it = s.table.find(source); it != s.table.end()) {
        out = it->second;
    } else {
        std::string piece;
        for (std::size_t i = 0; i < source.size();) {
            // Each tag ends the current piece and is copied unchanged, so a word or template
            // cannot match across it. Going byte by byte is sound because '<' never occurs inside
            // a multi-byte UTF-8 character.
            if (const std::size_t tag = TagLength(source, i)) {
                out += TranslatePiece(piece);
                piece.clear();
                out.append(source, i, tag);
                i += tag;
            } else {
                piece += source[i++];
            }
        }
        // The text after the last tag, or the whole source if it has none.
        out += TranslatePiece(piece);
    }
    // Stored even when nothing was replaced, so the search is not repeated. Adding entries to an
    // unordered_map does not move existing ones, so references returned earlier stay valid.
    return s.cache.emplace(source, std::move(out)).first->second;
}

bool TextTranslation::HasHan(std::string_view text) {
    for (char32_t c : DecodeUtf8(std::string(text)))
        if (IsHan(c)) return true;
    return false;
}

}  // namespace engine

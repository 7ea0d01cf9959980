/*
 * Parses JSON text into a value while keeping track of the place reached, so that a fault can be
 * reported with its entry, field, line and column. The parser sends its events to Builder, which
 * stores each value in the tree and keeps a stack of the containers still open. A syntax fault or
 * too deep a nesting ends in Fail, which turns that stack and the text position into a TableError.
 * Parse and ParseOrdered differ only in the JSON type they build, and Read adds the loading of the
 * file.
 */
#include "content/tables/ContentJson.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "content/tables/TableError.h"

namespace {

// Builds the value as nlohmann's own DOM parser does, keeping where in the file it is, so a fault
// can say which entry and field it is in.
template <class Json>
class Builder {
  public:
    using string_t = typename Json::string_t;
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using binary_t = typename Json::binary_t;

    // Keeps references to both strings, so they must outlive the builder.
    Builder(const std::string& text, const std::string& file) : text_(text), file_(file) {}

    Json root;

    // The value events return true, which tells the parser to go on; faults leave by exception
    // instead.
    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Put(Json(v)); }
    bool string(string_t& v) { return Put(Json(std::move(v))); }
    bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(string_t& k) {
        // Remembered until the member's value arrives, when Add stores it under this name; Where
        // reports it as the field if a fault comes first.
        levels_.back().key = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        // Cuts the library's message down to its useful part. The sample below becomes "malformed
        // JSON: syntax error ...", since Fail puts its own line and column in front.
        std::string words = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 9: syntax error ..."
        if (auto at = words.find("column "); at != std::string::npos) {
            if (auto colon = words.find(": ", at); colon != std::string::npos)
                words = words.substr(colon + 2);
            words = "malformed JSON: " + words;
        } else if (e.id == 406) {
            words = "the number " + ContentJson::Shown(lastToken) + " is out of range";
        } else if (auto close = words.find("] "); close != std::string::npos) {
            words = "malformed JSON: " + words.substr(close + 2);
        }
        // The parser quotes what it last read, which can be a whole value.
        const std::string quote = "last read: '";
        if (auto at = words.find(quote); at != std::string::npos) {
            std::string token = words.substr(at + quote.size());
            // A closing quote at the very end is taken off before shortening, because one is put
            // back afterwards.
            if (!token.empty() && token.back() == '\'') token.pop_back();
            words = words.substr(0, at + quote.size()) + ContentJson::Shown(token) + "'";
        }
        Fail(position, words);
        // Never reached, as Fail does not return; the parser's interface asks for a bool.
        return false;
    }

  private:
    struct Level {
        // Points into the tree under root. It stays valid because a container gets no new items
        // while a child of it is open, so nothing moves the open ones.
        Json* value;
        string_t key;           // objects: the member being read
        std::size_t items = 0;  // lists: how many were read
    };

    // Where the parser is, as the tables' errors say it: "\"M_Pool\" entry 2" and field "def". A
    // member holding an object is named; one holding a list of entries is not (its entries are);
    // lists inside a field's own value are part of that field.
    void Where(std::string& entry, std::string& field) const {
        // The innermost open object holds the field being read. With no object open this stays at
        // the stack's size, so the field is left empty and the lists alone give the place.
        std::size_t fieldLevel = levels_.size();
        for (std::size_t i = levels_.size(); i-- > 0;)
            if (!levels_[i].value->is_array()) {
                fieldLevel = i;
                break;
            }
        for (std::size_t i = 0; i < levels_.size() && i <= fieldLevel; ++i) {
            const Level& l = levels_[i];
            if (l.value->is_array()) {
                const bool open = i + 1 < levels_.size();  // an entry being read, or the next one
                // Counts from 0. An open entry has already been counted by Add, so the third one
                // has items 3 and reads "entry 2"; a plain value not yet added is the next one and
                // takes items as it is.
                entry += (entry.empty() ? "" : " ") + std::string("entry ") +
                         std::to_string(open ? l.items - 1 : l.items);
            } else if (i == fieldLevel) {
                field = l.key;
            } else if (!levels_[i + 1].value->is_array()) {
                entry += (entry.empty() ? "" : " ") + std::string("\"") + std::string(l.key) + "\"";
            }
        }
    }

    [[noreturn]] void Fail(std::size_t position, const std::string& words) const {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < position && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string entry, field;
        Where(entry, field);
        throw TableError(
            file_, entry, ContentJson::Shown(field),
            "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + words);
    }

    // Stores a finished value or a new container in the innermost open container, or as the root
    // when none is open, and returns where it now lives so that Open can push it.
    Json* Add(Json&& v) {
        if (levels_.empty()) {
            root = std::move(v);
            return &root;
        }
        Level& l = levels_.back();
        if (l.value->is_array()) {
            l.value->push_back(std::move(v));
            ++l.items;
            return &l.value->back();
        }
        // A repeated member name finds the existing slot, so the last value wins.
        Json& slot = (*l.value)[l.key];
        slot = std::move(v);
        return &slot;
    }
    bool Put(Json&& v) {
        Add(std::move(v));
        return true;
    }
    bool Open(Json&& container) {
        // Tested before anything is added: 64 containers may be open at once, and the 65th opening
        // bracket fails.
        if (levels_.size() >= static_cast<std::size_t>(ContentJson::kMaxDepth))
            Fail(Position(), "nested deeper than " + std::to_string(ContentJson::kMaxDepth) + " levels");
        // Must come before the push, since Add writes into whatever level is on top.
        Json* added = Add(std::move(container));
        levels_.push_back({added, {}, 0});
        return true;
    }
    bool Close() {
        // The container is already in the tree, so leaving it just drops its level.
        levels_.pop_back();
        return true;
    }
    // SAX events carry no position; the depth check fails at the opening bracket it finds itself.
    std::size_t Position() const {
        // Reads the text again from the start and stops at the first bracket that goes past
        // kMaxDepth. Brackets inside strings do not count, and the escape flag keeps a \" from
        // ending a string early.
        int depth = 0;
        bool quoted = false, escaped = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (quoted) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '[' || c == '{') {
                if (++depth > ContentJson::kMaxDepth) return i;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return text_.size();
    }

    const std::string& text_;
    const std::string& file_;
    std::vector<Level> levels_;
};

template <class Json>
Json ParseWith(const std::string& text, const std::string& file) {
    Builder<Json> builder(text, file);
    // The result needs no test, because parse_error throws. Empty text and text after the first
    // value are faults too.
    Json::sax_parse(text, &builder);
    // The root is a member, not a local variable, so without the move it would be copied.
    return std::move(builder.root);
}

}  // namespace

nlohmann::json ContentJson::Parse(const std::string& text, const std::string& file) {
    return ParseWith<nlohmann::json>(text, file);
}

nlohmann::ordered_json ContentJson::ParseOrdered(const std::string& text, const std::string& file) {
    return ParseWith<nlohmann::ordered_json>(text, file);
}

nlohmann::json ContentJson::Read(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file, so positions in the text match it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableError(path, "", "", "cannot open the file");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, path);
}

std::string ContentJson::Shown(const std::string& text) {
    if (text.size() <= kShownChars) return text;
    // The limit is in bytes. If a three-byte character starts at byte 79, byte 80 is a
    // continuation, so the cut moves back to 79 and drops the whole character.
    std::size_t cut = kShownChars;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string ContentJson::Shown(const nlohmann::json& value) {
    // Written on one line; invalid UTF-8 is replaced, where the default handler would throw while
    // an error is being reported.
    return Shown(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

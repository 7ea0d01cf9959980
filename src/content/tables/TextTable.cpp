/*
 * Parses one JSON file into a source-to-translation table, turning an unreadable file, bad syntax
 * or a wrong shape into a runtime_error that starts with the path.
 */
#include "content/tables/TextTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

engine::TextTranslation::Table LoadTextTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    // The order matters: on a non-const document `doc["texts"]` throws for a list and inserts a
    // null for an absent key, so both cases are ruled out first.
    if (!doc.is_object() || !doc.contains("texts") || !doc["texts"].is_object())
        throw std::runtime_error(path + ": \"texts\" must be an object of source text: translation");
    engine::TextTranslation::Table table;
    for (const auto& [source, translation] : doc["texts"].items()) {
        if (!translation.is_string())
            throw std::runtime_error(path + ": \"" + source + "\": the translation must be a string");
        table.emplace(source, translation.get<std::string>());
    }
    return table;
}

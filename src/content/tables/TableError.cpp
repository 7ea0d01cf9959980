/*
 * Joins the file, entry, field and problem into one message and keeps the first three for callers
 * to ask for.
 */
#include "content/tables/TableError.h"

#include <utility>

namespace {
std::string Compose(const std::string& file, const std::string& entry, const std::string& field,
                    const std::string& problem) {
    // Empty parts drop out together with their separators: "a.json", no entry and field "hp" give
    // a.json: field "hp": and then the problem.
    std::string text = file;
    if (!entry.empty()) text += ": " + entry;
    if (!field.empty()) text += ": field \"" + field + "\"";
    return text + ": " + problem;
}
}  // namespace

// The base class is initialised first, so Compose still sees the strings before they are moved
// into the members.
TableError::TableError(std::string file, std::string entry, std::string field, const std::string& problem)
    : std::runtime_error(Compose(file, entry, field, problem)),
      _file(std::move(file)),
      _entry(std::move(entry)),
      _field(std::move(field)) {}

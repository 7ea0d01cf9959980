#pragma once
// Reads body plans from JSON: one file holds an object whose members are plans keyed by name.
// Every field but "kind" and "body" may be left out (the defaults of BodyPlan.h apply); an unknown
// field, a value of the wrong type, a malformed colour ("#rrggbb" or "#rrggbbaa") or a number out of
// its range fails with a TableError naming the file, the plan and the field, so a typo in a plan
// stops the game at start-up instead of giving a creature a missing horn.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/models/BodyPlan.h"

class BodyPlanReader {
  public:
    BodyPlanReader() = delete;

    // All plans of the file at `path`, in file order. Throws TableError.
    static std::vector<BodyPlan> ReadFile(const std::string& path);
    // All plans of `text`, a file's contents; `file` names it in errors. Throws TableError.
    static std::vector<BodyPlan> ReadText(const std::string& text, const std::string& file);
    // The plans of already parsed JSON; `file` names it in errors; `order` lists the names in the
    // order to read them (empty: the JSON's own order).
    static std::vector<BodyPlan> Read(const nlohmann::json& root, const std::string& file,
                                      const std::vector<std::string>& order = {});
};

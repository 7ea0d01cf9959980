#pragma once
// Every creature's body plan, read from the *.json files of one folder (the content folder's models/
// unless SetDirectory says otherwise), keyed by the creature's Chinese name.
//
// Loaded whole on first use (files in name order, plans in file order); a fault in any file, or the
// same name in two files, throws TableError naming the file, the plan and the field.
#include <string>
#include <string_view>
#include <vector>

#include "content/models/BodyPlan.h"

class BodyPlans {
  public:
    BodyPlans() = delete;

    static void SetDirectory(std::string directory);  // also forgets the loaded plans
    static std::string Directory();
    static void Unload();

    // Loads the plans if needed; throws TableError.
    static const std::vector<BodyPlan>& All();
    // The plan named `name`, or null.
    static const BodyPlan* Find(std::string_view name);
    // Reads every *.json file of `directory` (for checks of other folders); throws TableError.
    static std::vector<BodyPlan> LoadDirectory(const std::string& directory);
};

/*
 * Keeps one lazily loaded list of body plans for the whole process. All loads it through
 * LoadDirectory on first use and again once ContentFolder's generation has changed; Find searches
 * that list. Unload, SetDirectory or such a reload destroys the list, so references and pointers
 * obtained earlier must not be kept across them.
 */
#include "content/models/BodyPlans.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "content/models/BodyPlanReader.h"
#include "content/tables/ContentFolder.h"
#include "content/tables/TableError.h"

namespace {
// Empty: the content folder's models/.
std::string& DirectorySlot() {
    static std::string directory;
    return directory;
}
std::unique_ptr<std::vector<BodyPlan>>& Loaded() {
    static std::unique_ptr<std::vector<BodyPlan>> plans;
    return plans;
}
unsigned& LoadedGeneration() {
    static unsigned generation = 0;
    return generation;
}
}  // namespace

void BodyPlans::SetDirectory(std::string directory) {
    DirectorySlot() = std::move(directory);
    Unload();
}

std::string BodyPlans::Directory() {
    return DirectorySlot().empty() ? ContentFolder::Path("models") : DirectorySlot();
}

void BodyPlans::Unload() { Loaded().reset(); }

std::vector<BodyPlan> BodyPlans::LoadDirectory(const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload does not throw, so a missing folder ends in a TableError too.
    if (!fs::is_directory(directory, ec)) throw TableError(directory, "", "", "no such folder of body plans");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(directory))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory iteration has no specified order; sorting keeps the list and the duplicate errors
    // stable.
    std::sort(files.begin(), files.end());
    std::vector<BodyPlan> all;
    for (const std::string& file : files) {
        for (BodyPlan& p : BodyPlanReader::ReadFile(file)) {
            for (const BodyPlan& q : all)
                if (q.name == p.name) throw TableError(file, p.name, "", "also defined in " + q.file);
            all.push_back(std::move(p));
        }
    }
    return all;
}

const std::vector<BodyPlan>& BodyPlans::All() {
    if (LoadedGeneration() != ContentFolder::Generation()) Unload();
    if (!Loaded()) {
        // If loading throws, the slot stays empty and the generation is not recorded, so the next
        // call tries again.
        Loaded() = std::make_unique<std::vector<BodyPlan>>(LoadDirectory(Directory()));
        LoadedGeneration() = ContentFolder::Generation();
    }
    return *Loaded();
}

const BodyPlan* BodyPlans::Find(std::string_view name) {
    for (const BodyPlan& p : All())
        if (p.name == name) return &p;
    return nullptr;
}

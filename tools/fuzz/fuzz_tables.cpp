// The content table reader: any text, read as each of the seven tables. A broken table must end in a
// TableError; anything else (another exception, a crash, a hang) is a finding.
// Seeds: assets/tables/*.json, and the same with every list cut to its first two entries.
#include <nlohmann/json.hpp>

#include "FuzzDriver.h"
#include "content/tables/ContentJson.h"
#include "content/tables/TableError.h"
#include "content/tables/TableLoader.h"

namespace {
void CutLists(nlohmann::json& j) {
    if (j.is_array() && j.size() > 2) j.erase(j.begin() + 2, j.end());
    if (j.is_structured())
        for (auto& item : j) CutLists(item);
}
}  // namespace

void FuzzPrepareSeeds(std::vector<std::string>& seeds) {
    const std::size_t whole = seeds.size();
    for (std::size_t i = 0; i < whole; ++i) {
        nlohmann::json j = nlohmann::json::parse(seeds[i], nullptr, false);
        if (j.is_discarded()) continue;
        CutLists(j);
        seeds.push_back(j.dump());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json;
    try {
        json = ContentJson::Parse(text, "fuzz.json");
    } catch (const TableError&) {
        return 0;
    }
    for (const std::string& name : TableLoader::Names()) {
        try {
            TableLoader::CheckJson(name, json, "fuzz.json");
        } catch (const TableError& e) {
            (void)e.what();
        }
    }
    return 0;
}

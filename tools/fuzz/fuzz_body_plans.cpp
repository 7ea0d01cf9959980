// The body-plan reader: any text, read as a file of creature body plans. A broken plan must end in a
// TableError. Seeds: assets/models/*.json, and each plan of them alone.
#include <nlohmann/json.hpp>

#include "FuzzDriver.h"
#include "content/models/BodyPlanReader.h"
#include "content/tables/TableError.h"

void FuzzPrepareSeeds(std::vector<std::string>& seeds) {
    const std::size_t whole = seeds.size();
    for (std::size_t i = 0; i < whole; ++i) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(seeds[i], nullptr, false);
        if (!j.is_object()) continue;
        for (auto it = j.begin(); it != j.end(); ++it)
            seeds.push_back(nlohmann::ordered_json{{it.key(), it.value()}}.dump());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        BodyPlanReader::ReadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const TableError& e) {
        (void)e.what();
    }
    return 0;
}

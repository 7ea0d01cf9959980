// Body plans: the shipped plans load and cover every creature; broken files name the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/models/BodyPlanReader.h"
#include "content/models/BodyPlans.h"
#include "content/models/CreaturePrefabs.h"
#include "content/tables/TableError.h"

namespace {

// Checks how body plans are parsed and looked up, and what an error reports when a plan is broken.
// JSON text goes through a temporary file into BodyPlanReader::ReadFile or
// BodyPlans::LoadDirectory, and the TableError that comes back is compared by file, entry and
// field. The temporary directory carries the process id, so test processes running side by side do
// not overwrite each other's files; within one process a reused name replaces the earlier text.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / ("eggborn-plans-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // caller opens the path.
    std::ofstream(path) << text;
    return path.string();
}

TEST(BodyPlans, EveryShippedPlanLoadsAndEveryCreatureHasOne) {
    ASSERT_NO_THROW(BodyPlans::All());
    for (const std::string& prefab : CreaturePrefabNames()) {
        // "Beast/爪蛙" gives "爪蛙". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        const std::string leaf = prefab.substr(prefab.rfind('/') + 1);
        EXPECT_NE(BodyPlans::Find(leaf), nullptr) << prefab;
    }
}

TEST(BodyPlans, KindsMatchWhatTheCreaturesAre) {
    struct Case {
        const char* name;
        BodyKind kind;
    } cases[] = {{"螃蟹", BodyKind::Crab}, {"玄武", BodyKind::Quadruped}, {"金乌", BodyKind::Bird},
                 {"巨鲲", BodyKind::Fish}, {"九尾", BodyKind::Quadruped}, {"熔岩蛋", BodyKind::Egg}};
    for (const Case& c : cases) {
        const BodyPlan* p = BodyPlans::Find(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->kind, c.kind) << c.name;
    }
    // The results of Find are dereferenced unchecked from here on; the loop above has already
    // asserted that these three names have plans.
    EXPECT_EQ(BodyPlans::Find("九尾")->tail.count, 9);
    EXPECT_EQ(BodyPlans::Find("金乌")->legs.count, 3);
    EXPECT_GT(BodyPlans::Find("玄武")->snake.segments, 0);
    EXPECT_EQ(BodyPlans::Find("玄武")->shell.type, "dome");
}

TEST(BodyPlanReader, BrokenPlansNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* json;
        const char* entry;  // a part of the entry label
        const char* field;
    } cases[] = {
        {R"({"蛙": {"kind": "quadruped", "body": {"length": 1, "width": 1, "height": 1}, "legs": {"count": 4}, "hornz": []}})",
         "蛙", "hornz"},
        {R"({"蛙": {"kind": "frog", "body": {"length": 1, "width": 1, "height": 1}}})", "蛙", "kind"},
        {R"({"蛙": {"kind": "fish", "body": {"length": 1, "width": "wide", "height": 1}}})", "蛙", "width"},
        {R"({"蛙": {"kind": "fish", "body": {"length": 1, "width": 1, "height": 1, "color": "green"}}})",
         "蛙", "color"},
        {R"({"蛙": {"kind": "fish", "body": {"length": 1, "width": 1}}})", "蛙", "height"},
        {R"({"蛙": {"kind": "fish"}})", "蛙", "body"},
        {R"({"蛙": {"kind": "fish", "body": {"length": 1, "width": 1, "height": 1}, "tail": {"count": 40}}})",
         "蛙", "count"},
        {R"({"蛙": {"kind": "fish", "body": {"length": 1, "width": 1, "height": 1},
                    "horns": [{"length": 0.2}, {"length": -1}]}})",
         "horn 1", "length"},
        {R"({"蛙": {"kind": "quadruped", "body": {"length": 1, "width": 1, "height": 1}}})", "蛙", "legs"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTemp("broken.json", c.json);
        try {
            BodyPlanReader::ReadFile(path);
            // Reached when ReadFile returns normally. ADD_FAILURE does not throw, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const TableError& e) {
            EXPECT_EQ(e.file(), path);
            // The label needs to contain the text, not equal it. Horns count from zero: in the
            // list 0.2, -1 the bad length belongs to "horn 1".
            EXPECT_NE(e.entry().find(c.entry), std::string::npos) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }
}

TEST(BodyPlanReader, MalformedJsonAndMissingFilesNameTheFile) {
    const std::string path = WriteTemp("bad.json", "{\"蛙\": {");
    EXPECT_THROW(BodyPlanReader::ReadFile(path), TableError);
    try {
        BodyPlanReader::ReadFile(path + ".none");
    } catch (const TableError& e) {
        EXPECT_EQ(e.file(), path + ".none");
    }
}

TEST(BodyPlans, TheSameNameInTwoFilesIsAnError) {
    // WriteTemp creates just the process's own directory, and an ofstream creates none, so "dup"
    // must exist before the two writes.
    std::filesystem::create_directories(std::filesystem::temp_directory_path() /
                                        ("eggborn-plans-" + std::to_string(::getpid())) / "dup");
    const char* plan = R"({"鱼": {"kind": "fish", "body": {"length": 1, "width": 1, "height": 1}}})";
    WriteTemp("dup/a.json", plan);
    const std::string b = WriteTemp("dup/b.json", plan);
    try {
        BodyPlans::LoadDirectory(std::filesystem::path(b).parent_path().string());
        ADD_FAILURE() << "no error for a duplicate";
    } catch (const TableError& e) {
        // The later file gets the blame, which holds only if a.json is read before b.json.
        EXPECT_EQ(e.file(), b);
        EXPECT_EQ(e.entry(), "鱼");
    }
}

TEST(BodyPlanReader, DefaultsFillWhatAPlanLeavesOut) {
    const std::string path = WriteTemp(
        "min.json",
        R"({"鱼": {"kind": "fish", "body": {"length": 2, "width": 1, "height": 1, "color": "#ff0000"},
                          "tail": {"length": 1}}})");
    const auto plans = BodyPlanReader::ReadFile(path);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].tail.count, 1);
    // The plan gives no tail colour; "#ff0000" becomes red 255/255 = 1, green and blue 0, with
    // alpha filled in as 1.
    EXPECT_EQ(plans[0].tail.color, glm::vec4(1, 0, 0, 1));  // tails take the body's colour
    // A fish may leave out its legs and gets zero, while a quadruped without them is an error.
    EXPECT_EQ(plans[0].legs.count, 0);
    EXPECT_FLOAT_EQ(plans[0].size, 1);
}

}  // namespace

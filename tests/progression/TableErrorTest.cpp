// Broken tables fail at load with a message that names the file, the entry and the field.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgressionFixture.h"
#include "content/tables/TableError.h"
#include "flow/OtherSetting.h"
#include "progression/EffectTable.h"
#include "progression/EggTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"
#include "progression/PropCardTable.h"
#include "progression/SkillTable.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks that a table with one fault is refused with a TableError naming the file, the entry and
// the field. Each case starts from the shipped JSON, spoils one value, writes the result to a
// temporary directory of the test's own and points Tables there; Load then asks the table for its
// instance, which must throw. The three lists of cases differ in the fault: a wrong shape or type
// edited into the parsed JSON, raw text spliced into the written file, and numbers of the right
// type outside their range.
class TableErrorTest : public ProgressionTest {
  protected:
    void SetUp() override {
        // The base goes first: it registers the tables and points them at the shipped directory,
        // which a test then replaces.
        ProgressionTest::SetUp();
        // The process id and the test name keep tests running at the same time in separate
        // processes out of each other's files.
        dir = fs::temp_directory_path() / ("eggborn_tables_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The base puts Tables back on the shipped directory, so the next test does not look in
        // the one just removed.
        ProgressionTest::TearDown();
    }
    static json Shipped(const std::string& name) {
        // Reads the source tree directly, not through Tables, so it gives the intact table even
        // while Tables points at the temporary directory. If the file cannot be read, parse throws
        // and the test fails.
        std::ifstream in(std::string(EGGBORN_SOURCE_DIR "/assets/tables/") + name + ".json");
        return json::parse(in);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything can load the file. An earlier file of the same name is overwritten.
        std::ofstream(dir / (name + ".json")) << text;
        Tables::SetDirectory(dir.string());
    }
    fs::path dir;
};

// Turns a table's name into a request for its instance, which is what triggers loading. A name not
// listed here loads nothing and throws nothing, so its case would be reported as a broken table
// that loaded; a new table needs a line here.
void Load(const std::string& table) {
    if (table == "PlayerTable") PlayerTable::Instance();
    if (table == "EnemyTable") EnemyTable::Instance();
    if (table == "EggTable") EggTable::Instance();
    if (table == "EffectTable") EffectTable::Instance();
    if (table == "SkillTable") SkillTable::Instance();
    if (table == "PropCardTable") PropCardTable::Instance();
    if (table == "OtherSetting") OtherSetting::Instance();
}

// One fault made by editing parsed JSON. Here entry and field must equal what the error returns,
// while problem need only occur in the message.
struct Case {
    const char* what;
    const char* table;
    std::function<void(json&)> breakIt;
    const char* entry;    // expected in TableError::entry()
    const char* field;    // expected TableError::field()
    const char* problem;  // expected somewhere in the message
};

TEST_F(TableErrorTest, EachFaultNamesFileEntryAndField) {
    // Entries count from 0. The names in brackets are expected even where the row or its name has
    // been erased, so they cannot come from the spoiled value. 4294967297 is 2^32 + 1, which cut
    // to 32 bits would become 1 and could pass for a member, so the range must be checked before
    // narrowing.
    const Case cases[] = {
        {"wrong type", "EnemyTable", [](json& j) { j["enemyInfos"][12]["atkValue"] = "strong"; },
         "entry 12 (豺狼)", "atkValue", "expected a number, got a string"},
        {"missing entry", "EnemyTable", [](json& j) { j["enemyInfos"].erase(40); }, "entry 40 (怒熊)", "",
         "missing"},
        {"missing field", "EggTable", [](json& j) { j["eggInfos"][2].erase("name"); }, "entry 2 (鳞甲蛋)",
         "name", "missing"},
        {"missing pool", "PlayerTable", [](json& j) { j.erase("Z_Pool"); }, "", "Z_Pool", "missing"},
        {"pool field", "PlayerTable", [](json& j) { j["M_Pool"]["Monsters"][1]["price"] = 1.5; },
         "\"M_Pool\" entry 1 (鸡蛇兽)", "price", "expected a whole number"},
        {"unknown member", "PlayerTable", [](json& j) { j["S_Pool"]["Monsters"][0]["monsterId"] = "凤凰"; },
         "\"S_Pool\" entry 0 (麒麟)", "monsterId", "\"凤凰\" is not a member"},
        {"enum out of range", "EffectTable", [](json& j) { j["Effects"][1]["effectType"] = 9; },
         "entry 1 (HatchEgg)", "effectType", "out of range"},
        {"enum number past int", "EffectTable", [](json& j) { j["Effects"][1]["effectType"] = 4294967297LL; },
         "entry 1 (HatchEgg)", "effectType", "4294967297 is out of range"},
        {"negative enum", "EggTable", [](json& j) { j["eggInfos"][0]["eggType"] = -1; }, "entry 0 (熔岩蛋)",
         "eggType", "out of range"},
        {"number past float", "EnemyTable", [](json& j) { j["enemyInfos"][3]["hp"] = 1e39; },
         "entry 3 (巨鲲)", "hp", "expected a finite number"},
        {"vector past float", "PlayerTable",
         [](json& j) {
             // 1e39 is an ordinary double but lies above the largest float, about 3.4e38. One such
             // component is enough to refuse the vector.
             j["Y_Pool"]["Monsters"][0]["originalScale"] = {1, 1e39, 1};
         },
         "\"Y_Pool\" entry 0 (爪蛙)", "originalScale", "finite"},
        {"vector", "PlayerTable",
         [](json& j) {
             // Two numbers where three are needed: a short vector must be refused, not filled up.
             j["Y_Pool"]["Monsters"][0]["originalScale"] = {1, 2};
         },
         "\"Y_Pool\" entry 0 (爪蛙)", "originalScale", "3 numbers"},
        {"empty card pool", "PropCardTable", [](json& j) { j["RareCardPool"] = json::array(); }, "entry 0",
         "", "RareCardPool"},
        {"skill count", "SkillTable", [](json& j) { j["skillInfos"][3]["Count"] = "3"; }, "entry 3 (龙啸破)",
         "Count", "got a string"},
        {"tuning", "OtherSetting", [](json& j) { j.erase("AtkSpeed"); }, "", "AtkSpeed", "missing"},
        {"tips", "OtherSetting",
         [](json& j) {
             // The JSON library makes this a list of a string and a number, not an object. Items
             // count from 0, so the 3 is the "item 1" the message must name.
             j["Tips"] = {"ok", 3};
         },
         "", "Tips", "item 1"},
        {"not a list", "EggTable", [](json& j) { j["eggInfos"] = json::object(); }, "", "eggInfos",
         "expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one fault never hides behind another.
        json j = Shipped(c.table);
        c.breakIt(j);
        Write(c.table, j.dump());
        // Only TableError is caught. An exception of another type leaves the loop and fails the
        // whole test, so the cases after it do not run.
        try {
            // Load must not return. If it does, ADD_FAILURE records that and the loop goes on with
            // the remaining cases.
            Load(c.table);
            ADD_FAILURE() << "loaded a broken " << c.table;
        } catch (const TableError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.file(), (dir / (std::string(c.table) + ".json")).string());
            // The error carries its parts twice, in accessors for code and in the message for
            // people. Both are checked, so neither can drift from the other.
            EXPECT_EQ(e.entry(), c.entry) << message;
            EXPECT_EQ(e.field(), c.field) << message;
            EXPECT_NE(message.find(e.file()), std::string::npos) << message;
            EXPECT_NE(message.find(c.entry), std::string::npos) << message;
            // When a case expects no field there is no field name to look for in the message.
            if (*c.field) {
                EXPECT_NE(message.find(std::string("field \"") + c.field + "\""), std::string::npos);
            }
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

TEST_F(TableErrorTest, TheMessageReadsAsOneLine) {
    json j = Shipped("EnemyTable");
    j["enemyInfos"][12]["atkValue"] = "strong";
    Write("EnemyTable", j.dump());
    try {
        EnemyTable::Instance();
        FAIL();
    } catch (const TableError& e) {
        // The other tests look for fragments; this one fixes the whole text: path, entry, field,
        // problem, in that order and joined by a colon and a space.
        EXPECT_EQ(std::string(e.what()),
                  (dir / "EnemyTable.json").string() +
                      ": entry 12 (豺狼): field \"atkValue\": expected a number, got a string");
    }
}

TEST_F(TableErrorTest, MissingAndMalformedFiles) {
    // The directory is still empty, so the file does not exist. Write is not used because it would
    // create it.
    Tables::SetDirectory(dir.string());
    try {
        EggTable::Instance();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.file(), (dir / "EggTable.json").string());
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos);
    }
    // The list is opened and never closed, so the file can be opened but not parsed.
    Write("EggTable", "{\"eggInfos\": [");
    try {
        EggTable::Instance();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find("malformed JSON"), std::string::npos) << e.what();
    }
    // A failed load caches nothing: once the file is right, the table loads.
    Write("EggTable", Shipped("EggTable").dump());
    EXPECT_EQ(EggTable::Instance().eggInfos.size(), 4u);
}

// Text put where a value of the shipped table was: what no JSON writer makes but an attacker or a
// broken tool might.
struct TextCase {
    const char* what;
    const char* table;
    std::function<void(json&)> mark;  // puts "@@" where `text` goes
    // Goes into the file as it stands, without quotes or escaping, so it need not be a valid JSON
    // value.
    std::string text;
    // Only the start of the reported entry is compared, so a name after the number is accepted but
    // not required.
    const char* entry;
    const char* field;
    const char* problem;
};

// Builds a flat list: 3 gives [1,1,1]. The first 1 is written before the loop, so a count of 0
// gives [1], just as 1 does.
std::string ManyOnes(std::size_t count) {
    std::string list = "[1";
    for (std::size_t i = 1; i < count; ++i) list += ",1";
    return list + "]";
}

// Builds a single 1 inside the given number of lists: 2 gives [[1]].
std::string Nested(std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST_F(TableErrorTest, HostileTextFailsShortlyNamingWhereItIs) {
    // These faults need raw text. 1e400, for one, is beyond even a double, so no number held in
    // the parsed JSON could be written out that way.
    const TextCase cases[] = {
        {"a list 100000 deep in a number field", "EnemyTable",
         [](json& j) { j["enemyInfos"][3]["hp"] = "@@"; }, Nested(100000), "entry 3", "hp",
         "nested deeper than 64 levels"},
        {"65 levels", "EggTable", [](json& j) { j["eggInfos"][1]["hatchTime"] = "@@"; }, Nested(63),
         "entry 1", "hatchTime", "nested deeper than 64 levels"},
        {"a number past any float", "EnemyTable", [](json& j) { j["enemyInfos"][3]["hp"] = "@@"; }, "1e400",
         "entry 3", "hp", "the number 1e400 is out of range"},
        {"a number past any float in a pool", "PlayerTable",
         [](json& j) { j["M_Pool"]["Monsters"][2]["def"] = "@@"; }, "-7e999", "\"M_Pool\" entry 2", "def",
         "the number -7e999 is out of range"},
        {"a huge list for a vector", "PlayerTable",
         [](json& j) { j["Y_Pool"]["Monsters"][0]["originalScale"] = "@@"; }, ManyOnes(100000),
         "\"Y_Pool\" entry 0", "originalScale", "expected a list of 3 numbers"},
        {"a huge word where a value goes", "SkillTable",
         [](json& j) { j["skillInfos"][0]["skillCd"] = "@@"; }, std::string(100000, 'x'), "entry 0",
         "skillCd", "malformed JSON"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        json j = Shipped(c.table);
        c.mark(j);
        std::string text = j.dump();
        // dump writes the marker with its quotes, four characters in all, and replacing all four
        // leaves the text bare: "hp":"@@" becomes "hp":1e400. A case that sets no marker makes
        // replace throw, because find returns npos.
        text.replace(text.find("\"@@\""), 4, c.text);
        Write(c.table, text);
        try {
            Load(c.table);
            ADD_FAILURE() << "loaded a broken " << c.table;
        } catch (const TableError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.file(), (dir / (std::string(c.table) + ".json")).string());
            // Names come with the entries once the file is read; a fault while reading has only places.
            EXPECT_EQ(e.entry().rfind(c.entry, 0), 0u) << message;
            EXPECT_EQ(e.field(), c.field) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            // Never the whole value: the file's name, where, what, and at most 80 characters of it.
            EXPECT_LT(message.size(), e.file().size() + 300) << message;
        }
    }
}

// One number of the right type but outside its range. The entry is again compared only by its
// start.
struct RangeCase {
    const char* table;
    std::function<void(json&)> breakIt;
    const char* entry;
    const char* field;
    const char* problem;
};

TEST_F(TableErrorTest, NumbersOutsideTheirSenseFailNamingTheRange) {
    // The brackets in the expected text matter: a round one excludes the bound and a square one
    // includes it. So 0 fails (0, 3600], while [0, 1e+06] would take 0 and refuses -5. Numbers are
    // expected in short form, -9.2e18 as -9.2e+18.
    const RangeCase cases[] = {
        {"OtherSetting", [](json& j) { j["BgmVolume"] = -9.2e18; }, "", "BgmVolume",
         "-9.2e+18 is outside its range [0, 1]"},
        {"OtherSetting", [](json& j) { j["SoundVolume"] = 1.5; }, "", "SoundVolume",
         "outside its range [0, 1]"},
        {"OtherSetting", [](json& j) { j["HatchTime"] = 0; }, "", "HatchTime",
         "0 is outside its range (0, 3600]"},
        {"OtherSetting", [](json& j) { j["AtkSpeed"] = 0; }, "", "AtkSpeed", "(0, 3600]"},
        {"EggTable", [](json& j) { j["eggInfos"][2]["hatchTime"] = 0; }, "entry 2 (鳞甲蛋)", "hatchTime",
         "(0, 3600]"},
        {"EnemyTable", [](json& j) { j["enemyInfos"][5]["runSpeed"] = -3; }, "entry 5", "runSpeed",
         "-3 is outside its range (0, 100]"},
        {"EnemyTable", [](json& j) { j["enemyInfos"][5]["hp"] = 0; }, "entry 5", "hp", "(0, 1e+09]"},
        {"PlayerTable", [](json& j) { j["Y_Pool"]["Monsters"][0]["runSpeed"] = -1; },
         "\"Y_Pool\" entry 0 (爪蛙)", "runSpeed", "(0, 100]"},
        {"PlayerTable",
         [](json& j) {
             // The range holds for each component, and the message gives the offending 0, not the
             // whole vector.
             j["Y_Pool"]["Monsters"][0]["originalScale"] = {1, 0, 1};
         },
         "\"Y_Pool\" entry 0 (爪蛙)", "originalScale", "0 is outside its range (0, 100]"},
        {"PropCardTable", [](json& j) { j["NorCardPool"][0]["reduceSkillCD"] = 2; }, "entry 0 (利爪)",
         "reduceSkillCD", "2 is outside its range [0, 1]"},
        {"SkillTable", [](json& j) { j["skillInfos"][1]["skillCd"] = -5; }, "entry 1", "skillCd",
         "[0, 1e+06]"},
    };
    for (const RangeCase& c : cases) {
        // A table occurs in several cases, so the trace adds the field to tell them apart.
        SCOPED_TRACE(std::string(c.table) + " " + c.field);
        json j = Shipped(c.table);
        c.breakIt(j);
        Write(c.table, j.dump());
        try {
            Load(c.table);
            ADD_FAILURE() << "loaded a broken " << c.table;
        } catch (const TableError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.file(), (dir / (std::string(c.table) + ".json")).string());
            // rfind with position 0 matches only at the start, so "entry 5" accepts an entry
            // reported with its name after the number.
            EXPECT_EQ(e.entry().rfind(c.entry, 0), 0u) << message;
            EXPECT_EQ(e.field(), c.field) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

}  // namespace

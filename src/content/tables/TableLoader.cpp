/*
 * Turns the JSON of the seven content tables into their C++ structures, checking numbers against
 * ranges on the way. Each loader opens a Root, which supplies the JSON and a TableReader over it,
 * and passes records to the matching Read function. RegisterAll gives the loaders to the table
 * caches for normal use. CheckText and CheckJson run the same loaders on JSON handed in by the
 * caller, by way of the shared Given() slot that Root looks at first. A new table therefore needs
 * a loader and an entry in RegisterAll, Names and CheckJson.
 */
#include "content/tables/TableLoader.h"

#include "content/tables/ContentJson.h"
#include "content/tables/TableReader.h"
#include "content/tables/Tables.h"
#include "core/TableCache.h"
#include "flow/OtherSetting.h"
#include "progression/EffectTable.h"
#include "progression/EggTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"
#include "progression/PropCardTable.h"
#include "progression/SkillTable.h"

namespace {

// Declared ahead of ReadItem, because a template looks up plain function names where it is
// written. A new record type needs its line here as well as its definition below.
void Read(const TableReader& r, MonsterData& m);
void Read(const TableReader& r, MonsterPool& p);
void Read(const TableReader& r, EnemyInfo& e);
void Read(const TableReader& r, EggInfo& e);
void Read(const TableReader& r, EffectInfo& e);
void Read(const TableReader& r, SkillInfo& s);
void Read(const TableReader& r, CardInfo& c);

// The ranges of the tables' numbers: what the game can use without dividing by zero, moving
// backwards or drowning the sound, with room for balancing.
constexpr TableReader::Range kHealth = TableReader::Above(0, 1e9);
// Begins at 0 inclusive, unlike health: an enemy may be worth 0 coins, but may not have 0 hp.
constexpr TableReader::Range kAmount = TableReader::Within(0, 1e9);  // attack, defence, exp, coins, prices
constexpr TableReader::Range kSpeed = TableReader::Above(0, 100);    // metres a second
constexpr TableReader::Range kDistance = TableReader::Within(0, 10000);  // metres
constexpr TableReader::Range kDuration = TableReader::Above(0, 3600);    // seconds something takes (divides)
constexpr TableReader::Range kWait = TableReader::Within(0, 1e6);        // cool-downs and respawn waits
constexpr TableReader::Range kVolume = TableReader::Within(0, 1);
constexpr TableReader::Range kBonus = TableReader::Within(0, 10);  // card bonuses, as fractions
constexpr TableReader::Range kScale = TableReader::Above(0, 100);
// Goes below zero because the camera's height and offset can lie on either side of their origin.
constexpr TableReader::Range kCameraReach = TableReader::Within(-100, 100);

// Lets a record reader be passed where List expects a callable.
template <class T>
void ReadItem(const TableReader& r, T& value) {
    // The overload is chosen by T. Read alone names seven functions, so it could not be passed to
    // List without saying which one is meant.
    Read(r, value);
}

// One reader per record: each field named once.

void Read(const TableReader& r, MonsterData& m) {
    r.Field("monsterId", m.monsterId);
    r.Field("monsterType", m.monsterType);
    r.Field("name", m.name);
    r.Field("describe", m.describe);
    r.Field("hp", m.hp, kHealth);
    r.Field("hpReceiveRate", m.hpReceiveRate, kAmount);
    r.Field("atkValue", m.atkValue, kAmount);
    r.Field("def", m.def, kAmount);
    r.Field("runSpeed", m.runSpeed, kSpeed);
    r.Field("originalScale", m.originalScale, kScale);
    // The key is spelled as in the table file, here and in the other fields; changing it on one
    // side only would break the match.
    r.Field("cameraHight", m.cameraHight, kCameraReach);
    // Has its own range, as a distance, unlike the height and offset around it, must be above
    // zero.
    r.Field("cameraDis", m.cameraDis, TableReader::Above(0, 1000));
    r.Field("cameraOffset", m.cameraOffset, kCameraReach);
    r.Field("headPortrait", m.headPortrait);
    r.Field("BigIcon", m.BigIcon);
    r.Field("modelTemplate", m.modelTemplate);
    r.Field("skill", m.skill);
    r.Field("skillDesc", m.skillDesc);
    r.Field("skillCd", m.skillCd, kWait);
    r.Field("price", m.price, kAmount);
}

void Read(const TableReader& r, MonsterPool& p) {
    r.Field("stateType", p.stateType);
    // The monsters are labelled by their name field, and no count is passed, so a pool's size is
    // not tied to an enum.
    r.List("Monsters", p.Monsters, ReadItem<MonsterData>, TableReader::ByName("name"));
}

void Read(const TableReader& r, EnemyInfo& e) {
    r.Field("enemyType", e.enemyType);
    r.Field("enemyAtkType", e.enemyAtkType);
    r.Field("aiName", e.aiName);
    r.Field("describe", e.describe);
    // Levels start at 1, not 0.
    r.Field("lv", e.lv, TableReader::Within(1, 1000));
    r.Field("hp", e.hp, kHealth);
    r.Field("maxHp", e.maxHp, kHealth);
    r.Field("hpReceiveRate", e.hpReceiveRate, kAmount);
    r.Field("atkValue", e.atkValue, kAmount);
    r.Field("def", e.def, kAmount);
    r.Field("walkSpeed", e.walkSpeed, kSpeed);
    r.Field("runSpeed", e.runSpeed, kSpeed);
    r.Field("exp", e.exp, kAmount);
    r.Field("resetTime", e.resetTime, kWait);
    r.Field("territorialLimits", e.territorialLimits, kDistance);
    r.Field("safeDistance", e.safeDistance, kDistance);
    r.Field("atkDis", e.atkDis, kDistance);
    r.Field("coin", e.coin, kAmount);
    r.Field("modelTemplate", e.modelTemplate);
}

void Read(const TableReader& r, EggInfo& e) {
    r.Field("eggType", e.eggType);
    r.Field("monsterType", e.monsterType);
    r.Field("name", e.name);
    r.Field("describe", e.describe);
    // Uses kDuration, so zero is refused: the time is a divisor.
    r.Field("hatchTime", e.hatchTime, kDuration);
    r.Field("headPortrait", e.headPortrait);
    r.Field("modelTemplate", e.modelTemplate);
}

void Read(const TableReader& r, EffectInfo& e) {
    r.Field("effectType", e.effectType);
    r.Field("effectTemplate", e.effectTemplate);
}

void Read(const TableReader& r, SkillInfo& s) {
    r.Field("skillTemplate", s.skillTemplate);
    r.Field("skillName", s.skillName);
    r.Field("skillIcon", s.skillIcon);
    r.Field("skillDesc", s.skillDesc);
    r.Field("skillCd", s.skillCd, kWait);
    // Zero is allowed here, unlike in the ranges built with Above.
    r.Field("Count", s.Count, TableReader::Within(0, 100));
}

void Read(const TableReader& r, CardInfo& c) {
    r.Field("cardName", c.cardName);
    r.Field("cardIcon", c.cardIcon);
    r.Field("cardDesc", c.cardDesc);
    r.Field("cardType", c.cardType);
    r.Field("addAtk", c.addAtk, kBonus);
    r.Field("addDef", c.addDef, kBonus);
    r.Field("addHpMax", c.addHpMax, kBonus);
    r.Field("addVolume", c.addVolume, kBonus);
    r.Field("addSkillDamage", c.addSkillDamage, kBonus);
    // A reduction given as a fraction: 1 already takes off the whole cool-down, so it stops there
    // while the other bonuses may reach 10.
    r.Field("reduceSkillCD", c.reduceSkillCD, TableReader::Within(0, 1));
    r.Field("addMoveSpeed", c.addMoveSpeed, kBonus);
    // Written out although the numbers equal kBonus, so a change to the bonus range leaves skill
    // levels alone.
    r.Field("addSkillLv", c.addSkillLv, TableReader::Within(0, 10));
}

// The root object of table `name`.
// JSON given by CheckJson, read in place of the table's file.
struct GivenText {
    // Neither pointer owns what it points to. Both are set together and cleared together, which is
    // why Root tests this one alone.
    const nlohmann::json* json = nullptr;
    const std::string* file = nullptr;
};
// One slot for the whole process, not one per thread: a table loaded elsewhere during a check
// would be built from the checked JSON.
GivenText& Given() {
    static GivenText given;
    return given;
}

// The order of the members matters: reader is built from json, and members are initialised in the
// order they are declared.
struct Root {
    nlohmann::json json;
    TableReader reader;
    // With JSON in Given() the table's own file is not read, and errors name the caller's file;
    // otherwise both come from Tables under this name. The loaders keep their Root as a local, so
    // the JSON lives until reading is done.
    explicit Root(const char* name)
        : json(Given().json ? *Given().json : Tables::ReadJson(name)),
          reader(json, Given().json ? *Given().file : Tables::PathOf(name), "") {}
};

}  // namespace

// The pools are six named objects, not a list, so a further pool needs its own line here.
PlayerTable TableLoader::LoadPlayerTable() {
    Root root("PlayerTable");
    PlayerTable table;
    Read(root.reader.Object("Y_Pool"), table.Y_Pool);
    Read(root.reader.Object("M_Pool"), table.M_Pool);
    Read(root.reader.Object("H_Pool"), table.H_Pool);
    Read(root.reader.Object("A_Pool"), table.A_Pool);
    Read(root.reader.Object("S_Pool"), table.S_Pool);
    Read(root.reader.Object("Z_Pool"), table.Z_Pool);
    return table;
}

EnemyTable TableLoader::LoadEnemyTable() {
    Root root("EnemyTable");
    EnemyTable table;
    // The entries are labelled by EnemyType and the number of its values is passed along, so a new
    // enemy type changes what is asked of the table without an edit here.
    root.reader.List("enemyInfos", table.enemyInfos, ReadItem<EnemyInfo>, TableReader::ByEnum<EnemyType>(),
                     EnumCount<EnemyType>());
    return table;
}

EggTable TableLoader::LoadEggTable() {
    Root root("EggTable");
    EggTable table;
    // The order of the entries matters beyond this table: the start screen takes eggs by their
    // index in eggInfos.
    root.reader.List("eggInfos", table.eggInfos, ReadItem<EggInfo>, TableReader::ByEnum<EggType>(),
                     EnumCount<EggType>());
    return table;
}

EffectTable TableLoader::LoadEffectTable() {
    Root root("EffectTable");
    EffectTable table;
    root.reader.List("Effects", table.Effects, ReadItem<EffectInfo>, TableReader::ByEnum<EffectType>(),
                     EnumCount<EffectType>());
    return table;
}

SkillTable TableLoader::LoadSkillTable() {
    Root root("SkillTable");
    SkillTable table;
    // Skills have no enum, so errors can name them only by skillName.
    root.reader.List("skillInfos", table.skillInfos, ReadItem<SkillInfo>, TableReader::ByName("skillName"));
    return table;
}

PropCardTable TableLoader::LoadPropCardTable() {
    Root root("PropCardTable");
    PropCardTable table;
    // Shared by the three pools, which hold the same kind of record and differ only in their key.
    const TableReader::Labeler label = TableReader::ByName("cardName");
    root.reader.List("NorCardPool", table.NorCardPool, ReadItem<CardInfo>, label);
    root.reader.List("RareCardPool", table.RareCardPool, ReadItem<CardInfo>, label);
    root.reader.List("BestCardPool", table.BestCardPool, ReadItem<CardInfo>, label);
    return table;
}

OtherSetting TableLoader::LoadOtherSetting() {
    Root root("OtherSetting");
    // This table is a single record, so its fields are read straight from the root instead of
    // through a Read function.
    const TableReader& r = root.reader;
    OtherSetting s;
    r.Field("CanSeeEnemy", s.CanSeeEnemy, kDistance);
    r.Field("HatchTime", s.HatchTime, kDuration);
    r.Field("BigUpTime", s.BigUpTime, kDuration);
    // Checked as a duration in seconds despite its name, as is EatSpeed: a larger value means
    // slower.
    r.Field("AtkSpeed", s.AtkSpeed, kDuration);
    r.Field("EatSpeed", s.EatSpeed, kDuration);
    r.Field("Speed", s.Speed, kSpeed);
    r.Field("SpeedCd", s.SpeedCd, kWait);
    r.Field("RecoverSpeed", s.RecoverSpeed, kAmount);
    r.Field("ExpRate", s.ExpRate, TableReader::Above(0, 100));
    r.Field("BgmVolume", s.BgmVolume, kVolume);
    r.Field("SoundVolume", s.SoundVolume, kVolume);
    r.Field("Stories", s.Stories);
    r.Field("Tips", s.Tips);
    // The loading screen draws one of each.
    if (s.Stories.empty()) r.Fail("Stories", "expected at least one story");
    // Like the test above, this has to follow the Field calls, since both lists are empty until
    // those have filled them.
    if (s.Tips.empty()) r.Fail("Tips", "expected at least one tip");
    return s;
}

void TableLoader::RegisterAll() {
    // Hands over the loader's address without calling it. Each cache is tied to its loader by the
    // table type.
    TableCache<PlayerTable>::SetLoader(&LoadPlayerTable);
    TableCache<EnemyTable>::SetLoader(&LoadEnemyTable);
    TableCache<EggTable>::SetLoader(&LoadEggTable);
    TableCache<EffectTable>::SetLoader(&LoadEffectTable);
    TableCache<SkillTable>::SetLoader(&LoadSkillTable);
    TableCache<PropCardTable>::SetLoader(&LoadPropCardTable);
    TableCache<OtherSetting>::SetLoader(&LoadOtherSetting);
}

const std::vector<std::string>& TableLoader::Names() {
    // Built at the first call and kept, so the returned reference stays valid. The names are the
    // ones CheckJson accepts and the loaders give to Root.
    static const std::vector<std::string> names = {"PlayerTable", "EnemyTable", "EggTable",
                                                   "EffectTable", "SkillTable", "PropCardTable",
                                                   "OtherSetting"};
    return names;
}

bool TableLoader::CheckText(std::string_view name, const std::string& text, const std::string& file) {
    // The text is parsed before the name is looked at, so malformed JSON throws even for an
    // unknown table.
    return CheckJson(name, ContentJson::Parse(text, file), file);
}

bool TableLoader::CheckJson(std::string_view name, const nlohmann::json& json, const std::string& file) {
    // Clears Given() on every way out, including a loader that throws. Otherwise the next ordinary
    // load would follow pointers to the caller's JSON after it is gone. It empties the slot
    // instead of putting back an earlier value, so checks must not be nested.
    struct Restore {
        ~Restore() { Given() = {}; }
    } restore;
    Given() = {&json, &file};
    // The comma runs the loader, drops the table and returns true. Bad content does not give
    // false; it leaves as an exception from the loader.
    if (name == "PlayerTable") return LoadPlayerTable(), true;
    if (name == "EnemyTable") return LoadEnemyTable(), true;
    if (name == "EggTable") return LoadEggTable(), true;
    if (name == "EffectTable") return LoadEffectTable(), true;
    if (name == "SkillTable") return LoadSkillTable(), true;
    if (name == "PropCardTable") return LoadPropCardTable(), true;
    if (name == "OtherSetting") return LoadOtherSetting(), true;
    // Means just that no table has this name.
    return false;
}

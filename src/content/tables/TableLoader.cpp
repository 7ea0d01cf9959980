#include "content/tables/TableLoader.h"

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

void Read(const TableReader& r, MonsterData& m);
void Read(const TableReader& r, MonsterPool& p);
void Read(const TableReader& r, EnemyInfo& e);
void Read(const TableReader& r, EggInfo& e);
void Read(const TableReader& r, EffectInfo& e);
void Read(const TableReader& r, SkillInfo& s);
void Read(const TableReader& r, CardInfo& c);

// Lets a record reader be passed where List expects a callable.
template <class T>
void ReadItem(const TableReader& r, T& value) {
    Read(r, value);
}

// One reader per record: each field named once.

void Read(const TableReader& r, MonsterData& m) {
    r.Field("monsterId", m.monsterId);
    r.Field("monsterType", m.monsterType);
    r.Field("name", m.name);
    r.Field("describe", m.describe);
    r.Field("hp", m.hp);
    r.Field("hpReceiveRate", m.hpReceiveRate);
    r.Field("atkValue", m.atkValue);
    r.Field("def", m.def);
    r.Field("runSpeed", m.runSpeed);
    r.Field("originalScale", m.originalScale);
    r.Field("cameraHight", m.cameraHight);
    r.Field("cameraDis", m.cameraDis);
    r.Field("cameraOffset", m.cameraOffset);
    r.Field("headPortrait", m.headPortrait);
    r.Field("BigIcon", m.BigIcon);
    r.Field("modelTemplate", m.modelTemplate);
    r.Field("skill", m.skill);
    r.Field("skillDesc", m.skillDesc);
    r.Field("skillCd", m.skillCd);
    r.Field("price", m.price);
}

void Read(const TableReader& r, MonsterPool& p) {
    r.Field("stateType", p.stateType);
    r.List("Monsters", p.Monsters, ReadItem<MonsterData>, TableReader::ByName("name"));
}

void Read(const TableReader& r, EnemyInfo& e) {
    r.Field("enemyType", e.enemyType);
    r.Field("enemyAtkType", e.enemyAtkType);
    r.Field("aiName", e.aiName);
    r.Field("describe", e.describe);
    r.Field("lv", e.lv);
    r.Field("hp", e.hp);
    r.Field("maxHp", e.maxHp);
    r.Field("hpReceiveRate", e.hpReceiveRate);
    r.Field("atkValue", e.atkValue);
    r.Field("def", e.def);
    r.Field("walkSpeed", e.walkSpeed);
    r.Field("runSpeed", e.runSpeed);
    r.Field("exp", e.exp);
    r.Field("resetTime", e.resetTime);
    r.Field("territorialLimits", e.territorialLimits);
    r.Field("safeDistance", e.safeDistance);
    r.Field("atkDis", e.atkDis);
    r.Field("coin", e.coin);
    r.Field("modelTemplate", e.modelTemplate);
}

void Read(const TableReader& r, EggInfo& e) {
    r.Field("eggType", e.eggType);
    r.Field("monsterType", e.monsterType);
    r.Field("name", e.name);
    r.Field("describe", e.describe);
    r.Field("hatchTime", e.hatchTime);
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
    r.Field("skillCd", s.skillCd);
    r.Field("Count", s.Count);
}

void Read(const TableReader& r, CardInfo& c) {
    r.Field("cardName", c.cardName);
    r.Field("cardIcon", c.cardIcon);
    r.Field("cardDesc", c.cardDesc);
    r.Field("cardType", c.cardType);
    r.Field("addAtk", c.addAtk);
    r.Field("addDef", c.addDef);
    r.Field("addHpMax", c.addHpMax);
    r.Field("addVolume", c.addVolume);
    r.Field("addSkillDamage", c.addSkillDamage);
    r.Field("reduceSkillCD", c.reduceSkillCD);
    r.Field("addMoveSpeed", c.addMoveSpeed);
    r.Field("addSkillLv", c.addSkillLv);
}

// The root object of table `name`.
struct Root {
    nlohmann::json json;
    TableReader reader;
    explicit Root(const char* name) : json(Tables::ReadJson(name)), reader(json, Tables::PathOf(name), "") {}
};

}  // namespace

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
    root.reader.List("enemyInfos", table.enemyInfos, ReadItem<EnemyInfo>, TableReader::ByEnum<EnemyType>(),
                     EnumCount<EnemyType>());
    return table;
}

EggTable TableLoader::LoadEggTable() {
    Root root("EggTable");
    EggTable table;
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
    root.reader.List("skillInfos", table.skillInfos, ReadItem<SkillInfo>, TableReader::ByName("skillName"));
    return table;
}

PropCardTable TableLoader::LoadPropCardTable() {
    Root root("PropCardTable");
    PropCardTable table;
    const TableReader::Labeler label = TableReader::ByName("cardName");
    root.reader.List("NorCardPool", table.NorCardPool, ReadItem<CardInfo>, label);
    root.reader.List("RareCardPool", table.RareCardPool, ReadItem<CardInfo>, label);
    root.reader.List("BestCardPool", table.BestCardPool, ReadItem<CardInfo>, label);
    return table;
}

OtherSetting TableLoader::LoadOtherSetting() {
    Root root("OtherSetting");
    const TableReader& r = root.reader;
    OtherSetting s;
    r.Field("CanSeeEnemy", s.CanSeeEnemy);
    r.Field("HatchTime", s.HatchTime);
    r.Field("BigUpTime", s.BigUpTime);
    r.Field("AtkSpeed", s.AtkSpeed);
    r.Field("EatSpeed", s.EatSpeed);
    r.Field("Speed", s.Speed);
    r.Field("SpeedCd", s.SpeedCd);
    r.Field("RecoverSpeed", s.RecoverSpeed);
    r.Field("ExpRate", s.ExpRate);
    r.Field("BgmVolume", s.BgmVolume);
    r.Field("SoundVolume", s.SoundVolume);
    r.Field("Stories", s.Stories);
    r.Field("Tips", s.Tips);
    // The loading screen draws one of each.
    if (s.Stories.empty()) r.Fail("Stories", "expected at least one story");
    if (s.Tips.empty()) r.Fail("Tips", "expected at least one tip");
    return s;
}

void TableLoader::RegisterAll() {
    TableCache<PlayerTable>::SetLoader(&LoadPlayerTable);
    TableCache<EnemyTable>::SetLoader(&LoadEnemyTable);
    TableCache<EggTable>::SetLoader(&LoadEggTable);
    TableCache<EffectTable>::SetLoader(&LoadEffectTable);
    TableCache<SkillTable>::SetLoader(&LoadSkillTable);
    TableCache<PropCardTable>::SetLoader(&LoadPropCardTable);
    TableCache<OtherSetting>::SetLoader(&LoadOtherSetting);
}

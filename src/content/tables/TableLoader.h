#pragma once
// Loads each content table from its file in Tables::Directory(), checking it whole: every entry a
// table indexed by an enumeration needs, every field of every record, every value's type. Any fault
// throws TableError naming the file, the entry and the field.
class PlayerTable;
class EnemyTable;
class EggTable;
class EffectTable;
class SkillTable;
class PropCardTable;
class OtherSetting;

class TableLoader {
  public:
    TableLoader() = delete;

    // Gives each table's cache (core/TableCache.h) its loader below. The game's set-up calls it, and so
    // does any test that reads a table without setting up the whole game. Calling it again is harmless.
    static void RegisterAll();

    static PlayerTable LoadPlayerTable();      // "PlayerTable": the six beast pools
    static EnemyTable LoadEnemyTable();        // "EnemyTable": one record per EnemyType
    static EggTable LoadEggTable();            // "EggTable": one record per EggType
    static EffectTable LoadEffectTable();      // "EffectTable": one effect per EffectType
    static SkillTable LoadSkillTable();        // "SkillTable"
    static PropCardTable LoadPropCardTable();  // "PropCardTable": the three card pools
    static OtherSetting LoadOtherSetting();    // "OtherSetting"
};

#pragma once
// Loads each content table from its file in Tables::Directory(), checking it whole: every entry a
// table indexed by an enumeration needs, every field of every record, every value's type. Any fault
// throws TableError naming the file, the entry and the field.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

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

    // Reads table `name` (one of the names above) from `text` instead of its file, checking it as
    // a load does, and throws the TableError a load would (`file` names it). For tools that feed
    // the reader what no file holds yet, such as the fuzz targets. False for an unknown name.
    static bool CheckText(std::string_view name, const std::string& text, const std::string& file);
    // The same for JSON already parsed (ContentJson).
    static bool CheckJson(std::string_view name, const nlohmann::json& json, const std::string& file);
    // The names above, in that order.
    static const std::vector<std::string>& Names();
};

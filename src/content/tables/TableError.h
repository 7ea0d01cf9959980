#pragma once
// A content table that cannot be used: missing file, malformed JSON, a missing entry or field, or a
// value of the wrong type. The message names all three places, for example
//   /.../assets/tables/EnemyTable.json: entry 12 (豺狼): field "atkValue": expected a number, got a string
#include <stdexcept>
#include <string>

class TableError : public std::runtime_error {
  public:
    // `entry` and `field` may be empty when the fault is the whole file or a whole entry.
    TableError(std::string file, std::string entry, std::string field, const std::string& problem);

    const std::string& file() const { return _file; }
    const std::string& entry() const { return _entry; }
    const std::string& field() const { return _field; }

  private:
    std::string _file;
    std::string _entry;
    std::string _field;
};

// The neutral schema source: tables with typed columns and keys, raw SQL
// blocks for one engine, and seed rows. Parsed from the line-based *.schema
// files in data/schema/ and turned into DDL by DdlWriter.
// Read next: DdlWriter.h (what each type becomes on each engine).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace veltrano::schemagen {

enum class Engine { Sqlite, Postgres };

enum class ColumnType { Text, Memo, Int, Double, Bool, Date, Blob };

struct Column {
  std::string name;
  ColumnType type = ColumnType::Text;
  int length = 0;  // text(N) only
  bool notNull = false;
  bool identity = false;  // int only: the engine numbers new rows (the table's whole key)
  bool hasDefault = false;
  std::string defaultValue;  // the literal as written: 0, 'a''b', true, now
};

struct Table {
  std::string sqliteName;
  std::string postgresName;  // same as sqliteName unless written "A|B"
  std::vector<Column> columns;
  std::vector<std::string> primaryKey;
  std::vector<std::vector<std::string>> uniques;
  std::vector<std::vector<std::string>> indexes;
  const std::string& name(Engine e) const {
    return e == Engine::Sqlite ? sqliteName : postgresName;
  }
  const Column* find(const std::string& column) const;
};

struct RawSql {
  Engine engine;
  std::string text;
};

// One literal of a seed row, kept typed so it can be bound as a parameter.
struct SeedValue {
  enum class Kind { Null, Int, Double, Text, Bool, Date } kind = Kind::Null;
  std::string text;  // without quotes; "1"/"0" for Bool; ISO text for Date
};

struct SeedRows {
  std::string table;  // as written in the source (the SQLite name)
  std::vector<std::string> columns;
  std::vector<std::vector<SeedValue>> rows;
};

struct Schema {
  std::vector<Table> tables;
  std::vector<RawSql> raw;
  std::vector<SeedRows> seeds;
  const Table* find(const std::string& table) const;
};

// A fault in a source file, with "file:line: " in front of the reason.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one file's text and appends it to `into`; checks names, types and
// key columns. Raises SourceError on the first fault.
void ParseSchema(const std::string& text, const std::string& fileName, Schema& into);

}  // namespace veltrano::schemagen

// The shape of the code the schema generator writes (SchemaData.cpp in the
// build folder): for each database and engine, the statements in the order
// they run and the seed rows to insert with bound parameters. Only Schema.cpp
// and the generator read this header.
// Read next: Schema.h (the functions that run these on a connection).
#pragma once

#include <cstddef>

namespace veltrano::schema::data {

enum class ValueKind { Null, Int, Double, Text, Bool, Date };

struct SeedValue {
  ValueKind kind;
  const char* text;  // digits for Int/Double, "1"/"0" for Bool, ISO for Date, nullptr for Null
};

struct SeedBlock {
  const char* table;  // the engine's own table name
  const char* const* columns;
  std::size_t columnCount;
  const SeedValue* values;  // rowCount * columnCount, row by row
  std::size_t rowCount;
};

struct DatabaseSource {
  const char* const* statements;
  std::size_t statementCount;
  const SeedBlock* seeds;
  std::size_t seedCount;
};

extern const DatabaseSource kSystemSqlite;
extern const DatabaseSource kSystemPostgres;
extern const DatabaseSource kCompanySqlite;
extern const DatabaseSource kCompanyPostgres;

}  // namespace veltrano::schema::data

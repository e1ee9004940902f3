#include "data/schema/Schema.h"

#include <string>

#include "common/Error.h"
#include "common/Numbers.h"
#include "data/schema/SchemaData.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace veltrano::schema {

namespace {

const data::DatabaseSource& SourceOf(Database database, Engine engine) {
  if (database == Database::System)
    return engine == Engine::Sqlite ? data::kSystemSqlite : data::kSystemPostgres;
  return engine == Engine::Sqlite ? data::kCompanySqlite : data::kCompanyPostgres;
}

Engine EngineOf(const Connection& connection) {
  return connection.Kind() == DbKind::File ? Engine::Sqlite : Engine::Postgres;
}

Value ToValue(const data::SeedValue& v) {
  switch (v.kind) {
    case data::ValueKind::Null:
      return Value();
    case data::ValueKind::Int:
      return Value(static_cast<long long>(ParseWholeNumber(v.text).value()));
    case data::ValueKind::Double:
      return Value(Val(v.text));
    case data::ValueKind::Text:
      return Value(v.text);
    case data::ValueKind::Bool:
      return Value(std::string_view(v.text) == "1");
    case data::ValueKind::Date: {
      auto d = SqlDate::ParseIso(v.text);
      return d ? Value(*d) : Value(v.text);
    }
  }
  return Value();
}

void InsertSeeds(Connection& connection, const data::DatabaseSource& src) {
  for (std::size_t b = 0; b < src.seedCount; ++b) {
    const auto& block = src.seeds[b];
    std::string sql = "INSERT INTO " + Dialect::QuoteIdentifier(block.table) + " (";
    std::string marks;
    for (std::size_t c = 0; c < block.columnCount; ++c) {
      sql += (c ? ", " : "") + Dialect::QuoteIdentifier(block.columns[c]);
      marks += c ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    for (std::size_t r = 0; r < block.rowCount; ++r) {
      Params params;
      params.reserve(block.columnCount);
      for (std::size_t c = 0; c < block.columnCount; ++c)
        params.push_back(ToValue(block.values[r * block.columnCount + c]));
      connection.Execute(sql, params);
    }
  }
}

void Create(Connection& connection, Database database, const std::string_view* password) {
  const auto& src = SourceOf(database, EngineOf(connection));
  TransactionGuard guard(connection);
  for (std::size_t i = 0; i < src.statementCount; ++i) connection.Execute(src.statements[i]);
  InsertSeeds(connection, src);
  if (password) StoreDatabasePassword(connection, *password);
  guard.Commit();
}

}  // namespace

std::string DefaultSystemDatabasePassword() { return "mk58306417"; }

namespace {

// The name in double quotes at `text[at]`, `at` moved past it.
bool QuotedAt(std::string_view text, std::size_t& at, std::string& name) {
    if (at >= text.size() || text[at] != '"') return false;
    const std::size_t end = text.find('"', at + 1);
    if (end == std::string_view::npos) return false;
    name.assign(text.substr(at + 1, end - at - 1));
    at = end + 1;
    return true;
}

ServerObjects ReadServerObjects(Database database) {
    ServerObjects objects;
    // Each statement starts with what it makes: "CREATE TABLE "<name>" ("
    // and then a line a column, each starting with its quoted name (keys
    // and checks start otherwise), or CREATE [OR REPLACE] VIEW, FUNCTION or
    // TRIGGER and the quoted name.
    for (const std::string& statement : Statements(database, Engine::Postgres)) {
        std::string_view text(statement);
        // A raw statement may open with comment lines.
        for (;;) {
            const std::size_t start = text.find_first_not_of(" \t\r\n");
            if (start == std::string_view::npos) break;
            text.remove_prefix(start);
            if (text.substr(0, 2) != "--") break;
            const std::size_t end = text.find('\n');
            text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        }
        constexpr std::string_view kCreate = "CREATE ", kReplace = "OR REPLACE ";
        if (text.substr(0, kCreate.size()) != kCreate) continue;
        text.remove_prefix(kCreate.size());
        if (text.substr(0, kReplace.size()) == kReplace) text.remove_prefix(kReplace.size());
        std::set<std::string>* into = nullptr;
        bool table = false;
        for (const auto& [kind, set] : {std::pair<std::string_view, std::set<std::string>*>{"VIEW ", &objects.views},
                                        {"FUNCTION ", &objects.functions},
                                        {"TRIGGER ", &objects.triggers},
                                        {"SEQUENCE ", &objects.sequences},
                                        {"TABLE ", nullptr}})
            if (text.substr(0, kind.size()) == kind) {
                text.remove_prefix(kind.size());
                into = set;
                table = !set;
                break;
            }
        std::string name;
        std::size_t at = 0;
        if ((!into && !table) || !QuotedAt(text, at, name)) continue;
        if (into) {
            into->insert(name);
            continue;
        }
        std::set<std::string>& columns = objects.tables[name];
        for (std::size_t line = text.find('\n'); line != std::string_view::npos; line = text.find('\n', line + 1)) {
            std::size_t column = text.find_first_not_of(' ', line + 1);
            if (column == std::string_view::npos) break;
            std::string named;
            if (!QuotedAt(text, column, named)) continue;
            columns.insert(named);
            if (text.substr(column).find("GENERATED BY DEFAULT AS IDENTITY") < text.substr(column).find('\n'))
                objects.sequences.insert(name + "_" + named + "_seq");
        }
    }
    // The password's guard, made by the system database's create function
    // under a name the server folds.
    if (database == Database::System) objects.tables["dbguard"] = {"id", "passwordhash"};
    return objects;
}

}  // namespace

const ServerObjects& ProgramServerObjects(Database database) {
    static const ServerObjects system = ReadServerObjects(Database::System);
    static const ServerObjects company = ReadServerObjects(Database::Company);
    return database == Database::System ? system : company;
}

std::vector<std::string> Statements(Database database, Engine engine) {
  const auto& src = SourceOf(database, engine);
  return {src.statements, src.statements + src.statementCount};
}

std::string ScriptText(Database database, Engine engine) {
  std::string out;
  for (const auto& s : Statements(database, engine)) out += s + ";\n\n";
  return out;
}

void CreateSystemDatabase(Connection& connection, std::string_view password) {
  Create(connection, Database::System, &password);
}

void UseConnectionWorkTable(Connection& connection, std::string_view table) {
  const bool server = connection.Kind() == DbKind::Server;
  // Asked first, so that a connection that has its table makes nothing and
  // the server sends no notice of a table already there.
  Recordset made = connection.OpenRecordset(
      server ? "SELECT 1 FROM pg_catalog.pg_class WHERE relnamespace = pg_catalog.pg_my_temp_schema()"
               " AND relname = CAST(? AS text)"
             : "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?",
      {Value(std::string(table))}, RecordsetType::ForwardOnly);
  const bool there = !made.Eof();
  made.Close();
  if (there) return;
  // The server's buffers for a session's temporary rows were sized as the
  // session began (platform/db): nothing of the session is set here, since
  // the server refuses that once any temporary table was touched.
  const std::string name = "\"" + std::string(table) + "\"";
  const std::string head = "CREATE TABLE " + name + " (";
  const std::string indexOn = " ON " + name + " (";
  bool found = false;
  for (const auto& statement : Statements(Database::Company, server ? Engine::Postgres : Engine::Sqlite)) {
    if (statement.rfind(head, 0) == 0) {
      connection.Execute("CREATE TEMPORARY TABLE" + statement.substr(std::string("CREATE TABLE").size()));
      found = true;
    } else if (found && statement.rfind("CREATE ", 0) == 0 && statement.find(" INDEX ") != std::string::npos &&
               statement.find(indexOn) != std::string::npos) {
      // The index goes with its table among the connection's own.
      connection.Execute(statement);
    }
  }
  if (!found) throw Error(kErrProgramFault, "schema", "no company table " + std::string(table));
}

void CreateCompanyDatabase(Connection& connection) {
  Create(connection, Database::Company, nullptr);
}

}  // namespace veltrano::schema

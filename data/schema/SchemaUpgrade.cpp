#include "data/schema/SchemaUpgrade.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaData.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace veltrano::schema {

namespace {

constexpr const char* kSource = "Veltrano";
constexpr std::string_view kVersionTable = "SchemaVersion";

bool IsFile(const Connection& db) { return db.Kind() == DbKind::File; }

const data::DatabaseSource& CompanySource(const Connection& db) {
  return IsFile(db) ? data::kCompanySqlite : data::kCompanyPostgres;
}

// ---- what a statement of the schema makes ----------------------------------

enum class Makes { Extension, Table, Index, View, Function, Trigger, Other };

struct SchemaObject {
  Makes kind = Makes::Other;
  std::string name;   // as written, unquoted
  std::string table;  // the table of an index or trigger
  std::string text;   // the statement
};

// Reads the words of a statement's head: quoted identifiers whole (doubled
// quotes undone), other words up to a blank or parenthesis; comment lines
// are skipped.
class HeadReader {
 public:
  explicit HeadReader(std::string_view text) : s_(text) {}
  std::string Next() {
    for (;;) {
      while (at_ < s_.size() && IsAsciiSpace(s_[at_])) ++at_;
      if (s_.substr(at_, 2) != "--") break;
      while (at_ < s_.size() && s_[at_] != '\n') ++at_;
    }
    if (at_ >= s_.size()) return {};
    std::string word;
    if (s_[at_] == '"') {
      for (++at_; at_ < s_.size(); ++at_) {
        if (s_[at_] == '"') {
          if (at_ + 1 < s_.size() && s_[at_ + 1] == '"') {
            word += '"';
            ++at_;
            continue;
          }
          ++at_;
          break;
        }
        word += s_[at_];
      }
      return word;
    }
    if (s_[at_] == '(') {
      ++at_;
      return "(";
    }
    while (at_ < s_.size() && !IsAsciiSpace(s_[at_]) && s_[at_] != '(') word += s_[at_++];
    return word;
  }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
};

SchemaObject Classify(const std::string& text) {
  SchemaObject o;
  o.text = text;
  HeadReader r(text);
  if (ToUpperAscii(r.Next()) != "CREATE") return o;
  std::string w = ToUpperAscii(r.Next());
  if (w == "OR") {
    r.Next();  // REPLACE
    w = ToUpperAscii(r.Next());
  }
  if (w == "UNIQUE" || w == "TEMP" || w == "TEMPORARY") w = ToUpperAscii(r.Next());
  std::string name = r.Next();
  if (ToUpperAscii(name) == "IF") {  // IF NOT EXISTS
    r.Next();
    r.Next();
    name = r.Next();
  }
  o.name = name;
  if (w == "EXTENSION") o.kind = Makes::Extension;
  else if (w == "TABLE") o.kind = Makes::Table;
  else if (w == "VIEW") o.kind = Makes::View;
  else if (w == "FUNCTION") o.kind = Makes::Function;
  else if (w == "INDEX" || w == "TRIGGER") {
    o.kind = w == "INDEX" ? Makes::Index : Makes::Trigger;
    for (std::string next = r.Next(); !next.empty(); next = r.Next()) {
      if (ToUpperAscii(next) == "ON") {
        o.table = r.Next();
        break;
      }
    }
  }
  return o;
}

// ---- the database's own catalogue --------------------------------------------

bool Exists(Connection& db, Makes kind, const std::string& name) {
  if (IsFile(db)) {
    const char* type = kind == Makes::Table ? "table" : kind == Makes::Index ? "index"
                     : kind == Makes::View  ? "view"
                                            : "trigger";
    return db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = ? AND lower(name) = lower(?)",
                     {Value(type), Value(name)})
               .AsInt() > 0;
  }
  if (kind == Makes::Trigger)
    return db.Scalar("SELECT COUNT(*) FROM pg_trigger WHERE tgname = ?", {Value(name)}).AsInt() > 0;
  return !db.Scalar("SELECT to_regclass(quote_ident(?))::text", {Value(name)}).IsNull();
}

std::set<std::string> ColumnsOf(Connection& db, const std::string& table) {
  Recordset rs = db.Query(IsFile(db) ? "SELECT name FROM pragma_table_info(?)"
                                     : "SELECT column_name::text FROM information_schema.columns "
                                       "WHERE table_schema = current_schema() AND table_name = ?",
                          {Value(table)});
  std::set<std::string> out;
  for (; !rs.Eof(); rs.MoveNext()) out.insert(ToUpperAscii(rs.Field(0).AsText()));
  return out;
}

std::vector<std::string> KeyOf(Connection& db, const std::string& table) {
  Recordset rs = db.Query(
      IsFile(db) ? "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"
                 : "SELECT a.attname::text FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                   "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(quote_ident(?)) AND i.indisprimary",
      {Value(table)});
  std::vector<std::string> out;
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs.Field(0).AsText());
  return out;
}

// The columns of an index in their order, upper case; empty when the index
// holds an expression, whose columns are no names.
std::vector<std::string> IndexColumnsOf(Connection& db, const std::string& index) {
  Recordset rs = db.Query(
      IsFile(db) ? "SELECT name FROM pragma_index_info(?) ORDER BY seqno"
                 : "SELECT a.attname::text FROM pg_index i CROSS JOIN LATERAL unnest(i.indkey::int2[]) "
                   "WITH ORDINALITY AS k(attnum, ord) LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid "
                   "AND a.attnum = k.attnum WHERE i.indexrelid = to_regclass(quote_ident(?)) ORDER BY k.ord",
      {Value(index)});
  std::vector<std::string> out;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Field(0).IsNull()) return {};
    out.push_back(ToUpperAscii(rs.Field(0).AsText()));
  }
  return out;
}

// The columns a CREATE INDEX statement names, upper case; empty when its
// list holds anything but quoted names.
std::vector<std::string> IndexColumnsIn(const std::string& createIndex) {
  const auto open = createIndex.find('(');
  const auto close = createIndex.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  std::vector<std::string> out;
  std::string_view list = std::string_view(createIndex).substr(open + 1, close - open - 1);
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view item = TrimAsciiSpace(list.substr(0, comma));
    if (item.size() < 3 || item.front() != '"' || item.back() != '"' ||
        item.substr(1, item.size() - 2).find('"') != std::string_view::npos)
      return {};
    out.push_back(ToUpperAscii(item.substr(1, item.size() - 2)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return out;
}

// The server's checks on one table: name -> definition.
std::map<std::string, std::string> ChecksOf(Connection& db, const std::string& table) {
  Recordset rs = db.Query(
      "SELECT conname::text, pg_get_constraintdef(oid) FROM pg_constraint "
      "WHERE contype = 'c' AND conrelid = to_regclass(quote_ident(?))",
      {Value(table)});
  std::map<std::string, std::string> out;
  for (; !rs.Eof(); rs.MoveNext()) out[rs.Field(0).AsText()] = rs.Field(1).AsText();
  return out;
}

// ---- columns of a CREATE TABLE ---------------------------------------------------

struct ColumnDefinition {
  std::string name;
  std::string text;       // "name" type ... as the table statement writes it
  std::string checkName;  // its width check, when it has one
  std::string check;      // CHECK (...)
};

// The generated table statements write one column a line, each starting with
// its quoted name; key and unique lines start with a word.
std::vector<ColumnDefinition> ColumnsIn(const std::string& createTable) {
  std::vector<ColumnDefinition> out;
  std::istringstream lines(createTable);
  std::string line;
  std::getline(lines, line);  // CREATE TABLE ... (
  while (std::getline(lines, line)) {
    std::string text(TrimAsciiSpace(line));
    if (text.empty() || text[0] != '"') continue;
    if (text.back() == ',') text.pop_back();
    ColumnDefinition c;
    c.text = text;
    c.name = HeadReader(text).Next();
    const auto constraint = text.find(" CONSTRAINT \"");
    if (constraint != std::string::npos) {
      HeadReader r(std::string_view(text).substr(constraint));
      r.Next();
      c.checkName = r.Next();
      c.check = text.substr(text.find(" CHECK ", constraint) + 1);
    }
    out.push_back(std::move(c));
  }
  return out;
}

// A column added to a table that has rows: NOT NULL only with a default, and
// (SQLite) no default that is an expression.
std::string AddableColumn(const ColumnDefinition& c, bool file) {
  std::string text = c.text;
  const bool identity = text.find(" AUTOINCREMENT") != std::string::npos ||
                        text.find(" GENERATED BY DEFAULT AS IDENTITY") != std::string::npos;
  if (identity) return {};
  if (file) {
    const auto d = text.find(" DEFAULT (");
    if (d != std::string::npos) {
      int depth = 0;
      std::size_t end = d + 9;
      for (; end < text.size(); ++end) {
        if (text[end] == '(') ++depth;
        if (text[end] == ')' && --depth == 0) break;
      }
      text.erase(d, end + 1 - d);
    }
  }
  if (text.find(" DEFAULT ") == std::string::npos) {
    const auto n = text.find(" NOT NULL");
    if (n != std::string::npos) text.erase(n, 9);
  }
  return text;
}

std::string WidthIn(const std::string& check) {
  const auto at = check.rfind("<=");
  if (at == std::string::npos) return {};
  std::string digits;
  for (std::size_t i = at + 2; i < check.size(); ++i)
    if (IsAsciiDigit(check[i])) digits += check[i];
    else if (!digits.empty()) break;
  return digits;
}

Value SeedValueOf(const data::SeedValue& v) {
  switch (v.kind) {
    case data::ValueKind::Null: return Value();
    case data::ValueKind::Int: return Value(static_cast<long long>(ParseWholeNumber(v.text).value()));
    case data::ValueKind::Double: return Value(Val(v.text));
    case data::ValueKind::Text: return Value(std::string(v.text));
    case data::ValueKind::Bool: return Value(std::string_view(v.text) == "1");
    case data::ValueKind::Date: {
      auto d = SqlDate::ParseIso(v.text);
      return d ? Value(*d) : Value(std::string(v.text));
    }
  }
  return Value();
}

// ---- the steps ------------------------------------------------------------------

struct RegisteredStep {
  int version;
  std::string name;
  CompanyDataStep run;
};

std::vector<RegisteredStep>& Steps() {
  static std::vector<RegisteredStep> steps;
  return steps;
}

class Upgrade {
 public:
  Upgrade(Connection& db, const UpgradeProgress& progress, int from, int to)
      : db_(db), progress_(progress), from_(from), to_(to), file_(IsFile(db)) {
    for (std::size_t i = 0; i < CompanySource(db).statementCount; ++i)
      objects_.push_back(Classify(CompanySource(db).statements[i]));
  }

  void Run() {
    const auto& src = CompanySource(db_);
    std::vector<const RegisteredStep*> steps;
    for (const auto& s : Steps())
      if (s.version > from_) steps.push_back(&s);
    std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) { return a->version < b->version; });
    total_ = static_cast<int>(objects_.size() + src.seedCount + steps.size()) + 1;
    Report();

    // Views, functions and triggers are made again from this build's text:
    // dropped first, so a table may change under them.
    for (auto o = objects_.rbegin(); o != objects_.rend(); ++o) {
        if (o->kind == Makes::View)
            db_.Execute("DROP VIEW IF EXISTS " + Dialect::QuoteIdentifier(o->name) + (file_ ? "" : " CASCADE"));
        if (o->kind == Makes::Function)
            db_.Execute("DROP FUNCTION IF EXISTS " + Dialect::QuoteIdentifier(o->name) + " CASCADE");
        if (o->kind == Makes::Trigger)
            db_.Execute("DROP TRIGGER IF EXISTS " + Dialect::QuoteIdentifier(o->name) +
                        (file_ ? "" : " ON " + Dialect::QuoteIdentifier(o->table)));
    }
    for (const auto& o : objects_) {
      switch (o.kind) {
        case Makes::Table:
          if (!Exists(db_, Makes::Table, o.name)) db_.Execute(o.text);
          else CompleteTable(o);
          break;
        case Makes::Index:
          if (!Exists(db_, Makes::Index, o.name)) {
            db_.Execute(o.text);
          } else if (IndexChanged(o)) {
            // Indexes are named by their place in the table, so one whose
            // columns this build changed keeps its name and is made again.
            db_.Execute("DROP INDEX " + Dialect::QuoteIdentifier(o.name));
            db_.Execute(o.text);
          }
          break;
        case Makes::Extension:
        case Makes::View:
        case Makes::Function:
        case Makes::Trigger:
          db_.Execute(o.text);
          break;
        case Makes::Other:
          break;  // nothing the schema writes today; see the test that says so
      }
      Step();
    }
    for (std::size_t b = 0; b < src.seedCount; ++b) {
      InsertMissingSeeds(src.seeds[b]);
      Step();
    }
    for (const auto* s : steps) {
      Report(s->name);
      s->run(db_, progress_);
      Step();
    }
    db_.Execute(
        "UPDATE " + Dialect::QuoteIdentifier(kVersionTable) + " SET " + Dialect::QuoteIdentifier("Version") + " = ?",
        {Value(static_cast<long long>(to_))});
    Step();
  }

 private:
  void CompleteTable(const SchemaObject& table) {
    const auto present = ColumnsOf(db_, table.name);
    const auto columns = ColumnsIn(table.text);
    for (const auto& c : columns) {
      if (present.count(ToUpperAscii(c.name))) continue;
      const std::string added = AddableColumn(c, file_);
      if (!added.empty()) db_.Execute("ALTER TABLE " + Dialect::QuoteIdentifier(table.name) + " ADD COLUMN " + added);
    }
    // The file engine keeps a table's checks in its statement, which only a
    // rebuild changes; the server takes them one by one.
    if (file_) return;
    auto checks = ChecksOf(db_, table.name);
    for (const auto& c : columns) {
      if (c.checkName.empty()) continue;
      auto found = checks.find(c.checkName);
      if (found != checks.end() && WidthIn(found->second) == WidthIn(c.check)) continue;
      if (found != checks.end())
          db_.Execute("ALTER TABLE " + Dialect::QuoteIdentifier(table.name) + " DROP CONSTRAINT " +
                      Dialect::QuoteIdentifier(c.checkName));
      db_.Execute("ALTER TABLE " + Dialect::QuoteIdentifier(table.name) + " ADD CONSTRAINT " +
                  Dialect::QuoteIdentifier(c.checkName) + " " + c.check);
    }
  }

  bool IndexChanged(const SchemaObject& index) {
    const std::vector<std::string> wanted = IndexColumnsIn(index.text);
    if (wanted.empty()) return false;
    const std::vector<std::string> present = IndexColumnsOf(db_, index.name);
    return !present.empty() && present != wanted;
  }

  void InsertMissingSeeds(const data::SeedBlock& block) {
    std::vector<std::size_t> keyAt;
    for (const auto& k : KeyOf(db_, block.table))
      for (std::size_t c = 0; c < block.columnCount; ++c)
        if (EqualsNoCase(k, block.columns[c])) keyAt.push_back(c);
    if (keyAt.empty())
      for (std::size_t c = 0; c < block.columnCount; ++c) keyAt.push_back(c);
    std::string insert = "INSERT INTO " + Dialect::QuoteIdentifier(block.table) + " (", marks;
    for (std::size_t c = 0; c < block.columnCount; ++c) {
        insert += (c ? ", " : "") + Dialect::QuoteIdentifier(block.columns[c]);
        marks += c ? ", ?" : "?";
    }
    insert += ") VALUES (" + marks + ")";
    for (std::size_t r = 0; r < block.rowCount; ++r) {
      const data::SeedValue* row = block.values + r * block.columnCount;
      std::string where;
      Params keys;
      for (std::size_t c : keyAt) {
        where += where.empty() ? " WHERE " : " AND ";
        if (row[c].kind == data::ValueKind::Null) {
            where += Dialect::QuoteIdentifier(block.columns[c]) + " IS NULL";
        } else {
            where += Dialect::QuoteIdentifier(block.columns[c]) + " = ?";
            keys.push_back(SeedValueOf(row[c]));
        }
      }
      if (db_.Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(block.table) + where, keys).AsInt() > 0)
          continue;
      Params values;
      for (std::size_t c = 0; c < block.columnCount; ++c) values.push_back(SeedValueOf(row[c]));
      db_.Execute(insert, values);
    }
  }

  void Report(std::string_view what = {}) {
    if (!progress_) return;
    std::string text = "Bringing the company database up to date (version " + std::to_string(from_) + " to " +
                       std::to_string(to_) + ")";
    if (!what.empty()) text += ": " + std::string(what);
    progress_(text, done_, total_);
  }

  void Step() {
    ++done_;
    if (progress_ && (done_ % 16 == 0 || done_ == total_)) Report();
  }

  Connection& db_;
  const UpgradeProgress& progress_;
  int from_, to_;
  bool file_;
  std::vector<SchemaObject> objects_;
  int done_ = 0, total_ = 0;
};

std::string Versions(int stored) {
  return "The company database is of version " + std::to_string(stored) + "; this program works with version " +
         std::to_string(CompanySchemaVersion()) + ".";
}

}  // namespace

int CompanySchemaVersion() {
  const auto& src = data::kCompanySqlite;
  for (std::size_t b = 0; b < src.seedCount; ++b) {
    const auto& block = src.seeds[b];
    if (!EqualsNoCase(block.table, kVersionTable) || block.rowCount == 0) continue;
    for (std::size_t c = 0; c < block.columnCount; ++c)
      if (EqualsNoCase(block.columns[c], "Version"))
        return static_cast<int>(ParseWholeNumber(block.values[c].text).value());
  }
  return 0;
}

int StoredSchemaVersion(Connection& db) {
  if (!db.IsOpen()) db.Open();
  if (!Exists(db, Makes::Table, std::string(kVersionTable))) return 0;
  const Value v = db.Scalar("SELECT MAX(" + Dialect::QuoteIdentifier("Version") + ") FROM " +
                            Dialect::QuoteIdentifier(kVersionTable));
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt());
}

void RegisterCompanyDataStep(int version, std::string name, CompanyDataStep step) {
  Steps().push_back({version, std::move(name), std::move(step)});
}

bool BringCompanyDatabaseUpToDate(Connection& db, const UpgradeProgress& progress) {
  const int stored = StoredSchemaVersion(db);
  const int current = CompanySchemaVersion();
  if (stored == current) return false;
  if (stored > current)
    throw Error(kErrSchemaVersion, kSource, Versions(stored) + " It was made by a newer program; open it with that.");
  try {
    TransactionGuard guard(db);
    Upgrade(db, progress, stored, current).Run();
    guard.Commit();
  } catch (const Error&) {
    throw Error(kErrSchemaVersion, kSource,
                Versions(stored) + " It could not be brought up to date and was left as it was.");
  }
  return true;
}

}  // namespace veltrano::schema

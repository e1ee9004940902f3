/*
 * Parses schema text line by line into a Schema, with a state that says which block is open: none,
 * a table, raw SQL or seed rows. Outside raw SQL a Cursor splits the line into words, quoted
 * names, literals and marks, and puts file and line in front of the faults it raises. Each block
 * is gathered in a local variable and appended when its end line comes, so a rows block must
 * follow the table it fills, in this text or in one parsed earlier into the same Schema.
 */
#include "SchemaSource.h"

#include <limits>
#include <sstream>

#include "common/AsciiText.h"
#include "common/Numbers.h"

namespace veltrano::schemagen {

// Compares without regard to case. The pointer leads into `columns` and goes stale when a column
// is added.
const Column* Table::find(const std::string& column) const {
  for (const auto& c : columns)
    if (EqualsNoCase(c.name, column)) return &c;
  return nullptr;
}

// Matches on either engine's name, so a rows block may use the SQLite or the PostgreSQL one. The
// pointer leads into `tables` and must not be kept across a push_back.
const Table* Schema::find(const std::string& table) const {
  for (const auto& t : tables)
    if (EqualsNoCase(t.sqliteName, table) || EqualsNoCase(t.postgresName, table)) return &t;
  return nullptr;
}

namespace {

// Reads one line word by word: bare words, "quoted names" (blanks kept),
// 'text literals' ('' is a quote) and single punctuation marks.
class Cursor {
 public:
  Cursor(const std::string& line, const std::string& where) : s_(line), where_(where) {}

  [[noreturn]] void fail(const std::string& why) const { throw SourceError(where_ + ": " + why); }
  void skipBlanks() {
    while (pos_ < s_.size() && IsAsciiSpace(s_[pos_])) ++pos_;
  }
  bool atEnd() {
    skipBlanks();
    return pos_ >= s_.size();
  }
  char peek() {
    skipBlanks();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }
  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  void expect(char c) {
    if (!accept(c)) fail(std::string("expected '") + c + "'");
  }
  // A bare word (letters, digits, _ . - +) or a double-quoted name.
  std::string name() {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == '"') {
      size_t end = s_.find('"', pos_ + 1);
      if (end == std::string::npos) fail("unterminated quoted name");
      std::string n = s_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
      if (n.empty()) fail("empty quoted name");
      return n;
    }
    size_t start = pos_;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      // Dot and signs count as word characters so that a number such as -1.5 comes back as one
      // word for IsNumber to judge.
      if (IsAsciiAlnum(c) || c == '_' || c == '.' || c == '-' || c == '+')
        ++pos_;
      else
        break;
    }
    if (start == pos_) fail("expected a name");
    return s_.substr(start, pos_ - start);
  }
  // Takes the next word only when the whole of it is `w`; otherwise the position is put back, so
  // callers can try one keyword after another. A quoted name is not taken for a keyword, so a
  // column may be called "index" when written in quotes.
  bool acceptWord(const char* w) {
    skipBlanks();
    size_t save = pos_;
    if (peek() == '"') return false;
    std::string got;
    try {
      got = name();
    } catch (const SourceError&) {
      pos_ = save;
      return false;
    }
    if (EqualsNoCase(got, w)) return true;
    pos_ = save;
    return false;
  }
  // 'text' with '' standing for one quote; returns the text without quotes.
  std::string quotedText() {
    expect('\'');
    std::string out;
    for (;;) {
      if (pos_ >= s_.size()) fail("unterminated text literal");
      char c = s_[pos_++];
      if (c == '\'') {
        // Two quotes in a row are one quote of the text, a lone one ends it: 'a''b' gives a'b.
        if (pos_ < s_.size() && s_[pos_] == '\'') {
          out += '\'';
          ++pos_;
        } else {
          return out;
        }
      } else {
        out += c;
      }
    }
  }
  std::vector<std::string> nameList() {
    std::vector<std::string> names;
    expect('(');
    do names.push_back(name());
    while (accept(','));
    expect(')');
    return names;
  }
  const std::string& where() const { return where_; }

 private:
  const std::string& s_;
  std::string where_;
  size_t pos_ = 0;
};

// An optional sign, digits and at most one dot, with at least one digit: -1.5, .5 and 5. pass, a
// lone - and 1e5 do not.
bool IsNumber(const std::string& w) {
  if (w.empty()) return false;
  size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  bool digit = false, dot = false;
  for (; i < w.size(); ++i) {
    if (IsAsciiDigit(w[i]))
      digit = true;
    else if (w[i] == '.' && !dot)
      dot = true;
    else
      return false;
  }
  return digit;
}

// Judges the literal by its spelling alone; ParseSchema then fits it to the column, which is why a
// date arrives here as quoted text.
SeedValue ParseLiteral(Cursor& c) {
  SeedValue v;
  if (c.peek() == '\'') {
    v.kind = SeedValue::Kind::Text;
    v.text = c.quotedText();
    return v;
  }
  std::string w = c.name();
  if (EqualsNoCase(w, "null")) return v;
  if (EqualsNoCase(w, "true") || EqualsNoCase(w, "false")) {
    v.kind = SeedValue::Kind::Bool;
    v.text = EqualsNoCase(w, "true") ? "1" : "0";
    return v;
  }
  if (!IsNumber(w)) c.fail("bad literal '" + w + "'");
  // The dot alone decides: 5 is Int, 5.0 is Double. Only the Int form has its range checked.
  v.kind = w.find('.') == std::string::npos ? SeedValue::Kind::Int : SeedValue::Kind::Double;
  if (v.kind == SeedValue::Kind::Int && !ParseWholeNumber(w)) c.fail("whole number out of range '" + w + "'");
  v.text = w;
  return v;
}

ColumnType ParseType(Cursor& c, int& length) {
  std::string t = c.name();
  length = 0;
  if (EqualsNoCase(t, "text")) {
    c.expect('(');
    const auto n = ParseWholeNumber(c.name());
    // The upper bound is tested before the cast to int, which could turn a larger number into some
    // other length.
    if (!n || *n <= 0 || *n > std::numeric_limits<int>::max())
      c.fail("text length must be a positive whole number");
    length = static_cast<int>(*n);
    c.expect(')');
    return ColumnType::Text;
  }
  if (EqualsNoCase(t, "memo")) return ColumnType::Memo;
  if (EqualsNoCase(t, "int")) return ColumnType::Int;
  if (EqualsNoCase(t, "double")) return ColumnType::Double;
  if (EqualsNoCase(t, "bool")) return ColumnType::Bool;
  if (EqualsNoCase(t, "date")) return ColumnType::Date;
  if (EqualsNoCase(t, "blob")) return ColumnType::Blob;
  c.fail("unknown type '" + t + "'");
}

// Works on the default as ParseSchema stores it, with text still in its quotes: the leading quote
// tells the text 'true' from the flag true. So a bool takes true or false but not 1, and an int
// takes 5 but not 5.0.
void CheckDefault(Cursor& c, const Column& col) {
  const std::string& d = col.defaultValue;
  bool text = !d.empty() && d[0] == '\'';
  bool number = IsNumber(d);
  bool boolean = EqualsNoCase(d, "true") || EqualsNoCase(d, "false");
  bool now = EqualsNoCase(d, "now");
  bool ok = false;
  switch (col.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
      ok = text;
      break;
    case ColumnType::Int:
      ok = number && d.find('.') == std::string::npos;
      break;
    case ColumnType::Double:
      ok = number;
      break;
    case ColumnType::Bool:
      ok = boolean;
      break;
    case ColumnType::Date:
      ok = now || text;
      break;
    case ColumnType::Blob:
      ok = false;
      break;
  }
  if (!ok) c.fail("default " + d + " does not fit the type of column " + col.name);
}

// Looks only at the columns read so far, which is enough because ParseSchema refuses a column
// after the first key line.
void CheckKeyColumns(const Cursor& c, const Table& t, const std::vector<std::string>& cols) {
  for (const auto& k : cols)
    if (!t.find(k)) c.fail("key column '" + k + "' is not a column of " + t.sqliteName);
}

}  // namespace

// Blocks closed before a fault are already in `into`, so after a SourceError the schema is partly
// filled.
void ParseSchema(const std::string& text, const std::string& fileName, Schema& into) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  enum class State { Top, InTable, InSql, InRows } state = State::Top;
  Table table;
  RawSql raw{};
  SeedRows seed;
  int openedAt = 0;

  auto where = [&] { return fileName + ":" + std::to_string(lineNo); };

  while (std::getline(in, line)) {
    ++lineNo;
    std::string trimmed(TrimAsciiSpace(line));
    // Raw SQL is handled before blank lines and # lines are dropped and before a Cursor is made,
    // so the block keeps them and its lines as they were indented.
    if (state == State::InSql) {
      // The whole trimmed line must read end sql, so the END; of a trigger body does not close the
      // block.
      if (EqualsNoCase(trimmed, "end sql")) {
        into.raw.push_back(raw);
        state = State::Top;
      } else {
        raw.text += line;
        raw.text += '\n';
      }
      continue;
    }
    if (trimmed.empty() || trimmed[0] == '#') continue;
    Cursor c(trimmed, where());

    switch (state) {
      case State::Top: {
        if (c.acceptWord("table")) {
          table = Table{};
          table.sqliteName = c.name();
          table.postgresName = c.accept('|') ? c.name() : table.sqliteName;
          if (!c.atEnd()) c.fail("unexpected text after table name");
          // Both names are looked up against both names of each earlier table, so after `table
          // A|B` a table b is refused too.
          if (into.find(table.sqliteName) || into.find(table.postgresName))
            c.fail("table " + table.sqliteName + " is declared twice");
          state = State::InTable;
          openedAt = lineNo;
        } else if (c.acceptWord("sql")) {
          std::string e = c.name();
          if (EqualsNoCase(e, "sqlite"))
            raw.engine = Engine::Sqlite;
          else if (EqualsNoCase(e, "postgres"))
            raw.engine = Engine::Postgres;
          else
            c.fail("sql block for unknown engine '" + e + "'");
          raw.text.clear();
          state = State::InSql;
          openedAt = lineNo;
        } else if (c.acceptWord("rows")) {
          seed = SeedRows{};
          seed.table = c.name();
          seed.columns = c.nameList();
          const Table* t = into.find(seed.table);
          if (!t) c.fail("rows for unknown table " + seed.table);
          for (const auto& col : seed.columns)
            if (!t->find(col)) c.fail("rows name unknown column " + col);
          // The rows line may use either name; the SQLite one is stored, spelled as in the table
          // block.
          seed.table = t->sqliteName;
          state = State::InRows;
          openedAt = lineNo;
        } else {
          c.fail("expected 'table', 'sql' or 'rows'");
        }
        break;
      }
      case State::InTable: {
        if (EqualsNoCase(trimmed, "end")) {
          if (table.columns.empty()) c.fail("table " + table.sqliteName + " has no columns");
          // Checked at the end because the primary key line comes after the columns. An identity
          // column in a key of two columns, or in a table without a key, fails.
          for (const auto& col : table.columns)
            if (col.identity &&
                (table.primaryKey.size() != 1 || !EqualsNoCase(table.primaryKey[0], col.name)))
              c.fail("identity column " + col.name + " must be the whole primary key");
          into.tables.push_back(table);
          state = State::Top;
        } else if (c.acceptWord("primary")) {
          // The bare word primary commits the line to being a key, so a column of that name has to
          // be quoted. The same goes for unique and index.
          if (!c.acceptWord("key")) c.fail("expected 'primary key'");
          if (!table.primaryKey.empty()) c.fail("second primary key");
          table.primaryKey = c.nameList();
          CheckKeyColumns(c, table, table.primaryKey);
        } else if (c.acceptWord("unique")) {
          table.uniques.push_back(c.nameList());
          CheckKeyColumns(c, table, table.uniques.back());
        } else if (c.acceptWord("index")) {
          table.indexes.push_back(c.nameList());
          CheckKeyColumns(c, table, table.indexes.back());
        } else {
          Column col;
          col.name = c.name();
          if (table.find(col.name)) c.fail("column " + col.name + " is declared twice");
          if (!table.primaryKey.empty() || !table.uniques.empty() || !table.indexes.empty())
            c.fail("column " + col.name + " comes after the keys");
          col.type = ParseType(c, col.length);
          while (!c.atEnd()) {
            if (c.acceptWord("not")) {
              if (!c.acceptWord("null")) c.fail("expected 'not null'");
              col.notNull = true;
            } else if (c.acceptWord("identity")) {
              if (col.type != ColumnType::Int) c.fail("identity needs an int column");
              col.identity = true;
              col.notNull = true;
            } else if (c.acceptWord("default")) {
              col.hasDefault = true;
              // quotedText strips the quotes, and they are put back because CheckDefault knows
              // text by its leading quote. 'a''b' is read as a'b and stored as 'a''b' again.
              if (c.peek() == '\'') {
                std::string t = c.quotedText();
                std::string q = "'";
                for (char ch : t) q += ch == '\'' ? std::string("''") : std::string(1, ch);
                col.defaultValue = q + "'";
              } else {
                col.defaultValue = c.name();
              }
              CheckDefault(c, col);
            } else {
              c.fail("unknown column option");
            }
          }
          table.columns.push_back(col);
        }
        break;
      }
      case State::InRows: {
        if (EqualsNoCase(trimmed, "end rows")) {
          into.seeds.push_back(seed);
          state = State::Top;
          break;
        }
        std::vector<SeedValue> row;
        do row.push_back(ParseLiteral(c));
        while (c.accept(','));
        // The column's type decides how a literal travels: text into a date
        // column is a date, 0/1 into a flag is a flag.
        const Table* t = into.find(seed.table);
        // The rows line has checked the table and its columns, and no table is added while the
        // block is open, so both lookups succeed. The second bound is needed because the count is
        // compared only after the loop: a row with too many values must not reach past the column
        // list.
        for (size_t i = 0; i < row.size() && i < seed.columns.size(); ++i) {
          auto& v = row[i];
          // For example, 5 for a double column becomes Double and 1 for a bool column becomes
          // Bool, while 2 for a bool column or 'x' for an int column fails.
          ColumnType type = t->find(seed.columns[i])->type;
          if (type == ColumnType::Date && v.kind == SeedValue::Kind::Text)
            v.kind = SeedValue::Kind::Date;
          else if (type == ColumnType::Bool && v.kind == SeedValue::Kind::Int &&
                   (v.text == "0" || v.text == "1"))
            v.kind = SeedValue::Kind::Bool;
          else if (type == ColumnType::Double && v.kind == SeedValue::Kind::Int)
            v.kind = SeedValue::Kind::Double;
          else if (v.kind != SeedValue::Kind::Null &&
                   ((type == ColumnType::Bool) != (v.kind == SeedValue::Kind::Bool) ||
                    ((type == ColumnType::Int || type == ColumnType::Double) !=
                     (v.kind == SeedValue::Kind::Int || v.kind == SeedValue::Kind::Double))))
            c.fail("value " + std::to_string(i + 1) + " does not fit column " + seed.columns[i]);
        }
        if (!c.atEnd()) c.fail("unexpected text after the values");
        if (row.size() != seed.columns.size())
          c.fail("row has " + std::to_string(row.size()) + " values for " +
                 std::to_string(seed.columns.size()) + " columns");
        seed.rows.push_back(std::move(row));
        break;
      }
      // Not reached, as raw SQL lines are handled above the switch.
      case State::InSql:
        break;
    }
  }
  // Names the line that opened the block, since the end of the text would not show which one is
  // meant.
  if (state != State::Top)
    throw SourceError(fileName + ":" + std::to_string(openedAt) + ": block is never closed");
}

}  // namespace veltrano::schemagen

// Names the code quotes in SQL keep their case on the server engine, where a
// quoted "city" is not the column City (SQLite would find it, so only the
// server shows the slip, and then to a user). The schema's own spellings come
// from the server's catalogue of a company and a system database made by the
// schema; the product's sources and report definitions are scanned for every
// name they quote, and each name that the catalogue knows in another case
// fails the test with its file, line and the schema's spelling.
//
// What counts as a quoted name in the sources:
// - inside C++ string literals (plain and raw): "Name" in the SQL text;
// - names the code quotes at run time: QuoteIdentifier("Name"),
//   QuoteColumn("T", "Name"), the column tables of the record classes
//   ({"Name", ColumnType::...}) and the lookup requests' tables and fields
//   (LookupField/Column/Condition/Part{"T", "F"}, LookupJoin{"T", "F", "T",
//   "F", {{"F", "F"}}}), a file's own quoting helpers (Q("Name"),
//   QC("T", "Name")) and daQuery's AllOf and Equals;
// - in report definitions: the quoted names of from, where and the SQL of
//   fields, and the Table.Field of a field without SQL (the engine quotes it).
// A name written with its table ("Table"."Name", or alias."Name" where the
// statement names the table "Table" alias), or a bare name in a statement
// over one table only, must be that table's spelling; any other name one of
// the schema's spellings of it. A name right after AS
// is an alias the statement makes, and an unquoted alias of a report's from
// clause is the report's own name: neither is looked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/AsciiText.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// lower-case name -> the schema's spellings of it
using Spellings = std::map<std::string, std::set<std::string>>;

struct Catalogue {
    Spellings names;
    // table or view, as spelled -> lower-case column -> its spelling there
    std::map<std::string, std::map<std::string, std::string>> columns;
};

void AddCatalogue(test::DbContent content, Catalogue& out) {
    auto& cluster = test::SharedPgCluster();
    const std::string name = cluster.UniqueName("idcase");
    const std::string cs = cluster.CreateDatabase(name, content);
    {
        Connection db(cs);
        const char* const kQueries[] = {
            "SELECT table_name::text FROM information_schema.tables WHERE table_schema = current_schema()",
            "SELECT column_name::text FROM information_schema.columns WHERE table_schema = current_schema()",
            "SELECT p.proname::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
            "WHERE n.nspname = current_schema()",
        };
        for (const char* sql : kQueries)
            for (auto rs = db.Query(sql); !rs.Eof(); rs.MoveNext()) {
                const std::string n = rs.Field(0).AsText();
                out.names[ToLowerAscii(n)].insert(n);
            }
        for (auto rs = db.Query("SELECT table_name::text, column_name::text FROM information_schema.columns "
                                "WHERE table_schema = current_schema()");
             !rs.Eof(); rs.MoveNext()) {
            const std::string column = rs.Field(1).AsText();
            out.columns[rs.Field(0).AsText()][ToLowerAscii(column)] = column;
        }
    }
    cluster.DropDatabase(name);
}

struct Found {
    std::string file;
    int line;
    std::string name;
    std::string table{};  // "Table" of "Table"."Name", as written
};

bool IdentifierLike(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ';
    });
}

// Whether text just before `pos` ends in the keyword AS (an alias follows).
bool AfterAs(const std::string& text, size_t pos) {
    size_t i = pos;
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
    if (i == pos || i < 2) return false;
    if (ToLowerAscii(text.substr(i - 2, 2)) != "as") return false;
    return i == 2 || !(std::isalnum(static_cast<unsigned char>(text[i - 3])) || text[i - 3] == '_');
}

// A quoted name found in SQL text, with the table it is written with.
struct Quoted {
    size_t pos;  // of its opening quote
    std::string name;
    std::string table;
    bool qualified = false;  // written after a table, an alias or another name and a dot
};

// The unquoted aliases a statement gives its tables ("AccountMaster" a,
// "AccountMaster" AS a), lower-cased, each with its table; an alias given to
// two tables (two statements in one text) is left out.
using Aliases = std::map<std::string, std::string>;

Aliases TableAliases(const std::string& sql) {
    static const std::regex kAlias(R"re("([A-Za-z_][A-Za-z0-9_]*)"\s+(?:AS\s+)?([A-Za-z_][A-Za-z0-9_]*))re",
                                   std::regex::icase);
    static const std::set<std::string> kKeywords = {
        "on", "join", "left", "inner", "right", "full", "cross", "where", "and", "or", "as", "outer", "using",
        "set", "values", "group", "order", "having", "limit", "union", "from", "select", "when", "then", "else",
        "end", "is", "not", "in", "like", "ilike", "between", "desc", "asc", "collate", "escape", "for", "natural"};
    Aliases out;
    std::set<std::string> twice;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), kAlias); it != std::sregex_iterator(); ++it) {
        const std::string alias = ToLowerAscii((*it)[2].str());
        if (kKeywords.count(alias)) continue;
        const auto [at, added] = out.emplace(alias, (*it)[1].str());
        if (!added && at->second != (*it)[1].str()) twice.insert(alias);
    }
    for (const auto& a : twice) out.erase(a);
    return out;
}

// The table of a whole statement that reads or writes one table and nothing
// else (no join, no second FROM, no subquery); "" otherwise.
std::string OnlyTable(const std::string& sql) {
    static const std::regex kStatement(R"re(^\s*(SELECT|UPDATE|INSERT|DELETE)\b)re", std::regex::icase);
    static const std::regex kTable(R"re(\b(?:FROM|UPDATE|INTO)\s+"([A-Za-z_][A-Za-z0-9_]*)")re", std::regex::icase);
    static const std::regex kMore(R"re(\b(?:JOIN|UNION)\b|\(\s*SELECT\b|,\s*"[A-Za-z_][A-Za-z0-9_]*"\s+[a-z]\b)re",
                                  std::regex::icase);
    static const std::regex kInsertSelect(R"re(^\s*INSERT\b[\s\S]*\bSELECT\b)re", std::regex::icase);
    if (!std::regex_search(sql, kStatement) || std::regex_search(sql, kMore) || std::regex_search(sql, kInsertSelect))
        return "";
    std::string table;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), kTable); it != std::sregex_iterator(); ++it) {
        if (!table.empty()) return "";
        table = (*it)[1].str();
    }
    return table;
}

// Every "Name" in a stretch of SQL text, with its table where it is written
// "Table"."Name" or alias."Name" (`given`: the aliases, else the text's own).
void QuotedNames(const std::string& sql, std::vector<Quoted>& out, const Aliases* given = nullptr) {
    const Aliases aliases = given ? *given : TableAliases(sql);
    size_t open = sql.find('"');
    std::string previous;
    size_t previousEnd = std::string::npos;
    while (open != std::string::npos) {
        const size_t close = sql.find('"', open + 1);
        if (close == std::string::npos) break;
        const std::string name = sql.substr(open + 1, close - open - 1);
        if (IdentifierLike(name)) {
            const bool qualified = previousEnd != std::string::npos && open == previousEnd + 1 && sql[previousEnd] == '.';
            std::string table = qualified ? previous : std::string();
            // alias."Name"
            if (!qualified && open >= 2 && sql[open - 1] == '.') {
                size_t b = open - 1;
                while (b > 0 && (std::isalnum(static_cast<unsigned char>(sql[b - 1])) || sql[b - 1] == '_')) --b;
                const auto a = aliases.find(ToLowerAscii(sql.substr(b, open - 1 - b)));
                if (a != aliases.end()) table = a->second;
            }
            if (!AfterAs(sql, open)) out.push_back({open, name, table, open > 0 && sql[open - 1] == '.'});
            previous = name;
            previousEnd = close + 1;
            open = sql.find('"', close + 1);
        } else {
            open = close;
        }
    }
}

// One C++ source: its string literals (decoded, with their starting line) and
// its text with comments blanked (literals kept).
struct CppSource {
    struct Literal {
        int line;
        std::string text;
        std::vector<int> lines;  // the line of each character
    };
    std::vector<Literal> literals;
    std::string code;
};

CppSource ReadCpp(const std::string& text) {
    CppSource out;
    out.code = text;
    int line = 1;
    size_t i = 0;
    size_t lastEnd = std::string::npos;  // just after the last literal
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out.code[k] != '\n') out.code[k] = ' ';
    };
    auto countLines = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (text[k] == '\n') ++line;
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            size_t end = text.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end);
            countLines(i, end);
            i = end;
        } else if (c == '\'') {
            // A digit separator (1'000) or a character literal.
            if (i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))) {
                ++i;
                continue;
            }
            size_t k = i + 1;
            while (k < n && text[k] != '\'' && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            i = k + 1;
        } else if (c == '"') {
            const bool raw = i > 0 && text[i - 1] == 'R' &&
                             (i < 2 || !(std::isalnum(static_cast<unsigned char>(text[i - 2])) || text[i - 2] == '_') ||
                              text[i - 2] == '8' || text[i - 2] == 'u' || text[i - 2] == 'U' || text[i - 2] == 'L');
            CppSource::Literal lit{line, {}, {}};
            const size_t start = raw ? i - 1 : i;
            if (raw) {
                const size_t paren = text.find('(', i);
                const std::string delim = ")" + text.substr(i + 1, paren - i - 1) + "\"";
                size_t end = text.find(delim, paren);
                if (end == std::string::npos) end = n;
                int l = line;
                for (size_t k = paren + 1; k < end; ++k) {
                    lit.text.push_back(text[k]);
                    lit.lines.push_back(l);
                    if (text[k] == '\n') ++l;
                }
                countLines(i, end);
                i = end + delim.size();
            } else {
                size_t k = i + 1;
                while (k < n && text[k] != '"' && text[k] != '\n') {
                    if (text[k] == '\\' && k + 1 < n) {
                        const char e = text[k + 1];
                        lit.text.push_back(e == '"' || e == '\\' || e == '\'' ? e : '?');
                        lit.lines.push_back(line);
                        k += 2;
                    } else {
                        lit.text.push_back(text[k]);
                        lit.lines.push_back(line);
                        ++k;
                    }
                }
                i = k + 1;
            }
            // Literals with only blanks between them are one literal (the
            // compiler joins them), so a statement split over lines is read
            // whole.
            const bool joined = !out.literals.empty() && lastEnd <= start &&
                                out.code.find_first_not_of(" \t\r\n", lastEnd) >= start;
            if (joined) {
                auto& previous = out.literals.back();
                previous.text += lit.text;
                previous.lines.insert(previous.lines.end(), lit.lines.begin(), lit.lines.end());
            } else {
                out.literals.push_back(std::move(lit));
            }
            lastEnd = i;
        } else {
            if (c == '\n') ++line;
            ++i;
        }
    }
    return out;
}

int LineAt(const std::string& text, size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

void ScanCpp(const std::string& rel, const std::string& text, std::vector<Found>& found) {
    const CppSource src = ReadCpp(text);
    for (const auto& lit : src.literals) {
        std::vector<Quoted> names;
        QuotedNames(lit.text, names);
        // A statement over one table: its bare names are that table's.
        const std::string only = OnlyTable(lit.text);
        for (const auto& q : names)
            found.push_back({rel, lit.lines[q.pos], q.name, q.qualified || q.name == only ? q.table : only});
    }
    // Names the code hands to the quoting routines as plain literals: the
    // leading literal arguments of these forms (how many of them are names).
    // Each form: the text it starts with (a cheap test before the pattern),
    // the pattern, and how many leading literal arguments are names.
    struct Form {
        std::string needle;
        std::regex pattern;
        int count;
    };
    static const std::vector<Form> kForms = {
        {"QuoteIdentifier", std::regex(R"(QuoteIdentifier\(\s*)"), 1},
        {"QuoteColumn", std::regex(R"(QuoteColumn\(\s*)"), 2},
        {"ColumnType::", std::regex(R"(\{\s*(?="[^"]*"\s*,\s*ColumnType::))"), 1},
        {"Lookup", std::regex(R"(Lookup(?:Field|Column|Condition|Part)\s*\{\s*)"), 2},
        {"LookupJoin", std::regex(R"(LookupJoin\s*\{\s*)"), 4},
        {"daQuery::AllOf", std::regex(R"(daQuery::AllOf\(\s*)"), 1},
        {".Equals(", std::regex(R"(\.Equals\(\s*)"), 1},
    };
    static const std::regex kLiteral(R"re(^"([^"\\]*)"\s*,?\s*)re");
    std::vector<Form> forms = kForms;
    // The file's own quoting helpers: Q(name) returning QuoteIdentifier
    // (a function, a lambda or a pointer to it), and QC(table, column)
    // built from such a helper.
    static const std::regex kHelper(
        R"re((?:std::string\s+(\w+)\s*\([^(),]*\)\s*\{\s*return\s+(?:Dialect::)?QuoteIdentifier\s*\()re"
        R"re(|(?:auto|const auto)\s+(\w+)\s*=\s*(?:\[\]\s*\([^(),]*\)\s*\{\s*return\s+|&)Dialect::QuoteIdentifier\b))re");
    static const std::regex kPairHelper(
        R"re(std::string\s+(\w+)\s*\([^(),]*,[^(),]*\)\s*\{\s*return\s+(\w+)\(\w+\)\s*\+\s*"\."\s*\+\s*\2\(\w+\);)re");
    if (src.code.find("QuoteIdentifier") != std::string::npos) {
        std::set<std::string> helpers;
        for (auto it = std::sregex_iterator(src.code.begin(), src.code.end(), kHelper); it != std::sregex_iterator(); ++it)
            helpers.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        for (const auto& h : helpers) forms.push_back({h + "(", std::regex("\\b" + h + R"(\(\s*)"), 1});
        for (auto it = std::sregex_iterator(src.code.begin(), src.code.end(), kPairHelper); it != std::sregex_iterator(); ++it)
            if (helpers.count((*it)[2].str()))
                forms.push_back({(*it)[1].str() + "(", std::regex("\\b" + (*it)[1].str() + R"(\(\s*)"), 2});
    }
    for (const auto& [needle, form, count] : forms) {
        if (src.code.find(needle) == std::string::npos) continue;
        for (auto it = std::sregex_iterator(src.code.begin(), src.code.end(), form); it != std::sregex_iterator(); ++it) {
            size_t pos = static_cast<size_t>(it->position() + it->length());
            for (int k = 0; k < count; ++k) {
                std::smatch m;
                const std::string rest = src.code.substr(pos, 200);
                if (!std::regex_search(rest, m, kLiteral)) break;
                if (IdentifierLike(m[1].str())) found.push_back({rel, LineAt(src.code, pos), m[1].str()});
                pos += static_cast<size_t>(m.length(0));
            }
            // A join's further pairs of fields: {{"F", "F"}, ...}.
            if (count == 4 && src.code.compare(pos, 1, "{") == 0) {
                const size_t end = src.code.find("}}", pos);
                const std::string pairs = src.code.substr(pos, end == std::string::npos ? 0 : end - pos);
                static const std::regex kPairLiteral(R"re("([^"\\]*)")re");
                for (auto p = std::sregex_iterator(pairs.begin(), pairs.end(), kPairLiteral); p != std::sregex_iterator(); ++p)
                    if (IdentifierLike((*p)[1].str()))
                        found.push_back({rel, LineAt(src.code, pos + static_cast<size_t>(p->position())), (*p)[1].str()});
            }
        }
    }
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

void ScanReport(const std::string& rel, const std::string& text, std::vector<Found>& found) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    std::vector<Found> names;
    // The from clause's aliases: names of the report's own, and the tables
    // they stand for in the other SQL of the file.
    Aliases aliases;
    {
        std::istringstream first(text);
        std::string l;
        while (std::getline(first, l)) {
            const std::string t = Trim(l);
            const size_t eq = t.find('=');
            if (eq != std::string::npos && ToLowerAscii(Trim(t.substr(0, eq))) == "from") aliases = TableAliases(t.substr(eq + 1));
        }
    }
    while (std::getline(in, raw)) {
        ++line;
        const std::string s = Trim(raw);
        if (s.empty() || s[0] == '#' || s[0] == ';') continue;
        const size_t eq = s.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = ToLowerAscii(Trim(s.substr(0, eq)));
        std::string value = Trim(s.substr(eq + 1));
        std::string sql;
        if (key == "from" || key == "where") {
            sql = value;
        } else if (key == "field") {
            const size_t def = value.find(":=");
            if (def != std::string::npos) {
                sql = value.substr(def + 2);
            } else {
                const size_t dot = value.find('.');
                if (dot == std::string::npos) continue;
                const std::string table = Trim(value.substr(0, dot));
                const auto alias = aliases.find(ToLowerAscii(table));
                if (alias == aliases.end()) names.push_back({rel, line, table});
                names.push_back({rel, line, Trim(value.substr(dot + 1)), alias == aliases.end() ? table : alias->second});
            }
        } else {
            continue;
        }
        std::vector<Quoted> quoted;
        QuotedNames(sql, quoted, &aliases);
        for (const auto& q : quoted) names.push_back({rel, line, q.name, q.table});
    }
    for (auto& f : names) found.push_back(std::move(f));
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(IdentifierCase, EveryQuotedNameInTheSourcesIsSpelledAsTheSchemaSpellsIt) {
    Catalogue catalogue;
    AddCatalogue(test::DbContent::Company, catalogue);
    AddCatalogue(test::DbContent::System, catalogue);
    const Spellings& schema = catalogue.names;
    ASSERT_TRUE(schema.count("par") && schema.count("city")) << "the catalogue lists no company tables";

    const fs::path root = VELTRANO_SOURCE_DIR;
    std::vector<Found> found;
    size_t files = 0;
    for (const char* dir : {"app", "business", "data", "wizard", "security", "backup", "dialogs", "controls",
                            "platform", "common"}) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            ScanCpp(fs::relative(e.path(), root).string(), ReadAll(e.path()), found);
        }
    }
    for (const auto& e : fs::directory_iterator(root / "reports")) {
        if (!e.is_regular_file() || ToLowerAscii(e.path().extension().string()) != ".rpt") continue;
        ++files;
        ScanReport(fs::relative(e.path(), root).string(), ReadAll(e.path()), found);
    }
    ASSERT_GT(files, 100u);
    // The scan sees the SQL it is meant to see.
    ASSERT_TRUE(std::any_of(found.begin(), found.end(), [](const Found& f) {
        return f.file == "app/accounts/frmJournal.cpp" && ToLowerAscii(f.name) == "city";
    }));

    std::ostringstream slips;
    int count = 0;
    for (const auto& f : found) {
        // Qualified by a table the catalogue knows: that table's spelling.
        const auto table = catalogue.columns.find(f.table);
        if (table != catalogue.columns.end()) {
            const auto column = table->second.find(ToLowerAscii(f.name));
            if (column != table->second.end() && column->second != f.name) {
                ++count;
                slips << "\n  " << f.file << ":" << f.line << ": \"" << f.table << "\".\"" << f.name
                      << "\", the schema spells it \"" << column->second << "\"";
            }
            if (column != table->second.end()) continue;
        }
        const auto it = schema.find(ToLowerAscii(f.name));
        if (it == schema.end() || it->second.count(f.name)) continue;
        ++count;
        slips << "\n  " << f.file << ":" << f.line << ": \"" << f.name << "\", the schema spells it";
        for (const auto& s : it->second) slips << " \"" << s << "\"";
    }
    EXPECT_EQ(count, 0) << "Quoted names in another case than the schema's (the server engine does not find them):"
                        << slips.str();
}

}  // namespace
}  // namespace veltrano

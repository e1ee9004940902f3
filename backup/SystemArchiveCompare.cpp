// What restoring a backup of the system database would change, row by row,
// in the tables the program reads, told to the administrator before he is
// asked (SystemArchiveBeyondUsers in BackupRun.h). Read next: ArchiveRows.h.
#include "backup/BackupSteps.h"

#include "backup/ArchiveRows.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/ServerArchive.h"

namespace veltrano {

using namespace backup_detail;

namespace backup_detail {

// The rows of one table as column name -> text (nullopt for NULL).
using NamedRow = std::map<std::string, std::optional<std::string>>;

// How a column of the system database is weighed against the live row and
// told. Any difference the program could read counts, a letter's case too:
// naming one more line costs the administrator a glance, leaving one out
// may hand a desk an administrator's rights.
enum class Weigh {
    Text,      // blanks around it trimmed, as the program reads it
    Exact,     // every character: a folder, a setting's value
    Database,  // a connection string, told by the database it names
    Secret,    // a password's hash, never told
    Status,    // "A" in either case is active to the server, anything else is not
    Flag,      // yes or no, as either engine writes it
    Number,
    Day,
};

struct ColumnRule {
    const char* column;
    Weigh weigh;
    // What the value is, for a row that would be added ("level").
    const char* words;
    // The line for a changed value: {row}, {new} and {old}; empty: "the
    // <words> of {row} would be {new}, where it is {old} now".
    const char* change = "";
};

struct Names;

// One table of the system database: the columns that find a row (compared
// as the server's citext keys are: without case and, as the program reads
// them, without blanks around), the columns weighed, and how a row is named.
// A table without a key has its one row compared whole.
struct TableRule {
    const char* table;
    std::vector<std::string> key;
    std::vector<ColumnRule> columns;
    std::string (*name)(const NamedRow&, const Names&);
};

std::string Field(const NamedRow& row, const std::string& column) {
    const auto at = row.find(column);
    return at == row.end() || !at->second ? std::string() : *at->second;
}

std::string Trimmed(const NamedRow& row, const std::string& column) {
    return std::string(TrimBlanks(Field(row, column)));
}

// A key as the administrator reads it: as stored, in quotes where blanks
// stand before or after it, since the server holds 'CLERK ' and CLERK apart.
std::string KeyTold(const NamedRow& row, const std::string& column) {
    const std::string& stored = Field(row, column);
    const std::string trimmed(TrimBlanks(stored));
    return trimmed == stored ? trimmed : "'" + stored + "'";
}

// Companies, company-years and programs by the names the administrator
// knows them by: as the system database has them now, else as the backup
// does; an id neither names stays as it is.
struct Names {
    std::map<std::string, std::string> companies, years, companyYears, programs;

    static std::string Key(const std::string& id) { return ToUpperAscii(TrimBlanks(id)); }
    static std::string Of(const std::map<std::string, std::string>& names, const std::string& id) {
        const auto at = names.find(Key(id));
        return at == names.end() ? std::string(TrimBlanks(id)) : at->second;
    }
    std::string Company(const std::string& id) const { return Of(companies, id); }
    std::string Program(const std::string& id) const { return Of(programs, id); }
    std::string CompanyYear(const std::string& id) const {
        if (TrimBlanks(id).empty()) return "the system database";
        const auto at = companyYears.find(Key(id));
        return at == companyYears.end() ? "the company-year " + std::string(TrimBlanks(id)) : at->second;
    }

    // The tables names are learned from.
    static bool Learned(const std::string& table) {
        return table == "MstComp" || table == "MstFY" || table == "MstProg" || table == "Comp2FY";
    }

    // One row of `table`, the live rows before the archive's; the
    // company-years are named once Settle is called, from the companies and
    // years known then. An archive may hold any number of rows: past a bound
    // an id is told as it is, the memory spent bounded.
    void LearnRow(const std::string& table, const NamedRow& row) {
        if (companies.size() + years.size() + programs.size() + companyYears.size() + pending_.size() >= kHeld)
            return;
        const auto learn = [&](std::map<std::string, std::string>& names, const char* id, const char* name) {
            if (const std::string named = Trimmed(row, name); !named.empty()) names.emplace(Key(Field(row, id)), named);
        };
        if (table == "MstComp") learn(companies, "CompanyId", "CompanyName");
        else if (table == "MstFY") learn(years, "FYId", "FYName");
        else if (table == "MstProg") learn(programs, "ProgId", "ProgramName");
        else if (table == "Comp2FY")
            pending_.push_back({Field(row, "Comp2FYId"), Field(row, "CompanyId"), Field(row, "FYId")});
    }
    void Settle() {
        for (const auto& [id, company, year] : pending_)
            companyYears.emplace(Key(id), Company(company) + "(" + Of(years, year) + ")");
        pending_.clear();
    }

private:
    static constexpr std::size_t kHeld = 20000;
    std::vector<std::tuple<std::string, std::string, std::string>> pending_;
};

std::string TextOfFlag(std::string_view text) {
    const std::string upper = ToUpperAscii(TrimBlanks(text));
    if (upper == "T" || upper == "TRUE" || upper == "1" || upper == "-1" || upper == "Y" || upper == "YES")
        return "yes";
    if (upper == "F" || upper == "FALSE" || upper == "0" || upper == "N" || upper == "NO") return "no";
    return std::string(TrimBlanks(text));
}

// What is compared: two values reading alike are one.
std::string Reading(const NamedRow& row, const ColumnRule& rule) {
    const auto at = row.find(rule.column);
    if (at == row.end() || !at->second) return std::string(1, '\0');
    const std::string& text = *at->second;
    switch (rule.weigh) {
        case Weigh::Exact:
        case Weigh::Database:
        case Weigh::Secret: return text;
        case Weigh::Flag: return TextOfFlag(text);
        case Weigh::Number:
            if (const auto number = ParseWholeNumber(TrimBlanks(text))) return std::to_string(*number);
            return std::string(TrimBlanks(text));
        default: return std::string(TrimBlanks(text));
    }
}

// What the administrator reads. A connection string is named by its
// database alone: its password and server stay out of the words.
std::string Told(const NamedRow& row, const ColumnRule& rule) {
    const std::string text = rule.weigh == Weigh::Exact ? Field(row, rule.column) : Trimmed(row, rule.column);
    switch (rule.weigh) {
        case Weigh::Status: return ToUpperAscii(text) == "A" ? "active" : "not active";
        case Weigh::Flag: return TextOfFlag(text);
        case Weigh::Secret: return "a password";
        case Weigh::Day: return text.empty() ? "no day" : text.substr(0, 10);
        case Weigh::Database:
            if (text.empty()) return "no database";
            try {
                const DatabaseAddress address = AddressOf(text);
                const std::string named = address.kind == DbKind::Server ? address.database : address.file;
                return named.empty() ? "a database it does not name" : named;
            } catch (const Error&) {
                return "a database it does not name";
            }
        default: return text.empty() ? "nothing" : text;
    }
}

// A connection string whose database's name alone does not tell it from
// another: the server too, never how it signs in.
std::string ServerTold(const NamedRow& row, const ColumnRule& rule) {
    const std::string named = Told(row, rule);
    try {
        const DatabaseAddress address = AddressOf(Trimmed(row, rule.column));
        if (address.kind == DbKind::Server)
            // A row that names no host reaches the server libpq finds by
            // default: named as the program would reach it.
            return named + " on the server " +
                   (address.host.empty() ? ServerNameOf(address)
                                         : address.host + (address.port.empty() ? "" : ":" + address.port));
    } catch (const Error&) {
        // Told by its name alone, as Told found it.
    }
    return named;
}

std::string Filled(std::string line, const std::string& row, const std::string& now, const std::string& was) {
    for (const auto& [mark, text] : {std::pair<std::string, const std::string&>{"{row}", row}, {"{new}", now},
                                     {"{old}", was}})
        for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + text.size()))
            line.replace(at, mark.size(), text);
    return line;
}

// Every table of the system database the desks read. The marks of saves
// and the database's password guard are not among them: the first are the
// saves' own bookkeeping, the second is checked before any restore. Nor are
// the numbers of the last backups written: every older backup holds smaller
// ones, and a question asked at every restore teaches the administrator to
// answer Yes unread; they give no one any right and move no books.
const std::vector<TableRule>& SystemTableRules() {
    static const std::vector<TableRule> rules = {
        {"SettingsKeyValue",
         {"SettingsKeyId", "CompanyId", "sUserId", "TerminalId"},
         {{"SettingsKeyValue", Weigh::Exact, "value", "{row} would be {new}, where it is {old} now"}},
         [](const NamedRow& r, const Names&) {
             std::string name = "the setting " + KeyTold(r, "SettingsKeyId");
             if (const std::string c = KeyTold(r, "CompanyId"); !c.empty()) name += " for the company " + c;
             if (const std::string u = KeyTold(r, "sUserId"); !u.empty()) name += " for the user " + u;
             if (const std::string t = KeyTold(r, "TerminalId"); !t.empty()) name += " at the terminal " + t;
             return name;
         }},
        {"SettingsKey",
         {"SettingsKeyId"},
         {{"SettingsGroupId", Weigh::Number, "group"}, {"SettingsKeyName", Weigh::Text, "name"}},
         [](const NamedRow& r, const Names&) { return "the setting key " + KeyTold(r, "SettingsKeyId"); }},
        {"SettingsGroup",
         {"SettingsGroupId"},
         {{"SettingsGroupName", Weigh::Text, "name"}},
         [](const NamedRow& r, const Names&) { return "the settings group " + KeyTold(r, "SettingsGroupId"); }},
        {"MstComp",
         {"CompanyId"},
         {{"CompanyName", Weigh::Text, "name"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) { return "the company " + n.Company(Field(r, "CompanyId")); }},
        {"MstFY",
         {"FYId"},
         {{"FYName", Weigh::Text, "name"},
          {"FYFromDate", Weigh::Day, "first day"},
          {"FYToDate", Weigh::Day, "last day"},
          {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) { return "the financial year " + KeyTold(r, "FYId"); }},
        {"Comp2FY",
         {"Comp2FYId"},
         {{"CompanyId", Weigh::Text, "company"},
          {"FYId", Weigh::Text, "financial year"},
          {"ConnectionString", Weigh::Database, "database",
           "{row} would be reached at database {new}, where it is at {old} now"},
          {"Status", Weigh::Status, "status"},
          {"DBType", Weigh::Text, "kind"}},
         [](const NamedRow& r, const Names& n) { return n.CompanyYear(Field(r, "Comp2FYId")); }},
        {"BackupFiles",
         {"FileName"},
         {{"BackupDir", Weigh::Exact, "backup folder"},
          {"NetworkBackupDir", Weigh::Exact, "network backup folder"},
          {"ForDelete", Weigh::Flag, "marked for removal"},
          {"Comp2FYId", Weigh::Text, "company-year"}},
         [](const NamedRow& r, const Names& n) { return n.CompanyYear(Field(r, "Comp2FYId")); }},
        {"BackupOptions",
         {},
         {{"CyclicBackup", Weigh::Flag, "cyclic backup"},
          {"MaxFiles", Weigh::Number, "maximum number of files"},
          {"CompactSource", Weigh::Flag, "compact source"},
          {"CompactBackup", Weigh::Flag, "compact backup"}},
         [](const NamedRow&, const Names&) { return std::string("the backup options"); }},
        {"MstProg",
         {"ProgId"},
         {{"ProgramName", Weigh::Text, "name"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) { return "the program " + n.Program(Field(r, "ProgId")); }},
        {"MstUser",
         {"sUserID"},
         {{"Level", Weigh::Number, "level", "{row} would be at level {new}, where he is at level {old} now"},
          {"Status", Weigh::Status, "status"},
          {"sUserName", Weigh::Text, "name"},
          {"sDesignation", Weigh::Text, "designation"},
          {"sPassword", Weigh::Secret, "password", "{row} would have another password"}},
         [](const NamedRow& r, const Names&) { return "the user " + KeyTold(r, "sUserID"); }},
        {"MstGroup",
         {"GroupID"},
         {{"GroupName", Weigh::Text, "name"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) { return "the group " + KeyTold(r, "GroupID"); }},
        {"Group2User",
         {"GroupID", "sUserID"},
         {{"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) {
             return "the membership of the user " + KeyTold(r, "sUserID") + " in the group " + KeyTold(r, "GroupID");
         }},
        {"Comp2Group2Prog",
         {"CompanyId", "GroupId", "ProgId"},
         {{"Permission", Weigh::Text, "letters"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) {
             return "the rights of the group " + KeyTold(r, "GroupId") + " on the program " +
                    n.Program(Field(r, "ProgId")) + " of the company " + n.Company(Field(r, "CompanyId"));
         }},
        {"Comp2FY2Group",
         {"Comp2FYId", "GroupID"},
         {{"Permission", Weigh::Text, "letters"}, {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names& n) {
             return "the rights of the group " + KeyTold(r, "GroupID") + " on " + n.CompanyYear(Field(r, "Comp2FYId"));
         }},
        {"Action",
         {"ActionId"},
         {{"DefaultOption", Weigh::Text, "default"}},
         [](const NamedRow& r, const Names&) { return "the action " + KeyTold(r, "ActionId"); }},
        {"GroupToAction",
         {"ActionID", "GroupId"},
         {{"New", Weigh::Text, "New right"},
          {"Edit", Weigh::Text, "Edit right"},
          {"Delet", Weigh::Text, "Delete right"},
          {"Inquiry", Weigh::Text, "Inquiry right"}},
         [](const NamedRow& r, const Names&) {
             return "the rights of the group " + KeyTold(r, "GroupId") + " on the action " + KeyTold(r, "ActionID");
         }},
        {"GroupToUser",
         {"GroupId", "UserId"},
         {},
         [](const NamedRow& r, const Names&) {
             return "the user " + KeyTold(r, "UserId") + " in the action group " + KeyTold(r, "GroupId");
         }},
        {"Permission",
         {"sDesignation", "nSrNo"},
         {},
         [](const NamedRow& r, const Names&) {
             return "the menu right " + KeyTold(r, "nSrNo") + " of the designation " + KeyTold(r, "sDesignation");
         }},
        {"MstRptMenu",
         {"ReportId"},
         {{"ParentReportId", Weigh::Text, "menu"},
          {"TreeID", Weigh::Text, "place in the menu"},
          {"Description", Weigh::Text, "name"},
          {"ImageId", Weigh::Text, "picture"},
          {"Status", Weigh::Status, "status"}},
         [](const NamedRow& r, const Names&) { return "the report " + KeyTold(r, "ReportId"); }},
    };
    return rules;
}

std::vector<std::string> RuleColumns(const TableRule& rule) {
    std::vector<std::string> columns = rule.key;
    for (const ColumnRule& c : rule.columns) columns.push_back(c.column);
    return columns;
}

// A key as the server's citext keys compare and the program trims them.
std::string KeyOf(const NamedRow& row, const std::vector<std::string>& columns) {
    std::string key;
    for (const std::string& c : columns) key += ToUpperAscii(TrimBlanks(Field(row, c))) + '\x1f';
    return key;
}

// The key as written, which a restore would put back as it is.
std::string KeySpelt(const NamedRow& row, const std::vector<std::string>& columns) {
    std::string key;
    for (const std::string& c : columns) key += (key.empty() ? "" : " ") + Trimmed(row, c);
    return key;
}

// The lines of one table's comparison: the first kShownSystemDifferences
// kept, every one counted.
struct TableLines {
    std::vector<std::string> lines;
    std::size_t count = 0;
    void Add(std::string line) {
        ++count;
        if (lines.size() < kShownSystemDifferences) lines.push_back(std::move(line));
    }
};

// What putting the archived rows of one table in place of `live` would do,
// a line each: the archived rows come one at a time and none is kept, so
// that only the live table is held, whatever the archive's size.
class TableComparison {
public:
    TableComparison(const TableRule& rule, std::vector<NamedRow> live, const Names& names, TableLines& out)
        : rule_(rule), live_(std::move(live)), names_(names), out_(out) {
        for (const NamedRow& row : live_) now_[KeyOf(row, rule_.key)].push_back(&row);
    }
    TableComparison(const TableComparison&) = delete;
    TableComparison& operator=(const TableComparison&) = delete;

    void Archived(const NamedRow& row) {
        const std::string key = KeyOf(row, rule_.key);
        const std::string name = rule_.name(row, names_);
        const auto found = now_.find(key);
        std::size_t* taken = nullptr;
        if (found != now_.end()) taken = &matched_[key];
        if (!taken || *taken >= found->second.size()) {
            std::string details;
            for (const ColumnRule& c : rule_.columns)
                if (!Trimmed(row, c.column).empty())
                    details += (details.empty() ? "" : ", ") +
                               (c.weigh == Weigh::Secret ? Told(row, c) : std::string(c.words) + " " + Told(row, c));
            out_.Add(name + " would be added" + (details.empty() ? std::string() : " (" + details + ")"));
            return;
        }
        const NamedRow& was = *found->second[(*taken)++];
        // Told by the rows' names: a key may be a connection string.
        if (KeySpelt(row, rule_.key) != KeySpelt(was, rule_.key))
            out_.Add(rule_.name(was, names_) + " would be written as " + name);
        for (const ColumnRule& c : rule_.columns) {
            if (Reading(row, c) == Reading(was, c)) continue;
            std::string told = Told(row, c), before = Told(was, c);
            // Two values the words cannot tell apart are shown as written.
            if (told == before && c.weigh == Weigh::Database) {
                told = ServerTold(row, c);
                before = ServerTold(was, c);
                if (told == before) told += ", reached otherwise";
            } else if (told == before && c.weigh != Weigh::Secret) {
                const auto written = [&](const NamedRow& r) {
                    const auto at = r.find(c.column);
                    return at == r.end() || !at->second ? std::string("no value") : "'" + *at->second + "'";
                };
                told = written(row);
                before = written(was);
            }
            const std::string line = *c.change ? std::string(c.change)
                                               : "the " + std::string(c.words) +
                                                     " of {row} would be {new}, where it is {old} now";
            out_.Add(Filled(line, name, told, before));
        }
    }

    // The live rows no archived row took.
    void End() {
        for (const auto& [key, rows] : now_) {
            const auto at = matched_.find(key);
            for (std::size_t i = at == matched_.end() ? 0 : at->second; i < rows.size(); ++i)
                out_.Add(rule_.name(*rows[i], names_) + " would be removed");
        }
    }

private:
    const TableRule& rule_;
    const std::vector<NamedRow> live_;
    const Names& names_;
    TableLines& out_;
    std::map<std::string, std::vector<const NamedRow*>> now_;
    std::map<std::string, std::size_t> matched_;
};

// One row of the restore tool's COPY form by the names of `columns`.
NamedRow NamedCopyRow(const std::vector<std::string>& columns, std::string_view row) {
    std::vector<std::optional<std::string>> fields = CopyFields(row);
    NamedRow named;
    for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) named[columns[i]] = std::move(fields[i]);
    return named;
}

// The rows of a file database's table, the columns it has of `columns`
// (an older file may lack one), handed to `take` one at a time: a missing
// table gives none.
void EachFileRowOf(const std::filesystem::path& file, const std::string& table,
                   const std::vector<std::string>& columns, const std::function<void(const NamedRow&)>& take) {
    std::set<std::string> has;
    for (const auto& row :
         FileDatabaseRows(file, "SELECT name FROM pragma_table_info('" + table + "')"))
        if (!row.empty() && row[0]) has.insert(*row[0]);
    std::vector<std::string> present;
    for (const std::string& c : columns)
        if (has.count(c)) present.push_back(c);
    if (present.empty()) return;
    std::string sql;
    for (const std::string& c : present)
        sql += (sql.empty() ? "SELECT " : ", ") + std::string("CAST(") + Dialect::QuoteIdentifier(c) + " AS TEXT)";
    sql += " FROM " + Dialect::QuoteIdentifier(table);
    FileDatabaseEachRow(file, sql, [&](std::vector<std::optional<std::string>>&& fields) {
        NamedRow named;
        for (std::size_t i = 0; i < present.size() && i < fields.size(); ++i) named[present[i]] = std::move(fields[i]);
        take(named);
    });
}

std::vector<NamedRow> LiveRowsOf(Connection& db, bool server, const std::string& table,
                                 const std::vector<std::string>& columns) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + std::string("CAST(") + Dialect::QuoteIdentifier(columns[i]) + " AS TEXT)";
    sql += " FROM " + std::string(server ? "public." : "") + Dialect::QuoteIdentifier(table);
    std::vector<NamedRow> out;
    for (Recordset r = db.Query(sql); !r.Eof(); r.MoveNext()) {
        NamedRow named;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Value v = r.Field(static_cast<int>(i));
            named[columns[i]] = v.IsNull() ? std::nullopt : std::optional<std::string>(v.AsText());
        }
        out.push_back(std::move(named));
    }
    return out;
}

// A connection to `entry`'s database on either engine.
std::unique_ptr<Connection> OpenDatabaseOf(BackupContext& context, const DatabaseEntry& entry) {
    if (AddressOf(entry.connectionString).kind == DbKind::File) {
        auto db = std::make_unique<Connection>(entry.connectionString);
        db->Open();
        return db;
    }
    return OpenServer(context, entry);
}

}  // namespace backup_detail

SystemArchiveDifferences CompareSystemArchive(BackupContext& context, const DatabaseEntry& entry,
                                              const std::filesystem::path& backupFile) {
    // No table of a company's books says who may do what: its restore has
    // nothing of the kind to name.
    if (!entry.IsSystem()) return {};
    const bool server = AddressOf(entry.connectionString).kind == DbKind::Server;
    const auto live = OpenDatabaseOf(context, entry);
    const auto ruleOf = [](const std::string& table) -> const TableRule* {
        for (const TableRule& rule : SystemTableRules())
            if (table == rule.table) return &rule;
        return nullptr;
    };
    const auto liveRows = [&](const TableRule& rule) {
        return LiveRowsOf(*live, server, rule.table, RuleColumns(rule));
    };

    // The names the administrator knows things by: the live ones first.
    Names names;
    for (const TableRule& rule : SystemTableRules())
        if (Names::Learned(rule.table))
            for (const NamedRow& row : liveRows(rule)) names.LearnRow(rule.table, row);
    names.Settle();

    // A table at a time, its archived rows streamed past its live ones.
    std::map<std::string, TableLines> lines;
    std::set<std::string> compared;
    if (server) {
        const ServerTools tools = ToolsFor(context, entry);
        {
            // Read as the load will write it, or not at all.
            ArchiveTableReading reading(backupFile, schema::Database::System);
            std::string learning;
            std::vector<std::string> columns;
            ArchiveDataReader reader;
            reader.table = [&](const ArchiveTable& table) {
                reading.Table(table);
                learning = Names::Learned(table.table) ? table.table : std::string();
                columns = table.columns;
            };
            reader.row = [&](std::string_view row) {
                if (!learning.empty()) names.LearnRow(learning, NamedCopyRow(columns, row));
            };
            reader.tableEnd = [&] { learning.clear(); };
            StreamArchiveData(tools, backupFile, reader);
            names.Settle();
        }
        std::unique_ptr<TableComparison> comparing;
        std::vector<std::string> columns;
        ArchiveDataReader reader;
        reader.table = [&](const ArchiveTable& table) {
            const TableRule* rule = ruleOf(table.table);
            if (!rule) return;
            compared.insert(rule->table);
            columns = table.columns;
            comparing = std::make_unique<TableComparison>(*rule, liveRows(*rule), names, lines[rule->table]);
        };
        reader.row = [&](std::string_view row) {
            if (comparing) comparing->Archived(NamedCopyRow(columns, row));
        };
        reader.tableEnd = [&] {
            if (comparing) comparing->End();
            comparing.reset();
        };
        StreamArchiveData(tools, backupFile, reader);
    } else {
        for (const TableRule& rule : SystemTableRules())
            if (Names::Learned(rule.table))
                EachFileRowOf(backupFile, rule.table, RuleColumns(rule),
                              [&](const NamedRow& row) { names.LearnRow(rule.table, row); });
        names.Settle();
        for (const TableRule& rule : SystemTableRules()) {
            compared.insert(rule.table);
            TableComparison comparing(rule, liveRows(rule), names, lines[rule.table]);
            EachFileRowOf(backupFile, rule.table, RuleColumns(rule),
                          [&](const NamedRow& row) { comparing.Archived(row); });
            comparing.End();
        }
    }
    // A table the archive holds no rows of loses every live row.
    for (const TableRule& rule : SystemTableRules())
        if (!compared.count(rule.table)) TableComparison(rule, liveRows(rule), names, lines[rule.table]).End();
    live->Close();

    SystemArchiveDifferences differences;
    for (const TableRule& rule : SystemTableRules()) {
        const TableLines& table = lines[rule.table];
        if (table.count == 0) continue;
        differences.count += table.count;
        differences.byTable.emplace_back(rule.table, table.count);
        for (const std::string& line : table.lines)
            if (differences.lines.size() < kShownSystemDifferences) differences.lines.push_back(line);
    }
    return differences;
}

std::vector<std::string> SystemArchiveBeyondUsers(BackupContext& context, const DatabaseEntry& entry,
                                                  const std::filesystem::path& backupFile) {
    return CompareSystemArchive(context, entry, backupFile).lines;
}

std::vector<std::string> SystemTablesCompared() {
    std::vector<std::string> tables;
    for (const TableRule& rule : SystemTableRules()) tables.push_back(rule.table);
    return tables;
}

std::string SystemArchiveBeyondQuestion(const std::filesystem::path& backupFile,
                                        const std::vector<std::string>& beyond) {
    std::string text = "The backup file '" + backupFile.filename().string() +
                       "' differs from the system database now. Restoring it would change:\n";
    for (const std::string& line : beyond) text += "  - " + line + "\n";
    text += "Whoever wrote such a file could change who may do what, and where the books are kept, once it is "
            "restored. Restore it only if you made it yourself and know why it differs. Restore it?";
    return text;
}

std::string SystemArchiveBeyondQuestion(const std::filesystem::path& backupFile,
                                        const SystemArchiveDifferences& differences) {
    if (differences.count <= differences.lines.size())
        return SystemArchiveBeyondQuestion(backupFile, differences.lines);
    std::string tables;
    for (std::size_t i = 0; i < differences.byTable.size(); ++i)
        tables += std::string(i == 0 ? "" : i + 1 == differences.byTable.size() ? " and " : ", ") +
                  std::to_string(differences.byTable[i].second) + " in the table " + differences.byTable[i].first;
    std::string text = "The backup file '" + backupFile.filename().string() +
                       "' differs from the system database now. Restoring it would make " +
                       std::to_string(differences.count) + " changes (" + tables + "); the first " +
                       std::to_string(differences.lines.size()) + " are:\n";
    for (const std::string& line : differences.lines) text += "  - " + line + "\n";
    text += "  - and " + std::to_string(differences.count - differences.lines.size()) + " more.\n";
    text += "Whoever wrote such a file could change who may do what, and where the books are kept, once it is "
            "restored. Restore it only if you made it yourself and know why it differs. Restore it?";
    return text;
}

}  // namespace veltrano

#include "backup/ArchiveRows.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "common/Error.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/system/ServerAdministration.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano Backup";

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Kinds whose statements change from one version of the program to the
// next: an archive of an earlier version lists them by the same names with
// other statements. They are never run, so their names are enough.
bool NamedOnly(std::string_view entry) {
    for (std::string_view kind : {"TABLE ", "INDEX ", "CONSTRAINT ", "FK CONSTRAINT ", "CHECK CONSTRAINT ",
                                  "SEQUENCE ", "SEQUENCE OWNED BY ", "VIEW ", "FUNCTION ", "DATABASE "})
        if (StartsWith(entry, kind)) return true;
    return false;
}

// The database's comment: the archive's mark, which the caller reads.
bool DatabaseComment(std::string_view entry) { return StartsWith(entry, "COMMENT - DATABASE "); }

// A large object, its data, or what is said of one. The program keeps none
// and restores none, and any desk may make them (a backup of an earlier
// build carries those it found): they are passed over, never run.
bool LargeObject(std::string_view entry) {
    for (std::string_view kind : {"BLOB ", "BLOBS ", "BLOB METADATA ", "LARGE OBJECT ", "COMMENT - LARGE OBJECT ",
                                  "ACL - LARGE OBJECT ", "SECURITY LABEL - LARGE OBJECT "})
        if (StartsWith(entry, kind)) return true;
    return false;
}

}  // namespace

std::vector<std::string> EntriesOutsideReference(const ServerTools& tools, const std::filesystem::path& archive,
                                                 const std::filesystem::path& reference) {
    const std::vector<std::string> known = ArchiveEntries(tools, reference);
    const std::set<std::string> names(known.begin(), known.end());
    // An entry's name may stand for several (a default grant of each role).
    std::map<std::string, std::set<std::string>> statements;
    for (auto& [entry, text] : ArchiveDefinitions(tools, reference)) statements[entry].insert(text);

    std::vector<std::string> outside;
    for (const std::string& entry : ArchiveEntries(tools, archive)) {
        // The data of a table or a sequence the reference defines.
        std::string defined = entry;
        if (StartsWith(entry, "TABLE DATA ")) defined = "TABLE " + entry.substr(11);
        else if (StartsWith(entry, "SEQUENCE SET ")) defined = "SEQUENCE " + entry.substr(13);
        if (DatabaseComment(entry) || LargeObject(entry)) continue;
        if (!names.count(defined)) outside.push_back(entry);
    }
    for (const auto& [entry, text] : ArchiveDefinitions(tools, archive)) {
        if (NamedOnly(entry) || DatabaseComment(entry) || LargeObject(entry)) continue;
        const auto found = statements.find(entry);
        if (found != statements.end() && !found->second.count(text)) outside.push_back(entry);
    }
    return outside;
}

std::vector<std::string> ArchiveObjectsNotTheProgramsOwn(const ServerTools& tools,
                                                         const std::filesystem::path& archive,
                                                         schema::Database database) {
    const schema::ServerObjects& own = schema::ProgramServerObjects(database);
    std::set<std::string> functions = own.functions;
    // Made by the owner's grants once the tables stand (GrantSystemUse, GrantCompanyUse).
    functions.insert(kMarkForBackupFunction);
    functions.insert(kSetOwnPasswordFunction);
    const auto table = [&](const std::string& name) { return own.tables.count(name) > 0; };
    const auto sequence = [&](const std::string& name) { return own.sequences.count(name) > 0; };
    const auto view = [&](const std::string& name) { return own.views.count(name) > 0; };
    const auto function = [&](const std::string& name) { return functions.count(name.substr(0, name.find('('))) > 0; };
    // "<table> <trigger>"
    const auto trigger = [&](const std::string& name) {
        const std::size_t space = name.find(' ');
        return space != std::string::npos && table(name.substr(0, space)) && own.triggers.count(name.substr(space + 1));
    };
    const auto none = [](const std::string&) { return false; };
    struct Kind {
        std::string_view entry;
        const char* words;
        std::function<bool(const std::string&)> ours;
    };
    // Longer kinds first: "TABLE DATA" is no "TABLE".
    const std::vector<Kind> kinds = {
        {"TABLE DATA ", "table", table},
        {"TABLE ", "table", table},
        {"FOREIGN TABLE ", "table", none},
        {"MATERIALIZED VIEW DATA ", "view", none},
        {"MATERIALIZED VIEW ", "view", none},
        {"VIEW ", "view", view},
        {"SEQUENCE OWNED BY ", "sequence", sequence},
        {"SEQUENCE SET ", "sequence", sequence},
        {"SEQUENCE ", "sequence", sequence},
        {"FUNCTION ", "function", function},
        {"PROCEDURE ", "function", none},
        {"AGGREGATE ", "function", none},
        {"EVENT TRIGGER ", "event trigger", none},
        {"TRIGGER ", "trigger", trigger},
        {"RULE ", "rule", none},
        {"POLICY ", "policy", none},
        {"TYPE ", "type", none},
        {"DOMAIN ", "type", none},
        {"OPERATOR ", "operator", none},
        {"SCHEMA ", "schema", [](const std::string& name) { return name == "public"; }},
        {"EXTENSION ", "extension", [](const std::string& name) { return name == "citext"; }},
    };
    std::vector<std::string> named;
    std::set<std::string> told;
    for (const std::string& entry : ArchiveEntries(tools, archive)) {
        for (const Kind& kind : kinds) {
            if (!StartsWith(entry, kind.entry)) continue;
            // "<schema> <name>", the schema "-" for what lies in none.
            const std::string rest = entry.substr(kind.entry.size());
            const std::size_t space = rest.find(' ');
            const std::string schema = space == std::string::npos ? std::string("-") : rest.substr(0, space);
            const std::string name = space == std::string::npos ? rest : rest.substr(space + 1);
            const bool inPublic = schema == "public" || (schema == "-" && (kind.entry == "SCHEMA " ||
                                                                            kind.entry == "EXTENSION " ||
                                                                            kind.entry == "EVENT TRIGGER "));
            if (inPublic && kind.ours(name)) break;
            std::string words = std::string("the ") + kind.words + " ";
            if (kind.entry == "TRIGGER " && name.find(' ') != std::string::npos)
                words += name.substr(name.find(' ') + 1) + " on " + schema + "." + name.substr(0, name.find(' '));
            else
                words += (schema == "-" ? std::string() : schema + ".") + name;
            if (told.insert(words).second) named.push_back(words);
            break;
        }
    }
    return named;
}

const std::map<std::string, std::set<std::string>>& ProgramTables(schema::Database database) {
    return schema::ProgramServerObjects(database).tables;
}

ArchiveTableReading::ArchiveTableReading(std::filesystem::path archive, schema::Database database)
    : archive_(std::move(archive)), database_(database) {}

void ArchiveTableReading::Table(const ArchiveTable& table) {
    const auto refuse = [&](const std::string& why) {
        throw Error(kErrFileDamaged, kSource, "The archive '" + archive_.string() + "' " + why + ".");
    };
    const auto& tables = ProgramTables(database_);
    const auto program = tables.find(table.table);
    if (program == tables.end()) refuse("holds rows of a table that is not the program's: public." + table.table);
    if (!seen_.insert(table.table).second)
        refuse("holds the rows of the table public." + table.table +
               " in more than one part, which no backup of this program does");
    std::set<std::string> named;
    for (const std::string& column : table.columns) {
        if (!program->second.count(column))
            refuse("holds a column " + column + " of the table public." + table.table +
                   " that this program's table does not have");
        if (!named.insert(column).second)
            refuse("names the column " + column + " of the table public." + table.table + " twice");
    }
    if (database_ == schema::Database::System)
        for (const std::string& column : program->second)
            if (!named.count(column))
                refuse("leaves out the column " + column + " of the table public." + table.table +
                       ", which every backup of this program holds");
}

void CheckArchiveTables(const ServerTools& tools, const std::filesystem::path& archive, schema::Database database) {
    ArchiveTableReading reading(archive, database);
    // Told once the block's rows are read: a row past what the program
    // writes is named for itself first.
    std::optional<Error> refused;
    ArchiveDataReader reader;
    reader.table = [&](const ArchiveTable& table) {
        try {
            reading.Table(table);
        } catch (const Error& e) {
            refused.emplace(e);
        }
    };
    reader.tableEnd = [&] {
        if (refused) throw *refused;
    };
    StreamArchiveData(tools, archive, reader);
}

namespace {

// Everything of the schema "public" but an extension's members and what
// goes with its tables: the tables, views and sequences, then the routines.
// Names are the server's own renderings of the objects, qualified because
// the session searches pg_catalog alone.
constexpr const char* kDropPublic = R"(DO $$
DECLARE
  target text;
BEGIN
  FOREACH target IN ARRAY COALESCE((
    SELECT pg_catalog.array_agg(pg_catalog.format('DROP %s IF EXISTS %s CASCADE',
             CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE'
                            WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END,
             c.oid::pg_catalog.regclass::text))
      FROM pg_catalog.pg_class c
     WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')
       AND NOT EXISTS (SELECT FROM pg_catalog.pg_depend d
                        WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = c.oid
                          AND d.deptype IN ('e', 'a', 'i'))), '{}')
  LOOP
    EXECUTE target;
  END LOOP;
  FOREACH target IN ARRAY COALESCE((
    SELECT pg_catalog.array_agg(pg_catalog.format('DROP %s IF EXISTS %s CASCADE',
             CASE p.prokind WHEN 'a' THEN 'AGGREGATE' ELSE 'ROUTINE' END, p.oid::pg_catalog.regprocedure::text))
      FROM pg_catalog.pg_proc p
     WHERE p.pronamespace = 'public'::pg_catalog.regnamespace
       AND NOT EXISTS (SELECT FROM pg_catalog.pg_depend d
                        WHERE d.classid = 'pg_catalog.pg_proc'::pg_catalog.regclass AND d.objid = p.oid
                          AND d.deptype = 'e')), '{}')
  LOOP
    EXECUTE target;
  END LOOP;
END
$$)";

[[noreturn]] void NotOurs(const std::string& what) {
    throw Error(kErrFileDamaged, kSource,
                "The backup holds " + what + " that this program does not have; nothing was restored.");
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char* kHex = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The columns of the program's table `table`; none when there is no such table.
std::set<std::string> ColumnsOf(Connection& db, const std::string& table) {
    std::set<std::string> columns;
    for (Recordset rs = db.OpenRecordset(
             "SELECT a.attname::text FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
             " WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relname = ?::text AND c.relkind = 'r'"
             " AND a.attnum > 0 AND NOT a.attisdropped",
             {Value(table)}, RecordsetType::ForwardOnly);
         !rs.Eof(); rs.MoveNext())
        columns.insert(rs.Field(0).AsText());
    return columns;
}

// The rows of one table as they are read, in batches: each batch one
// statement whose rows travel as one bound JSON value, each field turned
// into the column's type by the server as COPY would.
class RowInserter {
public:
    RowInserter(Connection& db, const ArchiveTable& table) : db_(db), table_(table.table), columns_(table.columns) {
        const std::set<std::string> columns = ColumnsOf(db, table_);
        if (columns.empty()) NotOurs("a table");
        std::string list;
        for (const std::string& column : columns_) {
            if (!columns.count(column)) NotOurs("a column of the table " + table_);
            list += (list.empty() ? "" : ", ") + Dialect::QuoteIdentifier(column);
        }
        const std::string name = "public." + Dialect::QuoteIdentifier(table_);
        sql_ = "INSERT INTO " + name + " (" + list + ") OVERRIDING SYSTEM VALUE SELECT " + list +
               " FROM pg_catalog.json_populate_recordset(NULL::" + name + ", ?::pg_catalog.json)";
    }

    void Add(std::string_view row) {
        const auto fields = CopyFields(row);
        if (fields.size() != columns_.size()) NotOurs("a row of the table " + table_);
        batch_ += batch_.empty() ? "[{" : ",{";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) batch_ += ',';
            AppendJsonString(batch_, columns_[i]);
            batch_ += ':';
            if (fields[i]) AppendJsonString(batch_, *fields[i]);
            else batch_ += "null";
        }
        batch_ += '}';
        if (batch_.size() >= kBatchBytes) Flush();
    }

    void Flush() {
        if (batch_.empty()) return;
        batch_ += ']';
        db_.Execute(sql_, {Value(batch_)});
        // The memory goes with the batch: one long row must not stay held for the rest.
        std::string().swap(batch_);
    }

private:
    static constexpr std::size_t kBatchBytes = std::size_t{4} << 20;

    Connection& db_;
    std::string table_;
    std::vector<std::string> columns_;
    std::string sql_;
    std::string batch_;
};

void SetSequence(Connection& db, const ArchiveSequenceValue& sequence) {
    if (db.Scalar("SELECT COUNT(*) FROM pg_catalog.pg_class WHERE relnamespace = 'public'::pg_catalog.regnamespace"
                  " AND relname = ?::text AND relkind = 'S'",
                  {Value(sequence.sequence)})
            .AsInt() != 1)
        NotOurs("a sequence");
    db.Scalar("SELECT pg_catalog.setval(?::text::pg_catalog.regclass, ?, ?)",
              {Value("public." + Dialect::QuoteIdentifier(sequence.sequence)), Value(sequence.value),
               Value(sequence.called)});
}

void SetLocal(Connection& db, const char* setting, const std::string& value) {
    db.Scalar("SELECT pg_catalog.set_config(?, ?, true)", {Value(std::string(setting)), Value(value)});
}

}  // namespace

void PutArchiveRows(Connection& owner, const ServerTools& tools, const std::filesystem::path& archive,
                    const RowRestorePlan& plan) {
    TransactionGuard guard(owner);
    SetLocal(owner, "search_path", "pg_catalog, pg_temp");
    owner.ExecuteScript(kDropPublic);
    // The program's statements name its objects plainly: they are made in
    // "public", which now holds nothing but an extension's members.
    SetLocal(owner, "search_path", "public");
    for (const std::string& statement : schema::Statements(plan.database, schema::Engine::Postgres))
        owner.Execute(statement);
    if (plan.database == schema::Database::System) CreateDatabaseGuard(owner);
    if (plan.grant) plan.grant(owner);

    const bool asLoader =
        !plan.loader.empty() &&
        owner.Scalar("SELECT COALESCE((SELECT pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER')"
                     " FROM pg_catalog.pg_roles r WHERE r.rolname = ?::text), false)",
                     {Value(plan.loader)})
            .AsBool();
    // A table the desks may not write (the marks of saves, which they keep
    // only through the owner's functions) takes its rows from the owner.
    const auto loaderWrites = [&](const ArchiveTable& table) {
        return asLoader && owner
                               .Scalar("SELECT pg_catalog.has_table_privilege(?::text, ?::text::pg_catalog.regclass,"
                                       " 'INSERT')",
                                       {Value(plan.loader), Value("public." + Dialect::QuoteIdentifier(table.table))})
                               .AsBool();
    };
    std::optional<RowInserter> inserting;
    bool asDesk = false;
    // Where the sequences stood is set once every row is in, as the loader.
    std::vector<ArchiveSequenceValue> sequences;
    // The rows read as the comparison read them: what was named is what is written.
    ArchiveTableReading reading(archive, plan.database);
    ArchiveDataReader reader;
    reader.table = [&](const ArchiveTable& table) {
        reading.Table(table);
        if (ColumnsOf(owner, table.table).empty()) NotOurs("a table");
        asDesk = loaderWrites(table);
        if (asDesk) SetLocal(owner, "role", plan.loader);
        inserting.emplace(owner, table);
    };
    reader.row = [&](std::string_view row) { inserting->Add(row); };
    reader.tableEnd = [&] {
        inserting->Flush();
        inserting.reset();
        if (asDesk) SetLocal(owner, "role", "none");
        asDesk = false;
    };
    reader.sequence = [&](const ArchiveSequenceValue& sequence) { sequences.push_back(sequence); };
    StreamArchiveData(tools, archive, reader);
    if (asLoader) SetLocal(owner, "role", plan.loader);
    for (const ArchiveSequenceValue& sequence : sequences) SetSequence(owner, sequence);
    if (asLoader) SetLocal(owner, "role", "none");

    // The rows keep the version they were written at: the program's first
    // opening brings them up, with the data steps only the program knows
    // (its tables already stand as this version makes them, as those steps
    // expect). A newer program's rows this one cannot bring anywhere.
    if (plan.database == schema::Database::Company &&
        schema::StoredSchemaVersion(owner) > schema::CompanySchemaVersion())
        throw Error(kErrFileDamaged, kSource,
                    "The backup holds books of a newer version of this program; nothing was restored.");
    guard.Commit();
}

}  // namespace veltrano

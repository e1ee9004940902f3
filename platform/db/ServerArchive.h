// Archives of a whole server database, made and read by the server's own
// tools: the dump (custom format), the check that an archive reads back whole,
// and the restore over a database. The verified copies of the maintenance
// tools and the backup program both go through here, so the tools always get
// the same arguments.
//
// The tools are started from argument lists, never a shell. Host, port, user
// and database reach them as one libpq connection string of quoted values, so
// a name holding a space, a quote or "=" stays a value and a name starting
// with "-" is no option. A password never appears on a command line nor in
// an environment: the tools read the user's libpq password file, or the
// connection's in-memory password from a password file of their own (mode
// 0600, in the private folder, removed when they end).
// Read next: DatabaseAddress.h (where a connection string points),
// VerifiedCopy.h (the maintenance tools' copies).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DatabaseAddress.h"

namespace veltrano {

class Connection;

// One start of an external program.
struct ToolCall {
    std::string program;                   // looked up in PATH
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // "NAME=value" entries added to (or replacing) the process's own
    std::vector<std::string> unset;        // names of the process's own variables the program does not get
    // Descriptors of ours the program gets open under the same numbers (all
    // others it gets are its standard three): how it is handed a secret,
    // which is never written to a file.
    std::vector<int> inherited = {};
};

struct ToolResult {
    bool started = false;
    int exitCode = -1;   // -1 when the program did not end normally
    std::string errors;  // the end of what the program wrote to its error output
};

// Starts a program and waits for it. A window that must keep drawing meanwhile
// brings its own (the backup program's runs through its event loop).
using ToolRunner = std::function<ToolResult(const ToolCall&)>;

// The plain runner: standard input and output on /dev/null, the error output
// kept; blocks until the program ends.
ToolResult RunToolAndWait(const ToolCall& call);

// Which tools do the work and how they are started.
struct ServerTools {
    std::string dumpProgram = "pg_dump";
    std::string restoreProgram = "pg_restore";
    ToolRunner run = RunToolAndWait;
    // The connection's in-memory password, handed to the tools through an
    // inherited descriptor of an anonymous memory file (PGPASSFILE names it
    // as /dev/fd/N), never a file on disk; empty: only the user's libpq
    // password file is read. Never shown.
    std::string password;
};

// The libpq connection string of `address` (dbname, host, port, user, the
// session pinned to the role, and over TCP the sign-in's protection,
// ServerSession.h), every value quoted.
std::string LibpqConnectionInfo(const DatabaseAddress& address);

// Dumps the database `address` names into `target`, a path that must not
// exist yet (kErrWorkFileExists otherwise), in the custom format, its large
// objects left out (the program keeps none, and restores none). The file is
// made with mode 0600 before anything is written to it. Raises kErrCopyFailed
// with the tool's own words, the file removed, when the dump cannot be made.
void DumpServerDatabase(const ServerTools& tools, const DatabaseAddress& address, const std::filesystem::path& target);

// What is wrong with the archive `archive`: empty when its table of contents
// and then every entry read back; otherwise the tool's words.
std::string ArchiveProblems(const ServerTools& tools, const std::filesystem::path& archive);

// Where an archive came from: the database it was dumped from (the name its
// header records) and the mark that database carried then (see
// MarkServerDatabase); each empty when the archive holds none.
struct ArchiveOrigin {
    std::string database;
    std::string mark;
};

// Reads the origin of `archive` with the restore tool, from the archive alone
// (no server is contacted). Raises kErrEngine with the tool's words when the
// archive cannot be read.
ArchiveOrigin ReadArchiveOrigin(const ServerTools& tools, const std::filesystem::path& archive);

// The rows of the table `table` (its name as the server keeps it) that
// `archive` holds, read from the archive alone: one text per row, its
// columns separated by tabs in the restore tool's COPY form (\N for Null,
// backslash escapes). None when the archive holds no such table. Raises
// kErrEngine with the tool's words when the archive cannot be read.
std::vector<std::string> ArchiveTableRows(const ServerTools& tools, const std::filesystem::path& archive,
                                          const std::string& table);

// The entries of the table of contents of `archive`, each its kind, schema
// and name as the restore tool lists them ("TABLE public Par", "TABLE DATA
// public Par", "ACL - SCHEMA public"), its owner left out: two archives of
// databases made alike list the same entries whoever owned them. Read from
// the archive alone. Raises kErrEngine with the tool's words when the
// archive cannot be read.
std::vector<std::string> ArchiveEntries(const ServerTools& tools, const std::filesystem::path& archive);

// The definitions `archive` holds (its data left out), by the entry they
// make, named as ArchiveEntries names it: the statements the restore tool
// writes for each, without its comment lines. Read from the archive alone;
// nothing in them is run. Raises as ArchiveEntries does.
std::vector<std::pair<std::string, std::string>> ArchiveDefinitions(const ServerTools& tools,
                                                                    const std::filesystem::path& archive);

// The rows an archive holds for one table, as its data entry gives them.
struct ArchiveTable {
    std::string table;                 // the name as the server keeps it
    std::vector<std::string> columns;  // in the order the rows give them
    std::vector<std::string> rows;     // the restore tool's COPY form, see CopyFields
};
// Where an archive leaves one sequence.
struct ArchiveSequenceValue {
    std::string sequence;  // the name as the server keeps it
    long long value = 0;
    bool called = false;
};
struct ArchiveData {
    std::vector<ArchiveTable> tables;
    std::vector<ArchiveSequenceValue> sequences;
};

// The longest row an archive's data may give, as the restore tool writes it:
// far beyond any the program writes (its longest fields are narrations and
// notes), and small enough that a row is read, checked and put in place in
// a bounded part of memory, whatever the archive's size.
inline constexpr std::size_t kArchiveRowLimit = std::size_t{16} << 20;
inline constexpr const char* kArchiveRowLimitText = "16 MB";

// What a read of an archive's data is told, in the archive's order.
struct ArchiveDataReader {
    // The rows of a table begin (its name and columns; rows left empty).
    std::function<void(const ArchiveTable& table)> table;
    // One row of that table, in the COPY form (see CopyFields).
    std::function<void(std::string_view row)> row;
    // Its rows are over.
    std::function<void()> tableEnd;
    std::function<void(const ArchiveSequenceValue& sequence)> sequence;
};

// The data of `archive` alone, told to `reader` a row at a time: the rows of
// every table of the schema "public" and where each of its sequences stood,
// read from what the restore tool writes, never run, never more than a row
// of it held here; large objects are passed over. Whatever else the data
// holds raises kErrFileDamaged, its text naming why in our words: another
// schema's table ("... holds rows of a table that is not the program's:
// pg_catalog.pg_authid."), a row longer than kArchiveRowLimit, a sequence
// value a sequence cannot hold, a statement of another form. A tool that cannot read the archive raises
// kErrEngine with its words.
void StreamArchiveData(const ServerTools& tools, const std::filesystem::path& archive,
                       const ArchiveDataReader& reader);

// StreamArchiveData's rows and sequences gathered in memory: for an archive
// whose size is known to be small (the system database's, once checked).
ArchiveData ReadArchiveData(const ServerTools& tools, const std::filesystem::path& archive);

// The fields of one row in the COPY form: Null for \N, the text with its
// backslash escapes undone otherwise.
std::vector<std::optional<std::string>> CopyFields(std::string_view row);

// Dumps the definitions alone of the database `address` names into `target`
// (which must not exist), in the custom format, as DumpServerDatabase does.
void DumpServerSchema(const ServerTools& tools, const DatabaseAddress& address, const std::filesystem::path& target);

// Sets the mark of the database `db` is connected to: the database's comment,
// which every later dump of it carries in its own entries. Only the owner may
// set it. The mark travels as a bound value, never in SQL text.
void MarkServerDatabase(Connection& db, const std::string& mark);

// Runs every definition `archive` holds (its checks, defaults, routines,
// triggers and grants among them) as the role `address` signs in as: never
// for an archive anyone but the program itself may have written. The backup
// program's restore puts only an archive's rows in place (ReadArchiveData).
// Restores `archive` over the database `address` names, in one transaction
// that stops at the first error (objects are dropped first when present), so
// a failure leaves the database as it was. Raises kErrEngine with the tool's
// words on failure.
void RestoreServerDatabase(const ServerTools& tools, const DatabaseAddress& address,
                           const std::filesystem::path& archive);

}  // namespace veltrano

// A server restore that never runs what an archive defines. An archive is a
// file anyone who reaches the backup folder may have made, and its
// definitions (a check or default calling a function, a trigger, a grant)
// would run as whoever restores it, the administrator among them. So an
// archive is first held against the definitions of the database it is to
// replace: one holding anything else is refused before anything is changed.
// The database's tables are then made again from the program's own schema
// and the archive gives only their rows and where their sequences stood.
// Read next: platform/db/ServerArchive.h (how an archive is read),
// data/schema/Schema.h and SchemaUpgrade.h (what the tables are made from).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/schema/Schema.h"
#include "platform/db/ServerArchive.h"

namespace veltrano {

class Connection;

// The entries of `archive` that `reference` (an archive of the definitions
// of a database the program made) does not account for: an entry it does
// not list (a function, trigger, rule, policy, extension, table or comment
// of its own), data of a table or sequence it does not have, or a grant,
// default grant, column default or other setting that reads otherwise. The
// database's own comment is left to the caller, which reads it as the
// archive's mark; large objects, which nothing restores, are passed over.
// Empty when there are none.
std::vector<std::string> EntriesOutsideReference(const ServerTools& tools, const std::filesystem::path& archive,
                                                 const std::filesystem::path& reference);

// The objects of `archive` the program's own schema of `database` does not
// make, each named in our words ("the table public.vt_extra", "the function
// public.vt_extra()"): a table or its rows, a view, a sequence, a function,
// a trigger, a rule, a policy, a type, an extension or schema of its own,
// or any of them in another schema. Held against the source the program
// makes its tables from, never against a live database, which a desk may
// have added to. Read from the archive's list alone. Empty when none.
std::vector<std::string> ArchiveObjectsNotTheProgramsOwn(const ServerTools& tools,
                                                         const std::filesystem::path& archive,
                                                         schema::Database database);

// The tables of the program's own schema of `database` on the server (the
// source it makes them from, never a live database a desk may have added
// to), each with its columns, both as the server keeps their names.
const std::map<std::string, std::set<std::string>>& ProgramTables(schema::Database database);

// How the comparison and the load read the tables of an archive, one
// reading for both: each table's rows come in one entry, of a table the
// program makes, naming no column that table lacks; a system archive's
// entry names every column (each backup the program writes does), since a
// column left out would take the table's default where the comparison
// could only read no value. A company archive of an earlier version may
// lack a column the program added since: the load gives it its default and
// the program's next opening brings the rows up. Table raises
// kErrFileDamaged, naming the table and column in our words.
class ArchiveTableReading {
public:
    ArchiveTableReading(std::filesystem::path archive, schema::Database database);
    void Table(const ArchiveTable& table);

private:
    std::filesystem::path archive_;
    schema::Database database_;
    std::set<std::string> seen_;
};

// The reading above over the whole of `archive`'s data, before anything is
// asked: raises as ArchiveTableReading does, and as StreamArchiveData does.
void CheckArchiveTables(const ServerTools& tools, const std::filesystem::path& archive, schema::Database database);

// How the rows are put in place.
struct RowRestorePlan {
    schema::Database database = schema::Database::Company;
    // The role that writes the rows, when the owner's session may act as it
    // (the desks' role, which may write the books but change no table);
    // empty, or one it may not act as: the owner writes them.
    std::string loader;
    // Run as the owner once the tables stand: the grants the database's
    // users need on what was made again.
    std::function<void(Connection& owner)> grant;
};

// Replaces everything of the schema "public" of the database `owner` (its
// owner's session) is connected to, but what an extension put there, with
// the tables of the program's schema and fills them with the data of
// `archive`, read a batch of rows at a time (StreamArchiveData), so that no
// archive is ever held whole in memory. A company's rows keep the version
// they carry, for the program's next opening to bring up to date (a newer
// program's are refused). One transaction: a failure raises and leaves the
// database as it was.
void PutArchiveRows(Connection& owner, const ServerTools& tools, const std::filesystem::path& archive,
                    const RowRestorePlan& plan);

}  // namespace veltrano

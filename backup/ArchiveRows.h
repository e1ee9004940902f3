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
// archive's mark. Empty when there are none.
std::vector<std::string> EntriesOutsideReference(const ServerTools& tools, const std::filesystem::path& archive,
                                                 const std::filesystem::path& reference);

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

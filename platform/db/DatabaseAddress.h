// Where a connection string points, taken apart: the one reading of a
// connection string, used by the connection itself when it opens and by the
// work on a database as a whole (a server database goes to the server's own
// dump and restore tools, ServerArchive.h; a file database to FileDatabase.h).
// The password is never part of it: connection strings hold none.
// Read next: Connection.h (the two shapes of connection string).
#pragma once

#include <string>
#include <string_view>

#include "platform/db/Connection.h"

namespace veltrano {

struct DatabaseAddress {
    DbKind kind = DbKind::File;
    std::string file;      // the file kind's Data Source
    std::string host;      // the server kind's Host (a socket folder or a host name)
    std::string port;      // empty: the tools' default
    std::string database;  // "Database" or "Initial Catalog"
    std::string user;      // "User ID" or "User"
};

// Raises kErrBadConnectionString for a string of neither shape.
DatabaseAddress AddressOf(std::string_view connectionString);

}  // namespace veltrano

// Where a connection string points, taken apart for the programs that work on
// a database as a whole (the backup program hands a server database to the
// server's own dump and restore tools, a file database to FileDatabase.h).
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
    std::string database;
    std::string user;      // "User ID"
};

// Raises kErrBadConnectionString for a string of neither shape.
DatabaseAddress AddressOf(std::string_view connectionString);

}  // namespace veltrano

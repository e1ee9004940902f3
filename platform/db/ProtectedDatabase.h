// A database that refuses to open without its password: the salted slow hash
// of the password is kept inside the database itself, in the one-row table
// DbGuard (Id 1, PasswordHash). Used for the system database.
// The password is never logged, shown or stored in clear.
// Read next: Connection.h, common/Password.h (the hash).
#pragma once

#include <string_view>

namespace veltrano {

class Connection;

inline constexpr const char* kGuardTable = "DbGuard";

// Stores (or replaces) the hash of `password` in the database of `connection`,
// creating DbGuard when missing; opens the connection when closed. Raises the
// engine's failure.
void StoreDatabasePassword(Connection& connection, std::string_view password);

// Makes the table that holds the guard row, when missing, without a row.
void CreateDatabaseGuard(Connection& connection);

// Opens `connection` and checks `password` against the stored hash. When it
// does not verify, or the database holds no hash, the connection is closed
// again and Error kErrNotValidPassword (3031) "Not a valid password." is raised.
void OpenProtected(Connection& connection, std::string_view password);

}  // namespace veltrano

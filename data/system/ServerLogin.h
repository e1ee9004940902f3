// How a program signs in to the server as the role a company-year's
// connection string names: with the installation's password for that host,
// port and role (platform/config/ServerPasswordFile.h) when it keeps one,
// otherwise with none, and libpq reads the user's own password file. Every
// opener of a server company database goes through here: the chooser, the
// bills receivable screen, the year end, the wizard's steps, the backup
// program. Nothing here shows or logs the password.
// Read next: SystemDatabase.h (the role's name), wizard/CompanyCreation.h
// (where the password is first asked and kept).
#pragma once

#include <string>

#include "platform/config/ServerPasswordFile.h"

namespace veltrano {

class Connection;

// Host, port, database and role of a server connection string; raises
// kErrBadConnectionString for a string of neither shape.
ServerLogin ServerLoginOf(const std::string& connectionString);
// The installation's password for the login `connectionString` names; empty
// for a file database and when the installation keeps none.
std::string InstallationPasswordFor(const std::string& connectionString);
// Gives `connection` (not yet open) that password when there is one.
void UseInstallationPassword(Connection& connection);

}  // namespace veltrano

// How every program reaches the system database file: its connection string
// and its password, a setting of the installation. Shared by the main program
// and the backup program, so both open it the same way (OpenProtected).
// Read next: platform/db/ProtectedDatabase.h (the check of the password),
// data/schema/Schema.h (the default password the databases are made with).
#pragma once

#include <string>

namespace veltrano {

// The system database's password: the INI setting GLOBAL/SystemDatabasePassword
// when present (the INI file is mode 0600), else the value the system
// databases are made with. Never logged or shown.
std::string SystemDatabasePassword();

// The product's server role, owner of the company databases the new-company
// wizard makes: INI GLOBAL/ServerLogin, "qv" when unset. Its password is the
// installation's own, never a setting of the INI or a value of the program
// (ServerLogin.h).
std::string ProductRole();

// The connection string of the system database file `path`.
std::string SystemDatabaseConnectionString(const std::string& path);

}  // namespace veltrano

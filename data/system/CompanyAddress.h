// Where a company-year's database is reached. The company register
// (Comp2FY.ConnectionString) and a company's record of its next year
// (Par.NextFYDB) name it; on a server installation every desk reads those
// rows, and the books (Par among them) are the desks' to write. So of a
// server database only its name is taken from them, and only a name of the
// form the program gives company databases: the server, its port and the
// role come from this desk's own configuration (KV2003.INI, SystemDatabase.h),
// and no row can send a sign-in, or the administrator's password, to a server
// of its choosing. A file company's path is taken as it stands.
//
// Before the administrator's role acts on a server database that a row
// names (an upgrade, a restore), the database must also show that it is a
// company database of this installation: RequireCompanyDatabaseOfInstallation.
// Read next: SystemDatabase.h (the desk's server and roles),
// app/core/CompanyUpgrade.h (the upgrade that asks the administrator).
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

// A register row, or a database, that is no company database of this
// installation; the description names it and says that nothing was done.
inline constexpr long kErrNotCompanyDatabase = 3436;

// Whether `name` is a name the program gives a company database: letters,
// digits and '_' (the wizard's alias and year code, the new year's name),
// at most 63 of them, and none of the server's own databases (postgres,
// template0, template1) nor the installation's system database.
bool IsCompanyDatabaseName(std::string_view name);

// What the register (and Par.NextFYDB) keeps of a server company database:
// its name alone.
std::string RegisteredServerCompany(std::string_view database);

// How this desk reaches the company database `registered` names: a file
// company's string as it stands; a server company's name on this desk's
// server as the desks' role (ProductRole). Raises kErrNotCompanyDatabase
// for a server name of another form, kErrBadConnectionString for a string
// of neither shape.
std::string CompanyConnectionString(std::string_view registered);

// Raises kErrNotCompanyDatabase unless the open server database `db` is a
// company database of this installation: on this desk's server under a
// company database's name, its version table and its parameter table made
// by the database's owner (which no desk is on a server set up by the
// program, and no desk can make tables for), and none of the system
// database's tables. Nothing is written. A file database passes.
void RequireCompanyDatabaseOfInstallation(Connection& db);

}  // namespace veltrano

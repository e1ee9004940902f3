// How every program reaches the system database file: its connection string
// and its password, a setting of the installation. Shared by the main program
// and the backup program, so both open it the same way (OpenProtected).
// Read next: platform/db/ProtectedDatabase.h (the check of the password),
// data/schema/Schema.h (the default password the databases are made with).
#pragma once

#include <string>

#include "platform/db/ServerSession.h"

namespace veltrano {

// The system database's password: the INI setting GLOBAL/SystemDatabasePassword
// when present (the INI file is mode 0600), else the value the system
// databases are made with. Never logged or shown.
std::string SystemDatabasePassword();

// The product's server role, the one the company databases are granted to
// and their stored connections name: INI GLOBAL/ServerDesksRole, else
// ServerLogin, "qv" when neither is set. Its password is the
// installation's own, never a setting of the INI or a value of the program
// (ServerLogin.h).
std::string ProductRole();

// The connection string of the system database file `path`.
std::string SystemDatabaseConnectionString(const std::string& path);

// The installation's PostgreSQL server as KV2003.INI names it: GLOBAL/SERVER
// (a host or a socket folder; "localhost" when empty) and GLOBAL/ServerPort
// (empty: libpq's default).
struct InstallationServer {
    std::string host;
    std::string port;
};
InstallationServer InstallationServerOf();

// How this desk's server sessions are made (platform/db/ServerSession.h), as
// KV2003.INI names it: GLOBAL/ServerRootCert, a file of root certificates
// the server's certificate must chain to (empty: TLS without that check),
// and GLOBAL/ServerStatementTimeout, the milliseconds one statement may run
// (0: no limit; empty, or anything but a whole number from 0 to 2147483647:
// ten minutes).
inline constexpr const char* kServerRootCertSetting = "ServerRootCert";
inline constexpr const char* kServerStatementTimeoutSetting = "ServerStatementTimeout";
ServerSessionSettings InstallationServerSession();
// Makes every server connection this program opens from now on carry them;
// each program calls it as it starts, and set-up once it has the INI.
void ApplyInstallationServerSession();

// "Provider=PostgreSQL;Host=<host>[;Port=<port>];Database=<database>;User ID=<role>"
std::string ServerConnectionString(const InstallationServer& server, const std::string& database,
                                   const std::string& role);

// The server role that creates databases (set-up, new companies, new years):
// INI GLOBAL/ServerAdminRole, "postgres" when unset. Its password is asked
// for the one operation and never kept.
std::string ServerAdminRole();

// Where the installation keeps its system database. A desk alone keeps it in
// the file PATHS/VOSSYS names; the desks of a server installation share one
// database on the installation's server, named by INI GLOBAL/SystemDatabase
// and reached as the product role. VOSSYS is written on every desk all the
// same: the data folder (reports, templates, file companies) is found from it.
inline constexpr const char* kSystemDatabaseSetting = "SystemDatabase";
// INI GLOBAL: the role every desk of a server installation belongs to, which
// the stored connections name and the databases are granted to; set where
// ServerLogin names this desk's own role (older desks sign in as the shared
// role itself and have no such setting).
inline constexpr const char* kServerDesksRoleSetting = "ServerDesksRole";
// The role this desk signs in as: INI GLOBAL/ServerLogin, else ProductRole().
std::string DeskLoginRole();
inline constexpr const char* kDefaultServerSystemDatabase = "veltrano_system";
bool SystemDatabaseOnServer();
// The connection string of this installation's system database, on the
// server or in the file, as above. Every program opens it through here.
std::string InstallationSystemDatabase();

}  // namespace veltrano

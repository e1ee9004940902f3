// Opening this installation's system database, wherever it lives: the file
// of a desk alone or the shared database on the installation's server
// (SystemDatabase.h). The server is signed in to as the product role with
// the installation's password for it (ServerLogin.h), else libpq reads the
// user's own password file; either way the database's own password is
// checked (OpenProtected). The main program's login, screen rights and
// lookups, the security manager and the backup program open it through here.
// Read next: SystemDatabase.h, platform/db/ProtectedDatabase.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;
struct DatabaseAddress;

// The failure of a system database that cannot be reached at all (the file
// missing, the server down or refusing the login): our text naming where it
// was looked for, the engine's words kept apart (Error::EngineText).
inline constexpr long kErrSystemDatabaseNotOpened = 3423;

// What a person reads when `connectionString`'s system database cannot be
// opened: where it is, and what to check; for a server that offered no
// protected sign-in (`cause` kErrServerInsecure, `causeText` its text), what
// it lacked instead, whose password was kept back included.
std::string SystemDatabaseUnreachableText(const std::string& connectionString, long cause = 0,
                                          const std::string& causeText = {});

// A server as a person reads it: "<host>:<port>", libpq's defaults filled in
// (ServerPlaceText).
std::string ServerNameOf(const DatabaseAddress& address);
// What to check when the server `address` names refuses or cannot be
// reached: its running, this desk's way to it, and the password this desk
// keeps for the role it signs in as (its own, where the installation gives
// each desk one, not the shared role the connection names).
std::string ServerCheckAdvice(const DatabaseAddress& address);

// Opens InstallationSystemDatabase() with its password. Raises
// kErrSystemDatabaseNotOpened when it cannot be opened, kErrNotValidPassword
// when its password does not verify. Nothing with a password is shown.
std::shared_ptr<Connection> OpenSystemDatabase();

// The same for the system database `connectionString` names.
std::shared_ptr<Connection> OpenSystemDatabase(const std::string& connectionString);
// The same, checked with `password` in place of the installation's setting
// (the main program's screens are handed the password they check with).
std::shared_ptr<Connection> OpenSystemDatabase(const std::string& connectionString, std::string_view password);

// The server system database `connectionString` names, signed in to as the
// administrator role `adminRole` in place of the desks' role: the session
// for writing users, groups, members, rights and admissions, which the
// desks' role may only read. `password` and `ask` as OpenServerAdministration
// takes them (ServerAdministration.h): asked when the server wants one that
// nobody gave, held by the caller for the one operation and never stored.
// Raises kErrServerAdministration with its message when the sign-in fails,
// kErrNotValidPassword when the database's own password does not verify.
std::shared_ptr<Connection> OpenSystemDatabaseAsAdministrator(
    const std::string& connectionString, const std::string& adminRole, std::string& password,
    const std::function<std::optional<std::string>(const std::string& question)>& ask);

}  // namespace veltrano

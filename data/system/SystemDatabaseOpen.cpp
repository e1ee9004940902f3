/*
 * Opens the system database for a desk or for the administrator, and words the failure when a desk
 * cannot reach it. The shorter OpenSystemDatabase overloads fill in the installation's connection
 * string and password and end in the last one. There the server password is set first, then the
 * connection opens, then the database's own password is checked.
 */
#include "data/system/SystemDatabaseOpen.h"

#include "common/Error.h"
#include "data/system/ServerAdministration.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/db/ServerSession.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano";

}  // namespace

std::string ServerNameOf(const DatabaseAddress& address) { return ServerPlaceText(address.host, address.port); }

std::string ServerCheckAdvice(const DatabaseAddress& address) {
    // No password is passed, so DeskSignIn has none to compare and a shared role in the address
    // comes out as this desk's own.
    return "Check that the server is running and reachable from this desk, and that this desk keeps the password"
           " of the role '" + ServerSignInRole(address.host, address.port, address.user, {}) + "'.";
}

std::string SystemDatabaseUnreachableText(const std::string& connectionString, long cause,
                                          const std::string& causeText) {
    const DatabaseAddress address = AddressOf(connectionString);
    if (address.kind == DbKind::File) return "The system database '" + address.file + "' cannot be opened.";
    const std::string text =
        "The system database '" + address.database + "' on the server " + ServerNameOf(address) + " cannot be opened.";
    // The server is there; it is what it offers that stopped the sign-in.
    if (cause == kErrServerInsecure && !causeText.empty()) return text + " " + causeText;
    return text + " " + ServerCheckAdvice(address);
}

std::shared_ptr<Connection> OpenSystemDatabase() { return OpenSystemDatabase(InstallationSystemDatabase()); }

std::shared_ptr<Connection> OpenSystemDatabase(const std::string& connectionString) {
    return OpenSystemDatabase(connectionString, SystemDatabasePassword());
}

std::shared_ptr<Connection> OpenSystemDatabase(const std::string& connectionString, std::string_view password) {
    auto db = std::make_shared<Connection>(connectionString);
    // Must come before Open, which signs in with it. For a file database InstallationPasswordFor
    // returns nothing and this changes nothing.
    UseInstallationPassword(*db);
    try {
        db->Open();
    } catch (const Error& e) {
        // The first number stays as the cause, and the description stands in when the engine gave
        // no text, so the original reason is kept.
        throw Error(kErrSystemDatabaseNotOpened, kSource,
                    SystemDatabaseUnreachableText(connectionString, e.Number(), e.Description()),
                    e.Number(), e.EngineText().empty() ? e.Description() : e.EngineText());
    }
    // Outside the try, so a wrong database password keeps its own error number instead of reading
    // as an unreachable server.
    OpenProtected(*db, password);
    return db;
}

std::shared_ptr<Connection> OpenSystemDatabaseAsAdministrator(
    const std::string& connectionString, const std::string& adminRole, std::string& password,
    const std::function<std::optional<std::string>(const std::string& question)>& ask) {
    const DatabaseAddress at = AddressOf(connectionString);
    // Only host, port and database are taken from the string; its user gives way to adminRole. The
    // false skips the CREATEDB check, as no database is made here.
    auto db = std::make_shared<Connection>(OpenServerAdministration(
        ServerConnectionString(InstallationServer{at.host, at.port}, at.database, adminRole), password, ask, false));
    // Checks the installation's setting, not `password`, which is the administrator's sign-in to
    // the server.
    OpenProtected(*db, SystemDatabasePassword());
    return db;
}

}  // namespace veltrano

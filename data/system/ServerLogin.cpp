#include "data/system/ServerLogin.h"

#include "common/Error.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/ServerSession.h"

namespace veltrano {

namespace {

// A connection naming the desks' role signs in as this desk's own role,
// unless it carries a password other than the one kept for that role (a
// sign-in as the shared role itself, with its own password).
std::string DeskSignIn(const std::string& host, const std::string& port, const std::string& user,
                       const std::string& password) {
    try {
        if (ReadIniValue("GLOBAL", kServerDesksRoleSetting).empty() || user != ProductRole()) return user;
        const std::string own = DeskLoginRole();
        if (own == user) return user;
        if (!password.empty() && StoredServerPassword(ServerLogin{host, port, {}, own}) != password) return user;
        return own;
    } catch (const Error&) {
        return user;  // an unreadable INI file names no desk's role
    }
}

const bool kDeskSignInSet = (SetServerSignInRule(&DeskSignIn), true);

}  // namespace

ServerLogin ServerLoginOf(const std::string& connectionString) {
    const DatabaseAddress address = AddressOf(connectionString);
    return ServerLogin{address.host, address.port, address.database, address.user};
}

std::string InstallationPasswordFor(const std::string& connectionString) {
    if (AddressOf(connectionString).kind != DbKind::Server) return {};
    ServerLogin login = ServerLoginOf(connectionString);
    login.role = ServerSignInRole(login.host, login.port, login.role, {});
    return StoredServerPassword(login).value_or(std::string());
}

void UseInstallationPassword(Connection& connection) {
    std::string password = InstallationPasswordFor(connection.ConnectionString());
    if (!password.empty()) connection.SetServerPassword(std::move(password));
}

}  // namespace veltrano

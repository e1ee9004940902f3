#include "data/system/ServerLogin.h"

#include "platform/db/Connection.h"
#include "common/Error.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ProtectedDatabase.h"

namespace veltrano {

ServerLogin ServerLoginOf(const std::string& connectionString) {
    const DatabaseAddress address = AddressOf(connectionString);
    return ServerLogin{address.host, address.port, address.database, address.user};
}

std::string InstallationPasswordFor(const std::string& connectionString) {
    if (AddressOf(connectionString).kind != DbKind::Server) return {};
    return StoredServerPassword(ServerLoginOf(connectionString)).value_or(std::string());
}

void UseInstallationPassword(Connection& connection) {
    std::string password = InstallationPasswordFor(connection.ConnectionString());
    if (!password.empty()) connection.SetServerPassword(std::move(password));
}

void OpenSystemDatabase(Connection& connection, std::string_view password) {
    UseInstallationPassword(connection);
    if (connection.Kind() == DbKind::Server && !connection.IsOpen()) {
        try {
            connection.Open();
        } catch (const Error& e) {
            if (e.Number() != kErrEngine) throw;
            const ServerLogin login = ServerLoginOf(connection.ConnectionString());
            throw Error(kErrSystemDatabaseUnreachable, "Veltrano",
                        "The system database " + login.database + " on the server " + login.host +
                            " could not be opened: the server is not reachable, or it refused the sign-in of " +
                            login.role + ".",
                        e.Number(), e.Description());
        }
    }
    OpenProtected(connection, password);
}

}  // namespace veltrano

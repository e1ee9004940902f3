#include "data/system/ServerLogin.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"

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

}  // namespace veltrano

#include "platform/db/DatabaseAddress.h"

#include "platform/db/ConnectionString.h"

namespace veltrano {

DatabaseAddress AddressOf(std::string_view connectionString) {
    const auto parts = detail::ConnectionString::Parse(connectionString);
    DatabaseAddress address;
    address.kind = Connection(std::string(connectionString)).Kind();
    if (address.kind == DbKind::File) {
        address.file = parts.Get("Data Source").value_or("");
        return address;
    }
    address.host = parts.Get("Host").value_or("");
    address.port = parts.Get("Port").value_or("");
    address.database = parts.Get("Database").value_or("");
    address.user = parts.Get("User ID").value_or("");
    return address;
}

}  // namespace veltrano

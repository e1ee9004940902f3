/*
 * Chooses the kind of database by which keys are present, then copies out that kind's fields. Data
 * Source is looked for first, so a Host beside it is ignored.
 */
#include "platform/db/DatabaseAddress.h"

#include "common/Error.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

DatabaseAddress AddressOf(std::string_view connectionString) {
    const auto parts = detail::ConnectionString::Parse(connectionString);
    DatabaseAddress address;
    if (parts.Has("Data Source")) {
        address.kind = DbKind::File;
        address.file = parts.Get("Data Source").value_or("");
        return address;
    }
    // Database alone is enough for the server kind; the host then stays empty.
    if (!parts.Has("Host") && !parts.Has("Database"))
        throw Error(kErrBadConnectionString, kDbSource,
                    "Invalid connection string: it names neither a Data Source nor a Host.");
    address.kind = DbKind::Server;
    address.host = parts.Get("Host").value_or("");
    address.port = parts.Get("Port").value_or("");
    // The second name counts only when the first is absent: an empty "Database=" still wins.
    address.database = parts.Get("Database").value_or(parts.Get("Initial Catalog").value_or(""));
    address.user = parts.Get("User ID").value_or(parts.Get("User").value_or(""));
    return address;
}

}  // namespace veltrano

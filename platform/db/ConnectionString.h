// Inside the database layer only: a connection string taken apart
// ("Key=Value;Key=Value", keys without case, values trimmed, a value
// may be quoted with " or ' to hold ';'). A password key is refused.
// Read next: Connection.h (the shapes accepted).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano::detail {

class ConnectionString {
public:
    // Raises kErrBadConnectionString for a malformed string or a password key.
    static ConnectionString Parse(std::string_view text);

    std::optional<std::string> Get(std::string_view key) const;
    bool Has(std::string_view key) const { return Get(key).has_value(); }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace veltrano::detail

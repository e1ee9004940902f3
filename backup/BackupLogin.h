// Who may start the backup program: the administrator only (user ADMIN,
// active, level 99), since it replaces whole databases. The password is
// checked against its stored hash; every refusal is the same "Invalid User".
// Read next: common/Password.h.
#pragma once

#include <string>

namespace veltrano {

class Connection;

inline constexpr const char* kTextInvalidUser = "Invalid User";

// True only for the administrator with the right password.
bool AdministratorLogin(Connection& system, const std::string& userId, const std::string& password);

}  // namespace veltrano

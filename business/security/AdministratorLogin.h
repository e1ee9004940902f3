// Who may start the programs that change users, rights or whole databases
// (the backup program and the security manager): the administrator only,
// user ADMIN, active, at level 99. The password is checked against its
// stored hash; every refusal is the same "Invalid User", and a refusal costs
// the same hash check whichever test refuses.
// Read next: common/Password.h, AdministratorRights.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

inline constexpr const char* kTextInvalidUser = "Invalid User";

// True only for the administrator with the right password, read from the
// system database `system`. A failing read raises.
bool AdministratorLogin(Connection& system, std::string_view userId, std::string_view password);

}  // namespace veltrano

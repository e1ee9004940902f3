// The administrator is never locked out of a company he made: the set-up
// puts ADMIN into a group of his own, and making a company or its next
// financial year gives every group holding ADMIN every right on the new
// company-year and on every program of the program list. Only what is
// missing is added: a row the security manager narrowed is left as it is, so
// rights can still be taken away there.
//
// Each call writes through the security business objects on the caller's
// holder of the system database, inside the caller's transaction: a failure
// has shown its box and returns false, and the caller rolls back.
// Read next: RightsLetters.h (the letters a row may hold), boUserSecurity.h
// (how the rows become rights).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {

class daCommon;

// The administrator's user id, and the name of the group the set-up makes.
inline constexpr const char* kAdministratorUser = "ADMIN";
inline constexpr const char* kAdministratorsGroupName = "Administrators";

// The active groups in which ADMIN is an active member, in the order read.
std::vector<std::string> AdministratorGroups(const std::shared_ptr<daCommon>& system);

// Makes the group "Administrators" with ADMIN in it when no active group
// holds him. The ids of the groups holding him afterwards, or nothing after
// a failure.
std::optional<std::vector<std::string>> EnsureAdministratorGroup(const std::shared_ptr<daCommon>& system);

// Gives the groups holding ADMIN (made first if missing) every letter their
// kind allows on the company-year `comp2FYId` and on every active program
// for `companyId`, where they hold no row yet.
bool GrantAdministratorRights(const std::shared_ptr<daCommon>& system, const std::string& companyId,
                              const std::string& comp2FYId);

}  // namespace veltrano

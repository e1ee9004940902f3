/*
 * Tests a login in two stages: the id must match the administrator's before the database is asked,
 * then the stored hash, the status and the level must all agree.
 */
#include "business/security/AdministratorLogin.h"

#include "business/security/AdministratorRights.h"
#include "common/AsciiText.h"
#include "common/Password.h"
#include "platform/db/Connection.h"

namespace veltrano {
namespace {

constexpr long kAdministratorLevel = 99;

}  // namespace

bool AdministratorLogin(Connection& system, std::string_view userId, std::string_view password) {
    const std::string id(TrimBlanks(userId));
    if (!EqualsNoCase(id, kAdministratorUser)) return VerifyForUnknownUser(password);
    Recordset rs = system.OpenRecordset(
        "SELECT \"sPassword\", \"Level\", \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {id},
        RecordsetType::Snapshot);
    if (rs.Eof()) return VerifyForUnknownUser(password);
    // Verified before status and level are looked at, so an inactive or lower-level row still
    // costs the full hash check.
    const bool verified = VerifyPassword(rs["sPassword"].TextOr(""), password);
    return verified && rs["Status"].TextOr("") == "A" && rs["Level"].IntOr(0) == kAdministratorLevel;
}

}  // namespace veltrano

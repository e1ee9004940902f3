#include "backup/BackupLogin.h"

#include "common/AsciiText.h"
#include "common/Password.h"
#include "platform/db/Connection.h"

namespace veltrano {
namespace {

constexpr long kAdministratorLevel = 99;

// An unknown user costs the same hash check as a known one, so the time a
// refusal takes does not tell which user ids exist.
void VerifyAgainstNobody(const std::string& typed) {
    static const std::string nobody = HashPassword("\x01 no such user \x01");
    VerifyPassword(nobody, typed);
}

}  // namespace

bool AdministratorLogin(Connection& system, const std::string& userId, const std::string& password) {
    const std::string id(TrimBlanks(userId));
    if (!EqualsNoCase(id, "ADMIN")) {
        VerifyAgainstNobody(password);
        return false;
    }
    Recordset rs = system.OpenRecordset(
        "SELECT \"sPassword\", \"Level\", \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {id},
        RecordsetType::Snapshot);
    if (rs.Eof()) {
        VerifyAgainstNobody(password);
        return false;
    }
    const bool verified = VerifyPassword(rs["sPassword"].TextOr(""), password);
    return verified && rs["Status"].TextOr("") == "A" && rs["Level"].IntOr(0) == kAdministratorLevel;
}

}  // namespace veltrano

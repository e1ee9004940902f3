#include "app/shell/ChangePasswordRules.h"

#include <cstdint>
#include <string>

#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

bool ChangePasswordRules::Save(std::string_view userId, std::string_view oldPassword, std::string_view newPassword,
                               std::string_view confirmation) {
    // A failure inside the check has been shown by VerifyPassword already.
    if (g_.VerifyPassword(userId, oldPassword) != -1) {
        ShowMessage(kOldPasswordInvalid, Icon::Information);
        return false;
    }
    if (newPassword.empty()) {
        ShowMessage(kNewPasswordBlank, Icon::Information);
        return false;
    }
    if (newPassword != confirmation) {
        ShowMessage(kPasswordsDoNotMatch, Icon::Information);
        return false;
    }
    try {
        if (!g_.gSystemDb) throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
        const std::string id(userId);
        const std::string stored = ZRGBL::Encrypt(id, newPassword);
        const std::int64_t changed =
            g_.gSystemDb->Execute("UPDATE \"MstUser\" SET \"sPassword\" = ? WHERE \"sUserID\" = ?", {stored, id});
        if (changed != 1)
            throw Error(kErrNoCurrentRow, "frmChangePassword", "The password of " + id + " was not changed.");
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Information, " " + std::to_string(e.Number()));
        return false;
    }
    return true;
}

}  // namespace veltrano

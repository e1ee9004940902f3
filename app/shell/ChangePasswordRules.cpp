#include "app/shell/ChangePasswordRules.h"

#include <optional>
#include <string>

#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Password.h"
#include "data/system/ServerAdministration.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// A server's system database lets the desks' role read users, not write
// them: the new hash goes through the owner's function, which takes it only
// with the proof of the old password. A database set up before it had that
// function still belongs to the desks' role, which writes the row itself.
bool Stored(Connection& system, const std::string& id, std::string_view oldPassword, const std::string& hash) {
    const std::string function = std::string("public.") + Dialect::QuoteIdentifier(kSetOwnPasswordFunction);
    if (system.Kind() == DbKind::Server &&
        !system.Query("SELECT to_regprocedure(?)", {function + "(text, text, text)"}).Field(0).IsNull()) {
        Recordset row = system.Query("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {id});
        const std::optional<std::string> proof =
            row.Eof() ? std::nullopt : PasswordProof(row.Field(0).TextOr(""), oldPassword);
        if (!proof) return false;
        return system.Query("SELECT " + function + "(?, ?, ?)", {id, *proof, hash}).Field(0).BoolOr(false);
    }
    return system.Execute("UPDATE \"MstUser\" SET \"sPassword\" = ? WHERE \"sUserID\" = ?", {hash, id}) == 1;
}

}  // namespace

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
        if (!Stored(*g_.gSystemDb, id, oldPassword, stored))
            throw Error(kErrNoCurrentRow, "frmChangePassword", "The password of " + id + " was not changed.");
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Information, " " + std::to_string(e.Number()));
        return false;
    }
    return true;
}

}  // namespace veltrano

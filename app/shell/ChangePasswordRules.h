// The rules of "Change Password" (frmChangePassword) without widgets: the
// logged-in user replaces his own password in MstUser of the system
// database. The old one is verified against the stored hash; an empty new
// one is refused, since the login would then take an empty password; the
// new one is stored as a fresh Argon2id hash. A save that changes no row
// (the user was deleted meanwhile) is reported, never passed off as done.
// On a server the desks' role may not write users: the new hash is handed to
// the system database's own function with the proof of the old password
// (data/system/ServerAdministration.h).
// Every refusal and failure is shown through the installed prompt.
// Read next: frmChangePassword.h (the dialog), app/core/ZRGBL.h (VerifyPassword, Encrypt).
#pragma once

#include <string_view>

namespace veltrano {

class ZRGBL;

inline constexpr const char* kOldPasswordInvalid = "Old Password is invalid";
inline constexpr const char* kNewPasswordBlank = "Password cannot be blank";
inline constexpr const char* kPasswordsDoNotMatch = "New Password and Confirm New Password does not match";

class ChangePasswordRules {
public:
    // Works on g.gSystemDb; the caller keeps `g` alive.
    explicit ChangePasswordRules(ZRGBL& g) : g_(g) {}

    // OK: true when the new password of `userId` was stored.
    bool Save(std::string_view userId, std::string_view oldPassword, std::string_view newPassword,
              std::string_view confirmation);

private:
    ZRGBL& g_;
};

}  // namespace veltrano

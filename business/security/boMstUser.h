// One user of the system database (MstUser) as a business object: login id,
// full name, password, level ("0", "1", "2" or "99", the administrator) and
// status ("A" active, "I" inactive). The security manager creates and edits
// users through it; the login context holds one as the logged-in user, with
// only sUserID and Level filled, and reaches the user's rights through
// UserSecurity.
//
// Passwords are stored only as salted slow hashes (common/Password.h): Add
// hashes the plain sPassword, and a typed password is checked with
// PasswordMatches against the stored hash, never by comparing texts. User
// ids compare without letter case in the database, so "admin" and "ADMIN"
// name one user; the id is stored as given.
// Read next: boMstUsers.h (the active users), boUserSecurity.h (the rights).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/Error.h"
#include "business/core/boObject.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

class boUserSecurity;

// The longest user id and password the entry boxes of every program accept.
inline constexpr std::size_t kMaxUserIdLength = 10;
inline constexpr std::size_t kMaxPasswordLength = 10;

class boMstUser : public boObject {
public:
    // The user's rights object, created empty on the first read when none is
    // held; boMstUser never gives it a holder (the rights check does).
    std::shared_ptr<boUserSecurity> UserSecurity();
    void SetUserSecurity(std::shared_ptr<boUserSecurity> security);

    // Deletes the row of sUserID (the data layer removes his memberships).
    bool Delete();
    // Rewrites name, level and status of the row of sUserID; the stored
    // password never changes here, whatever sPassword holds.
    bool Edit();
    // Inserts the user with the hash of the plain sPassword; sPassword
    // itself keeps what the caller put there. A user id or password longer
    // than 10 characters, or a Level that is not a number, fails before
    // anything is written.
    bool Add();

    std::string Status;
    std::string Level;
    // Before Add: the plain password. After a read: the stored hash.
    std::string sPassword;
    std::string sUserName;
    std::string sUserID;

    // True only when `typed` is exactly the password whose hash sPassword
    // holds (as a read fills it); false for an empty or foreign stored form.
    bool PasswordMatches(std::string_view typed) const;

private:
    std::shared_ptr<boUserSecurity> security_;
};

}  // namespace veltrano

// The rules of the main program's user screen (frmUser) without widgets: the
// mode, the fields as the screen shows them, showing a user by id, and the
// save or delete of OK on MstUser of the system database, each in one
// transaction. New users get the salted slow hash of their password and the
// status chosen ("Active" or "Inactive", stored as "A" or "I"). A stored
// password is never put back into the fields: Modify leaves the password
// alone and so does not check it, and writes name, level and status through
// boMstUser. ADMIN stays: he cannot be deleted, made inactive or put below
// level 99, or nobody could keep users again.
// Keeping users is administrator work: OK refuses anyone below level 99.
// Every message goes through the installed prompt with the information icon.
// Read next: frmUser.h (the screen), data/system/daMstUser.h (the row).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {

class ZRGBL;

enum class UserMode { Inquiry = 0, New = 1, Modify = 2, Delete = 3 };
enum class UserField { UserID, FullName, Password, Confirm, Level };

struct UserFields {
    std::string userId;
    std::string fullName;
    std::string password;
    std::string confirm;
    std::string level = "0";
    std::string status = "Active";  // "Active" or "Inactive"
    // The user shown holds a stored password; it is never put into the
    // password boxes, but one stored empty fails Modify's password check.
    bool passwordStored = false;
};

class UserMaintenance {
public:
    inline static constexpr int kAdministratorLevel = 99;

    // Works on g.gSystemDb; the caller keeps `g` alive.
    explicit UserMaintenance(ZRGBL& g) : g_(g) {}

    // "0", "1", "2", "99".
    static const std::vector<std::string>& Levels();
    // "Active", "Inactive".
    static const std::vector<std::string>& Statuses();
    // " [Inquiry]", " [New]", ...
    static std::string CaptionSuffix(UserMode mode);

    UserMode Mode() const { return mode_; }
    // Takes the mode and clears the fields.
    void SetMode(UserMode mode);
    void ClearFields();

    UserFields fields;

    // Leaving the id field: upper case; a non-empty id is shown.
    void LeaveUserId();
    // Shows the user of fields.userId (see the header comment); false when
    // it is not shown (missing, or present in New, or a failure shown).
    bool ShowUser();
    // OK: the mode's save or delete. Returns the field to put the focus in:
    // the field a check refused, else UserID; nullopt in Inquiry.
    std::optional<UserField> Ok();
    // True when the last Ok committed its save or delete.
    bool Saved() const { return saved_; }

private:
    std::optional<UserField> CheckEntry(bool withPassword);
    void SaveNew();
    void SaveModify();
    void DeleteUser();

    ZRGBL& g_;
    UserMode mode_ = UserMode::Inquiry;
    bool saved_ = false;
};

}  // namespace veltrano

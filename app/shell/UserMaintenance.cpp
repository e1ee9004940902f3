/*
 * Keeps the user rows of the system database for a screen that fills and shows the fields. SetMode
 * picks the task and empties the fields, LeaveUserId loads a row into them, and Ok checks them and
 * passes control to one of three routines for insert, change or delete. Each of these writes
 * inside a transaction guard and sets saved_ and clears the fields only after the commit. A
 * refusal leaves saved_ false, so success is told by Saved() and not by the field Ok returns.
 */
#include "app/shell/UserMaintenance.h"

#include <algorithm>

#include "app/core/ZRGBL.h"
#include "business/security/boMstUser.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "data/system/daMstUser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Shared by ShowUser and by the existence checks before a change or a delete; the id is bound to
// the ? and not built into the text.
constexpr const char* kSelectUser =
    "SELECT \"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = ?";
constexpr const char* kAdministrator = "ADMIN";
constexpr const char* kAdministratorStays = "The user ADMIN must stay active at level 99.";

void Tell(const std::string& text) { ShowMessage(text, Icon::Information); }

// The failure box of this screen: the description, titled with the number.
void TellFailure(const Error& e) { ShowMessage(FailureText(e), Icon::Information, std::to_string(e.Number())); }

// The chosen level; the list offers only whole numbers.
int LevelOf(const std::string& text) {
    try {
        return ToInt32(Val(text));
    } catch (...) {
        // A conversion that throws gives 0, the lowest level on offer.
        return 0;
    }
}

}  // namespace

// The list is built on the first call and kept until the program ends, so the reference stays
// good.
const std::vector<std::string>& UserMaintenance::Levels() {
    static const std::vector<std::string> levels{"0", "1", "2", "99"};
    return levels;
}

const std::vector<std::string>& UserMaintenance::Statuses() {
    static const std::vector<std::string> statuses{"Active", "Inactive"};
    return statuses;
}

namespace {

// "A" for "Active", "I" for "Inactive": the first letter of the choice.
std::string StatusCode(const std::string& text) { return StartsWithNoCase(text, "I") ? "I" : "A"; }

}  // namespace

std::string UserMaintenance::CaptionSuffix(UserMode mode) {
    switch (mode) {
        case UserMode::New: return " [New]";
        case UserMode::Modify: return " [Modify]";
        case UserMode::Delete: return " [Delete]";
        case UserMode::Inquiry: break;
    }
    return " [Inquiry]";
}

void UserMaintenance::SetMode(UserMode mode) {
    mode_ = mode;
    // Drops everything typed, passwords included, so that entries made for one mode are not saved
    // by another.
    ClearFields();
}

// The defaults of UserFields come back: level "0", status "Active", and no stored password noted.
void UserMaintenance::ClearFields() { fields = UserFields{}; }

void UserMaintenance::LeaveUserId() {
    fields.userId = ToUpperAscii(fields.userId);
    if (!fields.userId.empty()) ShowUser();
}

bool UserMaintenance::ShowUser() {
    // ClearFields empties the id too, so it is copied first and put back; a failed read then still
    // leaves the typed id standing.
    const std::string id = fields.userId;
    ClearFields();
    fields.userId = id;
    try {
        // Thrown inside the try so that a missing connection is shown in the same failure box as a
        // database error.
        if (!g_.gSystemDb) throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
        Recordset rs = g_.gSystemDb->OpenRecordset(kSelectUser, {id}, RecordsetType::Snapshot);
        if (!rs.Eof()) {
            // In New the good case is that no row exists, yet both outcomes return false; a taken
            // id is told by its message and the emptied fields.
            if (mode_ == UserMode::New) {
                Tell("User Already Exists");
                ClearFields();
                return false;
            }
            fields.userId = rs["sUserID"].TextOr("");
            fields.fullName = rs["sUserName"].TextOr("");
            fields.passwordStored = !rs["sPassword"].TextOr("").empty();
            fields.level = std::to_string(rs["Level"].IsNull() ? 0 : rs["Level"].AsInt());
            // Any stored status other than exactly "A", null included, shows as "Inactive", and a
            // later Modify would write it back as "I".
            fields.status = rs["Status"].TextOr("") == "A" ? "Active" : "Inactive";
            return true;
        }
        if (mode_ != UserMode::New) {
            Tell("Record Does not Exist");
            ClearFields();
        }
        return false;
    } catch (const Error& e) {
        TellFailure(e);
        return false;
    }
}

std::optional<UserField> UserMaintenance::CheckEntry(bool withPassword) {
    if (fields.userId.empty()) {
        Tell("User ID cannot be blank");
        return UserField::UserID;
    }
    if (fields.fullName.empty()) {
        Tell("Fill Name cannot be blank");
        return UserField::FullName;
    }
    if (!withPassword) {
        // Modify keeps the stored password, and checks it as the boxes
        // holding it would be checked: none stored (or no user shown) is a
        // blank password.
        if (mode_ == UserMode::Modify && !fields.passwordStored) {
            Tell("Password cannot be blank");
            return UserField::Password;
        }
        return std::nullopt;
    }
    if (fields.password.empty()) {
        Tell("Password cannot be blank");
        return UserField::Password;
    }
    if (fields.password != fields.confirm) {
        Tell("Password and Confirm Password Does not Match");
        return UserField::Confirm;
    }
    return std::nullopt;
}

std::optional<UserField> UserMaintenance::Ok() {
    // Reset before the first check, so that a refused Ok does not still report the success of an
    // earlier one.
    saved_ = false;
    if (mode_ == UserMode::Inquiry) return std::nullopt;
    if (g_.gUserLevel < kAdministratorLevel) {
        Tell("Only an administrator can keep users.");
        return UserField::UserID;
    }
    // Done again here because Ok does not depend on LeaveUserId having run.
    fields.userId = ToUpperAscii(fields.userId);
    if (mode_ != UserMode::Delete) {
        // Delete needs only the id and skips these checks; the password boxes are checked in New
        // alone.
        if (auto refused = CheckEntry(mode_ == UserMode::New)) return refused;
    }
    try {
        // The three routines below dereference the connection without looking, so this check must
        // come before them.
        if (!g_.gSystemDb) throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
        switch (mode_) {
            case UserMode::New: SaveNew(); break;
            case UserMode::Modify: SaveModify(); break;
            case UserMode::Delete: DeleteUser(); break;
            case UserMode::Inquiry: break;
        }
    } catch (const Error& e) {
        // The transaction guard has already undone the work.
        TellFailure(e);
    }
    return UserField::UserID;
}

void UserMaintenance::SaveNew() {
    // Encrypt takes the id as well as the password, so the upper-casing in Ok has to come first.
    // The slow hashing is finished before the transaction opens.
    const std::string hash = ZRGBL::Encrypt(fields.userId, fields.password);
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(g_.gSystemDb);
    daMstUser user;
    user.Initial(holder);
    user.sUserID = fields.userId;
    user.sUserName = fields.fullName;
    user.sPassword = hash;
    user.Level = LevelOf(fields.level);
    user.Status = StatusCode(fields.status);
    TransactionGuard transaction(*g_.gSystemDb);
    user.InsertRecords();
    transaction.Commit();
    // Stands after the commit: if the insert or the commit throws, saved_ stays false and the
    // fields remain for another try.
    saved_ = true;
    ClearFields();
}

void UserMaintenance::SaveModify() {
    // Judges the values that would be written: ADMIN with "99" and "Active" goes on, while "2" or
    // "Inactive" stops here with the fields kept.
    if (EqualsNoCase(fields.userId, kAdministrator) &&
        (StatusCode(fields.status) != "A" || LevelOf(fields.level) != kAdministratorLevel)) {
        Tell(kAdministratorStays);
        return;
    }
    Connection& db = *g_.gSystemDb;
    {
        // The inner block ends the recordset before the transaction begins on the same connection.
        Recordset rs = db.OpenRecordset(kSelectUser, {fields.userId}, RecordsetType::Snapshot);
        if (rs.Eof()) {
            Tell("Record Does not Exist");
            ClearFields();
            return;
        }
    }
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(g_.gSystemDb);
    boMstUser user;
    user.Initial(holder);
    user.sUserID = fields.userId;
    user.sUserName = fields.fullName;
    user.Level = std::to_string(LevelOf(fields.level));
    user.Status = StatusCode(fields.status);
    TransactionGuard transaction(db);
    if (!user.Edit()) return;  // shown by the business object; the guard rolls back
    transaction.Commit();
    saved_ = true;
    ClearFields();
}

void UserMaintenance::DeleteUser() {
    if (EqualsNoCase(fields.userId, kAdministrator)) {
        Tell("The user ADMIN cannot be deleted.");
        return;
    }
    MessageRequest question;
    question.text = "Are You Sure?";
    question.icon = Icon::Information;
    question.buttons = Buttons::YesNo;
    // Asked before the database is touched, so no transaction stays open while the user decides,
    // and a row removed meanwhile is noticed by the look-up below.
    if (CurrentPrompt().Message(question) != Answer::Yes) return;
    Connection& db = *g_.gSystemDb;
    {
        Recordset rs = db.OpenRecordset(kSelectUser, {fields.userId}, RecordsetType::Snapshot);
        if (rs.Eof()) {
            Tell("Record Does not Exist");
            ClearFields();
            return;
        }
    }
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(g_.gSystemDb);
    daMstUser user;
    user.Initial(holder);
    // The id is the only value set for a delete.
    user.sUserID = fields.userId;
    TransactionGuard transaction(db);
    user.DeleteRecords();
    transaction.Commit();
    saved_ = true;
    ClearFields();
}

}  // namespace veltrano

// "Change Password": the logged-in user replaces his own password. The old
// one is verified against the stored hash; the new one is stored as a fresh
// Argon2id hash in MstUser of the system database. A save that changes no row
// (the user was deleted meanwhile) is reported, never passed off as done.
// Read next: frmWelcome.h (the login that set gUserId and gSystemDb).
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;

inline constexpr const char* kOldPasswordInvalid = "Old Password is invalid";
inline constexpr const char* kPasswordsDoNotMatch = "New Password and Confirm New Password does not match";

class frmChangePassword : public QDialog {
    Q_OBJECT
public:
    explicit frmChangePassword(ZRGBL& g, QWidget* parent = nullptr);

    // The OK button's work: true when the new password was stored (the
    // dialog is then accepted).
    bool Save();

private:
    ZRGBL& g_;
    QLineEdit* userId_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* confirm_;
};

}  // namespace veltrano

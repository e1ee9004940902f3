// "Change Password": the logged-in user replaces his own password; the
// rules of OK are ChangePasswordRules'.
// Read next: ChangePasswordRules.h, frmWelcome.h (the login that set gUserId
// and gSystemDb).
#pragma once

#include <QDialog>

#include "app/shell/ChangePasswordRules.h"

class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;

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

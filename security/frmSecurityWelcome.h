// The security manager's own login ("VELTRANO™ Security Login"), the entry
// of the veltrano-security program: today's date, the user ADMIN (locked)
// and his password. OK opens the installation's system database (the file
// PATHS/VOSSYS names, or the server's shared one: data/system/
// SystemDatabaseOpen.h) with its password and admits ADMIN alone, active at level
// 99, with his password; anything else is "Invalid User". On success the
// dialog closes accepted with g.gSystemDb open and ADMIN logged in.
// Read next: SecurityRules.h (CheckAdministrator), frmSecurityManager.h.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;

class frmSecurityWelcome : public QDialog {
    Q_OBJECT
public:
    explicit frmSecurityWelcome(ZRGBL& g, QWidget* parent = nullptr);

    // OK: true when ADMIN is in (the dialog is then accepted).
    bool Login();

private:
    ZRGBL& g_;
    QLabel* lblLabels0_;
    QLineEdit* txtUserID_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace veltrano

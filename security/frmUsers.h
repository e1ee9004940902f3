// The security manager's user dialog ("User [New]", "[Edit]", "[Inquiry]"):
// id, full name, password and confirmation, level and status, over the main
// program's user rules (UserMaintenance). New stores the id in upper case
// with the password's hash; Edit shows no password and writes name, level
// and status; ADMIN stays active at level 99. A save sets the manager's
// refresh flag and closes the dialog.
// Read next: app/shell/UserMaintenance.h.
#pragma once

#include <string>

#include <QDialog>

#include "app/shell/UserMaintenance.h"
#include "security/SecurityRules.h"

class QComboBox;
class QLineEdit;

namespace veltrano {

class ucCmd;

class frmUsers : public QDialog {
    Q_OBJECT
public:
    frmUsers(ZRGBL& g, bool& refreshTree, DialogMode mode, const std::string& userId, QWidget* parent = nullptr);

    UserMaintenance& Rules() { return rules_; }
    ucCmd* Bar() const { return ucOKCanc_; }

private:
    void Save();

    UserMaintenance rules_;
    bool& refreshTree_;
    DialogMode mode_;
    QLineEdit* txtUserId_;
    QLineEdit* txtFullName_;
    QLineEdit* txtPassword_;
    QLineEdit* txtConfirm_;
    QComboBox* cmbLevel_;
    QComboBox* cmbStatus_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano

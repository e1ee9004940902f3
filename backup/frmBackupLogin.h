// The administrator's login that opens the backup program: user id and
// password, checked by AdministratorLogin. A refusal shows "Invalid User" and
// the dialog stays for another try; Cancel ends the program.
// Read next: business/security/AdministratorLogin.h.
#pragma once

#include <QDialog>

class QLineEdit;

namespace veltrano {

class Connection;

class frmBackupLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmBackupLogin(Connection& system, QWidget* parent = nullptr);

private:
    void TryLogin();

    Connection& system_;
    QLineEdit* userId_ = nullptr;
    QLineEdit* password_ = nullptr;
};

}  // namespace veltrano

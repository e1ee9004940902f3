/*
 * Lays the login boxes out in the dialog's own grid and sends each OK press to TryLogin, which
 * either accepts the dialog, so that the caller's exec() returns Accepted, or leaves it open for
 * another try.
 */
#include "backup/frmBackupLogin.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "backup/frmBackup.h"
#include "business/security/AdministratorLogin.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LoginBoxes.h"

namespace veltrano {

frmBackupLogin::frmBackupLogin(Connection& system, QWidget* parent) : QDialog(parent), system_(system) {
    setObjectName("frmBackupLogin");
    setWindowTitle(QString::fromStdString(frmBackup::Title()));
    const LoginBoxes boxes = AddLoginBoxes(this, new QGridLayout(this), 0);
    userId_ = boxes.userId;
    password_ = boxes.password;
    connect(boxes.ok, &QPushButton::clicked, this, Guard([this] { TryLogin(); }));
    connect(boxes.cancel, &QPushButton::clicked, this, Guard([this] { reject(); }));
}

void frmBackupLogin::TryLogin() {
    if (AdministratorLogin(system_, userId_->text().toStdString(), password_->text().toStdString())) {
        accept();
        return;
    }
    // Only the password is emptied; the user id stays as typed, and the focus goes to it last.
    password_->clear();
    ShowMessage(kTextInvalidUser, Icon::Information, frmBackup::Title());
    userId_->setFocus();
}

}  // namespace veltrano

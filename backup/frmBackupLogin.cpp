#include "backup/frmBackupLogin.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "backup/BackupLogin.h"
#include "backup/frmBackup.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

frmBackupLogin::frmBackupLogin(Connection& system, QWidget* parent) : QDialog(parent), system_(system) {
    setObjectName("frmBackupLogin");
    setWindowTitle(QString::fromStdString(frmBackup::Title()));
    userId_ = new QLineEdit(this);
    userId_->setObjectName("txtUserID");
    userId_->setMaxLength(10);
    password_ = new QLineEdit(this);
    password_->setObjectName("txtPassword");
    password_->setMaxLength(10);
    password_->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* layout = new QGridLayout(this);
    auto* userLabel = new QLabel("&User ID", this);
    userLabel->setBuddy(userId_);
    auto* passwordLabel = new QLabel("&Password", this);
    passwordLabel->setBuddy(password_);
    layout->addWidget(userLabel, 0, 0);
    layout->addWidget(userId_, 0, 1);
    layout->addWidget(passwordLabel, 1, 0);
    layout->addWidget(password_, 1, 1);
    layout->addWidget(ok, 2, 0);
    layout->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, Guard([this] { TryLogin(); }));
    connect(cancel, &QPushButton::clicked, this, Guard([this] { reject(); }));
}

void frmBackupLogin::TryLogin() {
    if (AdministratorLogin(system_, userId_->text().toStdString(), password_->text().toStdString())) {
        accept();
        return;
    }
    password_->clear();
    ShowMessage(kTextInvalidUser, Icon::Information, frmBackup::Title());
    userId_->setFocus();
}

}  // namespace veltrano

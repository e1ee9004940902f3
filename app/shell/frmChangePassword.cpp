#include "app/shell/frmChangePassword.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

QLineEdit* PasswordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(10);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

}  // namespace

frmChangePassword::frmChangePassword(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("frmChangePassword");
    setWindowTitle("Change Password");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    userId_ = new QLineEdit(QString::fromStdString(g.gUserId), this);
    userId_->setObjectName("txtUserID");
    userId_->setMaxLength(10);
    userId_->setReadOnly(true);
    old_ = PasswordBox(this, "txtPassword");
    new_ = PasswordBox(this, "txtNewPassword");
    confirm_ = PasswordBox(this, "txtConfirmPassword");
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");

    auto* form = new QFormLayout(this);
    form->addRow("&User ID", userId_);
    form->addRow("Old Password", old_);
    form->addRow("New Password", new_);
    form->addRow("Confirm New Password", confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmChangePassword::Save() {
    WaitCursor wait;
    const std::string userId = userId_->text().toStdString();
    // A failure inside the check has been shown by VerifyPassword already.
    if (g_.VerifyPassword(userId, old_->text().toStdString()) != -1) {
        ShowMessage(kOldPasswordInvalid, Icon::Information);
        return false;
    }
    if (new_->text() != confirm_->text()) {
        ShowMessage(kPasswordsDoNotMatch, Icon::Information);
        return false;
    }
    try {
        const std::string stored = ZRGBL::Encrypt(userId, new_->text().toStdString());
        const std::int64_t changed = g_.gSystemDb->Execute(
            "UPDATE \"MstUser\" SET \"sPassword\" = ? WHERE \"sUserID\" = ?", {stored, userId});
        if (changed != 1)
            throw Error(kErrNoCurrentRow, "frmChangePassword", "The password of " + userId + " was not changed.");
    } catch (const Error& e) {
        ShowMessage(e.Description(), Icon::Information, " " + std::to_string(e.Number()));
        return false;
    }
    old_->clear();
    new_->clear();
    confirm_->clear();
    accept();
    return true;
}

}  // namespace veltrano

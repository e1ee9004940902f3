#include "app/shell/frmChangePassword.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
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
    ChangePasswordRules rules(g_);
    const bool saved = rules.Save(userId_->text().toStdString(), old_->text().toStdString(),
                                  new_->text().toStdString(), confirm_->text().toStdString());
    if (!saved) return false;
    old_->clear();
    new_->clear();
    confirm_->clear();
    accept();
    return true;
}

}  // namespace veltrano

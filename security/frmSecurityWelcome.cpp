/*
 * Builds the administrator's login dialog and checks what was typed into it. The constructor lays
 * out a fixed-size window and wires OK to Login(), which opens the system database on the first
 * attempt, keeps it in the shared ZRGBL and passes both box texts to SecurityRules. A refusal or
 * an error leaves the dialog open for another try. Success writes the user id and level into the
 * same ZRGBL and accepts the dialog, which ends the caller's exec().
 */
#include "security/frmSecurityWelcome.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "app/shell/ProgramInfo.h"
#include "controls/basQuorlex.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WholeTextOnFocus.h"
#include "security/SecurityRules.h"

namespace veltrano {

frmSecurityWelcome::frmSecurityWelcome(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("frmSecurityWelcome");
    setWindowTitle("VELTRANO\u2122 Security Login");
    // No control box: the dialog is left through OK, Cancel or Esc only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PaintDesignedGrey(*this);
    lblLabels0_ = new QLabel(this);
    lblLabels0_->setObjectName("lblLabels0");
    lblLabels0_->setStyleSheet("color: blue");
    txtUserID_ = new QLineEdit(this);
    txtUserID_->setObjectName("txtUserID");
    txtUserID_->setMaxLength(10);
    txtUserID_->setReadOnly(true);
    txtUserID_->setStyleSheet("background-color: #ffffc0");
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName("txtPassword");
    txtPassword_->setMaxLength(10);
    txtPassword_->setEchoMode(QLineEdit::Password);
    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");

    auto* userLabel = new QLabel("&User ID", this);
    userLabel->setBuddy(txtUserID_);
    auto* passwordLabel = new QLabel("&Password", this);
    passwordLabel->setBuddy(txtPassword_);
    for (QLabel* label : {userLabel, passwordLabel}) label->setStyleSheet("color: blue");
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLabels0_, 0, 0, 1, 3);
    grid->addWidget(userLabel, 1, 0);
    grid->addWidget(txtUserID_, 1, 1, 1, 2);
    grid->addWidget(passwordLabel, 2, 0);
    grid->addWidget(txtPassword_, 2, 1, 1, 2);
    grid->addWidget(cmdOK_, 3, 1);
    grid->addWidget(cmdCancel_, 3, 2);

    SelectWholeTextOnFocus(this, {txtUserID_, txtPassword_});
    connect(txtUserID_, &QLineEdit::editingFinished, this,
            Guard([this] { txtUserID_->setText(txtUserID_->text().toUpper()); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Login(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well

    // The C locale keeps the day and month names English whatever language the machine is set to.
    lblLabels0_->setText(QLocale::c().toString(QDate::currentDate(), "dddd, dd MMMM yyyy."));
    txtUserID_->setText("ADMIN");
    txtPassword_->setFocus();
    // The order matters: setFixedSize freezes whatever size ResizeToDesigned has just given, and
    // the centring then works with that final size.
    ResizeToDesigned(*this, {TwipsToPixels(4140), TwipsToPixels(1845)});
    setFixedSize(size());
    CentreOnScreen(*this);
}

bool frmSecurityWelcome::Login() {
    try {
        // A second attempt after a wrong password finds gSystemDb set and reuses the open
        // database.
        if (!g_.gSystemDb) {
            // The installation's own, a file or the server's shared one;
            // VOSSYS still names the data folder either way.
            auto db = OpenSystemDatabase();
            g_.gVossysPath = ReadIniValue("PATHS", "VOSSYS");
            // Set last, so an exception while opening or while reading the path leaves gSystemDb
            // empty and the next OK starts the opening again.
            g_.gSystemDb = db;
        }
        auto holder = std::make_shared<daCommon>();
        holder->SetConnection(g_.gSystemDb);
        SecurityRules rules(holder);
        if (!rules.CheckAdministrator(txtUserID_->text().toStdString(), txtPassword_->text().toStdString())) {
            // With the text selected and the focus back, the next key typed replaces the refused
            // password.
            txtPassword_->selectAll();
            txtPassword_->setFocus();
            return false;
        }
    } catch (const Error& e) {
        ShowMessage(e.Description(), Icon::None, std::to_string(e.Number()));
        return false;
    }
    // Reached only when the check has passed; both failure paths return above and leave the
    // session's user untouched.
    g_.gUserId = "ADMIN";
    g_.gUserLevel = 99;
    // The dialog object can outlive its closing, as it does in main(), so the typed password is
    // emptied before accept().
    txtPassword_->clear();
    accept();
    return true;
}

}  // namespace veltrano

#include "app/shell/frmWelcome.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/RegModule.h"
#include "app/core/SessionRights.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstUser.h"
#include "common/Error.h"
#include "common/Password.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/LoginBoxes.h"
#include "platform/ui/WholeTextOnFocus.h"

namespace veltrano {
namespace {

std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

frmWelcome::frmWelcome(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("frmWelcome");
    setWindowTitle("Welcome");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    date_ = new QLabel(this);
    date_->setObjectName("lblLabels0");
    auto* grid = new QGridLayout(this);
    grid->addWidget(date_, 0, 0, 1, 2);
    const LoginBoxes boxes = AddLoginBoxes(this, grid, 1);
    userId_ = boxes.userId;
    password_ = boxes.password;
    ok_ = boxes.ok;
    cancel_ = boxes.cancel;

    connect(userId_, &QLineEdit::editingFinished, this,
            Guard([this] { userId_->setText(userId_->text().toUpper()); }));
    SelectWholeTextOnFocus(this, {userId_, password_});
    connect(ok_, &QPushButton::clicked, this, Guard([this] { Login(); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
    Load();
}

void frmWelcome::Load() {
    date_->setText(QLocale::c().toString(QDate::currentDate(), "dddd, dd MMMM yyyy."));
    try {
        g_.gSqlServer = ReadIniValue("GLOBAL", "SERVER");
        g_.gVossysPath = ReadIniValue("PATHS", "VOSSYS");
        if (g_.gVossysPath.size() >= 20) g_.gRootPath = RootPathOf(g_.gVossysPath);
    } catch (const Error& e) {
        ShowMessage(" " + std::to_string(e.Number()) + " - " + FailureText(e), Icon::Critical);
    }
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kLastUserKey);
    userId_->setText(QString::fromStdString(RegModule::ReadRegistryString(key, kLastUserValue)));
    RegModule::CloseRegistryKey(key);
    if (!userId_->text().isEmpty()) password_->setFocus();
}

void frmWelcome::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
    raise();
    FocusExpectedBox();
}

void frmWelcome::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activated_) return;
    activated_ = true;
    // Nothing typed yet: the keys go where the login expects them.
    if (password_->text().isEmpty()) FocusExpectedBox();
}

void frmWelcome::FocusExpectedBox() {
    (userId_->text().isEmpty() ? userId_ : password_)->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmWelcome::Login() {
    const std::string typedId = userId_->text().toStdString();
    const std::string typedPassword = password_->text().toStdString();
    int level = 0;
    try {
        // The installation's system database: the file of VOSSYS, or the one
        // database every desk of a server installation shares.
        std::shared_ptr<Connection> db = OpenSystemDatabase();
        g_.gSystemDb = db;

        bool known = false;
        {
            Recordset rs = db->OpenRecordset(
                "SELECT \"sPassword\", \"Level\", \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = ?",
                {Trimmed(userId_->text())}, RecordsetType::Snapshot);
            if (!rs.Eof()) {
                boMstUser user;
                user.sPassword = rs["sPassword"].TextOr("");
                user.Status = rs["Status"].TextOr("");
                level = static_cast<int>(rs["Level"].IntOr(0));
                // The hash is checked first so an inactive user takes as long
                // as any other refusal.
                known = user.PasswordMatches(typedPassword) && user.Status == "A";
            } else {
                VerifyForUnknownUser(typedPassword);
            }
        }
        if (!known) {
            ShowMessage(kInvalidUser, Icon::Critical);
            userId_->setFocus();
            userId_->selectAll();
            return false;
        }
        if (!g_.CheckProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision)) {
            ShowMessage(kInvalidVersion, Icon::Critical);
            return false;
        }
        if (!g_.CheckRootPath(ProgramFolder())) {
            ShowMessage(kInvalidRootPath, Icon::Critical);
            return false;
        }
        g_.gUserId = userId_->text().toUpper().toStdString();
        g_.gUserLevel = level;
        RegModule::SaveRegistryValue(kLastUserKey, kLastUserValue, typedId);
        g_.LoadLoginSettings();
    } catch (const Error& e) {
        NoteEngineText(e);
        ShowMessage(FailureText(e), Icon::None, " " + std::to_string(e.Number()));
        return false;
    }
    password_->clear();
    accept();
    // A fresh login context: nothing of a previous login's company, year or
    // rights carries over into this one. The main window's company chooser
    // fills company and year; the user follows once its load has returned.
    // A load that fails half-way (the company chooser cannot read the system
    // database) still leaves the window up for this user: the user goes in
    // either way, and the failure goes on to the handler guard's box.
    g_.gCurrentSession = std::make_shared<SessionRights>();
    auto fillUser = [this] {
        boCurrentSession& session = CurrentSession(g_);
        session.User()->sUserID = g_.gUserId;
        session.User()->Level = std::to_string(g_.gUserLevel);
    };
    try {
        if (openMainWindow_) openMainWindow_();
    } catch (...) {
        fillUser();
        throw;
    }
    fillUser();
    return true;
}

}  // namespace veltrano

// The veltrano-security login on a machine set up with KV2003.INI, and a
// user made in the security manager logging in to the main program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "app/shell/frmWelcome.h"
#include "controls/ucCmd.h"
#include "security/frmSecurityManager.h"
#include "security/frmSecurityWelcome.h"
#include "security/frmUsers.h"
#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

// The tests fill the login dialogs through child widgets found by object name, press OK without
// running a modal loop, and read the outcome from the dialog result, the recording prompt and the
// ZRGBL globals. SetUp seeds the ADMIN row that the administrator logins depend on. The last test
// carries a user from the security manager's dialog through the stored row into the main program's
// login, with separate globals for each program.
class SecurityLogin : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // Users made by the programs have names; the security objects read them.
        system->Execute("UPDATE \"MstUser\" SET \"sUserName\" = \"sUserID\"");
        // ADMIN is inserted after the UPDATE, so he keeps the name 'Administrator' while the users
        // already present get their id as name.
        system->Execute("INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
                        " VALUES ('ADMIN', 'Administrator', ?, 99, 'A')",
                        {HashPassword("secret")});
    }
    // A template lets one helper serve frmSecurityWelcome and frmWelcome; both need the object
    // names txtUserID, txtPassword and cmdOK.
    template <typename Dialog>
    static bool PressOk(Dialog& dialog, const char* user, const char* password) {
        // setText also works on a read-only box, so the security login's fixed user can be set the
        // same way.
        dialog.template findChild<QLineEdit*>("txtUserID")->setText(user);
        dialog.template findChild<QLineEdit*>("txtPassword")->setText(password);
        // click() runs the connected handler before it returns, so the result can be read on the
        // next line.
        dialog.template findChild<QPushButton*>("cmdOK")->click();
        return dialog.result() == QDialog::Accepted;
    }
};

TEST_F(SecurityLogin, AWrongPasswordIsInvalidUserAndAdminsPasswordOpensTheWindow) {
    frmSecurityWelcome dialog(g);
    EXPECT_EQ(dialog.windowTitle(), "VELTRANO\u2122 Security Login");
    // Its design: 4140 by 1845 twips (15 to the pixel) or what its controls
    // need, fixed, grey, without a control box.
    const QSize least = QSize(4140 / 15, 1845 / 15).expandedTo(dialog.sizeHint());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // The design size is 276 by 123 pixels, and expandedTo takes the larger value in each
    // direction: a hint of 300 by 100 would give 300 by 123. The width may exceed that by up to 16
    // pixels.
    EXPECT_GE(dialog.width(), least.width());
    EXPECT_LE(dialog.width(), least.width() + 16);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    auto* user = dialog.findChild<QLineEdit*>("txtUserID");
    EXPECT_EQ(user->text(), "ADMIN");
    EXPECT_TRUE(user->isReadOnly());
    // The label reads like "Monday, 07 April 2008.", with English names, a two-digit day and a
    // closing full stop.
    EXPECT_TRUE(QRegularExpression("^[A-Z][a-z]+day, \\d\\d [A-Z][a-z]+ \\d{4}\\.$")
                    .match(dialog.findChild<QLabel*>("lblLabels0")->text())
                    .hasMatch())
        << dialog.findChild<QLabel*>("lblLabels0")->text().toStdString();

    EXPECT_FALSE(PressOk(dialog, "ADMIN", "wrong"));
    EXPECT_EQ(prompt.LastMessage(), "Invalid User");
    EXPECT_EQ(prompt.Entries().back().title, "VELTRANO\u2122 Security");
    // A refused login must leave the globals alone; level 99 here would mean they were filled
    // before the password was checked.
    EXPECT_NE(g.gUserLevel, 99);
    auto* password = dialog.findChild<QLineEdit*>("txtPassword");
    EXPECT_EQ(password->selectedText(), "wrong") << "typing replaces the refused password";

    // Either box offers its whole text when clicked into.
    dialog.show();
    // Focus moves between the boxes only in an active window, so the dialog is shown and activated
    // before the clicks.
    QApplication::setActiveWindow(&dialog);
    for (QLineEdit* box : {user, password}) {
        QLineEdit* other = box == user ? password : user;
        // Focus starts in the other box, so that the click really brings a focus change.
        other->setFocus();
        // A plain click places the cursor and drops a selection, so the whole text must be
        // selected after that; processEvents lets a deferred selection run before the check.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }

    prompt.Clear();
    EXPECT_TRUE(PressOk(dialog, "ADMIN", "secret")) << prompt.LastMessage();
    EXPECT_EQ(g.gUserId, "ADMIN");
    EXPECT_EQ(g.gUserLevel, 99);
    ASSERT_TRUE(g.gSystemDb && g.gSystemDb->IsOpen());
    frmSecurityManager window(g);
    EXPECT_EQ(window.windowTitle(), "VELTRANO\u2122 Security");
}

TEST_F(SecurityLogin, AMissingSystemDatabaseIsNamedInOurWords) {
    // The test does not make the folder "gone", so the file cannot simply be created on opening.
    const std::string missing = (folder.Path() / "gone" / "system.sdb").string();
    WriteProfileString(IniFilePath(), "PATHS", "VOSSYS", missing);
    frmSecurityWelcome dialog(g);
    EXPECT_FALSE(PressOk(dialog, "ADMIN", "secret"));
    EXPECT_EQ(prompt.LastMessage(), "The system database '" + missing + "' cannot be opened.");
    EXPECT_FALSE(g.gSystemDb);
}

TEST_F(SecurityLogin, AUserMadeInTheManagerLogsInToTheMainProgram) {
    frmSecurityWelcome login(g);
    ASSERT_TRUE(PressOk(login, "ADMIN", "secret"));
    {
        frmSecurityManager window(g);
        window.ClickNode("U");
        // The hook takes the place of showing the dialog and has to be set before RunEntry, which
        // hands it the New User dialog. The cast to a reference throws if another dialog arrives.
        window.showDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtUserId")->setText("clerk");
            dialog.findChild<QLineEdit*>("txtFullName")->setText("Counter Clerk");
            dialog.findChild<QLineEdit*>("txtPassword")->setText("pass9");
            dialog.findChild<QLineEdit*>("txtConfirm")->setText("pass9");
            dynamic_cast<frmUsers&>(dialog).Bar()->ClickOK();
        };
        window.RunEntry(PopupSource::Tree, MaintainEntry::New);
    }
    ASSERT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    // rfind with position 0 tests for a prefix. The id typed as "clerk" is looked up as "CLERK",
    // so it was stored in upper case.
    EXPECT_EQ(StoredHash("CLERK").rfind("$argon2id-sha256$", 0), 0u);

    // Fresh globals ensure that nothing from the administrator's session helps this login.
    ZRGBL main;
    frmWelcome welcome(main);
    EXPECT_TRUE(PressOk(welcome, "clerk", "pass9")) << prompt.LastMessage();
    EXPECT_EQ(main.gUserId, "CLERK");
}

}  // namespace
}  // namespace veltrano::test

#include "app/shell/frmWelcome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/core/SessionRights.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstUser.h"
#include "data/system/SystemDatabaseOpen.h"
#include "tests/app/shell/LoginFixture.h"

#include "tests/support/TestHelpers.h"

#include "app/shell/frmCompany.h"

namespace veltrano::test {
namespace {

class frmWelcomeTest : public LoginTest {
protected:
    // Types into the dialog and presses OK as a person would.
    bool PressOk(frmWelcome& dialog, const char* user, const char* password) {
        dialog.findChild<QLineEdit*>("txtUserID")->setText(user);
        dialog.findChild<QLineEdit*>("txtPassword")->setText(password);
        dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result() == QDialog::Accepted;
    }
    std::string LastUser() {
        RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kLastUserKey);
        std::string value = RegModule::ReadRegistryString(key, kLastUserValue);
        RegModule::CloseRegistryKey(key);
        return value;
    }
};

// The login's cases that read the system database run with it in the file
// of a desk alone and on the server of a server installation.
class frmWelcomeInstallations : public frmWelcomeTest, public testing::WithParamInterface<DbKind> {
protected:
    DbKind SystemKind() const override { return GetParam(); }
};

TEST_P(frmWelcomeInstallations, RefusalsAllReadInvalidUserAndKeepTheDialogOpen) {
    struct Case {
        const char* user;
        const char* password;
    } cases[] = {
        {"ASHA", "wrong"},   // wrong password
        {"NOBODY", "pass1"}, // unknown user
        {"OLDY", "pass2"},   // right password of an inactive user
        {"ASHA", ""},        // empty password
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string("/") + c.password);
        prompt.Clear();
        bool opened = false;
        frmWelcome dialog(g);
        dialog.SetOpenMainWindow([&] { opened = true; });
        EXPECT_FALSE(PressOk(dialog, c.user, c.password));
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_EQ(prompt.Entries()[0].text, kInvalidUser);
        EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);
        EXPECT_FALSE(opened);
        EXPECT_EQ(g.gUserId, "");
    }
    EXPECT_EQ(LastUser(), "");
}

TEST_F(frmWelcomeTest, AVersionMismatchStopsTheLoginWithItsMessage) {
    system->Execute("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = ?",
                    {"0.9.1", "APPVER"});
    frmWelcome dialog(g);
    EXPECT_FALSE(PressOk(dialog, "ASHA", "pass1"));
    EXPECT_EQ(prompt.LastMessage(), kInvalidVersion);
    EXPECT_EQ(g.gUserId, "");
    EXPECT_EQ(LastUser(), "");

    // The program's own version passes.
    system->Execute("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = ?",
                    {ProgramVersionText(), "APPVER"});
    EXPECT_TRUE(PressOk(dialog, "ASHA", "pass1"));
}

TEST_F(frmWelcomeTest, AForeignRootPathStopsTheLogin) {
    system->Execute("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = ?",
                    {"/opt/elsewhere", "ROOTPATH"});
    frmWelcome dialog(g);
    EXPECT_FALSE(PressOk(dialog, "ASHA", "pass1"));
    EXPECT_EQ(prompt.LastMessage(), kInvalidRootPath);
}

TEST_P(frmWelcomeInstallations, AGoodLoginFillsTheContextRemembersTheUserAndOpensTheMainWindow) {
    CurrentSession(g).User()->sUserID = "PREVIOUS";  // the login before a Logout
    std::string userWhileLoading = "unset";
    {
        frmWelcome dialog(g);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtUserID")->text(), "");
        dialog.SetOpenMainWindow([&] { userWhileLoading = CurrentSession(g).User()->sUserID; });
        EXPECT_TRUE(PressOk(dialog, "asha", "pass1"));
    }
    EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    EXPECT_EQ(g.gUserId, "ASHA");
    EXPECT_EQ(g.gUserLevel, 1);
    EXPECT_TRUE(g.gSecurityActive);  // the shipped SECURITY/ACTIVE is "Y"
    EXPECT_EQ(g.gFormCloseCnf, "U");
    ASSERT_TRUE(g.gSystemDb && g.gSystemDb->IsOpen());
    EXPECT_EQ(g.gSystemDb->Kind(), GetParam());
    // A fresh login context; its user is set once the main window's load returned.
    EXPECT_EQ(userWhileLoading, "");
    EXPECT_EQ(CurrentSession(g).User()->sUserID, "ASHA");
    EXPECT_EQ(CurrentSession(g).User()->Level, "1");

    EXPECT_EQ(LastUser(), "asha");
    frmWelcome next(g);
    EXPECT_EQ(next.findChild<QLineEdit*>("txtUserID")->text(), "asha");
}

TEST_P(frmWelcomeInstallations, TheSystemDatabasePasswordComesFromTheSetting) {
    WriteProfileString(IniFilePath(), "GLOBAL", schema::kSystemDatabasePasswordSetting, "not-the-one");
    frmWelcome dialog(g);
    EXPECT_FALSE(PressOk(dialog, "ASHA", "pass1"));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].title, " 3031");
    EXPECT_EQ(g.gUserId, "");
}

INSTANTIATE_TEST_SUITE_P(Installations, frmWelcomeInstallations, testing::Values(DbKind::File, DbKind::Server),
                         [](const testing::TestParamInfo<DbKind>& info) {
                             return info.param == DbKind::File ? "DeskAlone" : "ServerSystemDatabase";
                         });

// A server installation whose server does not answer where the INI says:
// the login says which database it could not open, in our words, and goes
// no further.
class frmWelcomeOnServer : public frmWelcomeTest {
protected:
    DbKind SystemKind() const override { return DbKind::Server; }
};

TEST_F(frmWelcomeOnServer, AServerThatDoesNotAnswerIsNamedWithoutTheEngineWords) {
    const std::string name = ReadIniValue("GLOBAL", kSystemDatabaseSetting);
    WriteProfileString(IniFilePath(), "GLOBAL", "SERVER", (folder.Path() / "no-server-here").string());
    frmWelcome dialog(g);
    EXPECT_FALSE(PressOk(dialog, "ASHA", "pass1"));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    const std::string& text = prompt.Entries()[0].text;
    EXPECT_EQ(text.rfind("The system database '" + name + "' on the server ", 0), 0u) << text;
    EXPECT_EQ(prompt.Entries()[0].title, " " + std::to_string(kErrSystemDatabaseNotOpened));
    for (const char* engineWord : {"connection to server", "socket", "FATAL", "libpq"}) {
        EXPECT_EQ(text.find(engineWord), std::string::npos) << text;
    }
    EXPECT_EQ(g.gUserId, "");
    EXPECT_FALSE(g.gSystemDb);
}

TEST_F(frmWelcomeTest, LabelsTakeTheirFieldsAltKeys) {
    frmWelcome dialog(g);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Case {
        const char* label;
        const char* field;
        Qt::Key key;
    } cases[] = {{"lblLabels1", "txtUserID", Qt::Key_U}, {"lblLabels2", "txtPassword", Qt::Key_P}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = dialog.findChild<QLabel*>(c.label);
        auto* field = dialog.findChild<QLineEdit*>(c.field);
        ASSERT_NE(label, nullptr);
        // With a buddy the '&' marks the Alt key and is not shown.
        EXPECT_EQ(label->buddy(), field);
        dialog.findChild<QPushButton*>("cmdOK")->setFocus();
        QTest::keyClick(&dialog, c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    // A box that gets the focus, by the mouse too, has its whole text selected.
    for (const char* name : {"txtUserID", "txtPassword"}) {
        SCOPED_TRACE(name);
        auto* field = dialog.findChild<QLineEdit*>(name);
        field->setText("ASHA");
        field->deselect();
        dialog.findChild<QPushButton*>("cmdOK")->setFocus();
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(2, field->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectionLength(), 4);
    }
}

// The company chooser cannot read the system database while the main window
// loads after a good login: the chooser says so in our words, opens not, and
// the window stays up for the logged-in user instead of the program ending.
TEST_F(frmWelcomeTest, AFailingMainWindowLoadShowsTheErrorAndLeavesTheWindowUp) {
    system->Execute("DROP TABLE \"MstComp\"");
    std::unique_ptr<zrmdi> window;
    frmWelcome dialog(g);
    dialog.SetOpenMainWindow([&] {
        window = std::make_unique<zrmdi>(g, MainWindowOptions{});
        window->Load();
    });
    EXPECT_TRUE(PressOk(dialog, "ASHA", "pass1"));

    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);
    EXPECT_EQ(prompt.Entries()[0].text, std::string(kCompaniesUnread) + kTextDatabaseCannotDoIt);
    EXPECT_EQ(ReadFailureWordsIn(prompt.Entries()[0].text), "");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(CurrentSession(g).User()->sUserID, "ASHA");
    // The window goes on working: its menu commands still run.
    window->MenuItem("mnu_statusbar")->trigger();
    EXPECT_FALSE(window->findChild<QWidget*>("panstatus")->isVisible());
    EXPECT_EQ(prompt.Entries().size(), 1u);
}

}  // namespace
}  // namespace veltrano::test

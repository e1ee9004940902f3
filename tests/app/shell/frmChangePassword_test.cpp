/*
 * Drives the change-password dialog through its named child widgets and checks the outcome by the
 * dialog's result, the prompt's messages and the hash stored for the user. Refused input must
 * leave the hash as it was, while an accepted change must replace it for that one user, with the
 * system database in a file or on a server. The last test swaps in a connection that cannot write,
 * so the input is good and the save itself fails. The user and connection go into g before a
 * dialog is built from it.
 */
#include "app/shell/frmChangePassword.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/db/ProtectedDatabase.h"
#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

class frmChangePasswordTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        g.gUserId = "ASHA";
        g.gSystemDb = system;
    }
    // click() runs the OK handler before it returns, so the result can be read at once. The dialog
    // is never shown, and a refused one keeps QDialog's initial result, Rejected, which makes this
    // false.
    bool PressOk(frmChangePassword& dialog, const char* old, const char* fresh, const char* confirm) {
        dialog.findChild<QLineEdit*>("txtPassword")->setText(old);
        dialog.findChild<QLineEdit*>("txtNewPassword")->setText(fresh);
        dialog.findChild<QLineEdit*>("txtConfirmPassword")->setText(confirm);
        dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result() == QDialog::Accepted;
    }
};

TEST_F(frmChangePasswordTest, RefusalsLeaveTheStoredPasswordAlone) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirm;
        const char* message;
    } cases[] = {
        {"wrong", "new1", "new1", kOldPasswordInvalid},
        {"pass1", "new1", "NEW1", kPasswordsDoNotMatch},  // letter case counts
        {"pass1", "", "", kNewPasswordBlank},  // the next login would take no password
    };
    const std::string before = StoredHash("ASHA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each case, so a message left by the case before cannot satisfy the check
        // below.
        prompt.Clear();
        frmChangePassword dialog(g);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtUserID")->text(), "ASHA");
        EXPECT_FALSE(PressOk(dialog, c.old, c.fresh, c.confirm));
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(StoredHash("ASHA"), before);
    }
}

// Stored in the system database wherever the installation keeps it.
class frmChangePasswordInstallations : public frmChangePasswordTest, public testing::WithParamInterface<DbKind> {
protected:
    DbKind SystemKind() const override { return GetParam(); }
};

TEST_P(frmChangePasswordInstallations, TheNewPasswordIsStoredAsAFreshHash) {
    frmChangePassword dialog(g);
    EXPECT_TRUE(PressOk(dialog, "pass1", "new1", "new1"));
    EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    const std::string stored = StoredHash("ASHA");
    // The password must not appear in clear anywhere inside the stored text.
    EXPECT_EQ(stored.find("new1"), std::string::npos);
    EXPECT_TRUE(VerifyPassword(stored, "new1"));
    EXPECT_FALSE(VerifyPassword(stored, "pass1"));
    EXPECT_EQ(StoredHash("OLDY").empty(), false);
    EXPECT_TRUE(VerifyPassword(StoredHash("OLDY"), "pass2"));  // only the one row changed
}

INSTANTIATE_TEST_SUITE_P(Installations, frmChangePasswordInstallations, testing::Values(DbKind::File, DbKind::Server),
                         [](const testing::TestParamInfo<DbKind>& info) {
                             return info.param == DbKind::File ? "DeskAlone" : "ServerSystemDatabase";
                         });

TEST_F(frmChangePasswordTest, AFailedWriteIsReportedAndTheDialogStays) {
    // The system database goes read only under the dialog.
    auto readOnly = std::make_shared<Connection>(system->ConnectionString());
    // A second connection, because query_only binds just the connection it is set on; the
    // fixture's own one is left as it was.
    OpenProtected(*readOnly, schema::DefaultSystemDatabasePassword());
    readOnly->Execute("PRAGMA query_only = ON");
    g.gSystemDb = readOnly;
    frmChangePassword dialog(g);
    EXPECT_FALSE(PressOk(dialog, "pass1", "new1", "new1"));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    // Only the leading space of the title is checked, not what follows it.
    EXPECT_EQ(prompt.Entries()[0].title.front(), ' ');
    EXPECT_TRUE(VerifyPassword(StoredHash("ASHA"), "pass1"));
}

}  // namespace
}  // namespace veltrano::test

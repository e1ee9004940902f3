/*
 * Checks the settings and sign-in side of the application context. Settings are read from the
 * system database by group and key, then used to switch security, the question on closing a form,
 * the report folder and the version and path checks. Passwords are compared with stored hashes and
 * answered by a number. Screen rights open a connection of their own to the system database, ask
 * the session's rights object for each letter, and switch the controls through callbacks.
 */
#include <vector>

#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "common/Password.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ProtectedDatabase.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class SettingsTest : public CoreTest {
protected:
    // The settings calls read through gSystemDb, so it must point at the system database before a
    // test uses them.
    void SetUp() override {
        CoreTest::SetUp();
        g.gSystemDb = System()->Connection();
    }
    // Addresses a row by its key id, such as SECACT, while GetSetting is asked by group and key
    // name, such as SECURITY and ACTIVE. It is an update, so an id without a row changes nothing.
    void SetValue(const char* keyId, const Value& value) {
        Exec(*System(), "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = ?",
             {value, keyId});
    }
};

TEST_P(SettingsTest, GetSettingJoinsGroupKeyAndValue) {
    EXPECT_EQ(g.GetSetting("APPLICATION", "FORMCLOSECNF"), "U");
    EXPECT_EQ(g.GetSetting("APPLICATION", "NOSUCHKEY"), "");
    EXPECT_EQ(g.GetSetting("LEDGER", "FORMCLOSECNF"), "");  // the key belongs to another group
    // Blanks around a stored value are trimmed, and a null, tried below, reads as an empty string.
    SetValue("SECACT", "  y ");
    EXPECT_EQ(g.GetSetting("SECURITY", "ACTIVE"), "y");
    SetValue("SECACT", Value());
    EXPECT_EQ(g.GetSetting("SECURITY", "ACTIVE"), "");

    // A blank filter does not filter: the first value row stored wins.
    Insert(*System(), "SettingsKeyValue", {{"SettingsKeyId", "TFLEDGER"}, {"SettingsKeyValue", "-1"}, {"CompanyId", "C1"}});
    // The new row holds -1 but was stored after the existing 0, so the unfiltered read still gives
    // 0. Naming C1 is what reaches the new row.
    EXPECT_EQ(g.GetSetting("LEDGER", "TFORMLEDGER"), "0");
    EXPECT_EQ(g.GetSetting("LEDGER", "TFORMLEDGER", "  "), "0");
    EXPECT_EQ(g.GetSetting("LEDGER", "TFORMLEDGER", "C1"), "-1");
    // A filter that fits no row gives an empty string; it does not fall back to the wider match.
    EXPECT_EQ(g.GetSetting("LEDGER", "TFORMLEDGER", "C1", "NOBODY"), "");
}

TEST_P(SettingsTest, LoginSwitchesAndReportFolder) {
    // The lower-case letter turns security on as well.
    SetValue("SECACT", "y");
    SetValue("FORMCLOSE", "D");
    g.LoadLoginSettings();
    EXPECT_TRUE(g.gSecurityActive);
    EXPECT_EQ(g.gFormCloseCnf, "D");
    SetValue("SECACT", "N");
    g.LoadLoginSettings();
    EXPECT_FALSE(g.gSecurityActive);

    // A switch is on for -1 alone, after trimming. Y, which turns the security setting on, leaves
    // a switch like this one off.
    const struct {
        const char* value;
        bool on;
    } switches[] = {{"-1", true}, {" -1 ", true}, {"0", false}, {"Y", false}, {"", false}};
    for (const auto& c : switches) {
        SCOPED_TRACE(c.value);
        SetValue("INMROFF", c.value);
        EXPECT_EQ(g.IsSwitchOn("INVOICE", "INVOICEMANUALROUNDOFF"), c.on);
    }

    // A closing slash is added, so file names can be appended to the folder directly.
    g.SetReportPathFromIni("/srv/reports");
    EXPECT_EQ(g.gReportPath, "/srv/reports/");
    g.ApplyReportPathSetting();
    EXPECT_EQ(g.gReportPath, "/srv/reports/");  // the INI folder wins
    // A blank folder clears the path, and that is what lets the stored setting take effect below.
    g.SetReportPathFromIni("  ");
    EXPECT_EQ(g.gReportPath, "");
    // Each engine has its own key for the folder. The trailing blank is trimmed before the slash
    // is added.
    SetValue(GetParam() == DbKind::Server ? "RPTPATHSQL" : "RPTPATHACC", "/data/rpt ");
    g.ApplyReportPathSetting();
    EXPECT_EQ(g.gReportPath, "/data/rpt/");
}

TEST_P(SettingsTest, ProgramChecksCompareExactly) {
    // Before the test sets a version or a root path, both checks let anything through.
    EXPECT_TRUE(g.CheckProgramVersion(9, 9, 9));
    EXPECT_TRUE(g.CheckRootPath("/anywhere"));
    SetValue("APPVER", "3.2.15");
    EXPECT_TRUE(g.CheckProgramVersion(3, 2, 15));
    EXPECT_FALSE(g.CheckProgramVersion(3, 2, 16));
    // The version is compared as text: 3, 2 and 15 make 3.2.15, which differs from 3.02.0015
    // although the numbers are equal.
    SetValue("APPVER", "3.02.0015");
    EXPECT_FALSE(g.CheckProgramVersion(3, 2, 15));
    SetValue("ROOTPATH", "/opt/Veltrano");
    // A closing slash makes no difference to the root path, but upper and lower case do.
    EXPECT_TRUE(g.CheckRootPath("/opt/Veltrano/"));
    EXPECT_FALSE(g.CheckRootPath("/opt/veltrano"));
}

TEST_P(SettingsTest, PasswordIsCheckedAgainstTheStoredHash) {
    Insert(*System(), "MstUser", {{"sUserID", "CLERK"}, {"sPassword", HashPassword("s3cret")}, {"Level", 1}});
    Insert(*System(), "MstUser", {{"sUserID", "NOHASH"}, {"sPassword", Value()}});
    // The answers are -1 for a match, 1 for an unknown user, 2 for a wrong password and 0 when the
    // check itself failed. Since -1 and both refusals are nonzero, the result must not be used as
    // a plain truth value. The user name is trimmed and its case ignored; the password's case
    // counts.
    EXPECT_EQ(g.VerifyPassword(" clerk ", "s3cret"), -1);
    EXPECT_EQ(g.VerifyPassword("CLERK", "S3CRET"), 2);
    // A user without a stored hash cannot sign in with an empty password.
    EXPECT_EQ(g.VerifyPassword("NOHASH", ""), 2);
    EXPECT_EQ(g.VerifyPassword("GHOST", "s3cret"), 1);
    EXPECT_TRUE(VerifyPassword(ZRGBL::Encrypt("CLERK", "new one"), "new one"));
    EXPECT_TRUE(prompt.Entries().empty());

    // Without a connection the error is shown to the user, with its number as the title, and does
    // not reach the caller as an exception.
    g.gSystemDb.reset();
    EXPECT_EQ(g.VerifyPassword("CLERK", "s3cret"), 0);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].title, std::to_string(kErrClosed));
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Information);
}

DA_ON_BOTH_ENGINES(SettingsTest);

TEST(CloseQuestion, AskedByTheSettingAndTheMode) {
    // N does not ask, U asks on add and modify, and D asks on delete but not on inquiry. An empty
    // or unknown setting asks even in the modes where the known letters stay quiet.
    const struct {
        const char* setting;
        int mode;  // 0 inquiry, 1 add, 2 modify, 3 delete
        bool asked;
    } cases[] = {
        {"N", 1, false}, {"N", 0, false}, {"U", 1, true},  {"U", 2, true},  {"U", 3, false}, {"U", 0, false},
        {"D", 3, true},  {"D", 0, false}, {"", 0, true},   {"X", 3, true},
    };
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    ZRGBL g;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("setting '") + c.setting + "' mode " + std::to_string(c.mode));
        g.gFormCloseCnf = c.setting;
        // Clearing per case makes the count and the first entry below belong to this case alone.
        prompt.Clear();
        // True means the form may close. That is the result without a question too, so only an
        // asked and declined question gives false.
        EXPECT_EQ(g.ConfirmDiscardChanges("Voucher", c.mode), !c.asked);  // Enter answers No
        ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        const auto& asked = prompt.Entries()[0];
        EXPECT_EQ(asked.text, "You may have unsaved data on the form 'Voucher'. Do you wish to discard unsaved data?");
        EXPECT_EQ(asked.buttons, Buttons::YesNo);
        EXPECT_EQ(asked.icon, Icon::Question);
        prompt.QueueAnswer(Answer::Yes);
        EXPECT_TRUE(g.ConfirmDiscardChanges("Voucher", c.mode));
    }
}

// A rights object that records what it was asked.
class FakeRights : public UserRightsSource {
public:
    // Notes whether the connection is open at the moment of the call, since the holder is not kept
    // and its state could not be asked later.
    void Initial(std::shared_ptr<daCommon> holder) override {
        ++initials;
        connectionOpen = holder && holder->Connection()->IsOpen();
    }
    void GetPermission(std::string_view programId) override { program = programId; }
    bool HasRight(std::string_view letter) const override { return letter == "N" || letter == "I"; }

    int initials = 0;
    bool connectionOpen = false;
    std::string program;
};

// Stands in for a screen. The callbacks hold a pointer to this object, so it has to stay alive and
// in place while its controls are in use.
struct Toggles {
    // Three values are needed: 0 means switched off, which is not the same as left alone.
    std::vector<int> state = std::vector<int>(4, -1);  // -1 never touched
    std::vector<ScreenControl> Controls() {
        auto setter = [this](int i) { return [this, i](bool on) { state[i] = on ? 1 : 0; }; };
        return {{ScreenControl::Kind::MenuItem, "N", setter(0)},
                {ScreenControl::Kind::CommandButton, "D", setter(1)},
                {ScreenControl::Kind::CommandButton, "I", setter(2)},
                {ScreenControl::Kind::Other, "D", setter(3)}};
    }
};

TEST(ScreenRights, SecurityOffOpensNoConnectionAndTouchesNothing) {
    ZRGBL g;
    auto rights = std::make_shared<FakeRights>();
    g.gCurrentSession = rights;
    // A path that cannot be opened, so any attempt to reach the system database would show up as
    // an error.
    g.gVossysPath = "/nonexistent/folder/system.db";
    Toggles t;
    auto controls = t.Controls();
    g.gSecurityActive = false;
    g.ApplyScreenRights(controls, "T0044", "any");
    EXPECT_EQ(rights->initials, 0);
    EXPECT_EQ(t.state, std::vector<int>(4, -1));
    // The list is emptied even when nothing is checked, so a caller has to build it anew for the
    // next call.
    EXPECT_TRUE(controls.empty());

    // The same call with security on does go to the system database.
    controls = t.Controls();
    g.gSecurityActive = true;
    EXPECT_NE(RaisedNumber([&] { g.ApplyScreenRights(controls, "T0044", "any"); }), 0);
}

// The rights are read on a connection of the screen's own to the login's
// system database, a file or the installation's server database.
TEST(ScreenRights, SecurityOnEnablesByTheUsersLetters) {
    for (const DbKind kind : {DbKind::File, DbKind::Server}) {
        SCOPED_TRACE(kind == DbKind::File ? "file" : "server");
        ScratchDatabase systemDb(kind);
        {
            Connection c(systemDb.ConnectionString());
            schema::CreateSystemDatabase(c, "sys-pass");
        }
        ZRGBL g;
        // The login's connection, which the rights check leaves alone.
        g.gSystemDb = std::make_shared<Connection>(systemDb.ConnectionString());
        g.gVossysPath = "/srv/veltrano/Database/vossys.sdb";  // the data folder's, not where the database is
        g.gSecurityActive = true;
        auto rights = std::make_shared<FakeRights>();
        g.gCurrentSession = rights;
        Toggles t;
        auto controls = t.Controls();
        // The wrong password is refused before the rights object is asked and before the list is
        // emptied: the next call still finds its controls, and the count of initials is 1 after
        // both.
        EXPECT_EQ(RaisedNumber([&] { g.ApplyScreenRights(controls, "T0044", "wrong"); }), kErrNotValidPassword);
        g.ApplyScreenRights(controls, "T0044", "sys-pass");
        EXPECT_EQ(rights->initials, 1);
        EXPECT_TRUE(rights->connectionOpen);
        EXPECT_EQ(rights->program, "T0044");
        EXPECT_EQ(t.state, (std::vector<int>{1, 0, 1, -1}));
        EXPECT_TRUE(controls.empty());
        EXPECT_FALSE(g.gSystemDb->IsOpen());
    }
}

}  // namespace
}  // namespace veltrano::test

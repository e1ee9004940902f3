// The user screen driven through its object names on a fresh system database
// of each engine: hashes that verify only the typed password, the entry
// checks, modify and delete, and the administrator guard.
#include "app/shell/frmUser.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "common/Password.h"
#include "common/RecordingPrompt.h"
#include "tests/data/core/DaFixture.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {
namespace {

// Drives the user screen the way a person would and reads the outcome from its widgets, from the
// recorded prompts and straight from the MstUser table. SetUp puts the engine's system database
// and an administrator's level into the shared state g, then builds the screen on it. The helpers
// follow the screen's working order: pick a mode, leave the id box, fill the other boxes, press
// cmdOK. Between those steps the tests alter g or the table directly to reach a lower level, an
// inactive user or an empty password.
class UserScreenTest : public DaTest {
protected:
    void SetUp() override {
        g.gSystemDb = System()->Connection();
        g.gUserLevel = UserMaintenance::kAdministratorLevel;
        screen = std::make_unique<frmUser>(g);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the screen is gone before the connection it
        // works on is released.
        screen.reset();
        g.gSystemDb.reset();
        DaTest::TearDown();
    }

    // The search goes by object name and widget type together, so a renamed control or one of
    // another class fails here with its name in the message.
    template <typename T>
    T* Find(const char* name) {
        auto* w = screen->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    void Type(const char* name, const QString& text) { Find<QLineEdit>(name)->setText(text); }
    // QLineEdit emits editingFinished on Enter or loss of focus, not on setText, so it is raised
    // by hand. The screen looks the id up on that signal; Type alone would leave the record
    // unread.
    void LeaveId(const QString& id) {
        Type("txtUserID", id);
        emit Find<QLineEdit>("txtUserID")->editingFinished();
    }
    // Does not check that the save worked; callers look at the prompts or the table. The level is
    // the text of a list entry, not its position.
    void AddUser(const QString& id, const QString& name, const QString& password, const QString& level = "1") {
        Click("cmdNew");
        LeaveId(id);
        Type("txtFullName", name);
        Type("txtPassword", password);
        Type("txtConfirm", password);
        Find<QComboBox>("cmbLevel")->setCurrentText(level);
        Click("cmdOK");
    }
    // Looks for the upper-case id alone, so other users do not disturb the count, which is 0 or 1
    // in these tests.
    std::int64_t Users() { return g.gSystemDb->Scalar("SELECT COUNT(*) FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").AsInt(); }

    // Members are destroyed from the last to the first: the screen goes before the prompt and g
    // that it uses, and scoped before the prompt it refers to.
    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::unique_ptr<frmUser> screen;
};

TEST_P(UserScreenTest, NewUserStoresActiveUpperCaseIdAndAHashOfOnlyTheTypedPassword) {
    EXPECT_EQ(screen->windowTitle(), "Users [Inquiry]");
    EXPECT_FALSE(Find<QPushButton>("cmdOK")->isEnabled());
    AddUser("clerk", "Counter Clerk", "s3cret!");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();

    Recordset rs = g.gSystemDb->Query(
        "SELECT \"sUserName\", \"sPassword\", \"Level\", \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = ?",
        {"CLERK"});
    ASSERT_EQ(rs.RecordCount(), 1);
    const std::string stored = rs["sPassword"].AsText();
    EXPECT_NE(stored, "s3cret!");
    // The two refusals below are near misses, one with the case changed and one with the last
    // character dropped, so a check that folds case or compares only a beginning would fail.
    EXPECT_TRUE(VerifyPassword(stored, "s3cret!"));
    EXPECT_FALSE(VerifyPassword(stored, "S3CRET!"));
    EXPECT_FALSE(VerifyPassword(stored, "s3cret"));
    EXPECT_EQ(rs["Status"].AsText(), "A");
    EXPECT_EQ(rs["Level"].AsInt(), 1);
    EXPECT_EQ(rs["sUserName"].AsText(), "Counter Clerk");
    // The screen stays in New, emptied, for the next user.
    EXPECT_EQ(screen->windowTitle(), "Users [New]");
    EXPECT_TRUE(Find<QLineEdit>("txtUserID")->text().isEmpty());
}

TEST_P(UserScreenTest, EntryChecksStopTheSaveInOrder) {
    // Each row has one thing wrong. The blank passwords of the third row are equal, so only the
    // blank check can stop them; "pw" and "px" are both filled, so only the comparison can.
    struct Case {
        const char* id;
        const char* name;
        const char* password;
        const char* confirm;
        const char* message;
    } cases[] = {
        {"", "Name", "pw", "pw", "User ID cannot be blank"},
        {"CLERK", "", "pw", "pw", "Fill Name cannot be blank"},
        {"CLERK", "Name", "", "", "Password cannot be blank"},
        {"CLERK", "Name", "pw", "px", "Password and Confirm Password Does not Match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Click("cmdNew");
        // Type rather than LeaveId: without editingFinished no lookup of the id runs, and the
        // message comes from the checks behind cmdOK.
        Type("txtUserID", c.id);
        Type("txtFullName", c.name);
        Type("txtPassword", c.password);
        Type("txtConfirm", c.confirm);
        // Cleared just before the save, so a message left from an earlier step cannot pass for
        // this one.
        prompt.Clear();
        Click("cmdOK");
        EXPECT_EQ(prompt.LastMessage(), c.message);
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(prompt.Entries().empty());
        EXPECT_EQ(prompt.Entries().back().icon, Icon::Information);
        EXPECT_EQ(Users(), 0);
    }
}

TEST_P(UserScreenTest, ModifyKeepsThePasswordAndDeleteAsksFirst) {
    AddUser("CLERK", "Clerk", "pw1");
    // Kept as text to compare after the change: the blank, disabled password box must not be
    // hashed over the stored value.
    const std::string hash =
        g.gSystemDb->Scalar("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").AsText();

    Click("cmdModify");
    LeaveId("clerk");
    EXPECT_EQ(Find<QLineEdit>("txtFullName")->text(), "Clerk");
    EXPECT_TRUE(Find<QLineEdit>("txtPassword")->text().isEmpty()) << "a stored hash is never shown";
    EXPECT_FALSE(Find<QLineEdit>("txtPassword")->isEnabled());
    Type("txtFullName", "Senior Clerk");
    Find<QComboBox>("cmbLevel")->setCurrentText("2");
    Click("cmdOK");
    Recordset rs = g.gSystemDb->Query("SELECT * FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'");
    EXPECT_EQ(rs["sUserName"].AsText(), "Senior Clerk");
    EXPECT_EQ(rs["Level"].AsInt(), 2);
    EXPECT_EQ(rs["sPassword"].AsText(), hash);

    // No password stored: Modify's password check refuses the save.
    g.gSystemDb->Execute("UPDATE \"MstUser\" SET \"sPassword\" = '' WHERE \"sUserID\" = 'CLERK'");
    Click("cmdModify");
    LeaveId("CLERK");
    Type("txtFullName", "Head Clerk");
    prompt.Clear();
    Click("cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Password cannot be blank");
    EXPECT_EQ(g.gSystemDb->Scalar("SELECT \"sUserName\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").AsText(),
              "Senior Clerk");

    Click("cmdDelete");
    LeaveId("CLERK");
    // The answer has to be queued before the click, since the question is asked and answered while
    // click() is still running.
    prompt.QueueAnswer(Answer::No);
    Click("cmdOK");
    EXPECT_EQ(Users(), 1);
    // Refusing the question leaves the row in place, so the same id can be entered again and this
    // time confirmed.
    LeaveId("CLERK");
    prompt.QueueAnswer(Answer::Yes);
    Click("cmdOK");
    EXPECT_EQ(Users(), 0);
}

TEST_P(UserScreenTest, ModifyKeepsTheStoredStatusAndAdminStaysAdmin) {
    AddUser("CLERK", "Clerk", "pw1");
    AddUser("ADMIN", "Administrator", "pw2", "99");
    // New users are stored as 'A', so the inactive status is written directly to show that a save
    // in Modify does not reset it.
    g.gSystemDb->Execute("UPDATE \"MstUser\" SET \"Status\" = 'I' WHERE \"sUserID\" = 'CLERK'");
    Click("cmdModify");
    LeaveId("clerk");
    Type("txtFullName", "Old Clerk");
    Click("cmdOK");
    // Name and status are joined to check both at once: "Old Clerk" followed by "I".
    EXPECT_EQ(g.gSystemDb->Scalar("SELECT \"sUserName\" || \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'")
                  .AsText(),
              "Old ClerkI");

    prompt.Clear();
    Click("cmdModify");
    LeaveId("admin");
    Find<QComboBox>("cmbLevel")->setCurrentText("2");
    Click("cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "The user ADMIN must stay active at level 99.");
    Click("cmdDelete");
    LeaveId("ADMIN");
    Click("cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "The user ADMIN cannot be deleted.");
    // Covers both refusals: a saved change would give 2 and a deletion would leave no row to read.
    EXPECT_EQ(g.gSystemDb->Scalar("SELECT \"Level\" FROM \"MstUser\" WHERE \"sUserID\" = 'ADMIN'").AsInt(), 99);
}

TEST_P(UserScreenTest, ShowingAUserFollowsTheMode) {
    AddUser("CLERK", "Clerk", "pw1");
    prompt.Clear();
    Click("cmdNew");
    LeaveId("clerk");
    EXPECT_EQ(prompt.LastMessage(), "User Already Exists");
    EXPECT_TRUE(Find<QLineEdit>("txtUserID")->text().isEmpty());

    Click("cmdInquiry");
    LeaveId("nobody");
    EXPECT_EQ(prompt.LastMessage(), "Record Does not Exist");
    // The list of users is the code and name lookup on the system
    // database: it opens listing them all, the beginning of a name and
    // Enter narrow it, a second Enter picks.
    prompt.Clear();
    // Starts at -1 so that a lookup that never opened is told apart from one that opened empty.
    int listedAtOpen = -1;
    ModalSteps steps;
    // Registered before the click, because a modal dialog keeps cmdLookup's click from returning
    // until it is closed.
    steps.On("zrlookup", [&](QDialog& lookup) {
        auto* box = lookup.findChild<QLineEdit*>("txtlookup");
        auto* list = lookup.findChild<QListWidget*>("lstlookup");
        listedAtOpen = list->count();
        QTest::keyClicks(box, "Cl");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Click("cmdLookup");
    EXPECT_GE(listedAtOpen, 1);
    EXPECT_TRUE(steps.Unexpected().empty());
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
    EXPECT_EQ(Find<QLineEdit>("txtUserID")->text(), "CLERK");
    EXPECT_EQ(Find<QLineEdit>("txtFullName")->text(), "Clerk");
    // The pick fills the screen as typing the id would, but the mode is still Inquiry, where there
    // is nothing to save.
    EXPECT_FALSE(Find<QPushButton>("cmdOK")->isEnabled());
}

TEST_P(UserScreenTest, OnlyAnAdministratorMaySave) {
    // Lowered after the screen was built, so the refusal shows that the level is read from g at
    // the time of saving.
    g.gUserLevel = 2;
    AddUser("CLERK", "Clerk", "pw1");
    EXPECT_EQ(prompt.LastMessage(), "Only an administrator can keep users.");
    EXPECT_EQ(Users(), 0);
}

// The TEST_P cases above run only through this instantiation, once for each engine.
DA_ON_BOTH_ENGINES(UserScreenTest);

}  // namespace
}  // namespace veltrano::test

// The security manager's screens offscreen on both engines: the rights page
// as a person clicks it, deleting a group, the user and group-member
// dialogs and the pop-ups, with a recording prompt answering questions.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

#include "controls/ucCmd.h"
#include "platform/config/IniFile.h"
#include "platform/grid/GridView.h"
#include "security/clsInvokeSecManger.h"
#include "security/frmGroup2User.h"
#include "security/frmGroups.h"
#include "security/frmSecurityManager.h"
#include "security/frmUsers.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScopedHome.h"
#include "tests/security/SecurityManagerFixture.h"

namespace veltrano::test {
namespace {

// Drives the security manager's window through its real widgets and models, then compares what it
// shows with what the system database holds afterwards. A test seeds rows first, builds the window
// with Open, and reaches grid, list and buttons by object name. Questions the window asks take
// their answers from the prompt's queue, so an answer has to be queued before the step that asks.
// Dialogs go to the callback in showDialog, which has to be set before RunEntry and plays the
// user. The helpers below turn ticks, list keys and menu captions into plain strings that can be
// compared.
class SecurityScreens : public SecurityManagerTest {
protected:
    std::unique_ptr<frmSecurityManager> window;

    // Called after seeding, so rows and triggers put in place beforehand are there when the window
    // first reads the database. A second call would replace the window, and pointers into the old
    // one would dangle.
    void Open() { window = std::make_unique<frmSecurityManager>(g, nullptr); }

    // The rights page for company C and group G, as chosen in the two lists.
    void OpenRightsPage() {
        // Program rights are stored per company and group, so both have to be chosen before the
        // grid is read or clicked.
        Open();
        window->ClickNode("S");
        Choose("cmbCompany", "C");
        Choose("cmbGroup", kGroup);
    }
    void Choose(const char* combo, const char* id) {
        // Looks the entry up by its stored id, not its caption. An unknown id gives index -1,
        // which clears the choice instead of failing here, so a mistake surfaces later as wrong
        // grid contents.
        auto* box = window->findChild<QComboBox*>(combo);
        box->setCurrentIndex(box->findData(QString(id)));
    }
    // Looked up afresh at every use, so no grid pointer outlives a replaced window. The result is
    // null before Open has built a grid of this name.
    GridView* Grid() { return window->findChild<GridView*>("ssUserRights"); }
    // Data rows run from 1 to MaxRows inclusive. A missing id records a failure and returns 0,
    // which is no data row, so the test runs on and later messages may be mere consequences.
    int Row(const std::string& id) {
        GridModel& grid = Grid()->Model();
        for (int row = 1; row <= grid.MaxRows(); ++row) {
            if (grid.Text(kRightsIdCol, row) == id) return row;
        }
        ADD_FAILURE() << id;
        return 0;
    }
    // A click on a box: the view toggles only a box it lets the user check.
    void ClickBox(const std::string& id, int col) {
        // The value is set on the model directly, without the view's own check, so the flag has to
        // be tested here. A locked box is skipped silently; the caller must look at Shown to learn
        // whether the click took.
        const QModelIndex index = Grid()->IndexOf(col, Row(id));
        if (!(Grid()->model()->flags(index) & Qt::ItemIsUserCheckable)) return;
        const bool ticked = Grid()->model()->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
        Grid()->model()->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    // Spells a row's ticks in column order, with column 2 giving letter 0 and column 7 letter 5.
    // Ticks in columns 2 to 6 of T0001 read "NMDIP"; a row without ticks reads as an empty string.
    std::string Shown(const std::string& id) {
        std::string letters;
        for (int col = 2; col <= 7; ++col) {
            if (Grid()->model()->data(Grid()->IndexOf(col, Row(id)), Qt::CheckStateRole).toInt() == Qt::Checked) {
                letters += kRightsLetters[static_cast<std::size_t>(col - 2)];
            }
        }
        return letters;
    }
    // click() does nothing on a disabled button, so a test has to check the message or the stored
    // rows to know that the save ran.
    void Update() { window->findChild<QPushButton*>("cmdUpdate")->click(); }

    // Returns keys in the order displayed, which callers sort first when order is not their
    // concern. The key sits in the first column's user data and carries its kind for people: CLERK
    // is "UCLERK" among the users and "MCLERK" among a group's members.
    std::vector<std::string> ListKeys() {
        auto* list = window->findChild<QTreeWidget*>("lvwSecurity");
        std::vector<std::string> keys;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            keys.push_back(list->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString());
        return keys;
    }
    // A null menu and a menu without entries both come back as an empty vector. The captions keep
    // their "&" accelerator marks, so the expected strings need them too.
    std::vector<std::string> PopupCaptions(PopupSource source) {
        std::vector<std::string> captions;
        if (auto menu = window->BuildPopup(source)) {
            for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
        }
        return captions;
    }
};

TEST_P(SecurityScreens, RightsPageStoresWhatTheClicksShow) {
    UserRow("CLERK");
    MemberRow(kGroup, "CLERK");
    ProgramRightsRow("C", kGroup, "R0001", "NIP");
    OpenRightsPage();
    // An assertion rather than an expectation, since the clicks below make no sense on a grid with
    // other rows.
    ASSERT_EQ(Grid()->Model().MaxRows(), 6);
    EXPECT_EQ(Shown("R0001"), "IP") << "a stored New on a report shows cleared";

    ClickBox("T0001", D);
    EXPECT_EQ(Shown("T0001"), "NMDIP");
    ClickBox("R0001", E);
    EXPECT_EQ(Shown("R0001"), "IPE");
    ClickBox("CF0001", I);
    EXPECT_EQ(Shown("CF0001"), "IP");
    // Neither click may leave a tick, whether the box is locked and ClickBox returns early or the
    // model turns the change down. The empty rows are also saved below and must read back as "-".
    ClickBox("UM001", D);
    ClickBox("M0001", E);
    EXPECT_EQ(Shown("UM001"), "");
    EXPECT_EQ(Shown("M0001"), "");

    Update();
    EXPECT_EQ(prompt.LastMessage(), "Successfully  Updated");
    EXPECT_EQ(prompt.Entries().back().title, kSecurityTitle);
    EXPECT_EQ(ProgramRights("T0001"), "NMDIP");
    EXPECT_EQ(ProgramRights("R0001"), "IPE");
    EXPECT_EQ(ProgramRights("UM001"), "-");
    EXPECT_EQ(ProgramRights("M0001"), "-");
    EXPECT_EQ(YearRights(), "IP");
    // The group now holds NMDIP on T0001 but only IP on the company-year. The member gets I, which
    // both have, and not N, which the year lacks.
    EXPECT_TRUE(MemberHas("CLERK", "T0001", "I"));
    EXPECT_FALSE(MemberHas("CLERK", "T0001", "N"));

    ClickBox("T0001", I);
    EXPECT_EQ(Shown("T0001"), "");
    Update();
    EXPECT_EQ(ProgramRights("T0001"), "-");
    EXPECT_FALSE(MemberHas("CLERK", "T0001", "I"));
}

TEST_P(SecurityScreens, AStoredNewOnAReportIsDroppedByTheNextUpdate) {
    ProgramRightsRow("C", kGroup, "R0001", "NIP");
    OpenRightsPage();
    EXPECT_EQ(Shown("R0001"), "IP");
    // No box is clicked before this. The update writes the letters on show, not just the changed
    // ones, so the stored "NIP" becomes "IP".
    Update();
    EXPECT_EQ(ProgramRights("R0001"), "IP");
}

TEST_P(SecurityScreens, ARefusedRowLeavesEveryStoredRowAsItWas) {
    ProgramRightsRow("C", kGroup, "R0001", "IP");
    // With the refused row fourth, rows above it can already have been written when the refusal
    // comes. They have to be undone together with it, which the unchanged values below prove.
    RefuseRightsOf("T0001");  // the fourth grid row
    OpenRightsPage();
    // Each of the four clicks asks for a change, so a partial save would show up in at least one
    // of the stored values checked at the end.
    ClickBox("CF0001", I);
    ClickBox("M0001", N);
    ClickBox("R0001", E);
    ClickBox("T0001", N);
    Update();
    EXPECT_FALSE(Said("Successfully  Updated"));
    // The engine's words of the refusal stay off the screen.
    EXPECT_NE(prompt.LastMessage().find(kTextDatabaseCannotDoIt), std::string::npos) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage().find("refused by the test"), std::string::npos) << prompt.LastMessage();
    EXPECT_EQ(YearRights(), "-");
    EXPECT_EQ(ProgramRights("M0001"), "-");
    // This row had rights before the update, and the click on E would have made them "IPE".
    // Finding "IP" shows that an old value is restored, not merely that new rows are missing.
    EXPECT_EQ(ProgramRights("R0001"), "IP");
    EXPECT_EQ(ProgramRights("T0001"), "-");
}

TEST_P(SecurityScreens, DeletingAGroupInUseFromTheListAsksFirst) {
    UserRow("CLERK");
    MemberRow(kGroup, "CLERK");
    YearRightsRow("CF0001", kGroup, "IP");
    ProgramRightsRow("C", kGroup, "T0001", "NIP");
    Open();
    window->ClickNode("G");
    window->SelectListItem(kGroup);
    // Queued ahead because the question is asked, and has to be answered, while RunEntry is still
    // running.
    prompt.QueueAnswer(Answer::No);
    window->RunEntry(PopupSource::List, MaintainEntry::Delete);
    EXPECT_EQ(prompt.LastMessage(), "Group already in use.Are you sure you want to delete Group?");
    EXPECT_EQ(ListKeys(), std::vector<std::string>{kGroup});
    // One row was seeded in each of the three tables, 1 + 1 + 1, and answering No must leave them
    // there.
    EXPECT_EQ(Rows("Group2User") + Rows("Comp2FY2Group") + Rows("Comp2Group2Prog"), 3u);

    prompt.QueueAnswer(Answer::Yes);
    window->RunEntry(PopupSource::List, MaintainEntry::Delete);
    EXPECT_TRUE(ListKeys().empty());
    // Beside the group itself, the three tables that refer to it have to be emptied, or
    // memberships and rights would be left for a group that no longer exists.
    for (const char* table : {"MstGroup", "Group2User", "Comp2FY2Group", "Comp2Group2Prog"})
        EXPECT_EQ(Rows(table), 0u) << table;
}

TEST_P(SecurityScreens, UsersAreCreatedHashedAndInactiveUsersLeaveBothLists) {
    UserWithPassword("ADMIN", "secret", 99);
    MemberRow(kGroup, "ADMIN");
    Open();
    window->ClickNode("U");
    // Receives the dialog in place of a user: it fills the boxes and presses OK before returning
    // to RunEntry. The cast to a reference throws if another kind of dialog arrives, so the wrong
    // screen cannot pass unnoticed.
    window->showDialog = [](QDialog& dialog) {
        auto& users = dynamic_cast<frmUsers&>(dialog);
        EXPECT_EQ(users.windowTitle(), "User [New]");
        // Typed in small letters on purpose; the user is stored and listed as CLERK, as the query
        // and the keys below show.
        users.findChild<QLineEdit*>("txtUserId")->setText("clerk");
        users.findChild<QLineEdit*>("txtFullName")->setText("Counter Clerk");
        users.findChild<QLineEdit*>("txtPassword")->setText("pass1");
        users.findChild<QLineEdit*>("txtConfirm")->setText("pass1");
        users.Bar()->ClickOK();
    };
    window->RunEntry(PopupSource::Tree, MaintainEntry::New);
    // A successful save is silent, so any entry here is a complaint from the dialog, and its text
    // is printed.
    EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    const auto hash = Column("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'");
    ASSERT_EQ(hash.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. The hash is salted, so the password itself is checked with VerifyPassword instead of
    // against a fixed string.
    EXPECT_EQ(hash[0].rfind("$argon2id-sha256$", 0), 0u);
    EXPECT_TRUE(VerifyPassword(hash[0], "pass1"));
    auto users = ListKeys();
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (std::vector<std::string>{"UADMIN", "UCLERK"}));

    // Edit shows no password and makes CLERK inactive.
    MemberRow(kGroup, "CLERK");
    // The entries of the list's menu work on the selected item, so CLERK has to be selected before
    // Edit is run.
    window->SelectListItem("UCLERK");
    window->showDialog = [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "User [Edit]");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtPassword")->text(), "");
        EXPECT_FALSE(dialog.findChild<QLineEdit*>("txtPassword")->isEnabled());
        dialog.findChild<QComboBox*>("cmbStatus")->setCurrentText("Inactive");
        dynamic_cast<frmUsers&>(dialog).Bar()->ClickOK();
    };
    window->RunEntry(PopupSource::List, MaintainEntry::Edit);
    EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    EXPECT_EQ(ListKeys(), std::vector<std::string>{"UADMIN"});
    EXPECT_TRUE(VerifyPassword(Column("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'")[0],
                               "pass1"))
        << "Edit keeps the password";
    window->ClickNode(std::string("M") + kGroup);
    // CLERK was made a member of this group before the edit, so the absence here comes from being
    // inactive and not from missing membership.
    EXPECT_EQ(ListKeys(), std::vector<std::string>{"MADMIN"});

    // ADMIN cannot be made inactive, nor put below level 99: nothing is written.
    struct Case {
        // Each case breaks one half of the rule: the first keeps level 99 but turns the user
        // inactive, the second keeps the user active but lowers the level to 2.
        const char* level;
        const char* status;
    } refusals[] = {{"99", "Inactive"}, {"2", "Active"}};
    for (const Case& c : refusals) {
        // Emptied in each round, so the message checked below cannot be left over from the round
        // before.
        prompt.Clear();
        window->ClickNode("U");
        window->SelectListItem("UADMIN");
        window->showDialog = [&](QDialog& dialog) {
            // A permitted change sent along with the forbidden one. If the dialog wrote the
            // harmless part before refusing, the stored name would give it away.
            dialog.findChild<QLineEdit*>("txtFullName")->setText("Changed");
            dialog.findChild<QComboBox*>("cmbLevel")->setCurrentText(c.level);
            dialog.findChild<QComboBox*>("cmbStatus")->setCurrentText(c.status);
            dynamic_cast<frmUsers&>(dialog).Bar()->ClickOK();
            // Rejected is also the value a dialog starts with, so this says that OK did not accept
            // it.
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the dialog stays open";
        };
        window->RunEntry(PopupSource::List, MaintainEntry::Edit);
        EXPECT_EQ(prompt.LastMessage(), "The user ADMIN must stay active at level 99.");
        EXPECT_EQ(prompt.Entries().back().title, kSecurityTitle);
        // Joins three columns into one string so that one comparison covers them: "Name of ADMIN",
        // "A" and 99 become "Name of ADMINA99".
        EXPECT_EQ(Column("SELECT \"sUserName\" || \"Status\" || CAST(\"Level\" AS TEXT) FROM \"MstUser\" "
                         "WHERE \"sUserID\" = 'ADMIN'"),
                  std::vector<std::string>{"Name of ADMINA99"});
    }

    // Deleting ADMIN from the list is refused as well.
    prompt.Clear();
    // Relies on ADMIN still being selected from the last round of the loop. The two rows counted
    // afterwards are ADMIN and the inactive CLERK.
    window->RunEntry(PopupSource::List, MaintainEntry::Delete);
    EXPECT_EQ(Rows("MstUser"), 2u);
}

// Inquiry shows with OK off: the users dialog locks its boxes but leaves its
// lists open, the groups dialog locks nothing, and Enter in the group's name
// saves nothing. A box of the users dialog offers its whole text when
// clicked into.
TEST_P(SecurityScreens, InquiryShowsWithOKOffAndABoxClickedIntoOffersItsWholeText) {
    UserRow("CLERK");
    Open();
    // Handed to the dialogs, which report a saved change through it. It is declared outside the
    // blocks because it has to outlive them.
    bool refresh = false;
    {
        frmUsers users(g, refresh, DialogMode::Inquiry, "CLERK");
        EXPECT_EQ(users.windowTitle(), "User [Inquiry]");
        for (const char* box : {"txtUserId", "txtFullName", "txtPassword", "txtConfirm"})
            EXPECT_TRUE(users.findChild<QLineEdit*>(box)->isReadOnly()) << box;
        for (const char* list : {"cmbLevel", "cmbStatus"})
            EXPECT_TRUE(users.findChild<QComboBox*>(list)->isEnabled()) << list;
        EXPECT_FALSE(users.Bar()->OKButton()->isEnabled());
    }
    {
        frmGroups groups(window->Rules(), refresh, DialogMode::Inquiry, kGroup, "G");
        EXPECT_EQ(groups.windowTitle(), "Group [Inquiry]");
        auto* name = groups.findChild<QLineEdit*>("txtGroupName");
        EXPECT_EQ(name->text(), "G");
        EXPECT_FALSE(name->isReadOnly());
        EXPECT_TRUE(groups.findChild<QComboBox*>("cmbStatus")->isEnabled());
        EXPECT_FALSE(groups.Bar()->OKButton()->isEnabled());
        // setText changes the box from code, so there is an unsaved name when Return is pressed.
        // With OK disabled, the key must not find another way to save.
        name->setText("Renamed");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(Column("SELECT \"GroupName\" FROM \"MstGroup\""), std::vector<std::string>{"G"});
        EXPECT_FALSE(refresh);
    }
    frmUsers users(g, refresh, DialogMode::Edit, "CLERK");
    users.show();
    // Focus handling depends on an active window, and offscreen no window manager makes one
    // active.
    QApplication::setActiveWindow(&users);
    auto* name = users.findChild<QLineEdit*>("txtFullName");
    // With an empty box the selected text and the whole text would both be empty, and the last
    // check would pass without proving anything.
    ASSERT_FALSE(name->text().isEmpty());
    // A plain click near the left edge would just place the cursor there and select nothing, so a
    // full selection must come from the dialog's own handling. Pending events are run before
    // looking, in case the selection is made after the click.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(2, name->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(name->selectedText(), name->text());
}

// The member dialog's lookup, by Insert in the id or by "...": the active
// users by id, headed in words. Closed without a choice it leaves
// what was typed; a double-clicked row fills both boxes.
TEST_P(SecurityScreens, TheMemberLookupListsActiveUsersAndLeavesTheTypedIdWhenClosed) {
    UserRow("CLERK");
    UserRow("ASHA");
    // The inactive user is here to be left out of the lookup.
    UserRow("ZED", "I");
    Open();
    bool refresh = false;
    frmGroup2User dialog(g, window->Rules(), refresh, kGroup, "G");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* id = dialog.findChild<QLineEdit*>("txtUserId");
    auto* name = dialog.findChild<QLineEdit*>("txtFullName");
    id->setFocus();
    // These letters begin ASHA, yet CLERK is expected in the list as well: what has been typed
    // does not narrow the lookup.
    QTest::keyClicks(id, "as");

    ModalSteps steps;
    std::vector<std::string> listed;
    // Captured by reference, so the one step registered below cancels the first lookup and, once
    // this is set to true, picks a row in the second.
    bool choose = false;
    steps.On("frmExtLookup", [&](QDialog& lookup) {
        auto* view = lookup.findChild<GridView*>("ssExtLookup");
        const GridModel& grid = view->Model();
        // The step runs once per opening, and without this the second run would append to the rows
        // of the first.
        listed.clear();
        // Starts at 0, unlike the loops over data, because row 0 holds the headings that are being
        // checked.
        for (int row = 0; row <= grid.MaxRows(); ++row)
            listed.push_back(grid.Text(1, row) + "|" + grid.Text(2, row));
        if (!choose) {
            lookup.findChild<QPushButton*>("cmdCancel")->click();
            return;
        }
        // Column 1 of row 2 is CLERK, since row 1 is ASHA. visualRect answers in viewport
        // coordinates, so the double click has to go to the viewport and not to the view itself.
        const QRect cell = view->visualRect(view->IndexOf(1, 2));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // The lookup opens and closes within this key press, which is why its step had to be
    // registered beforehand.
    QTest::keyClick(id, Qt::Key_Insert);
    EXPECT_EQ(listed, (std::vector<std::string>{"User ID|User Name", "ASHA|Name", "CLERK|Name"}));
    EXPECT_EQ(id->text(), "as");
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();

    choose = true;
    dialog.findChild<QPushButton*>("CmdSearch")->click();
    EXPECT_EQ(id->text(), "CLERK");
    EXPECT_EQ(name->text(), "Name");
    EXPECT_TRUE(steps.Unexpected().empty());
}

TEST_P(SecurityScreens, GroupMembersAreAddedUntilNoAndTheListIsRebuilt) {
    UserRow("CLERK");
    UserRow("ASHA");
    Open();
    window->ClickNode(std::string("M") + kGroup);
    EXPECT_EQ(PopupCaptions(PopupSource::Tree), std::vector<std::string>{"Add &New User to Group"});
    // The answers are used in the order queued, one for each OK pressed in the callback: the first
    // add, the refused duplicate, the last add.
    prompt.QueueAnswer(Answer::Yes);  // add more
    prompt.QueueAnswer(Answer::Ok);   // already a member
    prompt.QueueAnswer(Answer::No);   // done
    window->showDialog = [this](QDialog& dialog) {
        auto& members = dynamic_cast<frmGroup2User&>(dialog);
        EXPECT_EQ(members.windowTitle(), "Group Member [New]");
        auto* id = members.findChild<QLineEdit*>("txtUserId");
        // Leading blanks and small letters are part of the test; the row ends up stored as CLERK.
        id->setText("  clerk");
        members.Bar()->ClickOK();
        EXPECT_EQ(id->text(), "") << "Yes empties the fields";
        id->setText("clerk");
        members.Bar()->ClickOK();
        // The blank at the end belongs to the message, and the comparison is exact.
        EXPECT_EQ(prompt.LastMessage(), "User already exists in the Group ");
        id->setText("asha");
        members.Bar()->ClickOK();
        // Yes kept the dialog open for another user, while No to the same question closes it as
        // accepted.
        EXPECT_EQ(members.result(), QDialog::Accepted);
    };
    window->RunEntry(PopupSource::Tree, MaintainEntry::New);
    EXPECT_EQ(Column("SELECT \"sUserID\" FROM \"Group2User\" ORDER BY \"sUserID\""),
              (std::vector<std::string>{"ASHA", "CLERK"}));
    auto keys = ListKeys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"MASHA", "MCLERK"}));

    // The remove entry acts on the selected member. Its question names that user, and Yes must
    // delete one membership and leave ASHA's.
    window->SelectListItem("MCLERK");
    EXPECT_EQ(PopupCaptions(PopupSource::List),
              (std::vector<std::string>{"&Add User to group", "&Remove User from group"}));
    prompt.QueueAnswer(Answer::Yes);
    window->RunEntry(PopupSource::List, MaintainEntry::Delete);
    EXPECT_EQ(prompt.Entries()[prompt.Entries().size() - 1].text,
              "Are you sure you want to remove user 'CLERK' from group 'G'");
    EXPECT_EQ(ListKeys(), std::vector<std::string>{"MASHA"});
    EXPECT_EQ(Rows("Group2User"), 1u);
}

TEST_P(SecurityScreens, PopupsFollowTheSelectedNodeOrItem) {
    UserRow("CLERK");
    Open();
    // "MG" is the node above the member groups, while "M" followed by a group's id is one group.
    // Only the latter offers adding a user, which the member test covers.
    struct Case {
        const char* node;
        std::vector<std::string> tree;
    } nodes[] = {{"U", {"&New User"}}, {"G", {"&New Group"}}, {"MG", {}}, {"S", {}}};
    for (const Case& c : nodes) {
        SCOPED_TRACE(c.node);
        window->ClickNode(c.node);
        EXPECT_EQ(PopupCaptions(PopupSource::Tree), c.tree);
    }
    // Clicking the node fills the list without selecting anything, so the list has no menu until
    // an item is picked.
    window->ClickNode("U");
    EXPECT_EQ(PopupCaptions(PopupSource::List), std::vector<std::string>{}) << "nothing selected";
    window->SelectListItem("UCLERK");
    EXPECT_EQ(PopupCaptions(PopupSource::List),
              (std::vector<std::string>{"&Edit User", "&Delete User", "&View User"}));
}

TEST_P(SecurityScreens, EachNodeShowsItsListWithItsHeadingsAndWidths) {
    UserRow("ASHA");
    UserRow("CLERK");
    MemberRow(kGroup, "CLERK");
    Open();
    auto* list = window->findChild<QTreeWidget*>("lvwSecurity");
    EXPECT_TRUE(ListKeys().empty()) << "the member groups are read last at load and empty the list";
    // Needs a name of its own because the table below keeps a bare pointer into it, which would
    // dangle with a temporary string.
    const std::string members = std::string("M") + kGroup;
    const struct {
        const char* node;
        std::vector<std::string> headings;
        std::vector<int> widths;  // twips
        // Compared unsorted, so the order is part of the check: CLERK stands before ASHA, although
        // ASHA was seeded first and comes first in the alphabet.
        std::vector<std::string> keys;
    } cases[] = {
        {"U", {"UserID", "UserName"}, {1500, 3500}, {"UCLERK", "UASHA"}},
        {"G", {"GroupName"}, {3500}, {kGroup}},
        {"MG", {}, {}, {}},
        {members.c_str(), {"UserID", "UserName"}, {1500, 3500}, {"MCLERK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        window->ClickNode(c.node);
        std::vector<std::string> headings;
        std::vector<int> widths;
        // Goes by the list's own column count, so a column left over from the previous node fails
        // the test. The "MG" node must leave no columns at all.
        for (int col = 0; col < list->columnCount(); ++col) {
            headings.push_back(list->headerItem()->text(col).toStdString());
            widths.push_back(list->columnWidth(col));
        }
        std::vector<int> expected;
        // The expected widths are converted with the product's own function; at 15 twips to the
        // pixel, 1500 becomes 100.
        for (int twips : c.widths) expected.push_back(TwipsToPixels(twips));
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(widths, expected);
        EXPECT_EQ(ListKeys(), c.keys);
    }
}

TEST_P(SecurityScreens, ClosingAsksAndOnlyAdministratorsGetIn) {
    Open();
    // Shown first, because isVisible would otherwise be false from the start and the check after
    // No could not tell anything.
    window->show();
    prompt.QueueAnswer(Answer::No);
    window->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(prompt.LastMessage(), "Do you want to close Security Manager?");
    EXPECT_TRUE(window->isVisible());
    prompt.QueueAnswer(Answer::Yes);
    // Closes by the route that Escape takes in a QDialog, not by the button. It has to ask the
    // same question, and Yes lets the window go.
    window->reject();
    EXPECT_FALSE(window->isVisible());

    prompt.Clear();
    // Any level below 99 would do for the refusal; the message replaces the window, so no dialog
    // has to be answered.
    g.gUserId = "CLERK";
    g.gUserLevel = 1;
    clsInvokeSecManger entry;
    entry.OpenQVSecurityManager(g);
    EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");
}

// A group the database refuses: in New the dialog stays open with the name
// emptied for a fresh start; in Edit the name stays for correction.
TEST_P(SecurityScreens, ARefusedNewGroupStaysOpenWithItsNameEmptied) {
    if (GetParam() == DbKind::File) {
        // SQLite ties a trigger to a single kind of statement, so inserting and updating need one
        // each. PostgreSQL below takes both in one trigger but wants a function for its body.
        for (const char* when : {"INSERT", "UPDATE"}) {
            Exec(*System(), std::string("CREATE TRIGGER \"Refuse") + when + "\" BEFORE " + when +
                                " ON \"MstGroup\" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        }
    } else {
        Exec(*System(), "CREATE FUNCTION refuse_group() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                        "'refused by the test'; END $$ LANGUAGE plpgsql");
        Exec(*System(), "CREATE TRIGGER \"RefuseGroup\" BEFORE INSERT OR UPDATE ON \"MstGroup\" FOR EACH ROW "
                        "EXECUTE FUNCTION refuse_group()");
    }
    Open();
    const struct {
        MaintainEntry entry;
        const char* typed;
        // What the name box must hold after the refusal: nothing for New, the typed text for Edit.
        const char* left;
    } cases[] = {{MaintainEntry::New, "Counter", ""}, {MaintainEntry::Edit, "Renamed", "Renamed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt.Clear();
        window->ClickNode("G");
        if (c.entry == MaintainEntry::Edit) window->SelectListItem(kGroup);
        // The checks inside the callback do not run if no dialog appears, so its arrival is
        // recorded and tested after RunEntry.
        bool shown = false;
        window->showDialog = [&](QDialog& dialog) {
            shown = true;
            auto* name = dialog.findChild<QLineEdit*>("txtGroupName");
            name->setText(c.typed);
            dynamic_cast<frmGroups&>(dialog).Bar()->ClickOK();
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the dialog stays open";
            EXPECT_EQ(name->text().toStdString(), c.left);
        };
        window->RunEntry(c.entry == MaintainEntry::New ? PopupSource::Tree : PopupSource::List, c.entry);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(prompt.Entries().empty()) << "the refusal is shown";
        // Nothing was saved, so the window must not be told to read its tree again.
        EXPECT_FALSE(window->RefreshTree);
    }
    EXPECT_EQ(Column("SELECT \"GroupName\" FROM \"MstGroup\""), std::vector<std::string>{"G"});
}

// The path in KV2003.INI, read on request only.
TEST_P(SecurityScreens, TheSystemDatabasePathIsReadFromTheIniFile) {
    // Points the program at a home folder of the test's own, so an INI file belonging to whoever
    // runs the test cannot decide the result.
    ScopedHome home;
    Open();
    // Kept because the first read, finding no file, empties the path. It is put back before the
    // second read, which then has to replace a filled value.
    const std::string given = g.gVossysPath;
    window->ReadSystemDbPath();
    EXPECT_EQ(g.gVossysPath, "") << "no INI file";
    WriteProfileString(IniFilePath(), "PATHS", "VOSSYS", "/srv/books/VOSSYS.db");
    g.gVossysPath = given;
    window->ReadSystemDbPath();
    EXPECT_EQ(g.gVossysPath, "/srv/books/VOSSYS.db");
}

// Sizes are designed in twips, 15 to the pixel; a window opens at its
// design or as large as its controls ask, never smaller.
void ExpectDesigned(QWidget& window, int widthTwips, int heightTwips) {
    SCOPED_TRACE(window.objectName().toStdString());
    // Takes the larger of design and size hint for width and height separately. For the main
    // window the design part is 11860 / 15 = 790 by 6775 / 15 = 451 pixels. The checks below allow
    // up to 16 pixels more.
    const QSize least = QSize(widthTwips / 15, heightTwips / 15).expandedTo(window.sizeHint());
    EXPECT_GE(window.width(), least.width());
    EXPECT_GE(window.height(), least.height());
    EXPECT_LE(window.width(), least.width() + 16);
    EXPECT_LE(window.height(), least.height() + 16);
}

// A drag of the splitter's handle let go with the tree `x` pixels wide.
void DragSplitterTo(QSplitter& splitter, int x) {
    // Handle 1 lies between the first and second panes; QSplitter keeps handle 0 hidden.
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint grab(handle->width() / 2, handle->height() / 2);
    // Mouse positions are relative to the handle, so the target is worked out in the splitter's
    // coordinates and mapped back. Adding the grab point puts the handle's left edge, not its
    // middle, at x.
    const QPoint to = handle->mapFrom(&splitter, QPoint(x, handle->y()) + grab);
    // Qt tells the button that caused an event from the buttons held during it. A move has no
    // causing button but the left one held, and a release has the left one as cause and none held;
    // mixed up, the drag would not be followed.
    auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TEST_P(SecurityScreens, WindowsOpenAtTheirDesignedSizesAndTheSplitterKeepsItsBounds) {
    Open();
    window->show();
    QCoreApplication::processEvents();
    // Its design size less the 20 twips it gives up once centred; it never
    // narrows below 3500 twips.
    ExpectDesigned(*window, 11880 - 20, 6795 - 20);
    const int openedWidth = window->width();
    // Asks for far less than the minimum, so the width that results is the minimum itself, at
    // least 3500 / 15 = 233 pixels. The opened width is then put back for the sums that follow.
    window->resize(100, window->height());
    EXPECT_GE(window->width(), 3500 / 15);
    window->resize(openedWidth, window->height());
    auto* splitter = window->findChild<QSplitter*>("imgSplitter");
    auto* tree = window->findChild<QWidget*>("trvwSecurity");
    // Measures the window anew at every call, so the expected values follow each resize.
    const auto twips = [&] { return window->width() * 15; };
    // The 300 pixels added further down are 4500 twips; they are counted in here so that the limit
    // also holds for the widened window.
    ASSERT_LT(twips() + 300 * 15, 20260) << "a window this wide leaves the tree its own size";

    // Until the splitter is dragged the pane keeps 8500 twips, however wide
    // the window grows, and the tree takes the rest.
    EXPECT_NEAR(tree->width(), (twips() - 8500) / 15, 1);
    const QSize opened = window->size();
    // At 790 pixels, or 11850 twips, the tree gets (11850 - 8500) / 15 = 223 pixels. Widening by
    // 300 has to give the tree all of it, 523, and the pane none.
    window->resize(opened + QSize(300, 0));
    QCoreApplication::processEvents();
    EXPECT_NEAR(tree->width(), (twips() - 8500) / 15, 1);

    // A drop stops 2500 twips from the left; the tree never leaves the pane
    // less than 8500.
    const struct {
        const char* where;
        int drop, tree;  // twips
    } drops[] = {{"far left", 0, 2500}, {"far right", 1000000, twips() - 8500}, {"between", 2805, 2805}};
    // The expected widths were worked out when the table was built, at the widened size, so the
    // window must not be resized inside this loop. "between" stays last because its position is
    // what the check after the loop expects.
    for (const auto& d : drops) {
        SCOPED_TRACE(d.where);
        // Turns twips into pixels and stops at the splitter's right edge: 1000000 would be 66666
        // pixels, far outside the window.
        DragSplitterTo(*splitter, std::min(d.drop / 15, splitter->width()));
        EXPECT_NEAR(tree->width(), d.tree / 15, 1);
    }
    // Once dropped, the tree keeps its place when the window is resized.
    window->resize(opened);
    QCoreApplication::processEvents();
    // 2805 / 15 = 187 pixels, the same as before the window was made 300 pixels narrower. The
    // width now comes off the pane.
    EXPECT_NEAR(tree->width(), 2805 / 15, 1);

    // The users, groups and group-member dialogs at theirs.
    const std::string members = std::string("M") + kGroup;
    const struct {
        const char* node;
        int width, height;  // twips
    } dialogs[] = {{"U", 7245, 1695}, {"G", 6600, 975}, {members.c_str(), 6855, 1020}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.node);
        bool shown = false;
        // Measures the dialog and returns without pressing OK, so no record is created.
        window->showDialog = [&](QDialog& dialog) {
            shown = true;
            ExpectDesigned(dialog, d.width, d.height);
        };
        window->ClickNode(d.node);
        window->RunEntry(PopupSource::Tree, MaintainEntry::New);
        EXPECT_TRUE(shown);
    }
}

// Supplies the engines as parameters; TEST_P cases do not run until a suite is instantiated.
DA_ON_BOTH_ENGINES(SecurityScreens);

}  // namespace
}  // namespace veltrano::test

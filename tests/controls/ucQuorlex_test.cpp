// The form-mode bar: what a switch raises and in what order, the questions
// before leaving a mode with unsaved changes, buttons that are disabled or
// modes that do not exist, failures from clicks and from code, the stacked
// layout, and the rights read by SetActions on both engines.
#include "controls/ucQuorlex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QPushButton>

#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

using Log = std::vector<std::string>;

// Every test gets its own bar, with handlers that write each event to log in the order raised, so
// a test compares whole sequences instead of single calls. The handlers are attached in SetUp,
// after the bar is built, so anything raised during its construction is not in the log.
class ModeBar : public testing::Test {
protected:
    void SetUp() override {
        auto& h = bar.Handlers();
        // EnableAll passes its flag by reference. The handler only records the value it receives
        // and leaves it unchanged.
        h.EnableAll = [this](bool& value) { log.push_back(value ? "EnableAll True" : "EnableAll False"); };
        h.ClearFields = [this] { log.push_back("ClearFields"); };
        h.NewClick = [this] { log.push_back("NewClick"); };
        h.EditClick = [this] { log.push_back("EditClick"); };
        h.DeleteClick = [this] { log.push_back("DeleteClick"); };
        h.InquiryClick = [this] { log.push_back("InquiryClick"); };
    }
    bool Bold(int mode) const { return bar.Button(mode)->font().bold(); }

    RecordingPrompt prompt;
    // Members are built in declaration order and destroyed in reverse, so prompt exists before
    // scoped refers to it, and both outlive the bar.
    ScopedPrompt scoped{prompt};
    ucQuorlex bar;
    Log log;
};

TEST_F(ModeBar, ClickSwitchesModeBoldAndRaisesEnableClearAndStart) {
    EXPECT_EQ(bar.Quorlex(), fmNew);  // a placed bar starts in New
    EXPECT_TRUE(Bold(fmNew));
    struct Case {
        const char* button;
        int mode;
        Log expected;
    };
    // One bar goes through all the rows, so each row starts in the mode the row before it left.
    // EnableAll carries True for New and Edit and False for Delete and Inquiry.
    const Case cases[] = {
        {"cmdEdit", fmEdit, {"EnableAll True", "ClearFields", "EditClick"}},
        {"cmdDelete", fmDelete, {"EnableAll False", "ClearFields", "DeleteClick"}},
        {"cmdInquiry", fmInquiry, {"EnableAll False", "ClearFields", "InquiryClick"}},
        {"cmdNew", fmNew, {"EnableAll True", "ClearFields", "NewClick"}},
        {"cmdNew", fmNew, {"EnableAll True", "ClearFields", "NewClick"}},  // same mode restarts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        log.clear();
        // findChild searches by Qt object name, so the names in the table must match the ones the
        // bar gives its buttons.
        bar.findChild<QPushButton*>(c.button)->click();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(bar.Quorlex(), c.mode);
        EXPECT_EQ(bar.QuorlexText(), GetQuorlexText(c.mode));
        // Checking all four buttons also shows that the previous mode lost its bold. The loop
        // needs the mode constants to be consecutive from fmNew to fmInquiry.
        for (int m = fmNew; m <= fmInquiry; ++m) EXPECT_EQ(Bold(m), m == c.mode) << m;
    }
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

TEST_F(ModeBar, UnsavedChangesAskBeforeLeavingTheMode) {
    struct Case {
        int from;
        int to;
        Answer answer;
        const char* question;  // empty: no question
        int modeAfter;
        bool dirtyAfter;
    };
    // The wording depends on the mode being left: Edit warns about changed data, New about unsaved
    // data on the screen. The end of the question names the mode being entered.
    const Case cases[] = {
        {fmEdit, fmDelete, Answer::No,
         "You will loose all the changed data\rAre you sure you want to change to Delete?", fmEdit, true},
        {fmNew, fmEdit, Answer::Yes,
         "This operation will discard unsaved data on the screen.\rAre you sure you want to change to Edit?", fmEdit,
         false},
        {fmEdit, fmNew, Answer::Yes, "You will loose all the changed data\rAre you sure you want to change to New?",
         fmNew, false},
        {fmInquiry, fmEdit, Answer::No, "", fmEdit, false},  // leaving Inquiry never asks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        // The mode is set before the dirty flag, so the flag is on at the click whatever the
        // switch did to it. Prompt and log are cleared after that, which leaves only the click's
        // own effects to check.
        bar.SetQuorlex(c.from);
        bar.SetDirtyFlag(true);
        prompt.Clear();
        // An answer is queued even for the Inquiry row, which expects no question. If one were
        // asked there, the No would refuse the switch and the mode check would fail too.
        prompt.QueueAnswer(c.answer);
        log.clear();
        bar.Button(c.to)->click();
        if (*c.question) {
            ASSERT_EQ(prompt.Entries().size(), 1u);
            EXPECT_EQ(prompt.Entries()[0].text, c.question);
            EXPECT_EQ(prompt.Entries()[0].icon, Icon::Question);
            EXPECT_EQ(prompt.Entries()[0].buttons, Buttons::YesNo);
        } else {
            EXPECT_EQ(prompt.Entries().size(), 0u);
        }
        EXPECT_EQ(bar.Quorlex(), c.modeAfter);
        EXPECT_EQ(bar.DirtyFlag(), c.dirtyAfter);
        // Row 1 stays in Edit although Delete was clicked, so its log must be empty. The other
        // rows reach their target, so theirs must not be.
        EXPECT_EQ(log.empty(), c.modeAfter != c.to);  // a refused switch raises nothing
        EXPECT_TRUE(Bold(c.modeAfter));
    }
}

TEST_F(ModeBar, DisabledButtonsAndUnknownModesChangeNothing) {
    bar.SetDeleteEnabled(false);
    bar.SetInquiryEnabled(false);
    // Cleared after the two buttons are disabled, so only the five calls below can fill the log.
    log.clear();
    bar.ClickDelete();
    bar.ClickInquiry();
    // A mode whose button is disabled is refused from code as well. 5 and -1 lie outside the range
    // fmNew to fmInquiry.
    bar.SetQuorlex(fmDelete);
    bar.SetQuorlex(5);
    bar.SetQuorlex(-1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bar.Quorlex(), fmNew);
}

// The same failing handler is reached in two ways. A click comes from Qt, where an exception must
// not travel through the signal, so the error appears as a prompt; ClickEdit has a caller that can
// catch it, so the Error reaches that caller.
TEST_F(ModeBar, HandlerFailureIsShownForAClickAndPassedOnFromCode) {
    bar.Handlers().EditClick = [] { throw Error(kErrLocked, "SQLite", "Could not lock."); };
    bar.Button(fmEdit)->click();
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].text, "Could not lock.");
    EXPECT_THROW(bar.ClickEdit(), Error);
}

TEST_F(ModeBar, VerticalStyleStacksTheButtons) {
    bar.SetStyle(ButtonVertical);
    // Indexed by mode, so the order is New, Edit, Delete, Inquiry, each 420 twips below the one
    // before.
    const int tops[] = {60, 480, 900, 1320};
    for (int m = fmNew; m <= fmInquiry; ++m)
        EXPECT_EQ(bar.Button(m)->pos(), QPoint(TwipsToPixels(60), TwipsToPixels(tops[m]))) << m;
    EXPECT_EQ(bar.size(), QSize(TwipsToPixels(1320), TwipsToPixels(1740)));
    // Switching back shows that positions are worked out again: the last button returns to the top
    // row, at 3840 twips across.
    bar.SetStyle(ButtonHorizontal);
    EXPECT_EQ(bar.Button(fmInquiry)->pos(), QPoint(TwipsToPixels(3840), TwipsToPixels(60)));
}

TEST_F(ModeBar, StoredLayoutPressesTheStoredMode) {
    bar.SetEditEnabled(false);
    bar.SetStyle(ButtonVertical);
    const QVariantMap stored = bar.WriteProperties();  // New, "New", Edit off, vertical
    EXPECT_EQ(stored.value("Quorlex").toInt(), fmNew);
    EXPECT_EQ(stored.value("QuorlexText").toString(), "New");

    ucQuorlex loaded;
    Log seen;
    // A new bar is already in New, so this event shows that loading starts the stored mode even
    // when the mode does not change.
    loaded.Handlers().NewClick = [&] { seen.push_back("NewClick"); };
    loaded.ReadProperties(stored);
    EXPECT_EQ(seen, Log{"NewClick"});
    EXPECT_FALSE(loaded.EditEnabled());
    EXPECT_EQ(loaded.Style(), ButtonVertical);
}

// SetActions reads the system database's rights tables.
class ModeBarRights : public testing::TestWithParam<DbKind> {
protected:
    // Each test fills a fresh system database on the engine named by its parameter. Only one of
    // folder_ and dbName_ gets a value, and TearDown uses that to decide what to remove.
    void SetUp() override {
        if (GetParam() == DbKind::File) {
            // mkdtemp writes the final name over the X characters, so this must be a writable
            // array and not a pointer to a literal.
            char pattern[] = "/tmp/veltrano-ctl-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder_ = pattern;
            test::CreateFileTestDatabase(folder_ + "/system.db", test::DbContent::System);
            db.SetConnectionString("Provider=Veltrano.File;Data Source=" + folder_ + "/system.db");
        } else {
            dbName_ = test::SharedPgCluster().UniqueName("ctlrights");
            db.SetConnectionString(test::SharedPgCluster().CreateDatabase(dbName_, test::DbContent::System));
        }
        db.Open();
        // Action 901: clerk is in ENTRY (New, Edit) and VIEW (Inquiry); AUDIT
        // grants Delete only in lower case. Action 902 defaults to a mode
        // the clerk lacks; 903 has no Action row.
        const char* const grants[][6] = {
            {"901", "ENTRY", "Y", "Y", "N", ""},  {"901", "VIEW", "N", "", "", "Y"},
            {"901", "AUDIT", "", "", "y", ""},    {"901", "ADMIN", "Y", "Y", "Y", "Y"},
            {"902", "VIEW", "", "", "", "Y"},     {"903", "ENTRY", "Y", "", "", ""},
        };
        // The columns follow the order action, group, New, Edit, Delete, Inquiry. The action is
        // converted to a number; the grants stay text, so "N", "y" and an empty text are stored as
        // they stand.
        for (const auto& g : grants)
            db.Execute("INSERT INTO \"GroupToAction\" (\"ActionID\", \"GroupId\", \"New\", \"Edit\", \"Delet\", "
                       "\"Inquiry\") VALUES (?, ?, ?, ?, ?, ?)",
                       {std::stol(g[0]), g[1], g[2], g[3], g[4], g[5]});
        for (const char* group : {"ENTRY", "VIEW", "AUDIT"})
            db.Execute("INSERT INTO \"GroupToUser\" (\"GroupId\", \"UserId\") VALUES (?, 'clerk')", {group});
        db.Execute("INSERT INTO \"GroupToUser\" (\"GroupId\", \"UserId\") VALUES ('ADMIN', 'boss')");
        db.Execute("INSERT INTO \"Action\" (\"ActionId\", \"DefaultOption\") VALUES (901, 'I'), (902, 'E')");
    }
    void TearDown() override {
        // The connection closes first because PostgreSQL refuses to drop a database that is still
        // in use.
        db.Close();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        if (!dbName_.empty()) test::SharedPgCluster().DropDatabase(dbName_);
    }

    std::vector<bool> Enabled() const {
        return {bar.NewEnabled(), bar.EditEnabled(), bar.DeleteEnabled(), bar.InquiryEnabled()};
    }

    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    Connection db;
    ucQuorlex bar;
    std::string folder_;
    std::string dbName_;
};

TEST_P(ModeBarRights, GrantsOfAllTheUsersGroupsAddUpAndTheDefaultModeStarts) {
    struct Case {
        long action;
        const char* user;
        std::vector<bool> enabled;
        int mode;
    };
    const Case cases[] = {
        {901, "clerk", {true, true, false, true}, fmInquiry},  // lower-case y grants nothing
        {901, "boss", {true, true, true, true}, fmInquiry},
        {902, "boss", {false, false, false, false}, fmInquiry},  // not in VIEW: nothing, mode kept
        {901, "clerk' OR '1'='1", {false, false, false, false}, fmInquiry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " " + c.user);
        bar.SetActions(c.action, c.user, db);
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(bar.Quorlex(), c.mode);
    }
}

TEST_P(ModeBarRights, DefaultModeNotGrantedKeepsTheCurrentMode) {
    // Starting in New makes the result clear: a bar that followed the default would end in Edit.
    // New is kept although the clerk has no right to it here.
    ASSERT_EQ(bar.Quorlex(), fmNew);
    bar.SetActions(902, "clerk", db);  // default "E", clerk has only Inquiry
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(bar.Quorlex(), fmNew);
}

// The rights are applied before the default mode is looked up. ENTRY grants New on 903, so that
// button is already on when the missing Action row raises the error.
TEST_P(ModeBarRights, ActionWithoutItsRowRaisesAfterSettingTheButtons) {
    try {
        bar.SetActions(903, "clerk", db);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrNoCurrentRow);
    }
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false}));
}

// Runs every rights test once per engine; the lambda puts File or Server in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ModeBarRights, testing::Values(DbKind::File, DbKind::Server),
                         [](const auto& info) { return info.param == DbKind::File ? "File" : "Server"; });

}  // namespace
}  // namespace veltrano

/*
 * Drives the chart-of-accounts category screen through its widgets, then checks what reached the
 * CategoryMaster table, the prompts and the tree. The tests queue their answers and inputs in the
 * recording prompt before the click that uses them. A zrCategory is built after the rows it should
 * show, except where a test starts from an empty table. Row counts rely on that table being empty
 * when a test begins.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

#include "app/accounts/CategoryRules.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/zrCategory.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/accounts/AccountsFixture.h"
#include "tests/support/HookedPrompt.h"

namespace veltrano::test {
namespace {

// Compared for equality both as the trigger of the lock-releasing hook and as the expected last
// message, so its capitals and the space before the question mark matter.
constexpr const char* kTryAgain = "Record Currently In Use By Another User. Do You Want To Try Again ?";

// The user level goes into g after the base SetUp and before any test builds a screen from g.
class zrCategoryTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        g.gUserLevel = 1;
    }
    // Both names are fixed and the order box is left alone, so a test that needs a particular
    // order must type it after this call.
    void FillNew(zrCategory& s, const char* cat, const char* sub) {
        Type(s, "txtCategoryCode", cat);
        Type(s, "txtCategoryName", "Capital");
        Type(s, "txtsubcategorycode", sub);
        Type(s, "txtsubcategoryname", "Partners");
    }
    std::int64_t Rows() { return Count("FROM \"CategoryMaster\""); }
};

TEST_P(zrCategoryTest, NewCategoryOnAnEmptyLiabilitySideTakesOrdersZeroOneAndZeroZero) {
    zrCategory s(g);
    EXPECT_EQ(Child<QLabel>(s, "lblCategory(1)")->text(), "Balance Sheet\\Liability");
    s.ModeButton(FormMode::New)->click();
    EXPECT_EQ(s.windowTitle(), "Chart of Accounts [Add]");
    EXPECT_EQ(Child(s, "txtCategoryOrder")->text(), "01");
    FillNew(s, "CP", "PC");
    Type(s, "txtCategoryOrder", "07");  // no category holds it: the next order is taken
    Click(s, "cmdOK");

    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
    Recordset rs = Db().Query("SELECT * FROM \"CategoryMaster\"");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Crdr"].AsInt(), 0);
    EXPECT_EQ(rs["CategoryOrder"].AsText(), "01");
    EXPECT_EQ(rs["SubCategoryOrder"].AsText(), "00");
    EXPECT_TRUE(rs["Schedule"].IsNull());
    EXPECT_TRUE(rs["Consolidated"].AsBool());
    // A successful save empties the fields and puts the selection back on the side's own node. The
    // new key can then be selected on the same screen, so the tree already holds the saved row.
    EXPECT_EQ(Child(s, "txtCategoryCode")->text(), "");
    EXPECT_EQ(s.Tree()->SelectedPath(), "Balance Sheet\\Liability");
    EXPECT_TRUE(s.Tree()->SelectKey("CT0,CP,PC"));
}

// The chart emptied by its own save closes without the unsaved-data
// question; what is typed and not saved still asks.
TEST_P(zrCategoryTest, TheChartEmptiedByItsSaveClosesWithoutAQuestion) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "typed only");
        zrCategory s(g);
        s.SetCloseSetting([] { return std::string("U"); });
        s.show();
        s.ModeButton(FormMode::New)->click();
        // The saved pass runs first and its CP row stays in the table, so the second pass types CQ
        // to avoid meeting a duplicate.
        const std::pair<const char*, const char*> typed[] = {{"txtCategoryCode", saved ? "CP" : "CQ"},
                                                             {"txtCategoryName", "Capital"},
                                                             {"txtsubcategorycode", "PC"},
                                                             {"txtsubcategoryname", "Partners"}};
        for (const auto& [box, text] : typed) QTest::keyClicks(Child(s, box), text);
        if (saved) {
            Click(s, "cmdOK");
            ASSERT_EQ(Count("FROM \"CategoryMaster\" WHERE \"Categorycode\" = 'CP'"), 1) << prompt.LastMessage();
        }
        // Clearing here limits the message count below to what close() itself raises.
        prompt.Clear();
        prompt.QueueAnswer(Answer::No);
        // QWidget::close() returns false when the window refuses to close. After a save it must
        // return true with no message; with unsaved text the single question is answered No and
        // the window stays open.
        EXPECT_EQ(s.close(), saved);
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), saved ? 0u : 1u) << prompt.LastMessage();
    }
}

TEST_P(zrCategoryTest, DuplicateCodesAreRefusedWithTheScreensMessage) {
    MakeCategory("CP", "PC", 0);
    zrCategory s(g);
    s.ModeButton(FormMode::New)->click();
    FillNew(s, "CP", "PC");
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(),
              "Category Code or Schedule identifier Already Present. Use Another Category Code or Schedule identifier ");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Child(s, "txtCategoryCode")->text(), "CP");  // the fields keep what was typed
}

TEST_P(zrCategoryTest, ValidationRefusesBeforeAnyWrite) {
    // Each case breaks one code and keeps the other valid, so the message shows which check
    // refused it. The trailing spaces belong to the expected texts.
    struct Case {
        const char* cat;
        const char* sub;
        const char* message;
    } cases[] = {
        {"", "PC", "Category Code cannot be blank."},
        {"C", "PC", "Category Code must be of two characters "},
        {"CP", "P", "Sub Category Code must be of two characters "},
    };
    zrCategory s(g);
    s.ModeButton(FormMode::New)->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        FillNew(s, c.cat, c.sub);
        Click(s, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    EXPECT_EQ(Rows(), 0);
}

TEST_P(zrCategoryTest, DeletingASubCategoryInUseIsRefusedAndAFreeOneGoes) {
    MakeCategory("CP", "PC", 0);
    MakeCategory("CP", "PD", 0, 2, "01", "01");
    // This ledger puts CP/PC in use, while CP/PD has no account and can be deleted.
    MakeLedger("CP", "PC", "PC1", 0, false, 0);
    zrCategory s(g);
    s.ModeButton(FormMode::Delete)->click();

    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CP,PC"));
    EXPECT_EQ(Child(s, "txtsubcategorycode")->text(), "PC");
    prompt.QueueAnswer(Answer::Yes);
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Cannot Delete Category. Category In Use.");
    EXPECT_EQ(Rows(), 2);

    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CP,PD"));
    prompt.QueueAnswer(Answer::Yes);
    // A reason made only of spaces counts as none: the delete stops and both rows remain.
    prompt.QueueInput("  ");
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please Specify Reason to Delete the Record");
    EXPECT_EQ(Rows(), 2);

    // The refused attempt left PD selected, so this one needs no new node click, only a new answer
    // and a real reason.
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueInput("not used");
    Click(s, "cmdOK");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Count("FROM \"EventLog\""), 0);

    // The delete counts the accounts again inside its own transaction: one
    // added after the screen's check keeps the sub-category.
    EXPECT_FALSE(DeleteCategory(Db(), "CP", "PC"));
    EXPECT_EQ(Rows(), 1);
    // The two failures are reported differently: a sub-category in use returns false, while one
    // that no longer exists, as PD after the delete above, raises kErrNoCurrentRow.
    EXPECT_EQ(RaisedNumber([&] { DeleteCategory(Db(), "CP", "PD"); }), kErrNoCurrentRow);
}

// A sub-category held by another desk: Yes to the retry deletes it once the
// hold is gone, without asking "Are You Sure ?" or the reason again.
TEST_P(zrCategoryTest, ALockedDeleteTriedAgainRunsOnlyTheDeleteAgain) {
    MakeCategory("CP", "PC", 0);
    MakeCategory("CP", "PD", 0, 2, "01", "01");
    zrCategory s(g);
    s.ModeButton(FormMode::Delete)->click();
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CP,PD"));

    // A short busy timeout makes the blocked delete give up soon and reach the retry question.
    Db().SetBusyTimeout(300);
    Connection other(Company()->ConnectionString());
    other.Open();
    // The hold needs a second connection, because a transaction does not block its own. The
    // pointer lets the hook end it early, and being declared after the connection it is destroyed
    // before it.
    auto held = std::make_unique<TransactionGuard>(other);
    other.Execute("UPDATE \"CategoryMaster\" SET \"Subcategoryname\" = 'Held' WHERE \"Subcategorycode\" = 'PD'");
    HookedPrompt hooked(prompt);
    ScopedPrompt scoped(hooked);
    hooked.onMessage = [&](const MessageRequest& r) {
        if (r.text == kTryAgain) {
            EXPECT_EQ(r.icon, Icon::Information);
            held.reset();  // the other desk gives up its hold
        }
    };
    prompt.QueueAnswer(Answer::Yes);  // "Are You Sure ?"
    prompt.QueueInput("not used");
    prompt.QueueAnswer(Answer::Yes);  // try again
    Click(s, "cmdOK");

    // A null pointer proves that the retry question appeared; without this check the test could
    // pass with no lock ever met.
    EXPECT_EQ(held, nullptr) << "the delete never met the hold";
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Count("FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'PD'"), 0);
    // One input and two messages in all: the confirmation and the retry question. Repeating the
    // whole delete would raise both counts.
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 1u);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), kTryAgain);
    EXPECT_FALSE(s.Tree()->SelectKey("CT0,CP,PD"));
}

// A node click that fails tells the number alone, in the program's own box.
TEST_P(zrCategoryTest, AFailedNodeClickShowsOnlyItsNumber) {
    MakeCategory("CP", "PC", 0);
    zrCategory s(g);
    const QString path = Child<QLabel>(s, "lblCategory(1)")->text();
    // The column is renamed after the screen has loaded its tree, so the node exists and only the
    // query behind the click fails.
    Exec(*Company(), "ALTER TABLE \"CategoryMaster\" RENAME COLUMN \"Categoryname\" TO \"Gone\"");
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CP,PC"));
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    const auto& box = prompt.Entries().back();
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test
    // and the number itself is not compared.
    EXPECT_EQ(box.text.rfind("Error Number = ", 0), 0u) << box.text;
    EXPECT_EQ(box.title, kProductTitle);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(Child<QLabel>(s, "lblCategory(1)")->text(), path);
}

TEST_P(zrCategoryTest, ModifyExchangesOrdersOnlyWhenTheUserAgrees) {
    struct Case {
        Answer categoryAnswer;
        const char* movedOrder;  // CategoryOrder of the category that held "02"
        const char* editedOrder;
    } cases[] = {{Answer::Yes, "01", "02"}, {Answer::No, "02", "01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.categoryAnswer == Answer::Yes ? "Yes" : "No");
        // Both passes share one table, so the rows are rebuilt before each screen loads them.
        Exec(*Company(), "DELETE FROM \"CategoryMaster\"");
        MakeCategory("AA", "A1", 0, 2, "01", "00");
        MakeCategory("AA", "A2", 0, 2, "01", "01");
        MakeCategory("BB", "B1", 0, 2, "02", "00");
        zrCategory s(g);
        s.ModeButton(FormMode::Modify)->click();
        ASSERT_TRUE(s.Tree()->ClickKey("CT0,AA,A1"));
        Type(s, "txtCategoryOrder", "02");
        Type(s, "txtsubcategoryname", "Renamed");
        // With Yes, AA moves from 01 to 02 and BB takes 01; A2 follows although only A1 was
        // edited. With No nothing is written, so even the new name is dropped and A1 keeps "Sub
        // A1".
        prompt.QueueAnswer(c.categoryAnswer);
        Click(s, "cmdOK");
        EXPECT_EQ(Text("SELECT \"CategoryOrder\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'B1'"),
                  c.movedOrder);
        EXPECT_EQ(Text("SELECT \"CategoryOrder\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'A2'"),
                  c.editedOrder);
        EXPECT_EQ(Text("SELECT \"Subcategoryname\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'A1'"),
                  c.categoryAnswer == Answer::Yes ? "Renamed" : "Sub A1");
    }
}

// The order is brought into step on the category's other sub-categories as
// the code fields name them; the sub-category the fields name is not one.
TEST_P(zrCategoryTest, ModifyStepsTheOrderOfTheOtherSubCategoriesOfTheCodeTyped) {
    MakeCategory("AA", "A1", 0, 2, "01", "00");
    MakeCategory("BB", "A1", 0, 2, "03", "00");
    MakeCategory("BB", "B2", 0, 2, "03", "01");
    zrCategory s(g);
    s.ModeButton(FormMode::Modify)->click();
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,AA,A1"));
    Type(s, "txtCategoryCode", "BB");
    // No category holds 07, so no exchange is offered and no answer is queued. Unlike a new
    // category, an edited one keeps the free order typed.
    Type(s, "txtCategoryOrder", "07");
    Click(s, "cmdOK");  // BB now has two orders: the rebuilt tree says so in its error box
    // Both codes are needed to find a row, since A1 exists under AA and under BB.
    auto order = [&](const char* cat, const char* sub) {
        return Text("SELECT \"CategoryOrder\" FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND "
                    "\"Subcategorycode\" = ?",
                    {cat, sub});
    };
    EXPECT_EQ(order("BB", "B2"), "07");
    EXPECT_EQ(order("BB", "A1"), "03");
    EXPECT_EQ(order("AA", "A1"), "07");  // the node's row, whose codes stay
}

// A TEST_P body runs only through an instantiation of its suite, which this line supplies for
// every test above.
DA_ON_BOTH_ENGINES(zrCategoryTest);

}  // namespace
}  // namespace veltrano::test

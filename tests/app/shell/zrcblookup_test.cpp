/*
 * Exercises the bill lookup dialog against three unpaid bills of one account, by button clicks, by
 * key presses and by direct calls to its rules. The lookup type and the caller's grid are set
 * before the form loads, and they decide where OK delivers: ticked bills go into the caller's
 * grid, a settlement goes into the invoice table, and a single pick goes into the globals in g.
 * The session's rights decide whether a settlement is written when security is on.
 */
#include "app/shell/zrcblookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/core/ScreenRights.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridView.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class zrcblookupTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A negative balance is a debit: -10 shows as "10.00Dr" in the dialog.
        MakeAccount("P1", -10);
        // Bills S/001 to S/003 of 100, 200 and 300, a day apart and with nothing received, so
        // 600.00 is outstanding in all. The amounts differ, so a total tells which bills are
        // ticked.
        for (int i = 1; i <= 3; ++i)
            Insert(*Company(), "InvoiceHeader",
                   {{"InvoiceNo", "S/00" + std::to_string(i)}, {"Year", 708}, {"SInvID", std::to_string(i)},
                    {"InvoiceDate", SqlDate::Ymd(2007, 4, i)}, {"PartyCode", "P1"}, {"Total", 100.0 * i},
                    {"AmountReceived", 0.0}});
        // The dialog takes the bills to list from these globals, so they must be set before it
        // loads.
        g.gBillLookupKind = "S";
        g.gBillLookupAccount = "P1";
        g.gBillLookupVoucherType = "1";
    }

    template <typename T>
    T* Child(zrcblookup& d, const char* name) {
        // A misspelt widget name is reported here by name. ASSERT_NE cannot be used in a function
        // that returns a value, so the caller still gets the null.
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_P(zrcblookupTest, OkWritesTheTickedBillsWithTheChequeIntoTheCallersGrid) {
    GridModel caller(15, 2);
    caller.SetText(1, 1, "P1");
    ASSERT_TRUE(caller.SetActiveCell(1, 1));
    zrcblookup dialog(g);
    dialog.lookupType = BillLookupType::CashBank;
    dialog.ssSheet = &caller;
    // As the advances screen does: the cheque fields filled before showing.
    dialog.ChequeDate()->SetValue(QDate(2007, 4, 9));
    dialog.LoadForm();
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtBalAmt")->text(), "600.00");
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtAccountBalance")->text(), "10.00Dr");

    // Queued before the click, because the button's handler asks for the amount while the click is
    // running.
    prompt.QueueInput("300");
    Child<QPushButton>(dialog, "cmdAutoAdjust")->click();  // 100 + 200
    dialog.ChequeNumber()->setText("778899");
    Child<QPushButton>(dialog, "cmdOK")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ssSheet, nullptr);
    // The grid began with two rows and two bills fill them, so the third is a new blank row. That
    // is why the bill numbers read below end in an empty line.
    EXPECT_EQ(caller.MaxRows(), 3);
    EXPECT_EQ(caller.TabText(5, 1, 5, 3), "S/001\nS/002\n");
    EXPECT_EQ(caller.TabText(9, 1, 9, 2), "778899\n778899");
    EXPECT_EQ(caller.TabText(13, 1, 13, 2), "09/04/2007\n09/04/2007");
    // The account was typed on row 1 alone; OK repeats it on the row added for the second bill.
    EXPECT_EQ(caller.Text(1, 2), "P1");
    EXPECT_TRUE(g.gBillLookupBillNo.empty());
}

TEST_P(zrcblookupTest, FromTheAccountMasterOkSettlesAndWithoutMultipleSelectionPicksOne) {
    zrcblookup settle(g);
    settle.lookupType = BillLookupType::Settlement;
    settle.modifyRight = [] { return true; };
    settle.LoadForm();
    // The dialog is loaded but never shown, so isVisible() would be false for any child.
    // isHidden() is true just for those hidden on purpose.
    EXPECT_TRUE(Child<QCheckBox>(settle, "chkMultiSelect")->isHidden());
    EXPECT_TRUE(Child<QWidget>(settle, "picChqDtls")->isHidden());
    // 100 covers S/001 exactly, so one invoice ends with its received amount equal to its total.
    settle.Rules().AutoAdjust(100);
    settle.Ok();
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""), 1);

    zrcblookup single(g);
    single.lookupType = BillLookupType::Journal;
    single.LoadForm();
    // The settlement above took S/001 off the list. Row 2 is therefore S/003 with 300, the bill
    // picked below.
    EXPECT_EQ(single.Rules().BillCount(), 2);
    Child<QCheckBox>(single, "chkMultiSelect")->setChecked(false);
    ASSERT_TRUE(single.Rules().Sheet().SetActiveCell(2, 2));
    single.Ok();
    EXPECT_EQ(g.gBillLookupBillNo, "S/003");
    EXPECT_DOUBLE_EQ(g.gBillLookupAmount, 300);
}

// The bills ticked by keys alone: Space or Enter on any cell of a row ticks
// it and a second press clears it, the total following; without multiple
// selection Enter takes the row the cursor stands on.
TEST_P(zrcblookupTest, SpaceAndEnterTickTheRowAndEnterTakesItWithoutMultipleSelection) {
    GridModel caller(15, 2);
    caller.SetText(1, 1, "P1");
    ASSERT_TRUE(caller.SetActiveCell(1, 1));
    zrcblookup dialog(g);
    dialog.lookupType = BillLookupType::CashBank;
    dialog.ssSheet = &caller;
    // LoadForm is not called here: the bills are expected in the list once show() returns.
    dialog.show();
    auto* list = Child<GridView>(dialog, "SSCBLookup");
    list->setFocus();
    ASSERT_TRUE(dialog.Rules().Sheet().SetActiveCell(BillAdjustment::kColBillNo, 1));
    const auto ticked = [&dialog] {
        std::vector<int> rows;
        for (int r = 1; r <= dialog.Rules().BillCount(); ++r)
            if (dialog.Rules().IsTicked(r)) rows.push_back(r);
        return rows;
    };
    // The presses build on one another, so their order matters. Space ticks row 1 (100), Down
    // moves without ticking, Return adds row 2 (300), Down and Enter add row 3 (600), and the last
    // Space clears row 3 again (300). Key_Return is the main key and Key_Enter the keypad's.
    const struct {
        Qt::Key key;
        std::vector<int> ticked;
        const char* adjustNow;
    } presses[] = {{Qt::Key_Space, {1}, "100.00"},
                   {Qt::Key_Down, {1}, "100.00"},
                   {Qt::Key_Return, {1, 2}, "300.00"},
                   {Qt::Key_Down, {1, 2}, "300.00"},
                   {Qt::Key_Enter, {1, 2, 3}, "600.00"},
                   {Qt::Key_Space, {1, 2}, "300.00"}};
    for (const auto& press : presses) {
        QTest::keyClick(list, press.key);
        EXPECT_EQ(ticked(), press.ticked) << QKeySequence(press.key).toString().toStdString();
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtAdjNow")->text(), press.adjustNow);
    }
    EXPECT_TRUE(dialog.isVisible()) << "Enter closed the dialog while bills are ticked by it";

    zrcblookup single(g);
    single.lookupType = BillLookupType::Journal;
    single.show();
    Child<QCheckBox>(single, "chkMultiSelect")->setChecked(false);
    auto* singleList = Child<GridView>(single, "SSCBLookup");
    singleList->setFocus();
    ASSERT_TRUE(single.Rules().Sheet().SetActiveCell(BillAdjustment::kColBillNo, 2));
    QTest::keyClick(singleList, Qt::Key_Return);
    EXPECT_EQ(single.result(), QDialog::Accepted);
    // Nothing was settled in this test, so row 2 is still S/002.
    EXPECT_EQ(g.gBillLookupBillNo, "S/002");
}

// The session's rights, as the security business objects would report them.
class FixedRights : public UserRightsSource {
public:
    explicit FixedRights(std::string letters) : letters_(std::move(letters)) {}
    void Initial(std::shared_ptr<daCommon>) override {}
    // Keeps the program id last asked for, so the test can check which program's rights the dialog
    // looked up.
    void GetPermission(std::string_view programId) override { asked = programId; }
    bool HasRight(std::string_view letter) const override {
        // An empty letter is refused first, since find() would match it at position 0 and grant
        // the right.
        return !letter.empty() && letters_.find(letter) != std::string::npos;
    }
    std::string asked;

private:
    std::string letters_;
};

TEST_P(zrcblookupTest, SettlementNeedsTheModifyRightWhileSecurityIsOn) {
    struct Case {
        const char* letters;
        std::int64_t settled;
    } cases[] = {{"NIDP", 0}, {"M", 1}};
    g.gSecurityActive = true;
    g.gSystemDb = Company()->Connection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        auto rights = std::make_shared<FixedRights>(c.letters);
        g.gCurrentSession = rights;
        zrcblookup dialog(g);
        // modifyRight is left unset here, unlike in the earlier settlement test, so the answer has
        // to come from the session's rights.
        dialog.lookupType = BillLookupType::Settlement;
        dialog.LoadForm();
        dialog.Rules().AutoAdjust(100);
        dialog.Ok();
        // Checked in both cases, so a refusal counts only if the rights were really asked for this
        // program.
        EXPECT_EQ(rights->asked, kBillSettlementProgramId);
        EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""), c.settled);
    }
}

DA_ON_BOTH_ENGINES(zrcblookupTest);

}  // namespace
}  // namespace veltrano::test

// The cash and bank, loans, advances and trading steps offscreen on both
// engines: their notes, the checks that stop Next with the offending cell
// current and nothing written, the trading stages with their questions, and
// a save the database refuses part-way - both messages, nothing left
// written or moved, the step still open, and the next Next writing it whole.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/grid/GridView.h"
#include "tests/support/ScreenControls.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/frmAssets.h"
#include "wizard/frmGivenTaken.h"
#include "wizard/frmTrading.h"

namespace veltrano::test {
namespace {

using wizard::GivenTaken;

class OpeningScreensTest : public WizardTest {
protected:
    static GridModel& Grid(QWidget& screen, const char* name) { return Child<GridView>(screen, name)->Model(); }
    static void Row(GridModel& grid, int row, const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i].empty()) grid.TypeText(static_cast<int>(i) + 2, row, cells[i]);
        }
    }
    // The trading step through its three stages: the stock value, No to
    // more sales accounts, and `purchaseAnswer` to more purchase accounts.
    void ThroughTrading(wizard::frmTrading& screen, const char* stock, Answer purchaseAnswer = Answer::No) {
        Type(screen, "TxtClosingStock", stock);
        prompt.QueueAnswer(Answer::No);
        prompt.QueueAnswer(purchaseAnswer);
        Click(screen, "cmdOK");
    }
    // Next refused by the database: the object's box and then `stepText`,
    // nothing written or moved, the window still open; once the database
    // takes it, the same Next saves.
    template <typename Screen>
    void RefusedThenSaved(Screen& screen, daCommon& company, const std::string& table, const std::string& when,
                          const std::string& stepText, const std::function<void()>& next) {
        const Lines before = Written(company);
        RefuseInsert(company, table, when);
        prompt.Clear();
        next();
        // The trading step's questions come before; the boxes are the last.
        Lines boxes;
        for (const auto& entry : prompt.Entries()) {
            if (entry.buttons == Buttons::Ok) boxes.push_back(entry.text);
        }
        ASSERT_EQ(boxes.size(), 2u) << prompt.LastMessage();
        EXPECT_NE(boxes[0].find("Business Object: bo"), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[1], stepText);
        EXPECT_EQ(Written(company), before);
        EXPECT_FALSE(company.InTransaction());
        EXPECT_NE(screen.result(), QDialog::Accepted);
        AllowInserts(company, table);
        prompt.Clear();
        next();
        EXPECT_EQ(screen.result(), QDialog::Accepted) << prompt.LastMessage();
    }
};

TEST_P(OpeningScreensTest, CashAndBankChecksStopOnTheCellThenSave) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmAssets screen(step);
    EXPECT_EQ(screen.windowTitle(), "VELTRANO New Company Wizard - Cash & Bank Balance");
    EXPECT_EQ(Child<QLabel>(screen, "LblNote")->text(), "Cash & Bank Balance As on '31/03/2007'");
    Type(screen, "TxtCash", "abc");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter correct balance");
    EXPECT_EQ(Child(screen, "TxtCash")->text(), "0.00");
    Type(screen, "TxtCash", "15000.5");
    emit Child(screen, "TxtCash")->editingFinished();
    EXPECT_EQ(Child(screen, "TxtCash")->text(), "15000.50");

    GridModel& banks = Grid(screen, "ssBank");
    Row(banks, 1, {"State Bank", "", "0012345"});
    ASSERT_EQ(banks.MaxRows(), 2);
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid Branch in Row  1");
    EXPECT_EQ(banks.ActiveCol(), 3);
    EXPECT_EQ(banks.ActiveRow(), 1);
    banks.TypeText(3, 1, "MG Road");
    Row(banks, 2, {"City Bank", "FC Road", "99"});
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdOK");
    EXPECT_EQ(MessagesShown().back(), "Bank has zero Balance in Row #  2, Do You want to Continue?");
    EXPECT_EQ(MessagesShown()[MessagesShown().size() - 2], "Bank has zero Balance in Row #  1, Do You want to Continue?");
    EXPECT_EQ(banks.ActiveCol(), 8);
    EXPECT_EQ(banks.ActiveRow(), 2);
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());

    // A blank name in the entry row grows nothing; an added row is empty
    // but for its mark (State stays empty, not "0").
    banks.TypeText(2, 3, "");
    EXPECT_EQ(banks.MaxRows(), 3);
    Row(banks, 1, {"", "", "", "Camp", "Pune", "Maharashtra", "100000"});
    banks.TypeText(8, 2, "-5000");
    banks.SetActiveCell(2, 3);
    Click(screen, "cmdAddRowBank");
    EXPECT_EQ(banks.TabText(1, 4, 8, 4), "N\t\t\t\t\t\t\t");
    Click(screen, "cmdDeleteRowBank");
    ASSERT_EQ(banks.MaxRows(), 3);
    Click(screen, "cmdOK");
    EXPECT_EQ(screen.result(), QDialog::Accepted) << prompt.LastMessage();
    EXPECT_EQ(Accounts(*step.gCompanyCommon), (Lines{"BK1|State Bank|100000.00|Dr", "BK2|City Bank|5000.00|Cr",
                                                 "CA1|Cash In Hand|15000.50|Dr"}));
}

TEST_P(OpeningScreensTest, LoansAndAdvancesStopOnTheFirstBadCell) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmGivenTaken loans(GivenTaken::Loans, step);
    EXPECT_EQ(loans.objectName(), "frmLoans");
    EXPECT_EQ(Child<QLabel>(loans, "LblNote")->text(), "Balance As on '31/03/2007'");
    GridModel& given = Grid(loans, "ssLoanGiven");
    EXPECT_EQ(given.Text(3, 1), "0.00");
    given.TypeText(2, 1, "");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Loan Given(Account Title)");
    EXPECT_EQ(given.MaxRows(), 1);
    Row(given, 1, {"Staff loan", "", "10000"});
    Row(Grid(loans, "ssLoanTaken"), 1, {"", "12", "50000"});  // never looked at: the given row fails first
    Click(loans, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Loan Given Rate of Interest cannot be zero. Row No. : 1");
    EXPECT_EQ(given.ActiveCol(), 3);
    EXPECT_EQ(given.ActiveRow(), 1);

    wizard::frmGivenTaken advances(GivenTaken::Advances, step);
    EXPECT_EQ(advances.objectName(), "frmAdvance");
    EXPECT_EQ(Child<QLabel>(advances, "LblNote")->text(), "Advance As on '31/03/2007'");
    GridModel& advanceGiven = Grid(advances, "ssAdvanceGiven");
    Row(advanceGiven, 1, {"Advance to Ravi", "4000"});
    Row(advanceGiven, 2, {"Advance to Mohan"});
    GridModel& advanceTaken = Grid(advances, "ssAdvanceTaken");
    advanceTaken.TypeText(2, 1, "  ");  // blanks are a name: the grid grows
    EXPECT_EQ(advanceTaken.MaxRows(), 2);
    Click(advances, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter amount greater than zero in Advance Given Account Row #  2");
    EXPECT_EQ(advanceGiven.ActiveCol(), 3);
    EXPECT_EQ(advanceGiven.ActiveRow(), 2);
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());
}

TEST_P(OpeningScreensTest, TradingStagesCheckAskAndSaveOnlyAtTheEnd) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmTrading screen(step);
    EXPECT_EQ(Child<QLabel>(screen, "LblNote")->text(), "Closing Stock As on '31/03/2007'");
    Type(screen, "TxtClosingStock", "abc");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter correct Balance");
    EXPECT_EQ(screen.Stage(), 0);
    EXPECT_FALSE(Child<QGroupBox>(screen, "FramClosingStock")->isHidden());

    // Yes to more sales accounts; an added row left empty stops stage 2.
    Type(screen, "TxtClosingStock", "0.00");
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Do you want to create more than one Sales A/C ?");
    EXPECT_FALSE(Child<QGroupBox>(screen, "FramSalesAccount")->isHidden());
    GridModel& sales = Grid(screen, "ssSales");
    EXPECT_EQ(sales.Text(2, 1), "Sales A/C");
    EXPECT_FALSE(sales.TypeText(2, 1, "Other"));  // the fixed row is read-only
    sales.SetActiveCell(2, 2);
    Click(screen, "cmdAddRowSales");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid Sales Account name in Row  2");
    EXPECT_EQ(screen.Stage(), 1);
    EXPECT_EQ(sales.ActiveRow(), 2);
    sales.TypeText(2, 2, "Export Sales");

    // Cancel on the purchase frame writes nothing, though both stages passed.
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdOK");
    EXPECT_FALSE(Child<QGroupBox>(screen, "FramPurchaseAccount")->isHidden());
    EXPECT_EQ(Grid(screen, "ssPurchase").Text(2, 1), "Purchase A/C");
    Click(screen, "cmdCancel");
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());

    // Again with a stock below nil, No to both questions: it stands as the
    // asset's opening (a credit), and no voucher is written.
    wizard::frmTrading again(step);
    ThroughTrading(again, "-5");
    EXPECT_EQ(again.result(), QDialog::Accepted) << prompt.LastMessage();
    EXPECT_EQ(Accounts(*step.gCompanyCommon),
              (Lines{"CK1|Closing Stock|5.00|Cr", "CS1|Closing Stock|0.00|Cr", "OP1|Opening Stock|0.00|Dr",
                     "PU1|Purchase A/C|0.00|Dr", "SA1|Sales A/C|0.00|Dr"}));
    EXPECT_TRUE(RowsOn(*step.gCompanyCommon, "SELECT * FROM \"JournalHeader\"", {}).empty());
    EXPECT_TRUE(step.openingStock.vouchers.empty());
    EXPECT_EQ(step.openingStock.closingStock, "CK1");
}

TEST_P(OpeningScreensTest, RefusedSaveLeavesNothingAndTheStepOpen) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    daCommon& company = *step.gCompanyCommon;
    {
        SCOPED_TRACE("bank record 2");
        wizard::frmAssets screen(step);
        Row(Grid(screen, "ssBank"), 1, {"State Bank", "MG Road", "0012345", "", "", "", "100000"});
        Row(Grid(screen, "ssBank"), 2, {"City Bank", "FC Road", "99", "", "", "", "2000"});
        RefusedThenSaved(screen, company, "BankMaster", "NEW.\"accountcode\" = 'BK2'",
                         "Error in adding records into BankMaster.", [&] { Click(screen, "cmdOK"); });
        EXPECT_EQ(RowsOn(company, "SELECT \"accountcode\" FROM \"BankMaster\" ORDER BY 1", {}),
                  (Lines{"BK1", "BK2"}));
    }
    {
        SCOPED_TRACE("second loan's customer record");
        wizard::frmGivenTaken screen(GivenTaken::Loans, step);
        Row(Grid(screen, "ssLoanGiven"), 1, {"Staff loan", "9", "10000"});
        Row(Grid(screen, "ssLoanTaken"), 1, {"Bank loan", "12", "50000"});
        RefusedThenSaved(screen, company, "CustomerMaster", "NEW.\"accountcode\" = 'LT1'",
                         "Error in adding records into CustomerMaster", [&] { Click(screen, "cmdOK"); });
        EXPECT_EQ(RowsOn(company, "SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\" ORDER BY 1", {}),
                  (Lines{"LG1|9", "LT1|12"}));
    }
    {
        SCOPED_TRACE("second voucher's postings");
        wizard::frmTrading screen(step);
        bool first = true;
        RefusedThenSaved(screen, company, PostingTable(), "NEW.\"Voucherno\" = 'J4/002'",
                         "Error in adding records into JournalHeader", [&] {
                             // The first Next runs the stages; the retry is
                             // one Next on the purchase frame.
                             if (first) ThroughTrading(screen, "1250.5");
                             if (!first) Click(screen, "cmdOK");
                             first = false;
                         });
        EXPECT_EQ(step.openingStock.vouchers, (std::vector<std::string>{"J4/001", "J4/002"}));
        EXPECT_EQ(RowsOn(company, "SELECT \"VoucherNo\" FROM \"JournalHeader\" ORDER BY 1", {}),
                  (Lines{"J4/001", "J4/002"}));
    }
}

TEST_P(OpeningScreensTest, RefusedPurchaseAccountRollsTheWholeTradingStepBack) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmTrading screen(step);
    bool first = true;
    RefusedThenSaved(screen, *step.gCompanyCommon, "AccountMaster", "NEW.\"Subcategorycode\" = 'PU'",
                     "Error in adding records into AccountMaster", [&] {
                         if (first) ThroughTrading(screen, "1250.5");
                         if (!first) Click(screen, "cmdOK");
                         first = false;
                     });
    EXPECT_EQ(step.openingStock.vouchers, (std::vector<std::string>{"J4/001", "J4/002"}));
    EXPECT_EQ(Closings(*step.gCompanyCommon),
              (Lines{"CK1|0.00|Cr", "CS1|0.00|Cr", "OP1|1250.50|Dr", "PU1|0.00|Cr", "SA1|0.00|Cr"}));
}

DA_ON_BOTH_ENGINES(OpeningScreensTest);

}  // namespace
}  // namespace veltrano::test

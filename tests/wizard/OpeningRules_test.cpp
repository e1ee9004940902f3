// The opening-position steps' rules: the side an opening takes by its
// category's group, the checks of the cash and bank, loans and advances and
// trading steps, and their saves on both engines (codes drawn, bank and
// customer records under the codes just drawn, the two opening stock
// vouchers and the balances they leave).
#include <gtest/gtest.h>

#include "platform/grid/GridModel.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/CashBankRules.h"
#include "wizard/GivenTakenRules.h"
#include "wizard/TradingRules.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::test {
namespace {

using wizard::GivenTaken;

// The caller's side counts only where the group leaves it open. Groups 0 and -1 fix the side by
// themselves and a negative opening turns it over; groups 1 and 2 start from the caller's side.
TEST(OpeningSideTest, TheCategorysGroupDecidesWhereItCan) {
    struct Case {
        int crdr;
        double opening;
        bool callerCredit;
        double amount;
        bool credit;
    };
    // The amount comes back without its sign, because the side now carries it: group -1 with -5000
    // gives 5000 as a credit, and group 1 with -10 and a debit caller gives 10 as a credit.
    const Case cases[] = {
        {0, 100251, false, 100251, true},   // capital: a credit
        {0, -300, false, 300, false},       // a liability below nil: a debit
        {0, 0, false, 0, false},            // nil keeps the caller's side
        {-1, 15000.5, true, 15000.5, false},  // an asset: a debit
        {-1, -5000, false, 5000, true},     // an overdraft: a credit
        {2, 0, true, 0, true},              // trading keeps the caller's side
        {1, -10, false, 10, true},          // ... and turns it over below nil
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.crdr) + " " + std::to_string(c.opening));
        const wizard::SidedOpening side = wizard::OpeningSide(c.crdr, c.opening, c.callerCredit);
        EXPECT_EQ(side.amount, c.amount);
        EXPECT_EQ(side.credit, c.credit);
    }
}

// The cash balance is checked before the banks, then the banks row by row. Within a row the name
// (column 2) comes before the branch (3) and the account number (4), and the first problem found
// is the one returned.
TEST(CashBankChecksTest, FirstProblemInTheStepsOrder) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    const wizard::BankRow good{"State Bank", "MG Road", "0012345", "", "", "", 100000};
    struct Case {
        std::string cash;
        std::vector<wizard::BankRow> banks;
        int row, column;
        std::string message, cashAfter;
    };
    // Row 0, column 0 stands for the cash box, which is not in the grid; bank rows count from 1.
    // In the first case the bank row is good, so the refusal can come only from "abc".
    const Case cases[] = {
        {"abc", {good}, 0, 0, "Please enter correct balance", "0.00"},
        {"", {}, 0, 0, "Please enter correct balance", "0.00"},
        {"15000.5", {good, {"", "B", "1", "", "", "", 5}}, 2, 2, "Please enter a valid Bank Name in Row  2", "15000.50"},
        {"-5", {{"Bank", "", "1", "", "", "", 5}}, 1, 3, "Please enter a valid Branch in Row  1", "-5.00"},
        {"0", {{"Bank", "X", "", "", "", "", 5}}, 1, 4, "Please enter a valid Account Number in Row  1", "0.00"},
        // blanks are a typed value; only an empty cell is missing
        {"1", {{" ", " ", " ", "", "", "", 5}, {"Bank", "", "1", "", "", "", 5}}, 2, 3,
         "Please enter a valid Branch in Row  2", "1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh, changeable copy for each case, because the check also rewrites the cash text:
        // "15000.5" becomes "15000.50" even though a bank row is then refused, and a text that is
        // no number becomes "0.00".
        wizard::CashBankEntries entries{c.cash, c.banks};
        const auto problem = wizard::ValidateCashBank(entries);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->row, c.row);
        EXPECT_EQ(problem->column, c.column);
        EXPECT_EQ(problem->message, c.message);
        EXPECT_EQ(entries.cashText, c.cashAfter);
    }
    // The check returns its problem and leaves the showing to its caller, so the prompt must have
    // stayed silent.
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);
}

// Both grids share one result, and its taken flag tells which grid the row and column belong to.
// The first case has a bad row in each grid and must report the given one.
TEST(GivenTakenChecksTest, GivenRowsFirstThenTakenEachWithItsTexts) {
    struct Case {
        GivenTaken kind;
        wizard::GivenTakenEntries entries;
        bool taken;
        int row, column;
        std::string message;
    };
    const wizard::GivenTakenRow ok{"Staff loan", 9, 10000};
    // The columns depend on the kind: loans have the name in 2, the rate in 3 and the amount in 4,
    // while advances have no rate, so their amount is in 3. Advance rows hold a rate of 0 here
    // without being refused for it.
    const Case cases[] = {
        {GivenTaken::Loans, {{{"Staff loan", 0, 10000}}, {{"", 0, 0}}}, false, 1, 3,
         "Loan Given Rate of Interest cannot be zero. Row No. : 1"},
        {GivenTaken::Loans, {{ok, {"B", 5, 0}}, {}}, false, 2, 4,
         "Please enter amount greater than zero in Loan Given Account Row #  2"},
        {GivenTaken::Loans, {{ok}, {{"", 12, 5}}}, true, 1, 2, "Please enter a valid LoanTaken Account name in Row # 1"},
        {GivenTaken::Loans, {{ok}, {{"Bank loan", -1, 5}}}, true, 1, 3,
         "Rate of Interest in LoanTaken cannot be zero. Row No. : 1"},
        {GivenTaken::Loans, {{ok}, {{"Bank loan", 12, -50}}}, true, 1, 4,
         "Please enter LoanTaken amount greater than zero in Row #  1"},
        {GivenTaken::Loans, {{{"", 9, 1}}, {}}, false, 1, 2, "Please enter a valid Loan Given Account name in Row  1"},
        {GivenTaken::Advances, {{{"Ravi", 0, 4000}, {"Mohan", 0, 0}}, {}}, false, 2, 3,
         "Please enter amount greater than zero in Advance Given Account Row #  2"},
        {GivenTaken::Advances, {{{"", 0, 4000}}, {}}, false, 1, 2,
         "Please enter a valid Advance given account name in Row #  1"},
        // a name of blanks passes on to the amount's check
        {GivenTaken::Loans, {{{"  ", 9, 0}}, {}}, false, 1, 4,
         "Please enter amount greater than zero in Loan Given Account Row #  1"},
        {GivenTaken::Advances, {{}, {{"", 0, 1}}}, true, 1, 2,
         "Please enter a valid Advance Taken Account name in Row  1"},
        {GivenTaken::Advances, {{}, {{"Gupta", 0, -5000}}}, true, 1, 3,
         "Please enter amount greater than zero in Advance Taken Account Row #  1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto problem = wizard::ValidateGivenTaken(c.kind, c.entries);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->taken, c.taken);
        EXPECT_EQ(problem->row, c.row);
        EXPECT_EQ(problem->column, c.column);
        EXPECT_EQ(problem->message, c.message);
    }
    // Empty grids pass: the step may be left without entries.
    EXPECT_FALSE(wizard::ValidateGivenTaken(GivenTaken::Advances, {}));
}

// The results are optionals, so a refusal differs from a nil value: "0.00" gives a value of 0,
// while "abc" gives none.
TEST(TradingChecksTest, ClosingStockAndNames) {
    EXPECT_EQ(wizard::ClosingStockValue("1250.5"), 1250.5);
    EXPECT_EQ(wizard::ClosingStockValue("0.00"), 0);
    EXPECT_EQ(wizard::ClosingStockValue("-5"), -5);  // stands, but gets no voucher
    // The empty text is refused here but taken as 0 by ClosingStockAtNext just below. "5x00" shows
    // that the whole text must be a number, not merely its beginning.
    for (const char* refused : {"abc", "", "5x00"}) EXPECT_FALSE(wizard::ClosingStockValue(refused)) << refused;
    EXPECT_EQ(wizard::ClosingStockAtNext(""), 0);  // the box empties itself after a refusal
    EXPECT_EQ(wizard::ClosingStockAtNext("1250.5"), 1250.5);
    EXPECT_FALSE(wizard::ClosingStockAtNext("abc"));
    const auto sales = wizard::ValidateSales({"Sales A/C", ""});
    ASSERT_TRUE(sales);
    // Rows count from 1, so the empty second name is reported as row 2.
    EXPECT_EQ(sales->row, 2);
    EXPECT_EQ(sales->message, "Please enter a valid Sales Account name in Row  2");
    EXPECT_EQ(wizard::validatePurchase({""})->message, "Please enter a valid Purchase Account name in Row  1");
    EXPECT_FALSE(wizard::validatePurchase({"Purchase A/C", "Imports"}));
    EXPECT_FALSE(wizard::ValidateSales({"Sales A/C", "  "}));  // blanks are a name
}

// Column 2 holds the names and the last row is the entry row. With two rows, deleting the first
// blanks it and keeps the count; with three, the row really goes and those below move up.
TEST(TradingRowsTest, DeletingNeverLeavesFewerThanTwoRows) {
    GridModel grid(2, 2);
    grid.SetText(2, 1, "Sales A/C", GridModel::Notify::No);
    // A static text cell refuses typing, which lets the TypeText further down show that the
    // deletion resets the cell's kind as well as its text.
    grid.SetCellKind(2, 1, GridCellKind::StaticText());
    grid.SetActiveCell(2, 2);
    wizard::DeleteTradingRow(grid);  // the entry row stays
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.Text(2, 1), "Sales A/C");
    grid.SetActiveCell(2, 1);
    wizard::DeleteTradingRow(grid);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.Text(2, 1), "");
    EXPECT_TRUE(grid.TypeText(2, 1, "Export Sales"));  // the fixed row's lock went with it
    // A third row gives the deletion something to remove: "Local Sales" moves from row 2 to row 1
    // and the count falls from 3 to 2.
    grid.SetMaxRows(3);
    grid.TypeText(2, 2, "Local Sales");
    grid.SetActiveCell(2, 1);
    wizard::DeleteTradingRow(grid);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.Text(2, 1), "Local Sales");
}

using OpeningSavesTest = WizardTest;

// The three steps are saved one after another into the same company, and each SaveStep runs the
// account writing handed to it as a lambda. The checks afterwards therefore see the accounts of
// all three together.
TEST_P(OpeningSavesTest, CashBankAndLoansAndAdvancesWriteTheirAccountsAndRecords) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = step.gCompanyCommon;
    // The second bank is overdrawn: -5000 must reach the accounts as 5000.00 on the credit side,
    // while the first bank's 100000 stays a debit.
    const wizard::CashBankEntries cash{
        "15000.50",
        {{"State Bank", "MG Road", "0012345", "Camp", "Pune", "Maharashtra", 100000},
         {"City Bank", "FC Road", "99", "", "", "", -5000}}};
    ASSERT_TRUE(wizard::SaveStep(company, [&] { return wizard::CreateCashBank(company, cash); }));
    const wizard::GivenTakenEntries loans{{{"Staff loan", 9, 10000}}, {{"Bank loan", 12, 50000}}};
    ASSERT_TRUE(wizard::SaveStep(company, [&] { return wizard::CreateGivenTaken(company, GivenTaken::Loans, loans); }));
    const wizard::GivenTakenEntries advances{{{"Advance to Ravi", 0, 4000}}, {{"Advance from Gupta", 0, 5000}}};
    ASSERT_TRUE(
        wizard::SaveStep(company, [&] { return wizard::CreateGivenTaken(company, GivenTaken::Advances, advances); }));
    // Codes are drawn by prefix, each with its own count: the two banks take BK1 and BK2, and
    // every other prefix starts at 1. Given amounts open as debits and taken amounts as credits.
    EXPECT_EQ(Accounts(*company),
              (Lines{"AD1|Advance from Gupta|5000.00|Cr", "AG1|Advance to Ravi|4000.00|Dr",
                     "BK1|State Bank|100000.00|Dr", "BK2|City Bank|5000.00|Cr", "CA1|Cash In Hand|15000.50|Dr",
                     "LG1|Staff loan|10000.00|Dr", "LT1|Bank loan|50000.00|Cr"}));
    // Nothing has been posted yet, so the closing balances equal the openings in amount and side.
    EXPECT_EQ(Closings(*company), (Lines{"AD1|5000.00|Cr", "AG1|4000.00|Dr", "BK1|100000.00|Dr", "BK2|5000.00|Cr",
                                         "CA1|15000.50|Dr", "LG1|10000.00|Dr", "LT1|50000.00|Cr"}));
    // TRIM keeps padding blanks from deciding the comparison. The row's second text, the branch,
    // is found in the branchmanager column, and the three address texts in address1, address3 and
    // address4.
    EXPECT_EQ(RowsOn(*company,
                     "SELECT \"accountcode\", TRIM(\"bankname\"), TRIM(\"branchmanager\"), TRIM(\"accountno\"), "
                     "TRIM(\"address1\"), TRIM(\"address3\"), TRIM(\"address4\") FROM \"BankMaster\" ORDER BY 1",
                     {}),
              (Lines{"BK1|State Bank|MG Road|0012345|Camp|Pune|Maharashtra", "BK2|City Bank|FC Road|99|||"}));
    // Only the two loans leave a customer record, which holds the interest rate; the advances have
    // none.
    EXPECT_EQ(RowsOn(*company, "SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\" ORDER BY 1", {}),
              (Lines{"LG1|9", "LT1|12"}));
    EXPECT_EQ(Boxes(), 0u);
}

// The closing stock is moved in two vouchers, first from CK2 to CS1 and then from CS1 to OP1, so
// CS1 ends at nil and the value stands in the opening stock account.
TEST_P(OpeningSavesTest, TradingWritesStockAccountsAndTheTwoVouchers) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = step.gCompanyCommon;
    // An account already in "CK": the vouchers name the codes just drawn.
    ASSERT_TRUE(wizard::SaveStep(company, [&] {
        // SaveStep expects a yes or no, so the optional code is reduced to whether one was drawn.
        // This account takes CK1, and a voucher with a fixed code would then hit "Cheques" instead
        // of CK2.
        return wizard::CreateNewAccount(company, {"AS", "CK", "Cheques", 0, false}).has_value();
    }));
    wizard::TradingEntries entries;
    entries.closingStock = 1250.5;
    entries.sales = {"Sales A/C", "Export Sales"};
    entries.purchases = {"Purchase A/C"};
    // Filled by CreateTrading with the codes, voucher numbers and value it used; the opening stock
    // step later needs them to rewrite the same vouchers.
    wizard::OpeningStockEntry made;
    ASSERT_TRUE(wizard::SaveStep(company, [&] { return wizard::CreateTrading(company, step.company, entries, made); }));
    EXPECT_EQ(made.closingStock, "CK2");
    EXPECT_EQ(made.tradingClosing, "CS1");
    EXPECT_EQ(made.tradingOpening, "OP1");
    EXPECT_EQ(made.vouchers, (std::vector<std::string>{"J4/001", "J4/002"}));
    EXPECT_EQ(made.value, 1250.5);
    EXPECT_EQ(Accounts(*company),
              (Lines{"CK1|Cheques|0.00|Dr", "CK2|Closing Stock|1250.50|Dr", "CS1|Closing Stock|0.00|Cr",
                     "OP1|Opening Stock|0.00|Dr", "PU1|Purchase A/C|0.00|Dr", "SA1|Sales A/C|0.00|Dr",
                     "SA2|Export Sales|0.00|Dr"}));
    // The lines are sorted by code, so index 0 is the Cheques account. CK2 opens at 1250.50 debit
    // and J4/001 credits it with 1250.50, which leaves 0.00; OP1 opens at nil and is debited with
    // 1250.50.
    const Lines closings = Closings(*company);
    EXPECT_EQ(closings[1], "CK2|0.00|Cr");
    EXPECT_EQ(closings[2], "CS1|0.00|Cr");
    EXPECT_EQ(closings[3], "OP1|1250.50|Dr");
    EXPECT_EQ(RowsOn(*company, "SELECT \"VoucherNo\", \"Year\", \"TrnType\" FROM \"JournalHeader\" ORDER BY 1", {}),
              (Lines{"J4/001|708|N", "J4/002|708|N"}));
    // True in Crdr is a credit and False a debit. Each voucher has one line of either kind for the
    // same amount, so it balances by itself.
    EXPECT_EQ(RowsOn(*company,
                     "SELECT \"VoucherNo\", \"EntryNo\", \"accountNo\", \"Amount\", \"Crdr\", \"TrnType\" "
                     "FROM \"JournalDetail\" ORDER BY 1, 2",
                     {}),
              (Lines{"J4/001|1|CK2|1250.5|True|N", "J4/001|2|CS1|1250.5|False|N", "J4/002|1|CS1|1250.5|True|N",
                     "J4/002|2|OP1|1250.5|False|N"}));
    // The posting table repeats the four voucher lines with their type and subtype. Its name comes
    // from PostingTable, so the query is put together around it.
    const Lines postings = RowsOn(*company,
                                  "SELECT \"Voucherno\", \"Year\", \"Entryno\", \"Detailentryno\", \"Accountno\", "
                                  "\"Amount\", \"Crdr\", \"Type\", \"TrnSubType\" FROM \"" +
                                      PostingTable() + "\" ORDER BY 1, 3",
                                  {});
    EXPECT_EQ(postings, (Lines{"J4/001|708|1|1|CK2|1250.5|True|J|N", "J4/001|708|2|2|CS1|1250.5|False|J|N",
                               "J4/002|708|1|1|CS1|1250.5|True|J|N", "J4/002|708|2|2|OP1|1250.5|False|J|N"}));
    // The date is bound as a parameter, which spares the test from writing a date literal that
    // both engines accept.
    EXPECT_EQ(RowsOn(*company, "SELECT \"VoucherNo\" FROM \"JournalHeader\" WHERE \"VoucherDate\" = ?",
                     {Value(SqlDate::Ymd(2007, 4, 1))}),
              (Lines{"J4/001", "J4/002"}));
}

TEST_P(OpeningSavesTest, NilStockWritesNoVoucher) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = step.gCompanyCommon;
    // The closing stock is left at its default. The accounts are still made, as the CK1 balance
    // shows, but neither vouchers nor their headers are written.
    wizard::TradingEntries entries;
    entries.sales = {"Sales A/C"};
    entries.purchases = {"Purchase A/C"};
    wizard::OpeningStockEntry made;
    ASSERT_TRUE(wizard::SaveStep(company, [&] { return wizard::CreateTrading(company, step.company, entries, made); }));
    EXPECT_TRUE(made.vouchers.empty());
    EXPECT_EQ(Closings(*company).front(), "CK1|0.00|Cr");
    EXPECT_TRUE(RowsOn(*company, "SELECT * FROM \"JournalHeader\"", {}).empty());
    EXPECT_TRUE(RowsOn(*company, "SELECT * FROM \"Vouchers\"", {}).empty());
}

// Parameterized tests run only once their suite is instantiated, which this line does for the
// TEST_P bodies of the suite; the plain TEST cases above do not depend on it.
DA_ON_BOTH_ENGINES(OpeningSavesTest);

}  // namespace
}  // namespace veltrano::test

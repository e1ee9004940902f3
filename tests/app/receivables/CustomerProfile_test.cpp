/*
 * Checks what a debtor's profile reports from invoices, returns, receipts, sales lines and
 * quotations written straight into the company database. A test first inserts its rows for account
 * SD01, then builds a profile on the same connection and reads it two ways: Summary for the
 * headline figures, and ShowNode, which fills the grid for one named node. The grid holds one node
 * at a time, so ShowNode must come before the cells are read. Ages are counted from a fixed clock
 * passed into the profile, so the expected classes do not change with the day of the run.
 */
#include "app/receivables/CustomerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "data/accounts/LedgerPosting.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/receivables/ReceivablesFixture.h"

namespace veltrano::test {
namespace {

// The fixed "today" every age is counted to.
const Date kProfileClock = *Date::FromParts(2007, 6, 15, 11, 30);

// Takes whole calendar days off the clock's date and then sets the hour, so the clock's own 11:30
// plays no part. DaysAgo(30, 23) is 16/05/2007 23:00 and DaysAgo(31, 0) is 15/05/2007 00:00, the
// two sides of a class boundary. A negative count gives a future day: DaysAgo(-3) is 18/06/2007.
SqlDate DaysAgo(int days, int hour = 10) {
    const Date d = kProfileClock.DateOnly().AddDays(-days).At(hour, 0);
    return SqlDate::YmdHms(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), 0);
}

// SD01 is the account the tests ask about. Rows made for other accounts are there to show that
// they stay out of its figures.
class CustomerProfileTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        MakeDebtor("SD01", "Debtor One", {"Line 1", nullptr, "2345", 0});
    }
    // The 5 is the days of grace between due and overdue. With SD01's 30 credit days, ages 31 to
    // 35 are due and 36 onwards overdue. The clock is passed as a function, so ages do not depend
    // on the machine's date.
    CustomerProfile Profile() { return CustomerProfile(Db(), 5, g.gFYFrom, g.gFYTo, [] { return kProfileClock; }); }
    // Reads a column from row 1 to the last, leaving out the headings in row 0 but taking in the
    // totals row. That is why lists of invoice numbers end in an empty string and lists of amounts
    // end in their sum.
    std::vector<std::string> Column(const CustomerProfile& p, int col) {
        std::vector<std::string> out;
        for (int row = 1; row <= p.Grid().MaxRows(); ++row) out.push_back(p.Grid().Text(col, row));
        return out;
    }
};

// The ages sit on both sides of each limit: 30 and 31 for the credit days, 35 and 36 for the grace
// days. The hours 23 and 0 would shift A30 or A31 if ages were counted in elapsed hours instead of
// days.
TEST_P(CustomerProfileTest, AgesAtAFixedClockIntoTheThreeClasses) {
    MakeInvoice("A30", "SD01", DaysAgo(30, 23), 1);       // not yet due
    MakeInvoice("A31", "SD01", DaysAgo(31, 0), 10);       // due
    MakeInvoice("A35", "SD01", DaysAgo(35), 100, 40);     // due, partly paid
    MakeInvoice("A36", "SD01", DaysAgo(36), 1000);        // overdue
    MakeInvoice("AF", "SD01", DaysAgo(-3), 10000);        // future: not yet due
    MakeInvoice("A40", "SD01", DaysAgo(40), 50, 80);      // overpaid: lowers the overdue figure
    MakeInvoice("S50", "SD01", DaysAgo(50), 500, 500);    // settled: counts nowhere
    MakeInvoice("N1", "SD01", DaysAgo(60), 7, 0, Value());  // no credit days: overdue
    MakeInvoice("X1", "SD02", DaysAgo(60), 99999);        // another account

    CustomerProfile p = Profile();
    const ReceivableSummary s = p.Summary("SD01");
    // A36 gives 1000, N1 gives 7 and A40 gives 50 - 80 = -30, so 977. Due is A31's 10 plus A35's
    // 100 - 40 = 60. The total adds A30's 1 and AF's 10000: 977 + 70 + 10001 = 11048.
    EXPECT_EQ(s.overdue, "977.00");
    EXPECT_EQ(s.due, "70.00");
    EXPECT_EQ(s.total, "11048.00");
    // A40, received in excess, is no open bill and so no short payment.
    EXPECT_EQ(s.shortPayment, "60.00");

    EXPECT_EQ(p.ShowNode("Due", "SD01"), ProfilePanel::Grid);
    // Rows run from the oldest invoice to the newest, with the totals row last, so A35 stands
    // before A31 although it was inserted after it.
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"A35", "A31", ""}));
    EXPECT_EQ(p.Grid().Text(6, 3), "70.00");
    p.ShowNode("OverDue", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"N1", "A40", "A36", ""}));
    EXPECT_EQ(p.Grid().Text(6, 2), "-30.00");
    p.ShowNode("Total", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"N1", "A40", "A36", "A35", "A31", "A30", "AF", ""}));
    // Column 6, the balance, is spreadsheet letter F. Seven open invoices fill rows 1 to 7, so the
    // sum stands in row 8; S50 takes no row because nothing is left to pay on it.
    EXPECT_EQ(p.Grid().Formula(6, 8), "SUM(F1:F7)");
    EXPECT_EQ(p.Grid().Text(6, 8), "11048.00");
    p.ShowNode("Short Payment", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"A35", ""}));
    EXPECT_EQ(p.Grid().Text(6, 2), "60.00");

    // Without grace days nothing is ever due.
    CustomerProfile strict(Db(), 0, g.gFYFrom, g.gFYTo, [] { return kProfileClock; });
    EXPECT_EQ(strict.Summary("SD01").due, "0.00");
}

// The profile reads the debtor's open items as the bills reports do: a
// sales return and a receipt on account lower what it owes and stand in the
// list of all open bills; a creditor's purchase return is no item of his.
TEST_P(CustomerProfileTest, ASalesReturnAndAReceiptOnAccountLowerWhatTheDebtorOwes) {
    MakeInvoice("B1", "SD01", DaysAgo(10), 5000, 1000);
    MakeLedger("SC01", "Creditor", "SU", "SC");
    MakeInvoice("U1", "SC01", DaysAgo(9), 400);  // a purchase return to the creditor
    // The sales return is stored among the purchases with the debtor as its party. Its unpaid 700
    // counts against what he owes, so it is expected as -700.00.
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "T1"}, {"Year", 708}, {"PInvID", "PT1"}, {"InvoiceType", "25"}, {"PartyCode", "SD01"},
            {"InvoiceNo", "B1"}, {"InvoiceDate", DaysAgo(5)}, {"PNumberDate", DaysAgo(5)}, {"Credit", 0.0},
            {"Total", 700.0}, {"AmountPaid", 0.0}});
    // The receipt is credited to the account without naming a bill, so it stands as an item of its
    // own at -300.00. The total is 4000 - 700 - 300 = 3000.
    Insert(*Company(), "CashDetail",
           {{"VoucherNo", "R1"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", DaysAgo(3)}, {"AccountNo", "SD01"},
            {"Amount", 300.0}, {"CrDr", true}, {"TransType", "N"}});

    CustomerProfile p = Profile();
    EXPECT_EQ(p.Summary("SD01").total, "3000.00");
    p.ShowNode("Total", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"B1", "T1", "R1", ""}));
    EXPECT_EQ(Column(p, 6), (std::vector<std::string>{"4000.00", "-700.00", "-300.00", "3000.00"}));
}

// Short Payment lists the bills still open that had money received: a bill
// received in excess, even by a paisa, is settled and no short payment, and
// a credit note partly adjusted is a credit of the debtor's, listed among
// his open items and never as a short payment.
TEST_P(CustomerProfileTest, ABillReceivedInExcessAndACreditNoteAreNoShortPayment) {
    MakeInvoice("C1", "SD01", DaysAgo(10), 100, 40);
    // One paisa too much leaves -0.01: C2 drops out of Short Payment but stays among the open
    // items. C3 on the next line is one paisa short and counts in both, so the short payment is 60
    // + 0.01 = 60.01.
    MakeInvoice("C2", "SD01", DaysAgo(9), 50, 50.01);
    MakeInvoice("C3", "SD01", DaysAgo(8), 70, 69.99);
    // Of the 200 credit 50 has been adjusted, leaving -150.00. The open items then sum to 60 -
    // 0.01 + 0.01 - 150 = -90.
    Insert(*Company(), "CrDrNoteHdr",
           {{"VoucherNo", "N1"}, {"Year", 708}, {"VoucherDate", DaysAgo(5)}, {"AccountCode", "SD01"}, {"CrDr", true},
            {"AdjustableAmt", 200.0}, {"AdjustedAmt", 50.0}});

    CustomerProfile p = Profile();
    EXPECT_EQ(p.Summary("SD01").shortPayment, "60.01");
    p.ShowNode("Short Payment", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"C1", "C3", ""}));
    EXPECT_EQ(p.Grid().Text(6, 3), "60.01");
    p.ShowNode("Total", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"C1", "C2", "C3", "N1", ""}));
    EXPECT_EQ(Column(p, 6), (std::vector<std::string>{"60.00", "-0.01", "0.01", "-150.00", "-90.00"}));
}

TEST_P(CustomerProfileTest, AccountWithoutInvoicesShowsZerosAndTotalsRowsOnly) {
    CustomerProfile p = Profile();
    const ReceivableSummary s = p.Summary("SD01");
    EXPECT_EQ(s.overdue, "0.00");
    EXPECT_EQ(s.due, "0.00");
    EXPECT_EQ(s.total, "0.00");
    // With no short payment this figure is an empty text, unlike the other three, which show 0.00.
    EXPECT_EQ(s.shortPayment, "");
    for (const char* key : {"OverDue", "Due", "Total", "Short Payment", "All Invoices"}) {
        SCOPED_TRACE(key);
        p.ShowNode(key, "SD01");
        ASSERT_EQ(p.Grid().MaxRows(), 1);
        EXPECT_EQ(p.Grid().Text(4, 1), "0.00");
        EXPECT_EQ(p.Grid().Text(6, 1), "0.00");
    }
    // The quotation list has no totals row, so an empty one has no rows at all, while its eight
    // columns and their headings in row 0 are still set up.
    p.ShowNode("Quotation", "SD01");
    EXPECT_EQ(p.Grid().MaxRows(), 0);
    EXPECT_EQ(p.Grid().MaxCols(), 8);
    EXPECT_EQ(p.Grid().Text(8, 0), "Signatory");
}

TEST_P(CustomerProfileTest, DatesShowDayMonthYearAndTheDueDayAfterTheCreditDays) {
    MakeInvoice("D1", "SD01", SqlDate::YmdHms(2007, 5, 10, 18, 0, 0), 250);
    CustomerProfile p = Profile();
    p.ShowNode("Total", "SD01");
    EXPECT_EQ(p.Grid().Text(2, 1), "10/05/07");
    // 30 days after 10/05 is 09/06. The invoice's 18:00 does not push the due day on to the 10th.
    EXPECT_EQ(p.Grid().Text(3, 1), "09/06/07");
    EXPECT_EQ(p.Grid().Text(4, 0), "Inv. Amt.");
    EXPECT_DOUBLE_EQ(p.Grid().ColumnWidth(1), 8.875);
}

TEST_P(CustomerProfileTest, TwelveDataRowsAreSummedByOneFormulaPerAmountColumn) {
    for (int i = 1; i <= 12; ++i) MakeInvoice("T" + std::to_string(100 + i), "SD01", DaysAgo(i), 10.5 * i);
    CustomerProfile p = Profile();
    p.ShowNode("All Invoices", "SD01");
    ASSERT_EQ(p.Grid().MaxRows(), 13);
    EXPECT_EQ(p.Grid().Formula(4, 13), "SUM(D1:D12)");
    // 10.5 times the sum of 1 to 12, which is 78, gives 819. The formula's range must reach row 12
    // and stop short of row 13, where it stands itself.
    EXPECT_EQ(p.Grid().Text(4, 13), "819.00");
    EXPECT_EQ(p.Grid().Text(7, 1), "Sales");
    // Column letters go on past Z: 26 is Z, 27 is AA and 28 is AB.
    EXPECT_EQ(CustomerProfile::TotalsFormula(28, 3), "SUM(AB1:AB3)");
}

TEST_P(CustomerProfileTest, InvoiceListHoldsTheWholeYearToItsLastSecond) {
    // An upper limit compared as the bare date 31/03/2008 would lose this invoice, made in the
    // year's last second. Y2, at the midnight that follows, belongs to the next year and must stay
    // out.
    MakeInvoice("Y1", "SD01", SqlDate::YmdHms(2008, 3, 31, 23, 59, 59), 100, 100);
    MakeInvoice("Y2", "SD01", SqlDate::Ymd(2008, 4, 1), 100, 0, Value(30), 809);
    MakeInvoice("Y0", "SD01", SqlDate::Ymd(2007, 4, 1), 100);
    CustomerProfile p = Profile();
    p.ShowNode("All Invoices", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"Y0", "Y1", ""}));
    EXPECT_EQ(p.Grid().Text(6, 2), "0.00");  // settled invoices are listed too
}

TEST_P(CustomerProfileTest, SalesGroupByItemAndByClassUnderClassOne) {
    MakeClass(1, 0, "All");
    MakeClass(2, 1, "Metals");      // directly under class 1: its own group
    MakeClass(3, 2, "Copper");      // deeper: its parent's group
    MakeClass(4, 1, "Paints");
    MakeItem("CU1", "Copper wire", 3);
    MakeItem("FE1", "Iron rod", 2);
    MakeItem("PT1", "Paint", 4);
    // The invoice's own amount is 0, so the sales figures can come only from its lines. Metals is
    // copper 2 x 10 + 1 x 10 = 30 plus iron 3 x 5 = 15, that is 45.
    MakeInvoice("P1", "SD01", SqlDate::Ymd(2007, 6, 1), 0);
    MakeSaleLine("P1", "1", "CU1", 2, 10);
    MakeSaleLine("P1", "2", "FE1", 3, 5);
    MakeSaleLine("P1", "3", "PT1", 1, 7.5);
    MakeSaleLine("P1", "4", "CU1", 1, 10);

    CustomerProfile p = Profile();
    p.ShowNode("Class-wise", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"Metals", "Paints", ""}));
    EXPECT_EQ(Column(p, 3), (std::vector<std::string>{"45.00", "7.50", "52.50"}));
    p.ShowNode("Product-wise", "SD01");
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"CU1", "FE1", "PT1", ""}));
    // Here column 3 holds quantities, not money: the two CU1 lines merge into 2 + 1 = 3.
    EXPECT_EQ(Column(p, 3), (std::vector<std::string>{"3.00", "3.00", "1.00", "7.00"}));
    EXPECT_EQ(p.Grid().Formula(4, 4), "SUM(D1:D3)");
}

TEST_P(CustomerProfileTest, QuotationOfManyLinesGivesOneRowWithItsFirstLine) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "P01"}, {"AccountCode", "SD01"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "R. Rao"}, {"AttributeType", "SG"}});
    MakeItem("I01", "First item", 0);
    MakeItem("I02", "Other item", 0);
    Insert(*Company(), "Quotation",
           {{"QuotationID", "Q1"}, {"QuotationNo", "QN/1"}, {"QuotationDate", SqlDate::Ymd(2007, 5, 2)},
            {"DueDate", SqlDate::Ymd(2007, 5, 30)}, {"PartyCode", "P01"}, {"Signatory", 7}, {"Status", 4}});
    for (int line = 25; line >= 1; --line) {
        char counter[4];
        std::snprintf(counter, sizeof counter, "%03d", line);
        Insert(*Company(), "QuotationItem",
               {{"QuotationItemID", std::string("Q1-01") + counter}, {"QuotationId", "Q1"},
                {"ItemCode", line == 1 ? "I01" : "I02"}});
    }
    CustomerProfile p = Profile();
    p.ShowNode("Quotation", "SD01");
    ASSERT_EQ(p.Grid().MaxRows(), 1);
    EXPECT_EQ(p.Grid().Text(1, 1), "QN/1");
    EXPECT_EQ(p.Grid().Text(2, 1), "02/05/07");
    EXPECT_EQ(p.Grid().Text(5, 1), "I01");
    EXPECT_EQ(p.Grid().Text(6, 1), "First item");
    EXPECT_EQ(p.Grid().Text(7, 1), "");  // status 4 has no text
    EXPECT_EQ(p.Grid().Text(8, 1), "R. Rao");
}

TEST_P(CustomerProfileTest, OnlyOpenDebtorsWithACustomerRecordAreValidCodes) {
    MakeLedger("SD09", "Closed one", "SU", "SD", true);
    Insert(*Company(), "CustomerMaster", {{"accountcode", "SD09"}});
    MakeLedger("SC01", "Creditor", "SU", "SC");
    Insert(*Company(), "CustomerMaster", {{"accountcode", "SC01"}});
    MakeLedger("SD05", "No record", "SU", "SD");
    CustomerProfile p = Profile();
    EXPECT_EQ(p.DebtorTitle("SD01"), "Debtor One");
    // SD09 fails for being closed, SC01 for being a creditor even with a customer record, and SD05
    // for having no such record.
    for (const char* code : {"SD09", "SC01", "SA01", "SD05", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(p.DebtorTitle(code).has_value());
    }
    const auto h = p.Header("SD01");
    ASSERT_TRUE(h.has_value());
    // An empty address line keeps its place as a single space, so the address always has four
    // lines here.
    EXPECT_EQ(h->address, "Line 1\r\n \r\n \r\n ");
    EXPECT_EQ(h->telephone, "Tel: 2345; Mobile:");
    EXPECT_EQ(h->creditLimit, "5000.00");
    EXPECT_EQ(h->creditDays, "30");
    EXPECT_FALSE(p.Header("SD05").has_value());

    // The balance is shown with its side, as the ledger shows it: the
    // stored figure is signed, credit positive. Each case's balance is
    // reached by a journal posted against SD05, as postings move balances.
    struct BalanceCase {
        double closingbal;
        const char* shown;
    };
    double at = 0;
    int voucher = 0;
    for (const BalanceCase& b : {BalanceCase{-13750, "13750.00 Dr"}, BalanceCase{250.5, "250.50 Cr"},
                                 BalanceCase{0, "0.00 Cr"}}) {
        SCOPED_TRACE(b.shown);
        // Postings move the balance, so only the difference from the previous case is posted. From
        // -13750 to 250.5 the move is 14000.5, a credit to SD01; a negative move is a debit. SD05
        // takes the same amount on the opposite side, which keeps the voucher balanced.
        const double move = b.closingbal - at;
        const std::string no = "J" + std::to_string(++voucher);
        if (move != 0) {
            TransactionGuard guard(Db());
            ledger::PostToLedger(Db(), 708, no, Date::Today(), 1, 1, std::abs(move), "SD01", "J", move > 0, "");
            ledger::PostToLedger(Db(), 708, no, Date::Today(), 2, 2, std::abs(move), "SD05", "J", move < 0, "");
            guard.Commit();
        }
        at = b.closingbal;
        // The same profile object is asked after each posting, so Header has to read the balance
        // afresh on every call.
        EXPECT_EQ(p.Header("SD01")->ledgerBalance, b.shown);
    }

    // The lookup lists the same debtors on both engines.
    ExtLookup lookup(CustomerProfile::AccountLookup(), Db());
    lookup.Load();
    ASSERT_EQ(lookup.RowCount(), 2);  // SD01 and SD05: the lookup needs no customer record
    EXPECT_EQ(lookup.Sheet().Text(1, 1), "SD01");
}

TEST(ProfileSizes, GrowAndShrinkByTheWindowsChangeWhilePositive) {
    // The panel height is the window's less 1065: 6320 gives 5255 and 1100 gives 35. The grid
    // width is the window's less 3405, so a width of 3300 would give -105, and the size is left
    // unset instead of going negative.
    const ProfileSizes big = ProfileSizesFor(9600 + 1000, 5820 + 500);
    EXPECT_EQ(big.panelHeight, 5255);
    EXPECT_EQ(big.gridWidth, 7195);
    const ProfileSizes tiny = ProfileSizesFor(3300, 1100);
    EXPECT_EQ(tiny.panelHeight, 35);
    EXPECT_FALSE(tiny.gridHeight.has_value());
    EXPECT_EQ(tiny.panelWidth, 75);
    EXPECT_FALSE(tiny.gridWidth.has_value());
}

DA_ON_BOTH_ENGINES(CustomerProfileTest);

}  // namespace
}  // namespace veltrano::test

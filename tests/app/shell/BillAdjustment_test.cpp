#include "app/shell/BillAdjustment.h"

#include <vector>

#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "common/Numbers.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

// The party P1 with a small book of bills in year 708, and the cash voucher
// R1 that adjusted some of them.
class BillAdjustmentTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        MakeAccount("P1", 250.5);
        MakeAccount("P2");
    }

    void Invoice(const char* no, int day, double total, double received, const char* party = "P1") {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", no}, {"InvoiceDate", SqlDate::Ymd(2007, 4, day)},
                {"PartyCode", party}, {"Total", total}, {"AmountReceived", received}});
    }
    void Purchase(const char* no, int day, double total, double paid, const char* supplierNo) {
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", no}, {"Year", 708}, {"PInvID", no}, {"PNumberDate", SqlDate::Ymd(2007, 4, day)},
                {"InvoiceDate", SqlDate::Ymd(2007, 4, day)}, {"PartyCode", "P1"}, {"InvoiceNo", supplierNo},
                {"Total", total}, {"AmountPaid", paid}});
    }
    void Note(const char* no, bool credit, double adjustable) {
        Insert(*Company(), "CrDrNoteHdr",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 5, 1)}, {"AccountCode", "P1"},
                {"CrDr", credit}, {"AdjustableAmt", adjustable}, {"AdjustedAmt", 0.0}});
    }
    void Adjustment(const char* voucher, int entry, const char* bill, double amount, const char* account = "P1",
                    const char* kind = "S") {
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", voucher}, {"Year", 708}, {"EntryNo", entry}, {"AccountNo", account},
                {"TransType", kind}, {"Amount", amount}, {"pendingvoucherno", bill}, {"PVoucherYear", 708}});
    }

    // A dialog loaded for P1 in the modify mode of voucher `voucher`.
    void Load(BillAdjustment& dialog, const char* kind, const char* voucher = "", const char* mode = "2") {
        g.gBillLookupKind = kind;
        g.gBillLookupAccount = "P1";
        g.gBillLookupVoucherNo = voucher;
        g.gBillLookupVoucherType = mode;
        dialog.Load(g);
    }

    static std::vector<std::string> Rows(const BillAdjustment& d) {
        std::vector<std::string> out;
        for (int r = 1; r <= d.BillCount(); ++r) {
            std::string line;
            for (int c = 2; c <= d.Sheet().MaxCols(); ++c) line += (c > 2 ? "|" : "") + d.Sheet().Text(c, r);
            out.push_back(line);
        }
        return out;
    }

    // Three bills of 100, 250 and 50 pending.
    void ThreeBills(BillAdjustment& d) {
        Invoice("S/001", 1, 100, 0);
        Invoice("S/002", 2, 250, 0);
        Invoice("S/003", 3, 50, 0);
        Load(d, "S");
    }

    std::vector<int> Ticked(const BillAdjustment& d) {
        std::vector<int> out;
        for (int r = 1; r <= d.BillCount(); ++r)
            if (d.IsTicked(r)) out.push_back(r);
        return out;
    }
};

TEST_P(BillAdjustmentTest, VoucherAdjustmentsAreAddedBackAndSettledBillsOfferedWithoutDate) {
    Invoice("S/001", 1, 100, 0);
    Invoice("S/002", 2, 250, 250);    // settled in full by R1
    Invoice("S/003", 3, 300, 150);    // 100 of it by R1
    Invoice("S/004", 4, 80, 0, "P2");  // another party
    Invoice("S/005", 5, 10.004, 10);  // rounds to 0.00 pending
    Adjustment("R1", 1, "S/002", 250);
    Adjustment("R1", 2, "S/003", -100);  // the sign does not matter
    Adjustment("R1", 3, "S/001", 40, "P2");  // another account's line

    BillAdjustment modify;
    Load(modify, "S", "R1");
    EXPECT_EQ(Rows(modify), (std::vector<std::string>{"S/001|100.00|100.00|01/04/2007|0708",
                                                      "S/002|250.00|250.00||0708",
                                                      "S/003|300.00|250.00|03/04/2007|0708"}));
    EXPECT_EQ(modify.BalanceAmountText(), "600.00");
    EXPECT_EQ(modify.AdjustNowText(), "0.00");
    EXPECT_EQ(modify.AccountBalance(), "250.50Cr");

    // From the account master (no voucher): only what is pending now.
    BillAdjustment master;
    Load(master, "S");
    EXPECT_EQ(Rows(master), (std::vector<std::string>{"S/001|100.00|100.00|01/04/2007|0708",
                                                      "S/003|300.00|150.00|03/04/2007|0708"}));

    // Inquiry and delete modes list nothing.
    BillAdjustment inquiry;
    Load(inquiry, "S", "R1", "0");
    EXPECT_EQ(inquiry.BillCount(), 0);
    EXPECT_EQ(inquiry.BalanceAmountText(), "0.00");
}

// What a voucher adjusted is read from its own screen's rows, of its own
// year and kind: an advance sees its own settlement, not that of a cash
// voucher that happens to share its number.
TEST_P(BillAdjustmentTest, AVoucherGetsBackOnlyWhatItsOwnRowsAdjusted) {
    Invoice("S/001", 1, 100, 100);  // 60 by the advance, 40 by the cash voucher
    Invoice("P/001", 2, 70, 0);
    Insert(*Company(), "Advances",
           {{"VoucherNo", "V1"}, {"Year", 607}, {"EntryNo", 1}, {"AccountNo", "P1"}, {"TransType", "S"},
            {"Amount", 60.0}, {"PendingVoucherNo", "S/001"}, {"PVoucherYear", 708}});
    Adjustment("V1", 1, "S/001", 40);
    Adjustment("V1", 2, "P/001", 5, "P1", "P");  // a purchase bill's row, though an invoice has its number

    struct Case {
        BillLookupType source;
        int year;
        std::vector<std::string> listed;
    } cases[] = {
        {BillLookupType::Advances, 607, {"S/001 60.00", "P/001 70.00"}},
        {BillLookupType::CashBank, 708, {"S/001 40.00", "P/001 70.00"}},
        {BillLookupType::Advances, 708, {"P/001 70.00"}},
        {BillLookupType::Journal, 708, {"P/001 70.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source) * 10000 + c.year);
        std::vector<std::string> listed;
        for (const PendingBill& b : ListPendingBills(Db(), "S", "P1", "V1", c.year, c.source))
            listed.push_back(b.billNo + " " + FormatNumber(b.pending, "0.00"));
        EXPECT_EQ(listed, c.listed);
    }
}

// A purchase bill the voucher adjusted but that no longer exists ends the
// listing there: the bills before it stay listed, the error is shown.
TEST_P(BillAdjustmentTest, AVanishedAdjustedBillEndsTheListingKeepingTheBillsBefore) {
    Purchase("P/001", 1, 500, 100, "SUP-1");
    Purchase("P/003", 3, 200, 0, "SUP-3");
    Adjustment("R1", 1, "P/002", 60, "P1", "P");

    BillAdjustment d;
    Load(d, "P", "R1");
    EXPECT_EQ(Rows(d), std::vector<std::string>{"P/001|500.00|400.00|01/04/2007|SUP-1|0708"});
    ASSERT_FALSE(prompt.Entries().empty());
    const RecordingPrompt::Entry& shown = prompt.Entries().back();
    EXPECT_EQ(shown.text, "Invalid use of Null");
    EXPECT_EQ(shown.title, " 94");
    EXPECT_EQ(shown.icon, Icon::Question);
    EXPECT_EQ(d.BalanceAmountText(), "400.00");

    // Without the place to put the fault, it is raised as before.
    EXPECT_THROW(ListPendingBills(Db(), "P", "P1", "R1", 708), Error);
}

TEST_P(BillAdjustmentTest, EachKindListsOnlyItsOwnBills) {
    Purchase("P/001", 1, 500, 100, "SUP-9");
    Note("CN/1", true, 70);
    Note("DN/1", false, 30);
    Invoice("S/001", 1, 100, 0);

    BillAdjustment purchase;
    Load(purchase, "P");
    EXPECT_EQ(purchase.Sheet().MaxCols(), 7);
    EXPECT_EQ(purchase.Sheet().Text(6, 0), "Inv. No.");
    EXPECT_EQ(purchase.Sheet().Text(7, 0), "F.Y.");
    EXPECT_EQ(purchase.YearColumn(), 7);
    EXPECT_EQ(Rows(purchase), std::vector<std::string>{"P/001|500.00|400.00|01/04/2007|SUP-9|0708"});

    BillAdjustment credit, debit, other;
    Load(credit, "C");
    Load(debit, "D");
    Load(other, "X");
    EXPECT_EQ(Rows(credit), std::vector<std::string>{"CN/1|70.00|70.00|01/05/2007|0708"});
    EXPECT_EQ(Rows(debit), std::vector<std::string>{"DN/1|30.00|30.00|01/05/2007|0708"});
    EXPECT_EQ(other.BillCount(), 0);
}

TEST_P(BillAdjustmentTest, AutomaticAdjustmentTakesWholeBillsFromTheTop) {
    struct Case {
        const char* answer;
        std::vector<int> ticked;
    } cases[] = {
        {"300", {1}}, {"350", {1, 2}}, {"400", {1, 2, 3}}, {"99.99", {}}, {"0", {}}, {"-5", {}}, {"abc", {}},
        {"3 50", {1, 2}}, {"300x", {}}, {"1e3", {}},
    };
    Invoice("S/001", 1, 100, 0);
    Invoice("S/002", 2, 250, 0);
    Invoice("S/003", 3, 50, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        BillAdjustment d;
        Load(d, "S");
        d.AutoAdjust(BillAdjustment::AmountFromAnswer(false, c.answer));
        EXPECT_EQ(Ticked(d), c.ticked);
        EXPECT_EQ(d.AdjustNowText(), "0.00");
    }
    BillAdjustment twice;
    Load(twice, "S");
    twice.AutoAdjust(100);
    twice.AutoAdjust(100);
    EXPECT_EQ(Ticked(twice), std::vector<int>{1});
    EXPECT_EQ(BillAdjustment::AmountFromAnswer(true, "300"), 0);
}

TEST_P(BillAdjustmentTest, UserTicksKeepAdjustNowAndSearchFindsByPrefix) {
    BillAdjustment d;
    ThreeBills(d);
    ASSERT_TRUE(d.Sheet().TypeText(1, 2, "1"));  // 250
    ASSERT_TRUE(d.Sheet().TypeText(1, 1, "1"));  // 100
    EXPECT_EQ(d.AdjustNowText(), "350.00");
    ASSERT_TRUE(d.Sheet().TypeText(1, 2, "0"));
    EXPECT_EQ(d.AdjustNowText(), "100.00");

    EXPECT_TRUE(d.Search(" s/002 "));
    EXPECT_EQ(d.Sheet().TopRow(), 2);
    EXPECT_EQ(d.Sheet().ActiveRow(), 2);
    EXPECT_FALSE(d.Search("X"));
    EXPECT_FALSE(d.Search(""));
    EXPECT_EQ(d.Sheet().ActiveRow(), 2);
}

TEST_P(BillAdjustmentTest, SingleSelectionTakesTheActiveRowWhateverIsTicked) {
    BillAdjustment d;
    ThreeBills(d);
    d.AutoAdjust(100);  // row 1 ticked
    ASSERT_TRUE(d.Sheet().SetActiveCell(2, 3));
    d.SelectSingle(g);
    EXPECT_EQ(g.gBillLookupBillNo, "S/003");
    EXPECT_DOUBLE_EQ(g.gBillLookupAmount, 50);
    EXPECT_EQ(g.gBillLookupBillYear, 708);
}

TEST_P(BillAdjustmentTest, ThreeChosenBillsFillTheLineAndTwoCopiesBelowIt) {
    BillAdjustment d;
    ThreeBills(d);
    d.AutoAdjust(400);
    d.lookupType = BillLookupType::CashBank;

    GridModel caller(15, 3);
    caller.SetText(1, 1, "ABOVE");
    caller.SetText(1, 2, "P1");
    caller.SetText(4, 2, "S");
    caller.SetText(10, 2, "narration");
    caller.SetText(1, 3, "BELOW");
    const int n = d.WriteIntoCaller(caller, 2, ChequeDetails{"123456", Date::FromParts(2007, 4, 9), "SBI", "Fort"});

    EXPECT_EQ(n, 3);
    EXPECT_EQ(caller.MaxRows(), 5);
    EXPECT_EQ(caller.Text(1, 1), "ABOVE");
    EXPECT_EQ(caller.Text(1, 5), "BELOW");
    const char* bills[] = {"S/001", "S/002", "S/003"};
    const char* amounts[] = {"100.00", "250.00", "50.00"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(bills[i]);
        const int row = 2 + i;
        EXPECT_EQ(caller.Text(1, row), "P1");
        EXPECT_EQ(caller.Text(4, row), "S");
        EXPECT_EQ(caller.Text(10, row), "narration");
        EXPECT_EQ(caller.Text(5, row), bills[i]);
        for (int col : {6, 7, 12}) EXPECT_EQ(caller.Text(col, row), amounts[i]);
        EXPECT_EQ(caller.Text(11, row), "0708");
        EXPECT_EQ(caller.Text(8, row), "Cr");
        EXPECT_EQ(caller.Text(9, row), "123456");
        EXPECT_EQ(caller.Text(13, row), "09/04/2007");
        EXPECT_EQ(caller.Text(14, row), "SBI");
        EXPECT_EQ(caller.Text(15, row), "Fort");
    }

    // Nothing ticked: the calling grid is left alone.
    BillAdjustment none;
    Load(none, "S");
    GridModel untouched(8, 2);
    untouched.SetText(1, 1, "J");
    none.lookupType = BillLookupType::Journal;
    EXPECT_EQ(none.WriteIntoCaller(untouched, 1, {}), 0);
    EXPECT_EQ(untouched.MaxRows(), 2);
    EXPECT_EQ(untouched.TabText(1, 1, 8, 2), "J\t\t\t\t\t\t\t\n\t\t\t\t\t\t\t");
}

TEST_P(BillAdjustmentTest, SettlementMarksTickedBillsPaidInOneLoggedTransaction) {
    BillAdjustment d;
    ThreeBills(d);
    d.lookupType = BillLookupType::Settlement;
    d.AutoAdjust(350);
    ASSERT_TRUE(d.Settle(g, true));

    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""), 2);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = ? AND \"BasicKey\" = ? AND \"Operation\" = 'M'",
                    {kBillSettlementProgramId, "P1"}),
              1);
    BillAdjustment again;
    Load(again, "S");
    EXPECT_EQ(Rows(again), std::vector<std::string>{"S/003|50.00|50.00|03/04/2007|0708"});
}

// A purchase bill is settled through its header's writer too: what it has
// paid becomes its total, its other figures and keys stay, and another
// year's bill of the same number (another party's) is left alone.
TEST_P(BillAdjustmentTest, SettlementOfPurchaseBillsRewritesOnlyTheirPaidAmount) {
    Purchase("P/001", 1, 100, 0, "SUP-1");
    Purchase("P/002", 2, 80, 30, "SUP-2");
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P/001"}, {"Year", 607}, {"PInvID", "P/001-607"}, {"PartyCode", "P2"}, {"Total", 40.0},
            {"AmountPaid", 0.0}});
    BillAdjustment d;
    Load(d, "P");
    d.lookupType = BillLookupType::Settlement;
    d.AutoAdjust(150);
    ASSERT_EQ(Ticked(d), (std::vector<int>{1, 2}));
    ASSERT_TRUE(d.Settle(g, true)) << prompt.LastMessage();

    auto rs = Company()->Connection()->Query(
        "SELECT \"PNumber\", \"Year\", \"PInvID\", \"InvoiceNo\", \"Total\", \"AmountPaid\" FROM \"PurchaseHeader\""
        " ORDER BY \"Year\", \"PNumber\"", {});
    std::vector<std::string> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText() + "|" +
                       rs.Field(3).TextOr("") + "|" + FormatNumber(rs.Field(4).AsDouble(), "0.00") + "|" +
                       FormatNumber(rs.Field(5).AsDouble(), "0.00"));
    EXPECT_EQ(rows, (std::vector<std::string>{"P/001|607|P/001-607||40.00|0.00", "P/001|708|P/001|SUP-1|100.00|100.00",
                                              "P/002|708|P/002|SUP-2|80.00|80.00"}));
}

TEST_P(BillAdjustmentTest, SettlementRefusesAnotherPartysBillAndMissingRight) {
    BillAdjustment d;
    ThreeBills(d);
    d.lookupType = BillLookupType::Settlement;
    d.AutoAdjust(400);
    // S/003 changes hands after the list was shown.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"PartyCode\" = 'P2' WHERE \"InvoiceNo\" = 'S/003'");

    EXPECT_FALSE(d.Settle(g, true));
    EXPECT_NE(prompt.LastMessage().find("S/003"), std::string::npos);
    EXPECT_FALSE(d.Settle(g, false));
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" <> 0"), 0);
    EXPECT_EQ(Count("FROM \"EventLog\""), 0);
}

// A bill of a year already carried forward stays open in the next year
// until 4 AR/AP Trf runs again: its settlement tells the clerk so (it was
// settled without a word). One refused half-way rolls back whole, tells
// nothing of a next year and leaves the sheet as it was, ready for a retry.
TEST_P(BillAdjustmentTest, ASettlementInACarriedYearTellsWhatCarriesItAndARollBackLeavesTheSheet) {
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    const std::string told = ZRTRANS::LateEntryNote(g);
    ASSERT_NE(told.find("4 AR/AP Trf"), std::string::npos);
    auto said = [&] {
        for (const auto& e : prompt.Entries())
            if (e.text == told) return true;
        return false;
    };
    BillAdjustment d;
    ThreeBills(d);
    d.lookupType = BillLookupType::Settlement;
    d.AutoAdjust(400);
    const std::vector<std::string> shown = Rows(d);
    const std::vector<int> ticked = Ticked(d);
    ASSERT_EQ(ticked.size(), 3u);
    // The last bill goes to another party after the list was shown: the
    // first two were already marked when the third is refused.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"PartyCode\" = 'P2' WHERE \"InvoiceNo\" = 'S/003'");
    prompt.Clear();
    EXPECT_FALSE(d.Settle(g, true));
    EXPECT_FALSE(said());
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" <> 0"), 0);
    EXPECT_EQ(Rows(d), shown);
    EXPECT_EQ(Ticked(d), ticked);

    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"PartyCode\" = 'P1' WHERE \"InvoiceNo\" = 'S/003'");
    prompt.Clear();
    ASSERT_TRUE(d.Settle(g, true)) << prompt.LastMessage();
    EXPECT_TRUE(said());
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""), 3);
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

DA_ON_BOTH_ENGINES(BillAdjustmentTest);

}  // namespace
}  // namespace veltrano::test

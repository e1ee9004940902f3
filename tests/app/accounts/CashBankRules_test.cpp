// The cash and bank voucher rules: a receipt numbered, posted, stored and
// settling its invoice in one transaction; a refused settlement that leaves
// nothing behind; a voucher changed and deleted back to the books it found;
// the checks before a save; the totals; two clerks on one voucher; the
// display of a stored voucher; and the grid's own rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/CashBankRules.h"
#include "app/shell/BillAdjustment.h"
#include "app/shell/CodeNameLookup.h"
#include "common/RecordingPrompt.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/accounts/VoucherFixture.h"

namespace veltrano::test {
namespace {

// Vouchers here are built on a rules object the way the screen would fill it, saved with Ok, and
// then judged by the stored rows, the bill amounts and the last message shown. The session `g` and
// the prompt are shared by all steps of a test, so answers are queued before the call that asks
// for them, and messages are cleared where an older one could be mistaken for a new one.
class CashBankRulesTest : public VoucherTest {
protected:
    // A voucher on the screen in New: header account, date, amount, rows.
    std::unique_ptr<CashBankRules> NewVoucher(int txnType, const char* account, const char* amount,
                                              const std::vector<GridRow>& rows, ZRGBL* clerk = nullptr) {
        // Without a clerk the voucher belongs to the fixture's own session.
        auto r = std::make_unique<CashBankRules>(clerk ? *clerk : g, txnType);
        r->mode = FormMode::New;
        r->header.account = account;
        // Stands for the clerk leaving the account field; the rules check the account here, before
        // the rest of the voucher is filled in.
        EXPECT_TRUE(r->AccountLeft());
        r->header.date = kApril10;
        r->header.amount = amount;
        r->header.narration = "Common";
        FillGrid(r->Grid(), rows, r->RowSide().c_str());
        return r;
    }
    // Adds up the rows of the tables a save writes to. Counts cannot be negative, so zero means
    // that each table is empty, which holds only as long as the test has not yet saved a voucher.
    // The posting table's name depends on the engine, so it is asked of the dialect.
    std::int64_t Written() {
        return Count("FROM \"CashHeader\"") + Count("FROM \"CashDetail\"") + Count("FROM \"EventLog\"") +
               Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable())) + Count("FROM \"Vouchers\"");
    }
};

// The rows of 600.00 and 400.00 credit balance the header's 1000.00 debit. The header is posted
// first as row 0, on the opposite side of the rows and for the whole amount, and the detail rows
// follow with their own row numbers.
TEST_P(CashBankRulesTest, AReceiptIsNumberedPostedStoredSettledAndAuditedInOneSave) {
    auto receipt = NewVoucher(kReceipt, "BK1", "1000.00", {{"P1", "600.00", "Cr", "S", "I1"}, {"P2", "400.00", "Cr"}});
    ASSERT_TRUE(receipt->Ok());
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : B4/001");
    EXPECT_EQ(Postings("B4/001"), (std::vector<std::string>{"1/0 BK1 Dr 1000.00 N B", "2/1 P1 Cr 600.00 S B",
                                                             "3/2 P2 Cr 400.00 N B"}));
    EXPECT_EQ(Text("SELECT \"AccountCode\" FROM \"CashHeader\" WHERE \"VoucherNo\" = 'B4/001' AND \"Year\" = 708"),
              "BK1");
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"VoucherNo\" = 'B4/001' AND \"EntryNo\" IN (1, 2)"), 2);
    // The row was given no narration of its own, so it takes the header's.
    EXPECT_EQ(Text("SELECT \"Narration\" FROM \"CashDetail\" WHERE \"EntryNo\" = 2"), "Common");
    // The 400 received earlier plus the 600.00 settled by row 1.
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"BasicKey\" || '|' || \"Operation\" || '|' || \"SystemRemark\""
                   " || '|' || \"PerformedBy\" FROM \"EventLog\""),
              "T0003|B4/001|A|Record Added|CLERK");
    // The form is ready for the next voucher, the account kept.
    EXPECT_EQ(receipt->header.voucherNo, "");
    EXPECT_EQ(receipt->header.account, "BK1");
    // Zero means that the grid holds no voucher rows, just the empty entry row.
    EXPECT_EQ(receipt->Grid().LastVoucherRow(), 0);

    // A cash account numbers in the cash series, yet posts type "B".
    auto cash = NewVoucher(kReceipt, "CA1", "50.00", {{"P2", "50.00", "Cr"}});
    // The nature follows the header account: CA1 is a cash account, so the same receipt type
    // becomes a cash receipt.
    EXPECT_EQ(cash->Nature(), "Cash Receipt");
    ASSERT_TRUE(cash->Ok());
    EXPECT_EQ(Postings("C4/001"), (std::vector<std::string>{"1/0 CA1 Dr 50.00 N B", "2/1 P2 Cr 50.00 N B"}));
}

// The voucher balances, 600.01 + 399.99 = 1000.00, so it passes the earlier checks and fails at
// the settlement. The refusal therefore has to undo the whole save.
TEST_P(CashBankRulesTest, AnOverSettledBillLeavesNothingOfTheVoucherBehind) {
    const std::string books = Books();
    auto receipt = NewVoucher(kReceipt, "BK1", "1000.00", {{"P1", "600.01", "Cr", "S", "I1"}, {"P2", "399.99", "Cr"}});
    EXPECT_FALSE(receipt->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Adjustment Amount Exceeds Sales Invoice Amount In Row Number : 1.");
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Books(), books);

    // The counter went back with the rest: the next save draws B4/001 again.
    FillGrid(receipt->Grid(), {{"P1", "600.00", "Cr", "S", "I1"}, {"P2", "400.00", "Cr"}});
    ASSERT_TRUE(receipt->Ok());
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : B4/001");
}

// Row 3 is a debit in a receipt, so the rows net to 600.00 + 400.50 - 0.50 = 1000.00. It also pays
// 0.50 of PB1, which gives the Modify something to take back.
TEST_P(CashBankRulesTest, ModifyingAndDeletingAVoucherLeavesTheBooksAsTheyWere) {
    const std::string books = Books();
    auto voucher = NewVoucher(kReceipt, "BK1", "1000.00",
                              {{"P1", "600.00", "Cr", "S", "I1"}, {"P2", "400.50", "Cr"}, {"P1", "0.50", "Dr", "P", "PB1"}});
    ASSERT_TRUE(voucher->Ok());

    CashBankRules modify(g, kReceipt);
    modify.mode = FormMode::Modify;
    ASSERT_TRUE(modify.DisplayHeader("B4/001"));
    ASSERT_EQ(modify.Grid().LastVoucherRow(), 3);
    modify.DeleteRowAt(3);
    // With the debit row gone the credits come to 1000.50, and the header must follow or the
    // totals would not match.
    modify.header.amount = "1000.50";
    ASSERT_TRUE(modify.Ok());
    // The postings are replaced as a whole: the old third debit is gone and the header line
    // carries the new amount.
    EXPECT_EQ(Postings("B4/001"), (std::vector<std::string>{"1/0 BK1 Dr 1000.50 N B", "2/1 P1 Cr 600.00 S B",
                                                             "3/2 P2 Cr 400.50 N B"}));
    EXPECT_EQ(Count("FROM \"CashDetail\""), 2);
    // The 0.50 paid on PB1 was given back when its row left the voucher.
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountPaid\" FROM \"PurchaseHeader\""), 0);

    ASSERT_TRUE(DeleteCashBank(kReceipt, "B4/001", " lost")) << prompt.LastMessage();
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Count("FROM \"CashHeader\"") + Count("FROM \"CashDetail\""), 0);
    EXPECT_EQ(Postings("B4/001"), std::vector<std::string>{});
    // The reason is kept as typed, leading blank included.
    EXPECT_EQ(Text("SELECT \"UserRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"), " lost");
    // Audit rows outlive the voucher they tell of, so the entry for the change is still there
    // after the delete.
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M' AND \"SystemRemark\" = 'Record Modified'"), 1);
}

// A receipt of 1,000.00 from P1 against two of its invoices, I1 (600.00
// open) and I2 (400.00), the second row's account then changed as a clerk
// changes it. A row whose account is no longer the bill's party drops the
// bill, so the save asks for one; a row the screen never told (its cells
// written behind the rules' back) is refused by the save itself, naming
// the bill and its party. Either way I2 stays open under P1, and nothing of
// the voucher is written; the same account typed again keeps the bill.
TEST_P(CashBankRulesTest, ARowWhoseAccountChangedAfterItsBillWasTickedNeverSettlesThatBill) {
    // Fully open at 400.00, so the second row settles all of it and either outcome shows clearly
    // among the open items.
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "I2"}, {"Year", 708}, {"SInvID", "I2"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 5)},
            {"PartyCode", "P1"}, {"Total", 400.0}, {"AmountReceived", 0.0}});
    const char* dropped = "Enter A Valid Voucher No. In Row 2";
    const char* refused =
        "Sales Invoice I2 of year 07-08 belongs to P1 (Party One), not to EX1, the account of row 2. A row settles "
        "only bills of its own account: choose the bill again for the row's account, or give the row another kind.";
    struct Case {
        const char* how;
        // Applied to the filled voucher before the save; each one changes the account of row 2 by
        // another route.
        std::function<void(CashBankRules&)> change;
        const char* message;  // the save's refusal; empty: saved with the bill
    } cases[] = {
        {"typed over", [](CashBankRules& r) {
             // Writing to the model changes the cell alone; the rules learn of it from the
             // CellChanged call that follows. The lower-case code must still be taken as account
             // EX1.
             r.Grid().Model().SetText(vcol::kAccount, 2, "ex1");
             r.CellChanged(vcol::kAccount, 2);
             EXPECT_TRUE(r.CheckRowAccount(2));
         }, dropped},
        {"left after typing", [](CashBankRules& r) {
             // Here the rules hear of the new account when the cell is left, and leaving must not
             // be cancelled, since EX1 is a valid account.
             r.Grid().Write(vcol::kAccount, 2, "ex1");
             EXPECT_TRUE(r.CellLeft(vcol::kAccount, 2).cancel == false);
         }, dropped},
        {"chosen from the lookup", [](CashBankRules& r) {
             r.Grid().Write(vcol::kAccount, 2, "EX1");
             r.Grid().Write(vcol::kName, 2, "Expenses");
             // The lookup fills code and name directly, so the rules are told through this call
             // instead of the cell events.
             r.RowAccountChanged(2);
         }, dropped},
        {"row deleted and added again", [](CashBankRules& r) {
             // Taken before the row is deleted, so the new row is of kind "S" again and needs a
             // bill; its bill cell starts empty.
             const std::string kind = r.Grid().Text(vcol::kKind, 2);
             r.DeleteRowAt(2);
             r.AddRowAt(2);
             r.Grid().Write(vcol::kAccount, 2, "EX1");
             r.Grid().Write(vcol::kKind, 2, kind);
             r.Grid().Write(vcol::kAmount, 2, "400.00");
             r.CellChanged(vcol::kAccount, 2);
         }, dropped},
        {"written past the rules", [](CashBankRules& r) { r.Grid().Write(vcol::kAccount, 2, "EX1"); }, refused},
        {"the same account typed again", [](CashBankRules& r) {
             // Differs from P1 only in case, so it counts as the same account and the bill stays.
             r.Grid().Model().SetText(vcol::kAccount, 2, "p1");
             r.CellChanged(vcol::kAccount, 2);
             EXPECT_TRUE(r.CheckRowAccount(2));
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string books = Books();
        auto receipt = NewVoucher(kReceipt, "BK1", "1000.00",
                                  {{"P1", "600.00", "Cr", "S", "I1"}, {"P1", "400.00", "Cr", "S", "I2"}});
        c.change(*receipt);
        if (*c.message) {
            // Compares pointers, not text. It works because the cases hold the very pointers
            // `dropped` and `refused`; a literal written into a case would not match.
            EXPECT_EQ(receipt->Grid().Text(vcol::kBillNo, 2), c.message == dropped ? "" : "I2");
        }
        // Messages shown while the row was changed must not be taken for the save's own.
        prompt.Clear();
        const bool saved = receipt->Ok();
        EXPECT_EQ(saved, !*c.message);
        if (saved) {
            EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'I2'"),
                             400);
            // Reopens the bills, but the audit rows stay behind, and Written() counts them. The
            // case that saves must therefore come last, after the refused ones have been checked
            // against zero.
            ASSERT_TRUE(DeleteCashBank(kReceipt, receipt->SavedVoucherNo(), "typed again")) << prompt.LastMessage();
            continue;
        }
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(Written(), 0);
        EXPECT_EQ(Books(), books);
        // The bill must still be listed under its own party with the full 400 pending.
        EXPECT_EQ(Text("SELECT \"AccountCode\" || ' ' || CAST(\"PendingAmount\" AS INTEGER) FROM \"OpenItems\""
                       " WHERE \"DocNo\" = 'I2'"),
                  "P1 400");
    }
}

// A cheque the bank returns is taken out of the receipt that recorded it:
// the whole receipt deleted (with the reason) when it held that cheque
// alone, or its rows of that cheque deleted in Modify. Either way the
// invoice the cheque settled is open again, offered by Bill Adjustment and
// among the open items, and the party's ledger owes it again.
TEST_P(CashBankRulesTest, AReturnedChequeTakenOutOfItsReceiptReopensTheBillItSettled) {
    struct Case {
        const char* how;
        std::vector<GridRow> rows;
        const char* amount;
        // True deletes the receipt as a whole; false opens it in Modify and takes out row 1, the
        // cheque's row.
        bool wholeReceipt;
    } cases[] = {
        {"the receipt deleted", {{"P1", "600.00", "Cr", "S", "I1", "111111"}}, "600.00", true},
        {"the cheque's row taken out", {{"P1", "600.00", "Cr", "S", "I1", "111111"}, {"P2", "400.00", "Cr", "N", "", "222222"}},
         "1000.00", false},
    };
    // Runs the bill choice as the screen would for a new "S" row of P1, and returns the first bill
    // offered with its pending amount, or empty text when none is offered.
    auto offered = [&] {
        voucher::PrepareBillPick(g, "S", "P1", FormMode::New, "");
        BillAdjustment dialog;
        dialog.Load(g);
        voucher::TakePickedBill(g);
        return dialog.BillCount() == 0 ? std::string()
                                       : dialog.Sheet().Text(BillAdjustment::kColBillNo, 1) + " " +
                                             dialog.Sheet().Text(BillAdjustment::kColPending, 1);
    };
    // Empty when I1 is not among the open items, which is how a fully settled bill shows.
    auto openItem = [&] {
        return Text("SELECT \"AccountCode\" || ' ' || CAST(\"PendingAmount\" AS INTEGER) FROM \"OpenItems\""
                    " WHERE \"DocNo\" = 'I1'");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Taken before the receipt, so the check after its removal proves that the party's balance
        // came all the way back.
        const double owed = Db().Scalar("SELECT \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'P1'").AsDouble();
        auto receipt = NewVoucher(kReceipt, "BK1", c.amount, c.rows);
        ASSERT_TRUE(receipt->Ok());
        const std::string number = receipt->SavedVoucherNo();
        EXPECT_EQ(offered(), "");
        EXPECT_EQ(openItem(), "");

        CashBankRules change(g, kReceipt);
        change.mode = c.wholeReceipt ? FormMode::Delete : FormMode::Modify;
        ASSERT_TRUE(change.DisplayHeader(number));
        if (c.wholeReceipt) {
            // A delete asks for the reason, so the answer has to be waiting before Ok is called.
            prompt.QueueInput("Cheque 111111 returned by the bank");
        } else {
            change.DeleteRowAt(1);
            // Without the cheque's row only P2's 400.00 is left, and the header has to match it.
            change.header.amount = "400.00";
        }
        ASSERT_TRUE(change.Ok());
        EXPECT_EQ(offered(), "I1 600.00");
        EXPECT_EQ(openItem(), "P1 600");
        EXPECT_DOUBLE_EQ(Db().Scalar("SELECT \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'P1'").AsDouble(),
                         owed);
        // Back to the 400 received before the test, with the receipt's 600 taken off again.
        EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 400);
        if (!c.wholeReceipt) {
            EXPECT_EQ(Postings(number), (std::vector<std::string>{"1/0 BK1 Dr 400.00 N B", "2/1 P2 Cr 400.00 N B"}));
            // The deleted receipt is already gone; here the remaining P2 row is cleared away too,
            // so the case ends without a voucher.
            ASSERT_TRUE(DeleteCashBank(kReceipt, number, "done")) << prompt.LastMessage();
        }
    }
}

// Each case is built to fail on one point. The date is one day past the year's end; a negative
// amount gets the same message as zero; "bk1" is recognised as the header's BK1 and quoted as
// typed; and in the last case row 1 already balances, so the missing side of row 2 is what stops
// the save.
TEST_P(CashBankRulesTest, ChecksRefuseAVoucherBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        int txnType;
        std::optional<Date> date;
        const char* amount;
        std::vector<GridRow> rows;
        const char* message;
    } cases[] = {
        {"after the year", kReceipt, Date::FromParts(2008, 4, 1), "50.00", {{"P2", "50.00", "Cr"}},
         "The Financial Year is From 01/04/2007 To 31/03/2008"},
        {"zero", kReceipt, kApril10, "0.00", {}, "Cannot Create Transactions With Zero (0.00) Amount !"},
        {"negative", kReceipt, kApril10, "-50.00", {{"P2", "50.00", "Dr"}},
         "Cannot Create Transactions With Zero (0.00) Amount !"},
        {"no rows", kReceipt, kApril10, "50.00", {}, "Credit Total Does Not Match With Debit Total !"},
        {"header in a row", kReceipt, kApril10, "50.00", {{"bk1", "50.00", "Cr"}},
         "bk1 Appears In Header As Well As Detail. This Transaction Is Not Permitted."},
        {"S on Dr", kPayment, kApril10, "50.00", {{"P1", "50.00", "Dr", "S", "I1"}}, "Please select 'Cr' In Row 1"},
        {"no side", kReceipt, kApril10, "50.00", {{"P2", "50.00", "Cr"}, {"P1", "9.00", ""}},
         "Please select 'Cr' or 'Dr' In Row 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto voucher = NewVoucher(c.txnType, "BK1", c.amount, c.rows);
        // Replaces the April date that NewVoucher fills in.
        voucher->header.date = c.date;
        EXPECT_FALSE(voucher->Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(Written(), 0);
    }
}

TEST(CashBankTotals, TheUnadjustedAmountIsWhatTheRowsLeaveOfTheHeader) {
    struct Case {
        int txnType;
        const char* amount;
        std::vector<GridRow> rows;
        const char* totals;  // total side, unadjusted side
    } cases[] = {
        {kReceipt, "1000.00", {{"P1", "600.00", "Cr"}}, "600.00 Cr, 400.00 Dr"},
        {kReceipt, "1000.00", {{"P1", "600.00", "Cr"}, {"P2", "400.00", "Cr"}}, "1000.00 Cr, 0.00 Cr"},
        {kReceipt, "1000.00", {{"P1", "1200.00", "Cr"}}, "1200.00 Cr, 200.00 Cr"},
        {kPayment, "1000.00", {{"P1", "700.00", "Dr"}}, "700.00 Dr, 300.00 Cr"},
        {kPayment, "1000.00", {{"P1", "1100.00", "Dr"}}, "1100.00 Dr, 100.00 Dr"},
        {kReceipt, "1000.00", {}, "0.00 Cr, 1000.00 Dr"},
        {kReceipt, "1000.00", {{"P1", "600.00", "Cr"}, {"P2", "400.00", ""}}, "600.00 Cr, 400.00 Dr"},
    };
    // No company is open: the totals come from the header amount and the grid alone.
    ZRGBL none;
    for (const auto& c : cases) {
        CashBankRules r(none, c.txnType);
        r.header.amount = c.amount;
        FillGrid(r.Grid(), c.rows);
        r.ComputeTotals();
        const CashBankTotals& t = r.Totals();
        EXPECT_EQ(t.total + " " + t.totalSide + ", " + t.unadjusted + " " + t.unadjustedSide, c.totals);
    }
}

// Grouping goes by neighbouring rows, not by number across the voucher: 100200, 100201, 100200
// gives three cheques. Sides count within a group, so 5000.00 Dr and 1000.00 Cr make 4000.00. Rows
// without a number give no cheque, and blanks around a number are dropped.
TEST(CashBankCheques, RowsThatFollowOneAnotherWithOneNumberMakeOneCheque) {
    struct Case {
        std::vector<GridRow> rows;
        std::vector<std::string> cheques;
    } cases[] = {
        {{{"P1", "5000.00", "Dr", "N", "", "100200"}, {"P1", "2500.00", "Dr", "N", "", "100200"},
          {"P2", "300.00", "Dr"}, {"P2", "1200.00", "Dr", "N", "", "100201"}},
         {"100200 7500.00", "100201 1200.00"}},
        {{{"P1", "5000.00", "Dr", "N", "", "100200"}, {"P1", "1000.00", "Cr", "N", "", "100200"}}, {"100200 4000.00"}},
        {{{"P1", "100.00", "Dr", "N", "", "100200"}, {"P1", "200.00", "Dr", "N", "", "100201"},
          {"P1", "300.00", "Dr", "N", "", "100200"}},
         {"100200 100.00", "100201 200.00", "100200 300.00"}},
        {{{"P1", "100.00", "Dr"}, {"P1", "200.00", "Dr", "N", "", " 100300 "}}, {"100300 200.00"}},
    };
    for (const auto& c : cases) {
        VoucherGrid grid(vcol::kClearingDate);
        FillGrid(grid, c.rows);
        std::vector<std::string> cheques;
        for (const ChequeLine& line : GroupCheques(grid))
            cheques.push_back(line.number + " " + FormatNumber(line.amount, "0.00"));
        EXPECT_EQ(cheques, c.cheques);
    }
}

TEST(VoucherGridRules, TheEntryRowBringsTheNextChequeAndRowsMoveAroundIt) {
    // The number is taken as a value, so "000123" loses its zeros and gives "124", and "12.6" is
    // rounded to 13 before one is added. Zero, negative, empty and non-numeric text have no next
    // number.
    const std::pair<const char*, const char*> next[] = {
        {"123456", "123457"}, {"000123", "124"}, {"0", ""}, {"A12", ""}, {"-5", ""}, {"12.6", "14"}, {"", ""}};
    for (const auto& [text, expected] : next) EXPECT_EQ(VoucherGrid::NextChequeNumber(text), expected) << text;

    VoucherGrid grid(vcol::kClearingDate);
    // Leaves a single row, the entry row, which always stays last and is not part of the voucher.
    grid.Reset("Dr");
    grid.Write(vcol::kKind, 1, "S");
    grid.Write(vcol::kInstrumentNo, 1, "5001");
    // Filling the entry row makes it a voucher row and adds a new entry row below it, which takes
    // over the kind and the next cheque number, here 5002 after 5001.
    EXPECT_TRUE(grid.EntryRowChanged(1));
    EXPECT_FALSE(grid.EntryRowChanged(1));  // no longer the entry row
    EXPECT_EQ(grid.Model().TabText(4, 2, 10, 2), "S\t\t\t0.00\tDr\t5002\tM");
    EXPECT_EQ(grid.Text(vcol::kCleared, 2), "0");

    grid.Write(vcol::kAccount, 1, "P1");
    // The new row pushes the others down: it becomes row 1, P1 moves to row 2 and the entry row to
    // row 3.
    EXPECT_TRUE(grid.InsertRowAt(1, "Cr"));
    EXPECT_EQ(grid.Model().TabText(1, 1, 1, 3), "\nP1\n");
    // The side comes from the argument, not from the rows around it.
    EXPECT_EQ(grid.Text(vcol::kCrDr, 1), "Cr");
    EXPECT_FALSE(grid.DeleteRowAt(3));  // the entry row stays
    EXPECT_TRUE(grid.DeleteRowAt(1));
    // P1's row and the entry row are what is left.
    EXPECT_EQ(grid.Model().MaxRows(), 2);
    EXPECT_EQ(grid.Text(vcol::kAccount, 1), "P1");
}

// Both clerks show the voucher before either saves, so the second holds a state that the first
// save makes stale. The refusal must come before anything is written, which the single "M" audit
// row confirms.
TEST_P(CashBankRulesTest, AVoucherChangedSinceItWasShownIsNotSavedOverIt) {
    ASSERT_TRUE(NewVoucher(kPayment, "BK1", "100.00", {{"EX1", "100.00", "Dr"}})->Ok());
    // A full second session with its own connection and user. It is set up by hand, so the company
    // parameters have to be loaded before its rules are used.
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    other.gUserLevel = 1;
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);

    CashBankRules first(g, kPayment), second(other, kPayment);
    for (CashBankRules* clerk : {&first, &second}) {
        clerk->mode = FormMode::Modify;
        ASSERT_TRUE(clerk->DisplayHeader("B4/001"));
    }
    first.header.narration = "first clerk";
    ASSERT_TRUE(first.Ok());
    second.header.narration = "second clerk";
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(Text("SELECT \"Narration\" FROM \"CashHeader\""), "first clerk");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 1);

    // Showing the voucher again picks up the stored state, after which the same change goes
    // through.
    ASSERT_TRUE(second.DisplayHeader("B4/001"));
    second.header.narration = "second clerk";
    EXPECT_TRUE(second.Ok());
    EXPECT_EQ(Text("SELECT \"Narration\" FROM \"CashHeader\""), "second clerk");
    other.CloseCompany();
}

// What follows a committed save (here the print of Save & Print) can fail;
// the voucher is stored all the same, the clerk is told so with its number,
// and the form moves on, so a second OK stores nothing more.
TEST_P(CashBankRulesTest, AFailureAfterTheCommitIsToldAsOneAfterTheSaveAndTheFormMovesOn) {
    // The tail shared by the New and Modify messages; the delete has its own wording and spells it
    // out.
    const std::string failed = " was saved, but its printing failed: "
                               "The report file CashVoucher.rpt is missing.";
    struct Case {
        FormMode mode;
        std::vector<std::string> messages;
        // Running counts over the whole test, not per case: the "M" entry made by the second case
        // is still counted after the delete.
        std::int64_t headers, modified;  // stored after the failing OK
    };
    // The order matters: the cases share voucher B4/001, which the first stores, the second
    // changes and the third deletes.
    const Case cases[] = {
        {FormMode::New, {"The Voucher No. Is : B4/001", "Voucher No. B4/001" + failed}, 1, 0},
        {FormMode::Modify, {"Voucher No. B4/001" + failed}, 1, 1},
        {FormMode::Delete,
         {"Voucher No. B4/001 was deleted, but its printing failed: "
          "The report file CashVoucher.rpt is missing."},
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // One voucher throughout: made, then changed, then deleted.
        auto rules = NewVoucher(kReceipt, "BK1", "50.00", {{"P2", "50.00", "Cr"}});
        rules->mode = c.mode;
        // For Modify and Delete this replaces the rows just filled in with the stored voucher, and
        // the save then works on that.
        if (c.mode != FormMode::New) { ASSERT_TRUE(rules->DisplayHeader("B4/001")); }
        // Throws once the voucher is already committed, so the error can no longer undo the save.
        rules->afterSave = [](const std::string&) {
            throw Error(5555, "Report", "The report file CashVoucher.rpt is missing.");
        };
        prompt.Clear();
        // Queued for the delete alone, because the other modes do not ask for a reason and would
        // leave the answer unused.
        if (c.mode == FormMode::Delete) prompt.QueueInput("wrong party");
        // True although the hook failed: the result speaks of the stored voucher, not of what
        // followed.
        EXPECT_TRUE(rules->Ok());
        std::vector<std::string> messages;
        // The prompt also records other kinds of entry, so only messages are compared.
        for (const auto& e : prompt.Entries())
            if (e.kind == RecordingPrompt::Kind::Message) messages.push_back(e.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(rules->header.voucherNo, "");
        EXPECT_EQ(rules->Grid().LastVoucherRow(), 0);

        // The emptied form is refused: nothing is stored a second time.
        EXPECT_FALSE(rules->Ok());
        EXPECT_EQ(Count("FROM \"CashHeader\""), c.headers);
        EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), c.modified);
    }
}

// The stored rows are the authority here: a row shows even when its account no longer exists, with
// the name left empty, and a save is then refused instead of dropping it.
TEST_P(CashBankRulesTest, AStoredVoucherShowsEveryRowAndOnlyOnItsOwnScreen) {
    ASSERT_TRUE(NewVoucher(kReceipt, "BK1", "100.00", {{"P1", "60.00", "Cr"}, {"P2", "40.00", "Cr", "N", "", "7"}})->Ok());
    // A missing clearing number is shown as "1".
    Exec(*Company(), "UPDATE \"CashHeader\" SET \"ClearingNo\" = NULL");
    Exec(*Company(), "DELETE FROM \"AccountMaster\" WHERE \"Accountcode\" = 'P2'");

    CashBankRules shown(g, kReceipt);
    // Typed in lower case, and shown afterwards in the stored form B4/001.
    ASSERT_TRUE(shown.DisplayHeader("b4/001"));
    EXPECT_EQ(shown.header.voucherNo, "B4/001");
    EXPECT_EQ(shown.header.clearingNo, "1");
    EXPECT_EQ(shown.header.balance, "5100.00");  // a debit of 5,000 and the 100 received
    ASSERT_EQ(shown.Grid().LastVoucherRow(), 2);
    EXPECT_EQ(shown.Grid().Model().TabText(1, 1, 9, 2),
              "P1\tParty One\tCommon\tN\t\t0.00\t60.00\tCr\t\nP2\t\tCommon\tN\t\t0.00\t40.00\tCr\t7");
    EXPECT_EQ(shown.Grid().Text(vcol::kCrDr, 3), "");  // the entry row after a display has no side
    // A Modify cannot drop the row of the account that is gone unseen.
    shown.mode = FormMode::Modify;
    EXPECT_FALSE(shown.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No. In Row 2");

    // The number exists but belongs to a receipt, so the payment screen refuses it and points to
    // the right one. The number stays in the field all the same.
    CashBankRules payment(g, kPayment);
    EXPECT_FALSE(payment.DisplayHeader("B4/001"));
    EXPECT_EQ(prompt.LastMessage(), "The requested voucher is a receipt voucher. Please use the Receipt option");
    EXPECT_EQ(payment.header.voucherNo, "B4/001");
    EXPECT_FALSE(payment.DisplayHeader("B4/002"));
    EXPECT_EQ(prompt.LastMessage(), "Voucher Number Not Present.");
}

// The header lookup offers just cash and bank accounts. The row lookup leaves out BK1, already the
// header account, and P2, closed here, so the lists agree with the checks made at the save.
TEST_P(CashBankRulesTest, LookupsOfferOnlyAccountsTheFieldsAccept) {
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Closed\" = ? WHERE \"Accountcode\" = 'P2'", {true});
    CashBankRules r(g, kReceipt);
    // Set before the row lookup is built, because that lookup leaves out the header's account.
    r.header.account = "BK1";
    CodeNameLookup header(r.HeaderAccountLookup(), Db());
    // An empty search text lists all that the lookup allows.
    header.Search("");
    EXPECT_EQ(header.Lines(), (std::vector<std::string>{"CA1\tCash in hand", "BK1\tState Bank"}));
    CodeNameLookup rows(r.RowAccountLookup(), Db());
    rows.Search("");
    EXPECT_EQ(rows.Lines(), (std::vector<std::string>{"CA1\tCash in hand", "EX1\tExpenses", "P1\tParty One"}));
}

// Covers the CashBankRulesTest bodies; the plain TEST cases above need no database and run once.
DA_ON_BOTH_ENGINES(CashBankRulesTest);

}  // namespace
}  // namespace veltrano::test

// The one settlement rule: each kind of bill settled up to its open amount
// and refused a paisa beyond it, notes found by their own kind, the reversal
// of a voucher's stored rows, and two saves that race for a bill's last
// open amount.
#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <thread>

#include "app/accounts/BillSettlement.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/LockWait.h"

namespace veltrano::test {
namespace {

using BillSettlementTest = VoucherTest;

TEST_P(BillSettlementTest, EachKindSettlesItsOpenAmountAndNotAPaisaMore) {
    struct Case {
        const char* kind;
        const char* bill;
        // What is still open on the bill, not its total: I1 stands at 400 received with 600 open.
        double open;
        const char* settled;  // the settled amount of the bill
        const char* refusal;  // word for word
    } cases[] = {
        {"S", "I1", 600, "SELECT \"AmountReceived\" FROM \"InvoiceHeader\"",
         "Adjustment Amount Exceeds Sales Invoice Amount In Row Number : 3."},
        {"P", "PB1", 500, "SELECT \"AmountPaid\" FROM \"PurchaseHeader\"",
         "Adjustment Amount Exceeds Purchase Bill Amount In Row Number : 3."},
        {"C", "CN1", 300, "SELECT \"AdjustedAmt\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = 'CN1'",
         "Adjustment Amount Exceeds Credit Note Amount In Row Number : 3."},
        {"D", "DN1", 300, "SELECT \"AdjustedAmt\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = 'DN1'",
         "Adjustment Amount Exceeds Debit Note Amount In Row Number : 3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Read before the bill is touched, because a bill may start partly settled; the checks
        // below measure the change, not a fixed figure.
        const double before = Settled(c.settled);
        TransactionGuard tx(Db());
        // The "3" is the caller's label for the row, and it comes back at the end of the refusal
        // text.
        const SettlementResult over =
            BillSettlement::Apply(Db(), {c.kind, c.bill, 708, c.open + 0.01, "P1"}, "3", SettlingKinds::AllBills);
        EXPECT_EQ(over.code, kSettlementRefused);
        EXPECT_EQ(over.message, c.refusal);
        // Checked while the transaction is still open, so it is the refusal that left the amount
        // alone and not a rollback.
        EXPECT_DOUBLE_EQ(Settled(c.settled), before);
        // Half a paisa beyond rounds to the open amount itself.
        EXPECT_FALSE(BillSettlement::Apply(Db(), {c.kind, c.bill, 708, c.open + 0.004, "P1"}, "1", SettlingKinds::AllBills)
                         .Refused());
        EXPECT_DOUBLE_EQ(Settled(c.settled), before + c.open);
        // The settlement has to last beyond this pass: the check after the loop expects CN1 still
        // at the 300 settled here.
        tx.Commit();
    }
    // On a note's screen only invoices and bills settle: a "C" row touches nothing.
    TransactionGuard tx(Db());
    // CN1 is fully settled by now and 999 is far beyond it, so AllBills would refuse this row. It
    // passes because its kind is outside the set that settles here.
    EXPECT_FALSE(BillSettlement::Apply(Db(), {"C", "CN1", 708, 999, "P1"}, "1", SettlingKinds::InvoicesAndBills).Refused());
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AdjustedAmt\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = 'CN1'"), 300);
}

// The amount of 1 fits each bill's open amount, so the account is the one ground left for a
// refusal. The last case has no account at all, which the message words as "no account".
TEST_P(BillSettlementTest, ARowOfAnotherAccountNeverSettlesThePartysBill) {
    const std::string before = Books();
    TransactionGuard tx(Db());
    struct Case {
        const char* kind;
        const char* bill;
        const char* account;
        const char* refusal;
    } cases[] = {
        {"S", "I1", "EX1",
         "Sales Invoice I1 of year 07-08 belongs to P1 (Party One), not to EX1, the account of row 2. A row settles only "
         "bills of its own account: choose the bill again for the row's account, or give the row another kind."},
        {"P", "PB1", "P2", "Purchase Bill PB1 of year 07-08 belongs to P1 (Party One), not to P2, the account of row 2."},
        {"D", "DN1", "", "Debit Note DN1 of year 07-08 belongs to P1 (Party One), not to no account, the account of row 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const SettlementResult r = BillSettlement::Apply(Db(), {c.kind, c.bill, 708, 1, c.account}, "2",
                                                         SettlingKinds::AllBills);
        EXPECT_TRUE(r.Refused());
        // Cut to the length of the expected text, so a case may give just the opening of the
        // message, as the P and D cases do. A message shorter than expected still fails.
        EXPECT_EQ(r.message.substr(0, std::string(c.refusal).size()), c.refusal);
    }
    // One comparison after the three refusals is enough, since a change made by one of them would
    // still show here.
    EXPECT_EQ(Books(), before);
    // Its own account, in whatever case and with blanks around, is the party.
    EXPECT_FALSE(BillSettlement::Apply(Db(), {"S", "I1", 708, 1, " p1 "}, "1", SettlingKinds::AllBills).Refused());
}

// A bill that cannot be found raises an error instead of returning a refusal, so callers must
// handle both. DN1 and CN1 do exist, but under the other kind.
TEST_P(BillSettlementTest, ANoteIsFoundByItsKindOnBothEngines) {
    TransactionGuard tx(Db());
    // A credit note row naming the debit note's number finds no credit note.
    EXPECT_EQ(RaisedNumber([&] { BillSettlement::Apply(Db(), {"C", "DN1", 708, 10, "P1"}, "1", SettlingKinds::AllBills); }),
              kErrNoCurrentRow);
    // Reverse looks a note up by kind just as Apply does.
    EXPECT_EQ(RaisedNumber([&] { BillSettlement::Reverse(Db(), {"D", "CN1", 708, 10, "P1"}, SettlingKinds::AllBills); }),
              kErrNoCurrentRow);
    // The year is part of a bill's key: I1 is stored for 708, so asking for 707 finds nothing
    // although the number exists.
    EXPECT_EQ(RaisedNumber([&] { BillSettlement::Apply(Db(), {"S", "I1", 707, 10, "P1"}, "1", SettlingKinds::AllBills); }),
              kErrNoCurrentRow);
}

// The amounts are awkward on purpose: 200.1 and 0.2 both go to I1 and have no exact binary form,
// while 33.333 and 299.995 have more than two decimals. Reversal must still bring back the same
// books, so it has to round the way settling did.
TEST_P(BillSettlementTest, ReversingAVouchersRowsRestoresEveryBillExactly) {
    const std::string before = Books();
    int entry = 0;
    for (const auto& [kind, bill, amount] :
         {std::tuple{"S", "I1", 200.1}, std::tuple{"S", "I1", 0.2}, std::tuple{"P", "PB1", 33.333},
          std::tuple{"C", "CN1", 0.7}, std::tuple{"D", "DN1", 299.995}, std::tuple{"N", "", 5.0}})
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", "B4/001"}, {"Year", 708}, {"EntryNo", ++entry}, {"AccountNo", "P1"},
                {"TransType", kind}, {"pendingvoucherno", bill}, {"PVoucherYear", 708}, {"Amount", amount}});
    TransactionGuard tx(Db());
    // The amounts applied are those read back from the table, the same stored values the reversal
    // starts from.
    Recordset rows = Db().Query("SELECT \"TransType\", \"pendingvoucherno\", \"Amount\" FROM \"CashDetail\" ORDER BY \"EntryNo\"");
    for (; !rows.Eof(); rows.MoveNext())
        ASSERT_FALSE(BillSettlement::Apply(Db(), {rows.Field(0).AsText(), rows.Field(1).TextOr(""), 708,
                                                  rows.Field(2).AsDouble(), "P1"},
                                           "1", SettlingKinds::AllBills)
                         .Refused());
    // Without this the comparison after the reversal would also pass if Apply had changed nothing.
    EXPECT_NE(Books(), before);
    // The count covers the "N" row too, which names no bill.
    EXPECT_EQ(BillSettlement::ReverseVoucherRows(Db(), BillLookupType::CashBank, "B4/001", 708, SettlingKinds::AllBills),
              6);
    EXPECT_EQ(Books(), before);
    // Reversing also removes the voucher's detail rows, so a second reversal would find none left
    // to undo.
    EXPECT_EQ(Count("FROM \"CashDetail\""), 0);
}

TEST_P(BillSettlementTest, TwoSavesRacingForABillsLastOpenAmountSettleItOnce) {
    // The second clerk needs a connection of its own, because two transactions can block each
    // other only when they run on separate connections.
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    TransactionGuard first(Db());
    // Takes all of the open 600 and stays uncommitted, so the bill's row is held while the other
    // save starts.
    ASSERT_FALSE(BillSettlement::Apply(Db(), {"S", "I1", 708, 600, "P1"}, "1", SettlingKinds::AllBills).Refused());
    SettlementResult second;
    const LockWaitProbe probe(Company()->ConnectionString());
    std::thread clerk([&] {
        TransactionGuard tx(*other.gCompanyDb);
        second = BillSettlement::Apply(*other.gCompanyDb, {"S", "I1", 708, 600, "P1"}, "2", SettlingKinds::AllBills);
        // An accepted second settlement would be committed, so a double settling would show at the
        // end as 400 + 600 + 600 = 1600.
        if (!second.Refused()) tx.Commit();
    });
    // The wait must be seen before the first save commits, or the two would simply run one after
    // the other. It is an EXPECT because an ASSERT would return past the join, and destroying a
    // thread that is still joinable ends the program.
    EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
    first.Commit();
    // The thread writes `second` by reference, so the result may be read only after the join.
    clerk.join();
    EXPECT_TRUE(second.Refused());
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
    other.gCompanyDb->Close();
}

// A TEST_P body does not run until its suite is instantiated, which this line does for both
// engines.
DA_ON_BOTH_ENGINES(BillSettlementTest);

}  // namespace
}  // namespace veltrano::test

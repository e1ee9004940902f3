// The double-entry check of a voucher: equal at paise passes, a paisa apart
// raises before anything is committed, and it runs only inside a save.
#include <gtest/gtest.h>

#include "common/Date.h"
#include "data/accounts/LedgerPosting.h"
#include "data/accounts/PostingBalance.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class PostingBalanceTest : public DaTest {
protected:
    void SetUp() override {
        for (const char* code : {"A1", "A2"})
            Insert(*Company(), "AccountMaster", {{"Accountcode", code}, {"Accounttitle", code}});
    }
    Connection& Db() { return *Company()->Connection(); }
    void Post(const char* voucher, const char* type, int entry, double amount, bool credit) {
        ledger::PostToLedger(Db(), 708, voucher, *Date::FromParts(2007, 4, 10), entry, entry, amount,
                             credit ? "A1" : "A2", type, credit, "N");
    }
};

TEST_P(PostingBalanceTest, AVoucherMustBalanceAtPaiseInsideItsSave) {
    EXPECT_EQ(ErrorOf([&] { ledger::RequireBalancedVoucher(Db(), 708, "B4/001", "B"); }).Number(), kErrNoTransaction);

    TransactionGuard tx(Db());
    Post("B4/001", "B", 1, 100.1, false);
    Post("B4/001", "B", 2, 60.05, true);
    Post("B4/001", "B", 3, 40.05, true);
    Post("J4/001", "J", 1, 10, true);  // another voucher and type: not counted
    EXPECT_EQ(ErrorOf([&] { ledger::RequireBalancedVoucher(Db(), 708, "B4/001", "B"); }).Number(), 0);

    Post("B4/002", "B", 1, 100, false);
    Post("B4/002", "B", 2, 99.99, true);
    const Error e = ErrorOf([&] { ledger::RequireBalancedVoucher(Db(), 708, "B4/002", "B"); });
    EXPECT_EQ(e.Number(), ledger::kErrUnbalancedVoucher);
    EXPECT_EQ(e.Description(), "Voucher B4/002 does not balance: debits 100.00, credits 99.99. Nothing was saved.");
}

// A voucher summed in memory before it is written meets the same test and
// fails under the same number as one read back from its postings.
TEST_P(PostingBalanceTest, AVoucherSummedBeforeItIsWrittenFailsAsAStoredOneDoes) {
    EXPECT_EQ(ErrorOf([] { ledger::RequireBalanced(10010, 10010); }).Number(), 0);
    const Error e = ErrorOf([] { ledger::RequireBalanced(99999, 100000); });
    EXPECT_EQ(e.Number(), ledger::kErrUnbalancedVoucher);
    EXPECT_EQ(e.Description(), "The voucher does not balance: debits 999.99, credits 1000.00. Nothing was saved.");
}

// A settlement stored by a row of another account than the bill's party
// (a receipt row typed over after its bill was ticked) is listed, on both
// engines, with the bill and its party; a row of the party itself, in
// another case, is not. Nothing is changed.
TEST_P(PostingBalanceTest, TheChecksListASettlementStoredAgainstAnotherAccountsBill) {
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "25006"}, {"Year", 708}, {"SInvID", "25006"}, {"PartyCode", "A1"}, {"Total", 54495.0},
            {"AmountReceived", 54495.0}});
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P1"}, {"Year", 708}, {"PInvID", "P1"}, {"PartyCode", "A2"}, {"Total", 10.0}});
    Insert(*Company(), "CrDrNoteHdr",
           {{"VoucherNo", "7"}, {"Year", 708}, {"AccountCode", "A2"}, {"CrDr", true}, {"AdjustableAmt", 5.0}});
    auto cash = [&](int entry, const char* account, const char* kind, const char* bill, double amount) {
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", "B12/002"}, {"Year", 708}, {"EntryNo", entry}, {"AccountNo", account},
                {"TransType", kind}, {"pendingvoucherno", bill}, {"PVoucherYear", 708}, {"Amount", amount}});
    };
    cash(1, "a1", "S", "25006", 1000);
    cash(2, "TDSR", "S", "25006", 53495);
    cash(3, "A2", "C", "7", 5);
    Insert(*Company(), "JournalDetail",
           {{"VoucherNo", "J1/001"}, {"Year", 708}, {"EntryNo", 1}, {"accountNo", "A1"}, {"TrnType", "P"},
            {"PVoucherNo", "P1"}, {"PVYear", 708}, {"Amount", 10.0}});
    Insert(*Company(), "CrDrNoteHdr",
           {{"VoucherNo", "8"}, {"Year", 708}, {"AccountCode", "A2"}, {"CrDr", false}, {"AdjustableAmt", 1.0}});
    Insert(*Company(), "CrDrNoteDtl",
           {{"VoucherNo", "8"}, {"Year", 708}, {"EntryNo", 1}, {"SorP", "S"}, {"PVoucherNo", "25006"},
            {"PVYear", 708}, {"Amount", 1.0}, {"CrDr", false}});

    const ledger::PostingFindings found = ledger::CheckPostedVouchers(Db());
    ASSERT_EQ(found.foreign.size(), 3u);
    EXPECT_FALSE(found.Empty());
    const std::string mend =
        " Show the voucher in Modify, choose the row's bill again under the row's own account (or give the row the "
        "kind N) and save it.\n";
    EXPECT_EQ(ledger::PostingFindingsText(found),
              "Entry 2 of cash or bank voucher B12/002 of year 708 (account TDSR) settles 53,495.00 of sales invoice "
              "25006 of year 708, a bill of A1: that bill is marked paid while its party's ledger still owes it." +
                  mend +
                  "Entry 1 of journal voucher J1/001 of year 708 (account A1) settles 10.00 of purchase bill P1 of "
                  "year 708, a bill of A2: that bill is marked paid while its party's ledger still owes it." +
                  mend +
                  "Entry 1 of debit note 8 of year 708 (account A2) settles 1.00 of sales invoice 25006 of year 708, "
                  "a bill of A1: that bill is marked paid while its party's ledger still owes it." +
                  mend);
}

DA_ON_BOTH_ENGINES(PostingBalanceTest);

}  // namespace
}  // namespace veltrano::test

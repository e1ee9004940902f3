// Journal vouchers: the new-company wizard's opening voucher end to end (the
// drawn number on header, lines and postings, balances and turnovers moved
// by the posting routine at paise), the checks that stop a save before
// anything moves, a failing posting that fails the save, and Edit and Delete
// that replace or remove the whole voucher.
#include "business/accounts/boJournalHeader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Date.h"
#include "data/accounts/LedgerPosting.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/Dialect.h"
#include "tests/business/CompanyFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Builds two-line journal vouchers, saves, edits and deletes them through boJournalHeader, and
// checks what reaches the header, lines, postings, account balances and number counter. Voucher
// returns an unsaved object carrying a preset number, which a successful Add replaces with the
// drawn one; to address a stored voucher, a test sets that drawn number on a new object. Balances
// are signed with credit positive, so a credit raises the closing figure and a debit lowers it.
// SetUp commits the two accounts and opens a new transaction, so the vouchers a test writes can be
// rolled back without losing them.
class boJournalHeaderTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        StoreAccount("CK1", "CA", "CK", 1000, false, -1000);  // opening 1,000.00 Dr
        // Starts at zero, which StoreAccount marks as the credit side, hence "0.00 Cr" whenever
        // this account is back at its start.
        StoreAccount("CS1", "CA", "CS");
        // Committed, so that a test's rollback leaves the accounts.
        Company()->CommitTrans();
        // The commit ended the transaction opened by the base SetUp; the saves need an open one
        // again.
        Company()->BeginTrans();
    }

    // A voucher as the wizard's trading step builds it: number, year and date
    // preset on every line and posting, credit first.
    std::shared_ptr<boJournalHeader> Voucher(const std::string& credit, const std::string& debit, double amount,
                                             const std::string& date = "01/04/2007") {
        // The preset J04/001 differs from the drawn form J4/001, so a test can tell whether the
        // number was replaced.
        auto v = std::make_shared<boJournalHeader>();
        v->Initial(Company());
        v->VoucherNo = "J04/001";
        v->year = 708;
        v->VoucherDate = date;
        v->TrnType = "N";
        int entry = 0;
        // The credit side becomes entry 1 and the debit side entry 2, both for the same amount, so
        // the voucher balances unless a test alters it.
        for (const auto& [account, isCredit] : {std::pair{credit, true}, std::pair{debit, false}}) {
            ++entry;
            auto line = std::make_shared<boJournalDetail>();
            line->VoucherNo = "J04/001";
            line->year = 708;
            line->VoucherDate = date;
            line->EntryNo = entry;
            line->AccountNo = account;
            line->Amount = amount;
            line->CrDr = isCredit;
            line->TrnType = "N";
            v->JournalDetails()->Add(line, "J04/001" + std::to_string(entry));
            auto posting = std::make_shared<boTransaction>();
            posting->VoucherNo = "J04/001";
            posting->year = 708;
            posting->TransactionDate = date;
            posting->AccountNo()->Account = account;
            posting->Amount = amount;
            posting->EntryNo = entry;
            posting->Detailentryno = entry;
            posting->CrDr = isCredit;
            posting->TransactionType = "J";
            posting->TrnSubType = "N";
            // Postings are keyed by entry number alone, while lines use the voucher number
            // followed by the entry. A test reaches the debit posting with Item("2").
            v->Transactions()->Add(posting, std::to_string(entry));
        }
        return v;
    }

    Lines Postings() {
        // The posting table's name depends on the engine, so it is taken from the dialect and
        // quoted.
        return Rows("SELECT \"Voucherno\", \"Entryno\", \"Accountno\", \"Amount\" FROM " +
                    Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) + " ORDER BY \"Voucherno\", \"Entryno\"");
    }
    Lines Details() {
        return Rows("SELECT \"VoucherNo\", \"EntryNo\", \"accountNo\", \"Amount\" FROM \"JournalDetail\" "
                    "ORDER BY \"VoucherNo\", \"EntryNo\"");
    }
    Lines Headers() { return Rows("SELECT \"VoucherNo\", \"Year\", \"Narration\" FROM \"JournalHeader\""); }
    std::string Counter() { return One("SELECT \"lastno\" FROM \"Vouchers\" WHERE \"Type\" = 'J'"); }
    std::string Peek() {
        // The last argument asks for the next number without taking it: after a peek at J4/002,
        // the next Add still receives J4/002.
        return ledger::GetNewVoucherNo(Db(), 708, *Date::FromParts(2007, 4, 1), "J", true);
    }
};

TEST_P(boJournalHeaderTest, OpeningVoucherOfTheWizardIsNumberedAndPostedWhole) {
    auto v = Voucher("CK1", "CS1", 1000);
    ASSERT_TRUE(v->Add());
    EXPECT_EQ(v->VoucherNo, "J4/001");
    EXPECT_EQ(Headers(), Lines{"J4/001|708|"});
    EXPECT_EQ(Details(), (Lines{"J4/001|1|CK1|1000", "J4/001|2|CS1|1000"}));
    EXPECT_EQ(Postings(), (Lines{"J4/001|1|CK1|1000", "J4/001|2|CS1|1000"}));
    // -1000.00 plus the credit of 1000.00 is zero, and zero counts as the credit side.
    EXPECT_EQ(Balance("CK1"), "0.00 Cr|1000.00|0.00");
    EXPECT_EQ(Balance("CS1"), "-1000.00 Dr|0.00|1000.00");
    EXPECT_EQ(Counter(), "1");
    EXPECT_EQ(Peek(), "J4/002");

    // Amounts reach the ledger at paise.
    auto second = Voucher("CS1", "CK1", 100.456);
    ASSERT_TRUE(second->Add());
    EXPECT_EQ(second->VoucherNo, "J4/002");
    EXPECT_EQ(Rows("SELECT \"Amount\" FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                   " WHERE \"Voucherno\" = 'J4/002'"),
              (Lines{"100.46", "100.46"}));
    // 100.456 is posted as 100.46, so -1000.00 becomes -899.54. Turnovers accumulate per side,
    // which leaves the earlier debit of 1000.00 in place.
    EXPECT_EQ(Balance("CS1"), "-899.54 Dr|100.46|1000.00");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boJournalHeaderTest, AVoucherThatCannotBeSavedStopsBeforeTheCounterMoves) {
    struct Case {
        const char* what;
        std::shared_ptr<boJournalHeader> voucher;
    };
    auto unbalanced = Voucher("CK1", "CS1", 1000);
    // Just the debit posting is changed, by one paisa; the detail lines still agree, so the
    // refusal comes from comparing the postings.
    unbalanced->Transactions()->Item("2")->Amount = 999.99;
    const Case cases[] = {{"unbalanced", unbalanced}, {"no date", Voucher("CK1", "CS1", 10, "")},
                          {"not a date", Voucher("CK1", "CS1", 10, "31/02/2007")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.voucher->Add());
        EXPECT_EQ(LastModule(), "Business Object: boJournalHeader. Method: ADD");
        // A refused voucher keeps its preset number, as no number was drawn for it.
        EXPECT_EQ(c.voucher->VoucherNo, "J04/001");
    }
    // Reads the first box, so the unbalanced case has to stay first in the list.
    EXPECT_NE(prompt.Entries().front().text.find("Credit Total Does Not Match With Debit Total !"), std::string::npos);
    EXPECT_EQ(Counter(), "<none>");
    EXPECT_EQ(Headers(), Lines{});
}

TEST_P(boJournalHeaderTest, APostingToAMissingAccountFailsTheVoucher) {
    auto v = Voucher("CK1", "NOSUCH", 250);
    EXPECT_FALSE(v->Add());
    EXPECT_EQ(Boxes(), 1u);  // the posting shows its failure; the voucher adds none
    EXPECT_EQ(LastModule(), "Business Object: boTransaction. Method: ADD");
    // Undoing what the failed save wrote is the caller's part. The accounts were committed in
    // SetUp, so CK1 can still be read at its starting balance.
    Company()->RollbackTrans();
    EXPECT_EQ(Headers(), Lines{});
    EXPECT_EQ(Details(), Lines{});
    EXPECT_EQ(Postings(), Lines{});
    EXPECT_EQ(Counter(), "<none>");
    EXPECT_EQ(Balance("CK1"), "-1000.00 Dr|0.00|0.00");
}

TEST_P(boJournalHeaderTest, EditAndDeleteReplaceOrRemoveTheWholeVoucher) {
    ASSERT_TRUE(Voucher("CK1", "CS1", 1000)->Add());

    auto changed = Voucher("CK1", "CS1", 400);
    changed->VoucherNo = "J4/001";
    changed->Narration = "Stock";
    ASSERT_TRUE(changed->Edit());
    EXPECT_EQ(Headers(), Lines{"J4/001|708|Stock"});
    EXPECT_EQ(Postings(), (Lines{"J4/001|1|CK1|400", "J4/001|2|CS1|400"}));
    EXPECT_EQ(Details(), (Lines{"J4/001|1|CK1|400", "J4/001|2|CS1|400"}));
    // The old postings are taken back before the new ones count: -1000.00 plus 400.00 gives
    // -600.00, and the credit turnover is 400.00 rather than 1400.00.
    EXPECT_EQ(Balance("CK1"), "-600.00 Dr|400.00|0.00");
    EXPECT_EQ(Balance("CS1"), "-400.00 Dr|0.00|400.00");

    ASSERT_TRUE(changed->Delete());
    EXPECT_EQ(Headers(), Lines{});
    EXPECT_EQ(Details(), Lines{});
    EXPECT_EQ(Postings(), Lines{});
    EXPECT_EQ(Balance("CK1"), "-1000.00 Dr|0.00|0.00");
    EXPECT_EQ(Balance("CS1"), "0.00 Cr|0.00|0.00");
    EXPECT_EQ(Counter(), "1");  // the number is not given back
    EXPECT_EQ(Boxes(), 0u);

    // With the header gone, both calls fail; Edit does not insert a voucher that is missing.
    EXPECT_FALSE(changed->Delete());
    EXPECT_EQ(LastModule(), "Business Object: boJournalHeader. Method: Delete");
    EXPECT_FALSE(changed->Edit());
    EXPECT_EQ(LastModule(), "Business Object: boJournalHeader. Method: EDIT");
}

// A credit note or a sales invoice typed "J4/001" in the same year is
// another voucher: the journal's edit and delete leave its postings and
// every account as they were.
TEST_P(boJournalHeaderTest, EditAndDeleteLeaveAnotherKindsVoucherOfTheNumberAlone) {
    const Date april1 = *Date::FromParts(2007, 4, 1);
    for (const char* otherType : {"C", "S"}) {
        SCOPED_TRACE(otherType);
        PostOtherKindVoucher(Db(), 708, "J4/001", otherType, april1);
        const std::string other = VoucherPostingsText(Db(), 708, "J4/001", otherType);
        // Taken after the other kind's voucher is posted, so its effect belongs to the baseline
        // that Delete must restore.
        const std::string before = AccountBalancesText(Db());
        auto v = Voucher("CK1", "CS1", 1000);
        ASSERT_TRUE(v->Add()) << prompt.LastMessage();
        ASSERT_EQ(v->VoucherNo, "J4/001");
        const std::string saved = AccountBalancesText(Db());
        // Saving the same amounts again must leave the balances equal to those after Add, which
        // fails if Edit reverses or reposts a different set of postings.
        ASSERT_TRUE(v->Edit()) << prompt.LastMessage();
        EXPECT_EQ(VoucherPostingsText(Db(), 708, "J4/001", otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), 708, "J4/001", "J"), "1 CK1 Cr 1000.00; 2 CS1 Dr 1000.00; ");
        EXPECT_EQ(AccountBalancesText(Db()), saved);
        ASSERT_TRUE(v->Delete()) << prompt.LastMessage();
        EXPECT_EQ(VoucherPostingsText(Db(), 708, "J4/001", otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), 708, "J4/001", "J"), "");
        // Clearing the counter restarts the numbering, while the other kind's voucher stays stored
        // into the next round.
        EXPECT_EQ(AccountBalancesText(Db()), before);
        // The next round's journal is numbered J4/001 again.
        Exec(*Company(), "DELETE FROM \"Vouchers\"");
    }
}

// Two readings of one voucher: the second one's save, after the first
// saved, is refused with the change-counter message and changes nothing.
TEST_P(boJournalHeaderTest, ASecondEditFromAnOlderReadingIsRefused) {
    ASSERT_TRUE(Voucher("CK1", "CS1", 1000)->Add());
    auto first = Voucher("CK1", "CS1", 400);
    auto second = Voucher("CK1", "CS1", 700);
    // Both objects point at the stored voucher with the change count of a new object, which
    // matches a header that has been added but not yet edited.
    for (auto* v : {&first, &second}) (*v)->VoucherNo = "J4/001";
    first->Narration = "First";
    ASSERT_TRUE(first->Edit()) << prompt.LastMessage();
    second->Narration = "Second";
    EXPECT_FALSE(second->Edit());
    EXPECT_NE(prompt.LastMessage().find(kTextChangedSinceDisplay), std::string::npos) << prompt.LastMessage();
    // Delete checks the change count too, so an outdated reading cannot remove the voucher.
    EXPECT_FALSE(second->Delete());
    EXPECT_EQ(Headers(), Lines{"J4/001|708|First"});
    EXPECT_EQ(Postings(), (Lines{"J4/001|1|CK1|400", "J4/001|2|CS1|400"}));
    EXPECT_EQ(One("SELECT \"ChangeCount\" FROM \"JournalHeader\""), "1");
    // The first reading goes on saving.
    first->Narration = "First again";
    // Succeeds because the first Edit also brought the object's own change count up to the stored
    // 1.
    ASSERT_TRUE(first->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Headers(), Lines{"J4/001|708|First again"});
}

TEST_P(boJournalHeaderTest, TheNumberDrawRaisesWithItsLocation) {
    boJournalHeader v;
    v.VoucherDate = "01/04/2007";
    // The object was not given a database through Initial, so the draw raises an error instead of
    // showing a box.
    Error e = ErrorOf([&] { v.GetNewVoucherNo(); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    // A search from the end limited to position 0 tests for a prefix. The text is compared letter
    // for letter, including its spelling.
    EXPECT_EQ(e.Description().rfind("Data Acces:boJournalHeader. Function: GetNewVoucherNo .\r\n", 0), 0u);
}

DA_ON_BOTH_ENGINES(boJournalHeaderTest);

}  // namespace
}  // namespace veltrano::test

/*
 * Exercises the ledger posting functions against a real database and judges them by what they
 * leave there: account rows, postings, voucher counters and event log entries. Most writes go
 * through a helper that wraps them in one committed transaction, because posting and drawing a
 * number raise an error outside one. Reads then go over the same connection once the transaction
 * has ended. The remaining cases leave a transaction uncommitted, provoke errors, or open a second
 * connection to see what another workstation would meet.
 */
#include "app/core/ZRTRANS.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "business/accounts/boJournalHeader.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

// Fixes the month and year that the expected values rest on: postings of this date carry Year 708,
// and bank voucher numbers begin with "B4/".
const Date kApril10 = *Date::FromParts(2007, 4, 10);

class PostingTest : public CoreTest {
protected:
    // One save: the body's writes inside one committed transaction.
    template <typename Body>
    void Save(Body&& body) {
        // If the body throws, Commit is never reached and the guard goes out of scope uncommitted,
        // which undoes the body's writes.
        TransactionGuard tx(Db());
        body();
        tx.Commit();
    }

    // The detail entry number is derived as entry - 1, so entry 2 is stored with Detailentryno 1.
    // The date and the subtype "N" are fixed; a test that needs others calls PostToLedger itself.
    void Post(std::string_view voucher, int entry, double amount, std::string_view account, bool credit,
              std::string_view type = "B") {
        Save([&] { ZRTRANS::PostToLedger(g, voucher, kApril10, entry, entry - 1, amount, account, type, credit, "N"); });
    }

    // The condition is pasted into the SQL as it stands, so values belong in params, one for each
    // question mark. The default condition counts the whole table.
    std::int64_t Postings(const std::string& where = "1 = 1", const Params& params = {}) {
        return Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) + " WHERE " + where, params);
    }
};

struct PostCase {
    const char* name;
    double start;
    double amount;
    bool credit;
    // Expected figures after the posting. A credit adds to the balance and a debit subtracts;
    // cbcrdr is true when the closing balance is zero or more.
    double closing, cr, dr;
    bool cbcrdr;
};

TEST_P(PostingTest, PostMovesBalanceTurnoverAndSide) {
    // In the second row, 10 less a debit of 25.5 gives -15.5, and the full 25.5 goes to the debit
    // turnover. A negative credit stays on the credit side: -20 lands in Turnovercr, not as 20 in
    // Turnoverdr.
    const PostCase cases[] = {
        {"credit rounds to paise on entry", 0, 100.456, true, 100.46, 100.46, 0, true},
        {"debit below zero is a debit balance", 10, 25.5, false, -15.5, 0, 25.5, false},
        {"credit to exactly zero is a credit side", -50, 50, true, 0, 50, 0, true},
        {"debit to exactly zero is a credit side", 50, 50, false, 0, 0, 50, true},
        {"negative credit moves the other way", 0, -20, true, -20, -20, 0, false},
        // 2.675 + 0.01 is 2.68499999999999996 as a double: at fifteen digits
        // a half, which goes away from zero.
        {"a balance kept beyond paise rounds as the program rounds", 2.675, 0.01, true, 2.69, 0.01, 0, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account and voucher for each row keep one row's turnover out of the next row's
        // figures.
        std::string account = "AC" + std::to_string(++n);
        MakeAccount(account, c.start);
        Post("V" + std::to_string(n), 1, c.amount, account, c.credit);
        AccountRow row = Account(account);
        // The doubles are compared exactly, so a balance left at 100.456, or off in its last bit,
        // fails.
        EXPECT_EQ(row.Closingbal, c.closing);
        EXPECT_EQ(row.Turnovercr, c.cr);
        EXPECT_EQ(row.Turnoverdr, c.dr);
        EXPECT_EQ(row.Cbcrdr, c.cbcrdr);
    }
    // V1 is the first row's voucher. The posting itself must hold the rounded 100.46, otherwise a
    // later removal would take back a different amount from the one added.
    EXPECT_EQ(Db().Scalar("SELECT \"Amount\" FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                          " WHERE \"Voucherno\" = ?", {"V1"}).AsDouble(),
              100.46);
    EXPECT_EQ(Postings("\"Year\" = ?", {708}), static_cast<std::int64_t>(std::size(cases)));
}

TEST_P(PostingTest, PostThenRemoveLeavesBalanceUnchanged) {
    MakeAccount("CASH", 1234.56);
    const AccountRow before = Account("CASH");
    // None of these has an exact binary form, and three have a third decimal. Odd entries are
    // debited and even ones credited, so both directions have to be reversed.
    const double amounts[] = {100.456, 0.1, 0.2, 33.335, 7.005};
    int entry = 0;
    for (double a : amounts) {
        ++entry;
        Post("B4/001", entry, a, "CASH", entry % 2 == 0);
    }
    Save([&] {
        // This call removes entry 1 only, and the next one removes entries 2 to 5 but keeps entry
        // 1, so it takes both to empty the voucher.
        ZRTRANS::DeleteVoucherPostings(g, "B4/001", kApril10, 1, "B");
        ZRTRANS::DeletePostingsAfterEntry(g, "B4/001", kApril10, 1, "B");
    });
    AccountRow after = Account("CASH");
    // Exact equality again: reversing five postings may not leave even a tiny binary remainder on
    // 1234.56.
    EXPECT_EQ(after.Closingbal, before.Closingbal);
    EXPECT_EQ(after.Turnovercr, before.Turnovercr);
    EXPECT_EQ(after.Turnoverdr, before.Turnoverdr);
    EXPECT_EQ(after.Cbcrdr, before.Cbcrdr);
    EXPECT_EQ(Postings(), 0);
}

TEST_P(PostingTest, UpdatePostingMovesBetweenAccountsAndSides) {
    MakeAccount("A", 100);
    MakeAccount("B", 0);
    Post("S1", 2, 40, "A", true, "S");
    // The old posting is taken back before the new one counts: A goes from 140 to 100 with its
    // credit turnover at 0, while 30.004 is rounded to 30 and debited to B.
    Save([&] { ZRTRANS::UpdatePosting(g, "S1", kApril10, 2, 30.004, "B", "S", false, "-"); });
    AccountRow a = Account("A"), b = Account("B");
    EXPECT_EQ(a.Closingbal, 100);
    EXPECT_EQ(a.Turnovercr, 0);
    EXPECT_EQ(b.Closingbal, -30);
    EXPECT_EQ(b.Turnoverdr, 30);
    EXPECT_FALSE(b.Cbcrdr);
    Recordset p = Db().Query("SELECT * FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()));
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p["Accountno"].AsText(), "B");
    // UpdatePosting is given no detail number, so the one stored by Post, 2 - 1, has to survive
    // the update.
    EXPECT_EQ(p["Detailentryno"].AsInt(), 1);
    EXPECT_EQ(p["TrnSubType"].AsText(), "-");

    // The same account, credit X turned into debit X: the balance falls by 2X.
    Save([&] { ZRTRANS::UpdatePosting(g, "S1", kApril10, 2, 30, "B", "S", true, "-"); });
    // The update before this one brought B from -30 to 30. This one takes the credit of 30 back
    // and debits 30, ending at -30 with no credit turnover left.
    Save([&] { ZRTRANS::UpdatePosting(g, "S1", kApril10, 2, 30, "B", "S", false, "-"); });
    b = Account("B");
    EXPECT_EQ(b.Closingbal, -30);
    EXPECT_EQ(b.Turnovercr, 0);
    EXPECT_EQ(b.Turnoverdr, 30);
}

// A typed number may be another kind's too: the journal "B4/001" of the same
// year keeps its postings and its account keeps their figures.
TEST_P(PostingTest, DeleteAfterEntryKeepsEntryOneOtherTypesAndOtherYears) {
    MakeAccount("BANK");
    MakeAccount("EXP");
    MakeAccount("JNL");
    Post("B4/001", 1, 500, "BANK", true);
    Post("B4/001", 2, 300, "EXP", false);
    Post("B4/001", 2, 200, "JNL", false, "J");
    Post("B4/001", 3, 200, "JNL", true, "J");
    // Written straight into the table, so EXP's balance never includes this 9. It matches the
    // deleted posting in voucher, entry and type, and differs in the year.
    Insert(*Company(), "Transaction",
           {{"Voucherno", "B4/001"}, {"Year", 607}, {"Entryno", 2}, {"Accountno", "EXP"}, {"Amount", 9.0}, {"Type", "B"}});
    Save([&] { ZRTRANS::DeletePostingsAfterEntry(g, "B4/001", kApril10, 1, "B"); });
    EXPECT_EQ(Postings("\"Year\" = ? AND \"Type\" = ?", {708, "B"}), 1);
    EXPECT_EQ(Postings("\"Year\" = ? AND \"Type\" = ?", {708, "J"}), 2);
    EXPECT_EQ(Postings("\"Year\" = ?", {607}), 1);
    AccountRow exp = Account("EXP");
    EXPECT_EQ(exp.Closingbal, 0);
    EXPECT_EQ(exp.Turnoverdr, 0);
    // With the debit of 300 reversed the balance is zero again, and zero counts as the credit
    // side.
    EXPECT_TRUE(exp.Cbcrdr);
    EXPECT_EQ(Account("BANK").Closingbal, 500);
    const AccountRow journal = Account("JNL");
    EXPECT_EQ(journal.Closingbal, 0);
    // JNL's balance would be 0 even if both journal postings had been reversed by mistake; only
    // the turnovers of 200 on each side show that they were left alone.
    EXPECT_EQ(journal.Turnoverdr, 200);
    EXPECT_EQ(journal.Turnovercr, 200);
    // Nothing left after entry 1: no error, no change.
    Save([&] { ZRTRANS::DeletePostingsAfterEntry(g, "B4/001", kApril10, 1, "B"); });
    // One bank posting, entry 1, and the two journal postings.
    EXPECT_EQ(Postings("\"Year\" = ?", {708}), 3);
}

TEST_P(PostingTest, RollbackUndoesPostingsBalancesCounterAndEventLog) {
    MakeAccount("CASH", 10);
    MakeAccount("SALES");
    {
        TransactionGuard tx(Db());
        std::string no = ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false);
        EXPECT_EQ(no, "B4/001");
        ZRTRANS::PostToLedger(g, no, kApril10, 1, 0, 75, "CASH", "B", false, "N");
        ZRTRANS::PostToLedger(g, no, kApril10, 2, 1, 75, "SALES", "B", true, "N");
        ZRTRANS::WriteEventLog(g, "T0003", no, "1", "A", "", ZRTRANS::kRecordAdded);
        // The same connection sees its own uncommitted row, which proves that the zero counts
        // below come from the rollback and not from a write that never happened.
        EXPECT_EQ(Count("FROM \"EventLog\""), 1);
        // no Commit: the save failed after its last write
    }
    EXPECT_EQ(Postings(), 0);
    EXPECT_EQ(Account("CASH").Closingbal, 10);
    EXPECT_EQ(Account("SALES").Turnovercr, 0);
    // The draw had created the counter row inside the transaction, so the row goes too, and the
    // next save gets B4/001 again without a gap.
    EXPECT_EQ(Count("FROM \"Vouchers\""), 0);
    EXPECT_EQ(Count("FROM \"EventLog\""), 0);
    Save([&] { EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false), "B4/001"); });
}

TEST_P(PostingTest, FailuresRaiseBeforeAnythingMoves) {
    MakeAccount("A", 5);
    Post("V", 1, 5, "A", true);
    struct FailCase {
        const char* name;
        long number;
        // The first four bodies bring their own transaction through Save; the last two call
        // directly because having none is what they test.
        std::function<void()> body;
    };
    const FailCase cases[] = {
        {"posting to a missing account", kErrNoCurrentRow,
         [&] { Save([&] { ZRTRANS::PostToLedger(g, "W", kApril10, 1, 0, 1, "NOPE", "B", true, "N"); }); }},
        {"update of a missing posting", kErrNoCurrentRow,
         [&] { Save([&] { ZRTRANS::UpdatePosting(g, "V", kApril10, 9, 1, "A", "B", true, "N"); }); }},
        {"update moving to a missing account", kErrNoCurrentRow,
         [&] { Save([&] { ZRTRANS::UpdatePosting(g, "V", kApril10, 1, 1, "NOPE", "B", true, "N"); }); }},
        {"delete of a posting of another type", kErrNoCurrentRow,
         [&] { Save([&] { ZRTRANS::DeleteVoucherPostings(g, "V", kApril10, 1, "J"); }); }},
        {"posting outside a transaction", kErrNoTransaction,
         [&] { ZRTRANS::PostToLedger(g, "W", kApril10, 1, 0, 1, "A", "B", true, "N"); }},
        {"drawing a number outside a transaction", kErrNoTransaction,
         [&] { ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.body).Number(), c.number);
    }
    EXPECT_EQ(Postings(), 1);
    // 5 at the start plus the one credit of 5. The update towards NOPE must not leave A with its
    // old posting already taken back.
    EXPECT_EQ(Account("A").Closingbal, 10);
    EXPECT_EQ(Account("A").Turnovercr, 5);
}

TEST_P(PostingTest, VoucherNumbersCountPerTypeMonthAndYear) {
    const Date march = *Date::FromParts(2008, 3, 5);
    // With true as the last argument the number is only shown: no transaction is needed and no
    // counter row appears.
    EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", true), "B4/001");
    EXPECT_EQ(Count("FROM \"Vouchers\""), 0);
    Save([&] {
        EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false), "B4/001");
        EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false), "B4/002");
        // Each pair of type and month starts its own serial, so C4 and P3 begin at 001 although B4
        // has reached 002.
        EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "C", false), "C4/001");
        EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, march, "P", false), "P3/001");
        EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "P", false), "P4/001");
    });
    EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", true), "B4/003");
    EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", true), "B4/003");
    // lastno holds the last number drawn, 2, and the peek above answers with one more. Peeking
    // twice did not move it.
    EXPECT_EQ(Db().Scalar("SELECT \"lastno\" FROM \"Vouchers\" WHERE \"Type\" = ? AND \"month\" = ? AND \"Year\" = ?",
                          {"B", 4, 708}).AsInt(),
              2);
    // One row each for B4, C4, P3 and P4. March 2008 and April 2007 both fall in Year 708.
    EXPECT_EQ(Count("FROM \"Vouchers\" WHERE \"Year\" = ?", {708}), 4);

    // The serial is padded to at least three digits, not cut to three: after 999 comes 1000.
    Exec(*Company(), "UPDATE \"Vouchers\" SET \"lastno\" = 999 WHERE \"Type\" = ?", {"B"});
    Save([&] { EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false), "B4/1000"); });
}

// The journal object and the screens draw journal numbers from one counter:
// after the object saved the month's first voucher, the screens' peek shows
// the second.
TEST_P(PostingTest, JournalObjectAndScreensShareTheVoucherCounter) {
    MakeAccount("CK1");
    MakeAccount("CS1");
    boJournalHeader voucher;
    voucher.Initial(Company());
    voucher.year = g.gYearCode;
    // Read as day, month, year: the first of April, hence the J4 number below.
    voucher.VoucherDate = "01/04/2007";
    for (const auto& [entry, account, credit] : {std::tuple{1, "CK1", true}, std::tuple{2, "CS1", false}}) {
        auto posting = std::make_shared<boTransaction>();
        posting->AccountNo()->Account = account;
        posting->Amount = 1000;
        posting->EntryNo = entry;
        posting->CrDr = credit;
        posting->TransactionType = "J";
        voucher.Transactions()->Add(posting, std::to_string(entry));
    }
    // A failed ASSERT leaves only this lambda, so Save still commits and the checks below still
    // run.
    Save([&] { ASSERT_TRUE(voucher.Add()); });
    EXPECT_EQ(voucher.VoucherNo, "J4/001");
    EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, *Date::FromParts(2007, 4, 1), "J", true), "J4/002");
}

// Two workstations saving bank vouchers of one month: the second cannot take
// a number while the first save holds the counter, and after it commits the
// second gets the next serial, never the same one.
TEST_P(PostingTest, CounterStaysLockedUntilTheSaveEnds) {
    // The copy keeps the session's settings but gets a connection of its own; on a shared one the
    // two saves would not compete for the counter.
    ZRGBL other = g;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    // Keeps the blocked draw short: it gives up with kErrLocked instead of waiting for the first
    // save.
    other.gCompanyDb->SetBusyTimeout(200);
    {
        TransactionGuard first(Db());
        EXPECT_EQ(ZRTRANS::GetNewVoucherNo(g, kApril10, "B", false), "B4/001");
        EXPECT_EQ(RaisedNumber([&] {
                      // This guard lives inside the lambda, so the failed attempt has ended before
                      // the first save commits and the retry opens a new transaction.
                      TransactionGuard second(*other.gCompanyDb);
                      ZRTRANS::GetNewVoucherNo(other, kApril10, "B", false);
                  }),
                  kErrLocked);
        first.Commit();
    }
    TransactionGuard second(*other.gCompanyDb);
    EXPECT_EQ(ZRTRANS::GetNewVoucherNo(other, kApril10, "B", false), "B4/002");
    second.Commit();
    other.gCompanyDb->Close();
}

TEST_P(PostingTest, EventLogRowCarriesUserYearAndClock) {
    const Date before = Date::Now();
    Save([&] { ZRTRANS::WriteEventLog(g, "T0003", "B4/001", "1", "D", "typed reason", ZRTRANS::kRecordDeleted); });
    Recordset rs = Db().Query("SELECT * FROM \"EventLog\"");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["ProgramId"].AsText(), "T0003");
    EXPECT_EQ(rs["BasicKey"].AsText(), "B4/001");
    // The year and the user are not arguments of WriteEventLog; they come from the session g.
    EXPECT_EQ(rs["FYear"].AsInt(), 708);
    EXPECT_EQ(rs["EntryNo"].AsText(), "1");
    EXPECT_EQ(rs["PerformedBy"].AsText(), "CLERK");
    EXPECT_EQ(rs["Operation"].AsText(), "D");
    EXPECT_EQ(rs["UserRemark"].AsText(), "typed reason");
    EXPECT_EQ(rs["SystemRemark"].AsText(), "Record Deleted");
    SqlDate at = rs["EventDate"].AsDate();
    Date stamped = *Date::FromParts(at.year, at.month, at.day, at.hour, at.minute, at.second);
    // The lower bound drops the seconds, so 10:15:42 becomes 10:15:00 and a stamp stored only to
    // the minute still passes.
    EXPECT_GE(stamped, before.DateOnly().At(before.Hour(), before.Minute()));
    EXPECT_LE(stamped, Date::Now());
}

DA_ON_BOTH_ENGINES(PostingTest);

}  // namespace
}  // namespace veltrano::test

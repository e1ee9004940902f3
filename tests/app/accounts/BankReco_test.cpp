// Bank reconciliation: the book lines of a bank account with their cheque
// totals, ticking a cheque's block, the save of the ticks (one transaction,
// only the lines changed and still as shown), the book balance, the
// statement report, and matching a bank statement file.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "app/accounts/BankRecoRules.h"
#include "app/accounts/BankStatement.h"
#include "common/Numbers.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/accounts/AccountsFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

using ::testing::HasSubstr;

// For dates known to exist: the result of FromParts is dereferenced without a check.
Date Day(int y, int m, int d) { return *Date::FromParts(y, m, d); }

// Puts one bank account and two party accounts into a fresh company, with helpers that write cash
// voucher lines and bank postings straight into the tables. The rules under test then read them as
// stored books.
class BankRecoTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        MakeCategory("BA", "BK", -1, 0);
        MakeCategory("SD", "DB", -1, 3);
        // The bank opens with 10000 on the debit side, the starting figure of the balance tests.
        MakeLedger("BA", "BK", "BK1", 10000, false, 0, "State Bank");
        MakeLedger("SD", "DB", "P1", 0, false, 0, "Party One");
        MakeLedger("SD", "DB", "P2", 0, false, 0, "Party Two");
    }

    // One stored cash voucher line. The text members are bare pointers, so the strings behind them
    // must live until Add() has run.
    struct Line {
        const char* voucher;
        // The two-year code as a number: 708 stands for 2007-08 and 607 for 2006-07.
        int year;
        int entry;
        Date date;
        const char* account;
        bool credit;  // credits the party: paid into the bank
        double amount;
        // A null pointer is stored as SQL NULL, while a text of blanks is stored as it stands; the
        // tests need both kinds of missing cheque.
        const char* cheque;
        bool cleared = false;
        std::optional<Date> clearedOn = std::nullopt;
    };
    // paymentHeader counts only for the first line added of a voucher and year, because the later
    // lines find the header already written.
    void Add(const Line& l, bool paymentHeader = true) {
        // insert() reports true in second only for a new pair, so a voucher of several lines gets
        // a single header, and the same number in another year gets its own.
        if (headers_.insert({l.voucher, l.year}).second)
            Insert(*Company(), "CashHeader",
                   {{"VoucherNo", l.voucher}, {"Year", l.year}, {"VoucherDate", Sql(l.date)}, {"AccountCode", "BK1"},
                    {"CrDr", paymentHeader}});
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", l.voucher}, {"Year", l.year}, {"EntryNo", l.entry}, {"VoucherDate", Sql(l.date)},
                {"AccountNo", l.account}, {"CrDr", l.credit}, {"Amount", l.amount},
                {"InstrumentNo", l.cheque ? Value(l.cheque) : Value()}, {"Cleared", l.cleared},
                {"ClearingDate", l.clearedOn ? Value(Sql(*l.clearedOn)) : Value()}});
    }
    // Writes a posting on BK1 under year 708. A debit raises the bank's money and a credit lowers
    // it. Add() makes no postings, so tests that need a book balance call both.
    void Post(const char* voucher, int entry, Date date, bool credit, double amount) {
        Insert(*Company(), "Transaction",
               {{"Voucherno", voucher}, {"Year", 708}, {"Entryno", entry}, {"Date", Sql(date)}, {"Accountno", "BK1"},
                {"Amount", amount}, {"Crdr", credit}, {"Type", "B"}});
    }
    static SqlDate Sql(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

    // "cleared date" of a stored line.
    std::string Stored(const char* voucher, int entry) {
        // The year is not part of the search, so a test should ask for a voucher and entry stored
        // under one year only.
        Recordset rs = Db().Query(
            "SELECT \"Cleared\", \"ClearingDate\" FROM \"CashDetail\" WHERE \"VoucherNo\" = ? AND \"EntryNo\" = ?",
            {voucher, entry});
        // A deleted line gives a word of its own, so it cannot be mistaken for an unticked line,
        // which gives 0.
        if (rs.Eof()) return "gone";
        std::string out = rs["Cleared"].BoolOr(false) ? "1" : "0";
        if (!rs["ClearingDate"].IsNull()) {
            const SqlDate d = rs["ClearingDate"].AsDate();
            out += " " + FormatDate(Day(d.year, d.month, d.day), kShortDatePattern);
        }
        return out;
    }

    // The day of 15 March 2008 gives February as the period, so lines meant to be listed are dated
    // in February. The account is typed in small letters on purpose.
    BankRecoRules Displayed() {
        BankRecoRules r(g, Day(2008, 3, 15));
        r.account = "bk1";
        EXPECT_TRUE(r.AccountLeft());
        r.Display();
        return r;
    }

    // The voucher and year pairs whose header is already stored.
    std::set<std::pair<std::string, int>> headers_;
};

TEST_P(BankRecoTest, DisplayTotalsEachVouchersChequeAndTicksTheAdjacentBlock) {
    // Voucher B4/001: cheque 123 on 500.00 Cr and 200.00 Dr; a line without a
    // cheque and one whose cheque is only blanks.
    Add({"B4/001", 708, 1, Day(2008, 2, 2), "P1", true, 500, "123"});
    // 500.00 in and 200.00 out under the same voucher, year and cheque make 300.00, and both lines
    // show that total.
    Add({"B4/001", 708, 2, Day(2008, 2, 2), "P2", false, 200, "123"});
    // Without a cheque a line is not added to its neighbours: this one totals 75.00 and the next
    // one -40.00.
    Add({"B4/001", 708, 3, Day(2008, 2, 2), "P1", true, 75, nullptr});
    Add({"B4/001", 708, 4, Day(2008, 2, 2), "P2", false, 40, "   "});
    // The carried-forward voucher of the year before with the same number
    // and cheque keeps its own total.
    Add({"B4/001", 607, 1, Day(2008, 2, 3), "P1", true, 1000, "123"});
    Add({"B4/002", 708, 1, Day(2008, 2, 5), "P1", false, 10, "456"});
    for (int e = 1; e <= 3; ++e) Add({"B4/003", 708, e, Day(2008, 2, 6), "P2", false, 100, "123"});
    Add({"B4/004", 708, 1, Day(2008, 2, 7), "P2", false, 50, "999"});
    Add({"B4/005", 708, 1, Day(2008, 2, 8), "P2", false, 60, "123"});
    Add({"B4/006", 708, 1, Day(2008, 3, 1), "P2", false, 60, "123"});  // after To

    BankRecoRules r = Displayed();
    // The period offered is the calendar month before the given day; 2008 is a leap year, so
    // February ends on the 29th.
    EXPECT_EQ(r.from, Day(2008, 2, 1));
    EXPECT_EQ(r.to, Day(2008, 2, 29));
    EXPECT_EQ(r.accountName, "State Bank");
    auto& rows = r.Rows();
    // Twelve lines were added, and the one dated 1 March falls outside the period.
    ASSERT_EQ(rows.size(), 11u);
    std::vector<std::string> totals;
    for (const BookRow& b : rows) totals.push_back(b.voucherNo + "/" + std::to_string(b.year) + " " +
                                                   FormatNumber(b.total, "0.00"));
    EXPECT_THAT(totals, ::testing::ElementsAre("B4/001/708 300.00", "B4/001/708 300.00", "B4/001/708 75.00",
                                               "B4/001/708 -40.00", "B4/001/607 1000.00", "B4/002/708 -10.00",
                                               "B4/003/708 -300.00", "B4/003/708 -300.00", "B4/003/708 -300.00",
                                               "B4/004/708 -50.00", "B4/005/708 -60.00"));
    EXPECT_EQ(ShortDateText(rows[0].date), "02/02/08");

    // Ticking the middle one of B4/003's three lines ticks all three with
    // the picker's date; B4/005's 123 further down, after cheque 999, is not
    // part of the block.
    r.ApplyClearingToBlock(7, true, r.clearingDate);
    // Rows 6 to 8 are B4/003's lines, counted from 0. Their date is the picker's starting value,
    // the first day of the period.
    for (int i : {6, 7, 8}) {
        EXPECT_TRUE(rows[i].cleared);
        EXPECT_EQ(ShortDateText(rows[i].clearingDate), "01/02/08");
    }
    EXPECT_FALSE(rows[10].cleared);
    // Row 5 carries cheque 456 and borders the block from above.
    EXPECT_FALSE(rows[5].cleared);
    r.ApplyClearingToBlock(6, false, std::nullopt);
    // Unticking takes the date away together with the tick.
    for (int i : {6, 7, 8}) EXPECT_FALSE(rows[i].cleared || rows[i].clearingDate);

    // A typed date on a cheque's line ticks its block with that date; an
    // emptied date unticks it.
    r.ClearingDateEdited(6, Day(2008, 2, 12));
    for (int i : {6, 7, 8}) EXPECT_EQ(ShortDateText(rows[i].clearingDate), "12/02/08");
    EXPECT_TRUE(rows[8].cleared);
    // The edit is made on the block's last row here and on its first row before; the whole block
    // follows in both cases.
    r.ClearingDateEdited(8, std::nullopt);
    for (int i : {6, 7, 8}) EXPECT_FALSE(rows[i].cleared || rows[i].clearingDate);

    // A line without a cheque takes the user's edit alone: a tick takes the
    // picker's day, a typed date ticks it (a cheque of blanks is none); both
    // are stored with their days; the first line has no cheque stored at all
    // and is still found.
    r.ClearedEdited(2, true, Day(2008, 2, 10));
    EXPECT_TRUE(rows[2].cleared);
    EXPECT_EQ(ShortDateText(rows[2].clearingDate), "10/02/08");
    r.ClearingDateEdited(3, Day(2008, 2, 11));
    EXPECT_TRUE(rows[3].cleared);
    EXPECT_EQ(ShortDateText(rows[3].clearingDate), "11/02/08");
    ASSERT_TRUE(r.Save());
    EXPECT_EQ(prompt.LastMessage(), "Changes Saved.");
    EXPECT_EQ(Stored("B4/001", 3), "1 10/02/08");
    EXPECT_EQ(Stored("B4/001", 4), "1 11/02/08");
    // The two lines without a cheque are the only ticks stored; the blocks ticked and unticked
    // above leave nothing behind.
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ?", {true}), 2);
}

// A cleared line always carries its day inside the period displayed: the
// Clearing Date box follows the period, and a save that would store a
// cleared line without a day, or with one outside the period, is refused in
// words and writes nothing.
TEST_P(BankRecoTest, AClearedLineIsSavedOnlyWithAClearingDateInsideThePeriod) {
    Add({"B4/001", 708, 1, Day(2008, 2, 2), "P1", false, 500, "123"});
    Add({"B4/001", 708, 2, Day(2008, 2, 2), "P2", false, 75, nullptr});
    BankRecoRules r(g, Day(2008, 3, 15));
    // The clearing date starts at the first day of the period.
    EXPECT_EQ(r.clearingDate, Day(2008, 2, 1));
    // A date before From moves to From, as 01/02 becomes 10/02; one after To moves to To, as 10/02
    // becomes 31/01; one inside stays.
    const struct {
        Date from, to, before, after;
    } moves[] = {{Day(2008, 2, 10), Day(2008, 2, 29), Day(2008, 2, 1), Day(2008, 2, 10)},
                 {Day(2008, 1, 1), Day(2008, 1, 31), Day(2008, 2, 10), Day(2008, 1, 31)},
                 {Day(2008, 1, 1), Day(2008, 2, 29), Day(2008, 1, 20), Day(2008, 1, 20)}};
    for (const auto& m : moves) {
        r.from = m.from;
        r.to = m.to;
        r.clearingDate = m.before;
        // The return value tells whether the date had to be moved.
        EXPECT_EQ(r.KeepClearingDateInPeriod(), m.before != m.after);
        EXPECT_EQ(r.clearingDate, m.after);
    }
    r.from = Day(2008, 2, 1);
    r.to = Day(2008, 2, 29);
    r.account = "BK1";
    r.Display();
    auto& rows = r.Rows();
    ASSERT_EQ(rows.size(), 2u);

    const struct {
        const char* name;
        std::optional<Date> day;
        const char* said;
    } refused[] = {{"no day", std::nullopt, "Row Number : 2 (B4/001, Sr. No. 2) is marked cleared without a clearing date."},
                   {"before From", Day(2008, 1, 31), "Row Number : 2 (B4/001, Sr. No. 2) is marked cleared on 31/01/2008, outside the period."},
                   {"after To", Day(2008, 3, 1), "Row Number : 2 (B4/001, Sr. No. 2) is marked cleared on 01/03/2008, outside the period."}};
    // Row 0 is a valid tick. It stays pending through the refused saves, so the count of 0 shows
    // that one bad line holds back the good one too.
    r.ClearedEdited(0, true, Day(2008, 2, 20));
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        prompt.Clear();
        // The row is changed directly, not through ClearedEdited, to produce states such as a tick
        // without a day.
        rows[1].cleared = true;
        rows[1].clearingDate = c.day;
        EXPECT_FALSE(r.Save());
        EXPECT_THAT(prompt.LastMessage(), HasSubstr(c.said));
        EXPECT_THAT(prompt.LastMessage(), HasSubstr("inside the period (from 01/02/2008 to 29/02/2008)"));
        EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ?", {true}), 0);
        // A refusal keeps the rows displayed, so the entries can be corrected and saved again.
        EXPECT_EQ(rows.size(), 2u);
    }
    // The boxes changed after the Display do not move the rows' period.
    r.from = Day(2008, 3, 1);
    r.to = Day(2008, 3, 31);
    // The last day of the displayed period still counts as inside, although the boxes now say
    // March.
    rows[1].clearingDate = Day(2008, 2, 29);
    ASSERT_TRUE(r.Save());
    EXPECT_EQ(Stored("B4/001", 1), "1 20/02/08");
    EXPECT_EQ(Stored("B4/001", 2), "1 29/02/08");
}

// The two vouchers differ in kind and in clearing: B4/001 is a cleared payment and B4/002 an
// uncleared receipt. Each filter therefore leaves exactly one of them.
TEST_P(BankRecoTest, TheListsChooseThePaymentsAndTheUnclearedLines) {
    Add({"B4/001", 708, 1, Day(2008, 2, 2), "P1", false, 500, "1", true, Day(2008, 2, 4)}, true);
    Add({"B4/002", 708, 1, Day(2008, 2, 3), "P1", true, 300, "2"}, false);
    BankRecoRules r(g, Day(2008, 3, 15));
    r.account = "BK1";
    r.txnFilter = BankTxnFilter::ChequePayment;
    r.Display();
    ASSERT_EQ(r.Rows().size(), 1u);
    EXPECT_EQ(r.Rows()[0].voucherNo, "B4/001");
    EXPECT_EQ(ShortDateText(r.Rows()[0].clearingDate), "04/02/08");
    r.txnFilter = BankTxnFilter::Both;
    r.clearFilter = BankClearFilter::Uncleared;
    r.Display();
    ASSERT_EQ(r.Rows().size(), 1u);
    EXPECT_EQ(r.Rows()[0].voucherNo, "B4/002");

    r.account = " ";
    EXPECT_FALSE(r.AccountLeft());
    // Leaving the account box blank also empties the balance and the rows, so nothing of the
    // previous account stays on display.
    EXPECT_EQ(r.balance, "");
    EXPECT_TRUE(r.Rows().empty());
    r.account = "P1";  // not a bank account
    EXPECT_FALSE(r.AccountLeft());
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
}

// Gives every line a cheque of its own, so that ticking a block changes a single line and the
// number of writes is known.
class BankRecoSaveTest : public BankRecoTest {
protected:
    // 25 lines: vouchers B4/001 to B4/005 of five lines each, own cheques.
    void SetUp() override {
        BankRecoTest::SetUp();
        for (int v = 1; v <= 5; ++v)
            for (int e = 1; e <= 5; ++e) {
                // Both strings are named locals because Line keeps only their c_str() pointers.
                const std::string no = "B4/00" + std::to_string(v);
                // Voucher 3, entry 2 gets cheque 32; the numbers run from 11 to 55 without a
                // repeat.
                const std::string cheque = std::to_string(v * 10 + e);
                Add({no.c_str(), 708, e, Day(2008, 2, v), "P1", e % 2 == 0, 100.0 * e, cheque.c_str()});
            }
    }
    // Ticks B4/001 #1, B4/003 #2 and B4/005 #5.
    static void TickThree(BankRecoRules& r) {
        // Rows are counted from 0 in voucher order, five to a voucher: B4/003 entry 2 is 2 * 5 + 1
        // = 11, and B4/005 entry 5 is 4 * 5 + 4 = 24.
        r.ApplyClearingToBlock(0, true, Day(2008, 2, 20));
        r.ApplyClearingToBlock(11, true, Day(2008, 2, 21));
        r.ApplyClearingToBlock(24, true, Day(2008, 2, 22));
    }
};

TEST_P(BankRecoSaveTest, OneTransactionWritesTheThreeChangedLinesAndKeepsOtherUsersTicks) {
    BankRecoRules r = Displayed();
    ASSERT_EQ(r.Rows().size(), 25u);
    TickThree(r);
    // Another user ticks a line this screen shows unchanged.
    Exec(*Company(), "UPDATE \"CashDetail\" SET \"Cleared\" = ? WHERE \"VoucherNo\" = 'B4/002' AND \"EntryNo\" = 1",
         {true});
    std::vector<std::string> shown;
    // The callback receives the progress texts; the other tests leave it out.
    ASSERT_TRUE(r.Save([&](const std::string& text) { shown.push_back(text); }));
    // One text for each of the 25 rows and a closing Ready.
    ASSERT_EQ(shown.size(), 26u);  // every row counts, changed or not
    EXPECT_EQ(shown.front(), "Row Number : 1 of 25");
    EXPECT_EQ(shown[24], "Row Number : 25 of 25");
    EXPECT_EQ(shown.back(), "Ready");
    EXPECT_EQ(Stored("B4/001", 1), "1 20/02/08");
    EXPECT_EQ(Stored("B4/003", 2), "1 21/02/08");
    EXPECT_EQ(Stored("B4/005", 5), "1 22/02/08");
    // The other user's tick was stored without a day, so a plain 1 shows that the save neither
    // removed nor completed it.
    EXPECT_EQ(Stored("B4/002", 1), "1");
    // Three ticks from this screen and the other user's one.
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ?", {true}), 4);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(prompt.LastMessage(), "Changes Saved.");
    // A successful save empties the list, so a new Display is needed before further ticks.
    EXPECT_TRUE(r.Rows().empty());
}

TEST_P(BankRecoSaveTest, ALineDeletedOrChangedMeanwhileIsReportedAfterTheCommit) {
    BankRecoRules r = Displayed();
    TickThree(r);
    // The two ways a line can stop matching what was displayed: it is gone, or one of its values
    // has changed.
    Exec(*Company(), "DELETE FROM \"CashDetail\" WHERE \"VoucherNo\" = 'B4/003' AND \"EntryNo\" = 2");
    Exec(*Company(), "UPDATE \"CashDetail\" SET \"Amount\" = 1 WHERE \"VoucherNo\" = 'B4/005' AND \"EntryNo\" = 5");
    // Lines that no longer match are skipped and do not fail the save, so the remaining tick is
    // still stored.
    ASSERT_TRUE(r.Save());
    const auto& entries = prompt.Entries();
    // Both missing lines share the first message, and the confirmation follows as the second.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_THAT(entries[0].text, HasSubstr("VoucherNo = 'B4/003' And Year = 708 And EntryNo = 2 Not Found"));
    EXPECT_THAT(entries[0].text, HasSubstr("VoucherNo = 'B4/005' And Year = 708 And EntryNo = 5 Not Found"));
    EXPECT_EQ(entries[1].text, "Changes Saved.");
    EXPECT_EQ(Stored("B4/001", 1), "1 20/02/08");
    // The line with the changed amount still exists but got neither the tick nor the date.
    EXPECT_EQ(Stored("B4/005", 5), "0");
}

TEST_P(BankRecoSaveTest, AFailureAtTheThirdWriteLeavesAllThreeUnchanged) {
    // The trigger is written twice because PostgreSQL needs a function to raise the error, while
    // SQLite raises it inside the trigger. Both refuse updates of B4/005 alone, so the other two
    // ticked lines could be written by themselves.
    if (GetParam() == DbKind::Server) {
        Exec(*Company(),
             "CREATE FUNCTION refuse_write() RETURNS trigger LANGUAGE plpgsql AS"
             " $$ BEGIN RAISE EXCEPTION 'refused'; END $$");
        Exec(*Company(),
             "CREATE TRIGGER refuse BEFORE UPDATE ON \"CashDetail\" FOR EACH ROW"
             " WHEN (NEW.\"VoucherNo\" = 'B4/005') EXECUTE FUNCTION refuse_write()");
    } else {
        Exec(*Company(),
             "CREATE TRIGGER refuse BEFORE UPDATE ON \"CashDetail\" WHEN NEW.\"VoucherNo\" = 'B4/005'"
             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    BankRecoRules r = Displayed();
    TickThree(r);
    EXPECT_FALSE(r.Save());
    // The first two lines would be stored if their updates were not undone together with the
    // refused one.
    EXPECT_EQ(Stored("B4/001", 1), "0");
    EXPECT_EQ(Stored("B4/003", 2), "0");
    EXPECT_EQ(Stored("B4/005", 5), "0");
    EXPECT_NE(prompt.LastMessage(), "Changes Saved.");
    // After a failed save the rows stay, unlike after a successful one.
    EXPECT_EQ(r.Rows().size(), 25u);
}

TEST_P(BankRecoTest, TheBookBalanceIsTheAccountsMoneyAtTheEndOfTheDay) {
    BankRecoRules r(g, Day(2008, 3, 15));
    const Date to = Day(2008, 2, 29);
    EXPECT_EQ(r.BookBalanceAsOn("BK1", to), "10000.00");  // no postings: the opening stands
    Post("R1", 1, Day(2008, 2, 10), false, 5000);         // receipt: the bank debited
    Post("P1", 1, Day(2008, 2, 29), true, 2000);          // payment on the day itself
    Post("P2", 1, Day(2008, 3, 1), true, 999);            // after the day
    // 10000 opening + 5000 received - 2000 paid = 13000; the 999 of 1 March lies after the day
    // asked for.
    EXPECT_EQ(r.BookBalanceAsOn("BK1", to), "13000.00");
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Obcrdr\" = ? WHERE \"Accountcode\" = 'BK1'", {true});
    // With the opening on the credit side the sum becomes -10000 + 5000 - 2000 = -7000.
    EXPECT_EQ(r.BookBalanceAsOn("BK1", to), "-7000.00");
}

// A balance of zero or more goes to the credit formula with its text unchanged. A negative one
// goes to the debit formula without its sign and as a plain number, so -1500.50 becomes 1500.5.
// The other side gets 0.
TEST(BankRecoFormulas, TheBalanceGoesToOneSideOfTheStatement) {
    struct Case {
        const char* balance;
        const char* cr;
        const char* dr;
    } const cases[] = {{"13000.00", "CrBalance=13000.00", "DrBalance=0"},
                       {"-1500.50", "CrBalance=0", "DrBalance=1500.5"},
                       {"0.00", "CrBalance=0.00", "DrBalance=0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CrBalanceFormula(c.balance), c.cr);
        EXPECT_EQ(DrBalanceFormula(c.balance), c.dr);
    }
}

// Every text the report placed, bands and pages alike.
std::string AllText(const ReportDocument& doc) {
    // The bar after each text lets a test look for a caption and the value placed right after it.
    std::string out;
    for (const ReportBand& b : doc.bands)
        for (const PlacedItem& i : b.items) out += i.text + "|";
    for (const ReportPage& p : doc.pages)
        for (const PlacedItem& i : p.items) out += i.text + "|";
    return out;
}

TEST_P(BankRecoTest, TheStatementListsWhatTheBankHadNotClearedAndEndsAtTheBanksBalance) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "O'Neil & Sons";
    // Both cheques uncleared as on 05/04/2008 (the payment cleared later).
    Add({"B4/010", 708, 1, Day(2008, 4, 2), "P1", true, 5000, "555"});
    // The posting repeats the voucher line from the bank's side: money credited to the party is a
    // debit of the bank.
    Post("B4/010", 1, Day(2008, 4, 2), false, 5000);
    Add({"B4/011", 708, 1, Day(2008, 4, 3), "P2", false, 2000, "556", true, Day(2008, 4, 10)});
    Post("B4/011", 1, Day(2008, 4, 3), true, 2000);
    // Cleared on 03/04: not listed; the two cancel out in the balance.
    Add({"B4/012", 708, 1, Day(2008, 4, 1), "P1", true, 300, "557", true, Day(2008, 4, 3)});
    // The two lines of 300 cancel out, so no postings are made for them and the book balance is
    // unaffected.
    Add({"B4/012", 708, 2, Day(2008, 4, 1), "P2", false, 300, "558", true, Day(2008, 4, 3)});
    // After the date: not listed.
    Add({"B4/013", 708, 1, Day(2008, 4, 6), "P2", false, 700, "559"});

    BankRecoRules r(g, Day(2008, 5, 15));
    r.account = "BK1";
    r.to = Day(2008, 4, 5);
    r.balance = "1.00";  // a stale Display's box is not what prints
    ReportRequest report;
    ASSERT_TRUE(r.PrepareReport(report, true, false));
    // The apostrophe in the company name is doubled inside the quoted formula text.
    EXPECT_EQ(report.Formulas().at(0), "Header='O''Neil & Sons'");
    EXPECT_EQ(report.Formulas().at(1), "title='Bank Reconciliation (BK1 - State Bank)'");
    EXPECT_EQ(report.Formulas().at(2), "printdate='Date : ' + ToText(PrintDate)");
    EXPECT_EQ(report.Formulas().at(3), "printpage=''");
    EXPECT_EQ(report.Formulas().at(4), "criteria='Upto  05/04/2008'");
    // The balance is worked out afresh from the books as 10000 + 5000 - 2000, not taken from the
    // 1.00 put in the box.
    EXPECT_EQ(report.Formulas().at(5), "CrBalance=13000.00");
    EXPECT_EQ(report.Formulas().at(6), "DrBalance=0");
    // A cheque cleared after the statement's day counts as uncleared on that day, so B4/011,
    // cleared on 10/04, is still listed as on 05/04.
    EXPECT_EQ(report.SelectionFormula(),
              "({CashDetail.Cleared} = False OR {CashDetail.ClearingDate} > Date(2008,4,5)) AND "
              "{CashHeader.AccountCode}='BK1' AND {CashDetail.VoucherDate} <= Date(2008,4,5)");

    EXPECT_EQ(ReportPdfBytes(report, "bankrecn").rfind("%PDF", 0), 0u);

    const ReportDocument& doc = report.Document();
    std::vector<std::string> listed;
    // The second item of a detail band holds the voucher number; a change of the report's column
    // order would show up here.
    for (const ReportBand& b : doc.bands)
        if (b.kind == SectionKind::Details) listed.push_back(b.items.at(1).text);
    EXPECT_THAT(listed, ::testing::ElementsAre("B4/010", "B4/011"));
    const std::string text = AllText(doc);
    // From the book's 13,000.00 the uncleared receipt of 5,000.00 is taken off and the uncleared
    // payment of 2,000.00 is added back, which gives the bank's 10,000.00.
    EXPECT_THAT(text, HasSubstr("Balance as per bank|10,000.00|"));
    EXPECT_THAT(text, HasSubstr("13,000.00"));

    r.account = "";
    EXPECT_FALSE(r.PrepareReport(report, false, false));
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
}

DA_ON_BOTH_ENGINES(BankRecoTest);
// GoogleTest treats the derived fixture as a suite of its own, so it needs its own line to run on
// both engines.
DA_ON_BOTH_ENGINES(BankRecoSaveTest);

// ---- the statement ----------------------------------------------------------

BookRow Book(const char* voucher, const char* cheque, double total) {
    // Sets only what the matching compares and reports; the other members keep their defaults. A
    // negative total is money paid out of the bank.
    BookRow b;
    b.voucherNo = voucher;
    b.cheque = cheque;
    b.total = total;
    return b;
}

TEST(BankStatementMatching, EachStatementRowMarksTheFirstAgreeingBlock) {
    struct Case {
        const char* name;
        std::vector<BookRow> book;
        const char* instrument;
        double amount;
        // D is money leaving the bank and agrees with a negative book total; C is a deposit and
        // agrees with a positive one.
        char kind;
        // The voucher number on a match, Amt Mismatch when the cheque is in the book but no block
        // has the amount, and empty when the cheque is not found.
        const char* result;
        // One entry for each book row, in the same order.
        std::vector<bool> marked;
    } const cases[] = {
        {"leading zeros count", {Book("V1", "123", -5000)}, "000123", 5000, 'D', "", {false}},
        {"a voucher's two lines", {Book("V1", "123", -5000), Book("V1", "123", -5000)}, "123", 5000, 'D', "V1",
         {true, true}},
        {"a deposit never agrees with a payment", {Book("V1", "123", -5000)}, "123", 5000, 'C', "Amt Mismatch",
         {false}},
        {"the first agreeing block only",
         {Book("V1", "123", -5000), Book("V2", "9", -1), Book("V3", "123", -4000), Book("V4", "9", -1),
          Book("V5", "123", -5000)},
         "123", 5000, 'D', "V1", {true, false, false, false, false}},
        {"a later block when the first disagrees",
         {Book("V1", "123", -4000), Book("V2", "9", -1), Book("V3", "123", -5000)}, "123", 5000, 'D', "V3",
         {false, false, true}},
        {"paise, not binary noise", {Book("V1", "77", 1000.10 + 2000.20)}, "77", 3000.30, 'C', "V1", {true}},
        {"no instrument, no match", {Book("V1", "", 100)}, " ", 100, 'C', "", {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The matcher marks the rows it is given, so it works on a copy of the constant case.
        std::vector<BookRow> book = c.book;
        StatementMatcher m(book);
        EXPECT_EQ(m.Match("10/04/2008", c.instrument, c.amount, c.kind), c.result);
        for (std::size_t i = 0; i < book.size(); ++i) EXPECT_EQ(book[i].marked, c.marked[i]) << i;
    }
}

TEST(BankStatementMatching, ARunReadsTheFileAndUpdateTicksWithTheStatementDate) {
    // A heading line, Latin-1 text, CR LF ends, grouping commas, a row whose
    // date cannot be read, and an empty last line.
    const std::string file =
        "Date\tParticulars\tChq No\tDebit\tCredit\r\n"
        "10/04/2008\tCHQ CAF\xe9\t123\t5,000.00\t\r\n"
        "11-Apr-2008\tBY CLG\t77\t\t3,000.30\r\n"
        "someday\tCHQ\t88\t10\t\r\n"
        "\r\n";
    BankStatement st = ParseStatement(file);
    // The heading counts as row 0 and the empty last line is dropped, which leaves four rows.
    ASSERT_EQ(st.rows.size(), 4u);
    EXPECT_EQ(st.width, 5);
    // The Latin-1 byte E9 comes back as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(st.Field(1, 2), "CHQ CAF\xc3\xa9");

    std::vector<BookRow> book = {Book("V1", "123", -5000), Book("V1", "123", -5000), Book("V2", "77", 3000.30),
                                 Book("V3", "88", -10), Book("V4", "99", -1)};
    // This row is already cleared but matches nothing in the file, so the update has no reason to
    // change it.
    book[4].cleared = true;
    book[4].clearingDate = Day(2008, 4, 1);
    StatementMatcher m(book);
    std::vector<int> progress;
    m.Run(st, StatementColumns{}, [&](int i) { progress.push_back(i); });
    // The heading gives an empty result. The row dated "someday" still matches V3, because cheque
    // and amount decide the match and the date is needed later, for the tick.
    EXPECT_THAT(st.results, ::testing::ElementsAre("", "V1", "V2", "V3"));
    EXPECT_EQ(progress.size(), 4u);

    RecordingPrompt prompt;
    // Plain tests have no fixture to supply the recording prompt, so this one puts its own in
    // place.
    ScopedPrompt scoped{prompt};
    // The return value counts matched rows left unticked for want of a readable date, here V3's
    // one row, and not the three rows that were ticked.
    EXPECT_EQ(UpdateBankBook(book), 1);
    EXPECT_THAT(prompt.LastMessage(), HasSubstr("1 matched row(s)"));
    EXPECT_EQ(ShortDateText(book[0].clearingDate), "10/04/08");
    EXPECT_EQ(ShortDateText(book[1].clearingDate), "10/04/08");
    EXPECT_EQ(ShortDateText(book[2].clearingDate), "11/04/08");
    EXPECT_FALSE(book[3].cleared);  // "someday"
    EXPECT_EQ(ShortDateText(book[4].clearingDate), "01/04/08");  // ticked by hand, untouched

    // A second Run starts from no marks and gives the same results.
    m.Run(st, StatementColumns{});
    EXPECT_THAT(st.results, ::testing::ElementsAre("", "V1", "V2", "V3"));
}

TEST(BankStatementReading, AmountsAndDates) {
    EXPECT_EQ(StatementAmount("5,000.00"), 5000);
    // The grouping comma is dropped and the reading ends at the letter, which leaves -1234.5. Text
    // without digits gives 0.
    EXPECT_EQ(StatementAmount(" -1,234.5x"), -1234.5);
    EXPECT_EQ(StatementAmount("Cr"), 0);
    struct Case {
        const char* text;
        // Empty means that no date could be read. 31/02/2008 is refused, not carried over into
        // March.
        const char* date;
    } const cases[] = {{"10/04/2008", "10/04/08"}, {"10/04/08", "10/04/08"}, {"10-Apr-2008", "10/04/08"},
                       {"10.04.2008", "10/04/08"}, {"1-APR-2008", "01/04/08"}, {"31/02/2008", ""},
                       {"10/04", ""},              {"abc", ""},               {"10/Xyz/2008", ""}};
    for (const Case& c : cases) EXPECT_EQ(ShortDateText(StatementDate(c.text)), c.date) << c.text;
}

TEST(BankStatementSearch, CountsTheHitsTheUserGoesOnFrom) {
    BankStatement st = ParseStatement(
        "01/04/2008\tNEFT CR\t\t\t100\n02/04/2008\tCHQ\t5\t10\t\n03/04/2008\tneft cr\t\t\t200\n"
        "04/04/2008\tBY NEFT\t\t\t300\n");
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::vector<int> shown;
    SearchStatement(st, StatementColumns{}, "neft", [&](int row) { shown.push_back(row); });
    // Rows are counted from 0, and capital and small letters are treated alike.
    EXPECT_THAT(shown, ::testing::ElementsAre(0, 2, 3));
    EXPECT_EQ(prompt.LastMessage(), "3 matches found");

    prompt.Clear();
    // Yes goes on from the first hit and No stops at the second. The question then remains the
    // last message, because a search broken off reports no count.
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::No);
    SearchStatement(st, StatementColumns{}, "NEFT", {});
    EXPECT_EQ(prompt.LastMessage(), "Do you want to find next?");

    // The answer is looked for as typed: a trailing blank must be there too.
    prompt.Clear();
    shown.clear();
    SearchStatement(st, StatementColumns{}, "neft ", [&](int row) { shown.push_back(row); });
    // Row 3 drops out because its text ends with NEFT and has no blank after it.
    EXPECT_THAT(shown, ::testing::ElementsAre(0, 2));
    prompt.Clear();
    SearchStatement(st, StatementColumns{}, "   ", [&](int row) { shown.push_back(row); });
    // An answer of blanks alone finds nothing, although several of the texts contain a blank.
    EXPECT_EQ(prompt.LastMessage(), "0 matches found");
}

}  // namespace
}  // namespace veltrano::test

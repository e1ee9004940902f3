#include "app/core/ZRGBL_CreditCheck.h"

#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

const std::string kRule(71, '=');
const std::string kOpened = "\r\n" + kRule + "\r\nLOCK OPENED. YOU ARE ALLOWED TO SAVE THIS DOCUMENT!";

TEST(CreditLockLevels, StepByTenthsThenToTheNextLevel) {
    struct Case {
        double from, to;
    } cases[] = {{1, 1.1}, {1.1, 1.2}, {1.2, 2}, {1.5, 2}, {2, 2.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_DOUBLE_EQ(NextCreditLockLevel(c.from), c.to);
    }
}

class CreditCheckTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g.gCreditLockOption = 1;
        g.gGraceCreditDays = 15;
        g.gUserLevel = 1;
    }
    void Party(double limit, bool lock = true, double level = 1) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", "P1"}, {"Accounttitle", "Patel"}, {"Closingbal", -250.0}, {"CreditLimit", limit},
                {"CreditDays", 30}, {"CreditLock", lock}, {"CreditLockLevel", level}});
    }
    // daysAgo -1: no date; credit -1: no credit terms.
    void Invoice(const std::string& no, int daysAgo, double total, double received = 0, int credit = 30) {
        Date d = today.AddDays(-daysAgo);
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", no}, {"PartyCode", "P1"},
                {"InvoiceDate", daysAgo < 0 ? Value() : Value(SqlDate::Ymd(d.Year(), d.Month(), d.Day()))},
                {"Credit", credit < 0 ? Value() : Value(credit)}, {"Total", total}, {"AmountReceived", received}});
    }
    std::string Heading() const {
        return "Party: Patel [P1]\r\nLedger Balance: 250.00 Dr\r\nCredit Limit: " + limitText +
               "    Credit Days: 30\r\n" + kRule + "\r\n\r\n";
    }
    Date today = *Date::FromParts(2007, 9, 30);
    std::string limitText = "10000.00";
};

TEST_P(CreditCheckTest, OffOrUnknownAccountDoesNotRun) {
    Party(0);
    g.gCreditLockOption = 0;
    EXPECT_FALSE(CheckCreditLimit(g, "P1", 500, "N1", today).ran);
    g.gCreditLockOption = 1;
    EXPECT_FALSE(CheckCreditLimit(g, "", 500, "N1", today).ran);
    CreditCheckResult r = CheckCreditLimit(g, "NOSUCH", 500, "N1", today);
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(r.flagged);
}

// A document that passes the check must not move the lock up: only a save
// the check flagged and the lock let through raises the level.
TEST_P(CreditCheckTest, WithinLimitPassesWithoutRaisingTheLock) {
    Party(10000);
    CreditCheckResult r = CheckCreditLimit(g, "P1", 2500, "N1", today);
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.flagged);
    EXPECT_EQ(r.report, kOpened);
    EXPECT_TRUE(r.maySave);
    EXPECT_FALSE(r.raisedLockLevel.has_value());
}

TEST_P(CreditCheckTest, OverTheLimitUnderAnOpenLockRaisesIt) {
    Party(0);
    limitText = "0.00";
    CreditCheckResult r = CheckCreditLimit(g, "P1", 1, "N1", today);
    EXPECT_TRUE(r.flagged);
    EXPECT_EQ(r.report, Heading() + "CREDIT LIMIT FOR THE PARTY EXCEEDS!!!" + kOpened);
    EXPECT_TRUE(r.maySave);
    ASSERT_TRUE(r.raisedLockLevel.has_value());
    EXPECT_DOUBLE_EQ(*r.raisedLockLevel, 1.1);

    EXPECT_TRUE(ApplyCreditLockLevel(Db(), "P1", r.raisedLockLevel, g.gUserLevel));
    EXPECT_DOUBLE_EQ(Db().Scalar(R"(SELECT "CreditLockLevel" FROM "AccountMaster")").AsDouble(), 1.1);
    EXPECT_FALSE(ApplyCreditLockLevel(Db(), "P1", 1.2, 99));
}

// The save locks the party only at a level that rounds (halves to even) to
// a whole level other than 0.
TEST_P(CreditCheckTest, LockIsWrittenOnlyForALevelRoundingAboveZero) {
    const struct {
        double level;
        bool written;
    } cases[] = {{0.1, false}, {0.2, false}, {0.5, false}, {0.6, true}, {1.1, true}, {2.5, true}};
    Party(0, false, 0);
    for (const auto& c : cases) {
        Db().Execute(R"(UPDATE "AccountMaster" SET "CreditLock" = ? WHERE "Accountcode" = 'P1')", {Value(false)});
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ApplyCreditLockLevel(Db(), "P1", c.level, 2), c.written);
        EXPECT_EQ(Db().Scalar(R"(SELECT "CreditLock" FROM "AccountMaster" WHERE "Accountcode" = 'P1')").AsBool(),
                  c.written);
    }
}

TEST_P(CreditCheckTest, ClosedLockRefusesTheSave) {
    Party(0, true, 2);
    CreditCheckResult r = CheckCreditLimit(g, "P1", 1, "N1", today);
    EXPECT_TRUE(r.flagged);
    EXPECT_FALSE(r.maySave);
    EXPECT_FALSE(r.raisedLockLevel.has_value());
    EXPECT_NE(r.report.find("LOCKED. YOU ARE REQUIRED TO TAKE LEVEL  2  PERMISSION TO SAVE THIS DOCUMENT!"),
              std::string::npos);
}

TEST_P(CreditCheckTest, AgesOpenInvoicesIntoDueAndOverdue) {
    Party(10000);
    Invoice("I40", 40, 1000);
    CreditCheckResult due = CheckCreditLimit(g, "P1", 500, "N1", today);
    EXPECT_FALSE(due.flagged);
    EXPECT_EQ(due.report, Heading() + "Due Balance       : 1000.00    [Oldest Bill Date: 21/08/2007    Latest Bill Date: "
                                      "21/08/2007]\r\n\r\n\r\n" + kRule +
                              "\r\nTotal Outstanding: 1000.00\r\nThis Invoice Diff: 500.00\r\nTotal            : "
                              "1500.00\r\n\r\n" + kOpened);

    today = today.AddDays(10);  // 50 days: past credit and grace
    CreditCheckResult overdue = CheckCreditLimit(g, "P1", 500, "N1", today);
    EXPECT_TRUE(overdue.flagged);
    EXPECT_NE(overdue.report.find("Overdue Balance: 1000.00"), std::string::npos);
}

// Invoices of one date are summed together, a settled one still dates its
// group, and one without an amount is left out.
TEST_P(CreditCheckTest, GroupsSumEveryOpenInvoiceAndDateBySettledOnesToo) {
    Party(10000);
    Invoice("I1", 20, 300.10);
    Invoice("I2", 20, 200.20, 100);
    Invoice("I3", 25, 400, 400);
    Invoice("I4", 5, 50.05);
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "I5"}, {"Year", 708}, {"SInvID", "I5"}, {"PartyCode", "P1"}});
    CreditCheckResult r = CheckCreditLimit(g, "P1", 0, "N1", today);
    EXPECT_NE(r.report.find("O/S Balance       : 450.35    [Oldest Bill Date: 05/09/2007    Latest Bill Date: "
                            "25/09/2007]"),
              std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find("Total Outstanding: 450.35"), std::string::npos);
}

// Saving a stored invoice again counts only the change of its total, alone
// on its date or beside another invoice of that date and credit terms.
TEST_P(CreditCheckTest, ResavedInvoiceIsNotCountedTwice) {
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside another of its date" : "alone on its date");
        Db().Execute(R"(DELETE FROM "InvoiceHeader")");
        Db().Execute(R"(DELETE FROM "AccountMaster")");
        Party(1000);
        Invoice("N1", 5, 900, 200);
        if (beside) Invoice("I7", 5, 100);
        CreditCheckResult r = CheckCreditLimit(g, "P1", 900, "N1", today);
        EXPECT_FALSE(r.flagged);
        EXPECT_NE(r.report.find("This Invoice Diff: 0.00"), std::string::npos);
        EXPECT_NE(r.report.find(beside ? "O/S Balance       : 800.00    [Oldest Bill Date: 25/09/2007"
                                        : "O/S Balance       : 700.00    [Oldest Bill Date: 25/09/2007"),
                  std::string::npos)
            << r.report;
        EXPECT_TRUE(CheckCreditLimit(g, "P1", 1400, "N1", today).flagged);
    }
}

// A bill settled in part, moved to another date or deleted counts as it
// stands now; on the file kind the sums worked out again from the invoices
// (an older company's) read the same.
TEST_P(CreditCheckTest, PartySumsFollowEveryWriteOfAnInvoice) {
    Party(10000);
    Invoice("I1", 20, 300);
    Invoice("I2", 20, 200);
    Invoice("I3", 5, 100);
    Db().Execute(R"(UPDATE "InvoiceHeader" SET "AmountReceived" = 50 WHERE "InvoiceNo" = 'I1')");
    Db().Execute(R"(UPDATE "InvoiceHeader" SET "InvoiceDate" =
                    (SELECT "InvoiceDate" FROM "InvoiceHeader" WHERE "InvoiceNo" = 'I3') WHERE "InvoiceNo" = 'I2')");
    Db().Execute(R"(DELETE FROM "InvoiceHeader" WHERE "InvoiceNo" = 'I3')");
    const std::string expected =
        "O/S Balance       : 450.00    [Oldest Bill Date: 10/09/2007    Latest Bill Date: 25/09/2007]";
    CreditCheckResult r = CheckCreditLimit(g, "P1", 0, "N1", today);
    EXPECT_NE(r.report.find(expected), std::string::npos) << r.report;
    RefillPartyOpenBills(Db());
    r = CheckCreditLimit(g, "P1", 0, "N1", today);
    EXPECT_NE(r.report.find(expected), std::string::npos) << r.report;
}

// Bills over many days and credit terms: those before today less the longest
// terms and the grace days are overdue whatever their own terms, and the
// groups read the same as a sum of every bill. So they do after the bill of
// the longest terms goes (the file kind keeps the longest it has seen) and
// after the sums are worked out again, and with a stored bill of the
// document itself among the oldest.
TEST_P(CreditCheckTest, ManyBillDaysAgeAsEveryBillSummed) {
    Party(10000);
    Invoice("I1", 200, 100);
    Invoice("I2", 120, 50, 50);
    Invoice("I3", 100, 70, 0, 90);  // due: 100 days against 90 and the grace's 15
    Invoice("I4", 60, 40);
    Invoice("I5", 35, 25);
    Invoice("I6", 10, 10);
    Invoice("I7", 300, 5, 0, -1);
    Invoice("I8", -1, 3);
    auto report = [&](const std::string& due, const std::string& outstanding) {
        return Heading() +
               "Overdue Balance: 148.00    [Oldest Bill Date: 04/12/2006    Latest Bill Date: 01/08/2007]\r\n" + due +
               "O/S Balance       : 10.00    [Oldest Bill Date: 20/09/2007    Latest Bill Date: 20/09/2007]\r\n\r\n\r\n" +
               kRule + "\r\nTotal Outstanding: " + outstanding + "\r\nThis Invoice Diff: 0.00\r\nTotal            : " +
               outstanding + "\r\n\r\n" + kOpened;
    };
    const std::string allDue = "Due Balance       : 95.00    [Oldest Bill Date: 22/06/2007    Latest Bill Date: 26/08/2007]\r\n";
    EXPECT_EQ(CheckCreditLimit(g, "P1", 0, "N1", today).report, report(allDue, "253.00"));
    EXPECT_EQ(CheckCreditLimit(g, "P1", 100, "I1", today).report, report(allDue, "253.00"));

    Db().Execute(R"(DELETE FROM "InvoiceHeader" WHERE "InvoiceNo" = 'I3')");
    const std::string oneDue = "Due Balance       : 25.00    [Oldest Bill Date: 26/08/2007    Latest Bill Date: 26/08/2007]\r\n";
    EXPECT_EQ(CheckCreditLimit(g, "P1", 0, "N1", today).report, report(oneDue, "183.00"));
    RefillPartyOpenBills(Db());
    EXPECT_EQ(CheckCreditLimit(g, "P1", 0, "N1", today).report, report(oneDue, "183.00"));
    EXPECT_EQ(CheckCreditLimit(g, "P1", 100, "I1", today).report, report(oneDue, "183.00"));
}

// The check shown before a save, the document's own bill written by the save,
// then the check again inside the save's transaction: a back-dated invoice
// (its own bill already overdue once written) passes as it was shown; one
// over the limit is stopped by the first check; a bill another desk adds in
// between still stops the second. A stored invoice re-saved with a new date
// and total counts as it was when shown. A new invoice whose number is drawn
// inside the save is shown without one.
TEST_P(CreditCheckTest, BackDatedInvoiceIsCheckedAgainstWhatOthersChanged) {
    const struct {
        const char* name;
        double limit;
        int storedDaysAgo;  // the invoice as stored before the save; -1: a new one
        int daysAgo;        // the date the save writes
        double amount;
        bool otherDeskBill;
        bool firstPasses;
        bool secondPasses;
        const char* shownAs = "N1";  // the number the check is shown under
    } cases[] = {
        {"new, back-dated, within the limit", 10000, -1, 90, 2500, false, true, true},
        {"new, back-dated, over the limit", 2000, -1, 90, 2500, false, false, false},
        {"new, back-dated, another desk's overdue bill", 10000, -1, 90, 2500, true, true, false},
        {"new, not yet numbered, back-dated, within the limit", 10000, -1, 90, 2500, false, true, true, ""},
        {"new, not yet numbered, over the limit", 2000, -1, 90, 2500, false, false, false, ""},
        {"re-saved back-dated, within the limit", 10000, 5, 120, 3000, false, true, true},
        {"re-saved, another desk's overdue bill", 10000, 5, 120, 3000, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(R"(DELETE FROM "InvoiceHeader")");
        Db().Execute(R"(DELETE FROM "AccountMaster")");
        Party(c.limit, true, 2);
        Invoice("I10", 10, 1000);
        if (c.storedDaysAgo >= 0) Invoice("N1", c.storedDaysAgo, 1500);

        const CreditCheckResult shown = CheckCreditLimit(g, "P1", c.amount, c.shownAs, today);
        // The screens stop only a flagged check that the lock keeps shut.
        EXPECT_EQ(!shown.flagged || shown.maySave, c.firstPasses) << shown.report;
        if (!c.firstPasses) {
            EXPECT_NE(shown.report.find("CREDIT LIMIT FOR THE PARTY EXCEEDS!!!"), std::string::npos);
            continue;
        }

        TransactionGuard save(Db());
        if (c.otherDeskBill) Invoice("I99", 100, 10);
        Db().Execute(R"(DELETE FROM "InvoiceHeader" WHERE "InvoiceNo" = 'N1')");
        Invoice("N1", c.daysAgo, c.amount);
        const CreditRecheck again = RecheckCreditLimit(g, Db(), "P1", c.amount, "N1", shown, today);
        EXPECT_EQ(!again.refusal, c.secondPasses) << again.refusal.value_or("");
        if (again.refusal) {
            EXPECT_EQ(again.refusal->rfind("The party's outstanding bills changed after its credit check was shown", 0), 0u);
        }
    }
}

DA_ON_BOTH_ENGINES(CreditCheckTest);

}  // namespace
}  // namespace veltrano::test

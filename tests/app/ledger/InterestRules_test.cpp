/*
 * Checks the interest calculation and the tax-exemption marks by running them on a test company's
 * books and comparing stored results with figures worked out by hand. A typical test makes
 * accounts, posts vouchers, runs the calculation and reads the resulting InterestDetail rows back
 * by account. The runs share session key S1, which ties together the calculation, the row lookup
 * and the file export, so the calculation has to come before the other two. The exemption tests
 * skip the calculation and exercise reading and saving the marks, including two stale copies
 * competing.
 */
#include "app/ledger/InterestRules.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ledger/InterestReports.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/Dialect.h"
#include "tests/app/ledger/LedgerFixture.h"

namespace veltrano::test {
namespace {

struct InterestRow {
    // Row() fills these by position, so the order here must match its return list.
    double onOpening = 0, credit = 0, debit = 0, total = 0, tds = 0, paid = 0, tdsPaid = 0;
    // True means credit, or payable for the total; amounts are held without a sign.
    bool payable = true, tdsCredit = true, paidCredit = true, tdsPaidCredit = true;
};

class InterestRulesTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The worked figures below rest on these: 18% interest, 10% tax, and tax only once the
        // interest reaches 5,000.
        Exec(*Company(), R"(UPDATE "Par" SET "interestonloan" = 18, "tds" = 10, "tdsamount" = 5000)");
        Account("BANK", 0.0);
    }

    // A posting of the account against the bank, with a sub-type.
    void Move(const std::string& voucher, const Date& when, const std::string& account, double amount, bool credit,
              const std::string& subType = "", const std::string& type = "J") {
        // Both legs go in under one transaction with opposite sides, so the voucher balances: a
        // credit of 500 to the account debits BANK by 500.
        TransactionGuard guard(Db());
        ledger::PostToLedger(Db(), 708, voucher, when, 1, 1, amount, account, type, credit, subType);
        ledger::PostToLedger(Db(), 708, voucher, when, 2, 2, amount, "BANK", type, !credit, subType);
        guard.Commit();
    }

    bool Calculate(const std::vector<std::string>& accounts, const std::string& days = "366",
                   const std::string& upto = "30/09/2007") {
        InterestRequest r;
        r.sessionKey = "S1";
        r.accounts = accounts;
        r.upto = upto;
        r.totalDays = days;
        // Reset on each run, so a test sees the calls of its latest calculation alone.
        busyCalls = 0;
        return CalculateInterest(g, r, {}, [this] { ++busyCalls; });
    }
    int busyCalls = 0;

    InterestRow Row(const std::string& code) {
        Recordset rs = Db().Query(R"(SELECT * FROM "InterestDetail" WHERE "SessionKey" = 'S1' AND "AccountCode" = ?)",
                                  {code});
        // EXPECT does not leave the function, so the next line returns a blank row rather than
        // read fields of an empty result. The exact count also shows that a repeated run leaves no
        // second row for the account.
        EXPECT_EQ(rs.RecordCount(), 1) << code;
        if (rs.RecordCount() != 1) return {};
        return {rs["InterestOnOB"].AsDouble(), rs["TotalCr"].AsDouble(),      rs["TotalDr"].AsDouble(),
                rs["TotalInterest"].AsDouble(), rs["TotalTDS"].AsDouble(),    rs["InterestPaid"].AsDouble(),
                rs["TDSPaid"].AsDouble(),     rs["TotalInterestCrDr"].AsBool(), rs["TotalTDSCrDr"].AsBool(),
                rs["InterestPaidCrDr"].AsBool(), rs["TDSPaidCrDr"].AsBool()};
    }
};

// 100,000 Dr at the start of 2007-08 and 50,000 Cr on 01/07/2007, up to
// 30/09/2007 at 18% over 366 days: 183 days on the opening, 92 on the credit.
TEST_P(InterestRulesTest, DailyProductsWithTaxAtSource) {
    // The year 01/04/2007 to 31/03/2008 contains 29 February 2008.
    EXPECT_EQ(YearDays(g), 366);
    Account("D1", -100000.0);
    Move("V1", Day(2007, 7, 1, 10, 0), "D1", 50000.0, true);
    ASSERT_TRUE(Calculate({"D1\tDebtor"}));
    const InterestRow r = Row("D1");
    // 100,000 x 18% x 183 / 366; both 1 April and 30 September count.
    EXPECT_DOUBLE_EQ(r.onOpening, 9000.00);
    // 50,000 x 18% x 92 / 366 = 2,262.295, rounded to two places. The 92 days include the day of
    // posting.
    EXPECT_DOUBLE_EQ(r.credit, 2262.30);
    EXPECT_DOUBLE_EQ(r.debit, 0.0);
    // 9,000.00 less 2,262.30 is 6,737.70, rounded to a whole number. The debit opening outweighs
    // the credit, so the interest is receivable.
    EXPECT_DOUBLE_EQ(r.total, 6738.0);
    EXPECT_FALSE(r.payable);
    // The total is over the 5,000 threshold, so 10% is due: about 673.8, rounded to 674, on the
    // same side as the interest.
    EXPECT_DOUBLE_EQ(r.tds, 674.0);
    EXPECT_FALSE(r.tdsCredit);
}

// The status panel shows each chosen account's list entry as its turn
// comes, once however often it is listed, and is emptied at the end.
TEST_P(InterestRulesTest, TheStatusPanelNamesEachEntryAndEndsEmpty) {
    Account("D1", -100000.0);
    Account("D2", 0.0);
    InterestRequest r;
    r.sessionKey = "S1";
    // D2 comes before D1 so that list order can be told from code order, and its repeat must not
    // be shown again.
    r.accounts = {"D2\tSecond", "D1\tFirst", "D2\tSecond"};
    r.upto = "30/09/2007";
    r.totalDays = "366";
    std::vector<std::string> shown;
    ASSERT_TRUE(CalculateInterest(g, r, [&](const std::string& text) { shown.push_back(text); }));
    EXPECT_EQ(shown, (std::vector<std::string>{"D2\tSecond", "D1\tFirst", ""}));
}

// Each account a nil opening and one credit of 36,600 at 18% over 366 days:
// 18.00 a day of interest.
TEST_P(InterestRulesTest, WhichPostingsEarnAndWhatIsTaxed) {
    const struct {
        const char* code;
        Date when;
        const char* subType;
        double expected;
    } cases[] = {
        {"AT10", Day(2007, 9, 30, 10, 0), "", 18.00},  // on the upto day, in its morning: one day
        {"AFTER", Day(2007, 10, 1), "", 0.0},
        {"NULLSUB", Day(2007, 9, 29), nullptr, 36.00},
        {"INTEREST", Day(2007, 9, 29), "I", 0.0},
        {"MISC", Day(2007, 9, 29), "M", 0.0},
    };
    std::vector<std::string> list;
    for (const auto& c : cases) {
        Account(c.code, 0.0);
        TransactionGuard guard(Db());
        // Single-sided on purpose of the figures: the credit alone decides the interest, and no
        // BANK leg is needed.
        ledger::PostToLedger(Db(), 708, std::string("V") + c.code, c.when, 1, 1, 36600.0, c.code, "J", true,
                             c.subType ? c.subType : "");
        guard.Commit();
        // The posting goes in with a blank sub-type and is then set to NULL in the table. In SQL a
        // comparison with NULL is not true, so a plain "not equal" filter would lose this row.
        if (!c.subType)
            Exec(*Company(), "UPDATE " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                 R"( SET "TrnSubType" = NULL WHERE "Accountno" = 'NULLSUB')");
        list.push_back(c.code);
    }
    ASSERT_TRUE(Calculate(list));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_DOUBLE_EQ(Row(c.code).credit, c.expected);
    }
    EXPECT_TRUE(Row("AFTER").payable);  // nil is payable
    EXPECT_TRUE(Row("AFTER").tdsCredit);
}

TEST_P(InterestRulesTest, ThresholdExemptionsAndInterestAlreadyPosted) {
    Account("TAXED", 1000000.0);
    Account("EXEMPT", 1000000.0);
    Account("BELOW", 1000.0);
    Exec(*Company(), R"(UPDATE "AccountMaster" SET "NoTDS" = ? WHERE "Accountcode" = 'EXEMPT')", {Value(true)});
    Move("J1", Day(2007, 6, 1), "TAXED", 1000.0, true, "I");
    Move("J2", Day(2007, 6, 1), "TAXED", 100.0, false, "T");
    Move("B1", Day(2007, 6, 1), "TAXED", 700.0, true, "I", "B");  // not a journal: not counted
    ASSERT_TRUE(Calculate({"TAXED", "EXEMPT", "BELOW"}));
    const double interest = Row("TAXED").total;
    EXPECT_EQ(interest, 90000.0);  // 18% of 1,000,000 for 183 of 366 days
    EXPECT_EQ(Row("TAXED").tds, 9000.0);
    EXPECT_TRUE(Row("TAXED").tdsCredit);
    EXPECT_EQ(Row("EXEMPT").tds, 0.0);
    EXPECT_EQ(Row("BELOW").tds, 0.0);  // 90.00 is below 5,000
    EXPECT_DOUBLE_EQ(Row("TAXED").paid, 1000.0);
    EXPECT_TRUE(Row("TAXED").paidCredit);
    // The tax was posted as a debit, hence the false side below, while the interest posted as a
    // credit gives true.
    EXPECT_DOUBLE_EQ(Row("TAXED").tdsPaid, 100.0);
    EXPECT_FALSE(Row("TAXED").tdsPaidCredit);

    // At the threshold it is taxed.
    Exec(*Company(), R"(UPDATE "Par" SET "tdsamount" = 90)");
    // BELOW earns 1,000 x 18% x 183 / 366 = 90.00, now equal to the threshold, so 10% gives 9.00.
    // The run reuses the session, and its new row must replace the earlier one.
    ASSERT_TRUE(Calculate({"BELOW"}));
    EXPECT_EQ(Row("BELOW").tds, 9.0);
}

TEST_P(InterestRulesTest, RefusesBadInputBeforeChangingAnything) {
    Account("A1", 1000.0);
    // A good run first leaves one row, which each refused run below must keep.
    ASSERT_TRUE(Calculate({"A1"}));
    EXPECT_EQ(busyCalls, 1);
    const struct {
        const char* days;
        const char* upto;
        const char* message;
    } cases[] = {{"0", "30/09/2007", "Total Days must be a whole number above 0."},
                 {"1.5", "30/09/2007", "Total Days must be a whole number above 0."},
                 {"abc", "30/09/2007", "Total Days must be a whole number above 0."},
                 {"366", "", "Please Give A Valid 'Interest Upto' Date."},
                 {"366", "01/04/2008", "The Financial Year is From 01/04/2007 To 31/03/2008"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days + std::string(" ") + c.upto);
        EXPECT_FALSE(Calculate({}, c.days, c.upto));
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(busyCalls, 0);  // refused under the normal pointer
        EXPECT_EQ(Count(R"(FROM "InterestDetail" WHERE "SessionKey" = 'S1')"), 1);
    }
}

TEST_P(InterestRulesTest, ExemptionMarksAreReadSortedAndSavedTogether) {
    // Z1 has the higher category but the lower subcategory, so sorting by subcategory first would
    // put it ahead of the A accounts.
    Account("Z1", 0.0, Value(), "02", "01");
    Account("A2", 0.0, Value(), "01", "02");
    Account("A1", 0.0, Value(), "01", "02");
    // GONE has no account, so it is dropped without failing the read; the other entries are found
    // by the code before the tab.
    auto rows = ReadExemptions(Db(), {"Z1\t", "A2\t", "GONE\t", "A1\t"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].code + rows[1].code + rows[2].code, "A1A2Z1");
    for (auto& r : rows) r.form15H = true;
    // After sorting, index 2 is Z1. The second read asks for Z1 first, yet A1 is still at index 0
    // and Z1 at index 1.
    rows[2].noTds = true;
    SaveExemptions(Db(), rows);
    rows = ReadExemptions(Db(), {"Z1", "A1"});
    EXPECT_TRUE(rows[0].form15H && !rows[0].noTds);
    EXPECT_TRUE(rows[1].form15H && rows[1].noTds);
}

// Two clerks with the panel of the same accounts: the second save finds the
// rows changed since it read them and stores nothing; the first clerk's
// next save goes through.
TEST_P(InterestRulesTest, ASecondClerksMarksAreRefusedOnceTheFirstSaved) {
    Account("A1", 0.0);
    Account("A2", 0.0);
    auto mine = ReadExemptions(Db(), {"A1", "A2"});
    auto theirs = ReadExemptions(Db(), {"A1", "A2"});
    mine[0].form15H = true;
    ASSERT_TRUE(SaveExemptions(Db(), mine));
    // This marks a different account from the one the first clerk changed. The save is still
    // refused as a whole, because the copy also holds A1 as it was before.
    theirs[1].noTds = true;
    EXPECT_FALSE(SaveExemptions(Db(), theirs));
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    // Reads the table afresh on each call, so it reports what was stored rather than either
    // clerk's copy.
    const auto marks = [&] {
        std::string out;
        for (const auto& r : ReadExemptions(Db(), {"A1", "A2"}))
            out += r.code + (r.form15H ? " 15H" : "") + (r.noTds ? " NoTDS" : "") + "; ";
        return out;
    };
    EXPECT_EQ(marks(), "A1 15H; A2; ");
    // The same copy is saved again without a fresh read, so the first save must have left it in
    // step with the table.
    mine[1].noTds = true;
    ASSERT_TRUE(SaveExemptions(Db(), mine)) << prompt.LastMessage();
    EXPECT_EQ(marks(), "A1 15H; A2 NoTDS; ");
}

// The file output holds the payable statement, then the receivable one,
// each account with its postings up to the interest date.
TEST_P(InterestRulesTest, FileHoldsBothStatementsWithTheirPostings) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    Account("CRD", 10000.0);
    Account("DEB", -10000.0);
    // The 500 credit earns about 7.38 against 900.00 on the opening, so DEB stays receivable.
    Move("V9", Day(2007, 9, 1), "DEB", 500.0, true);
    // Dated one day after the interest date, so this voucher must be missing from the file.
    Move("V10", Day(2007, 10, 1), "DEB", 700.0, true);
    ASSERT_TRUE(Calculate({"CRD", "DEB"}));
    // The process id keeps test processes running at the same time from sharing a file.
    const std::string path = std::filesystem::temp_directory_path() / ("interest-" + std::to_string(::getpid()) + ".csv");
    InterestOutput out{"S1", Day(2007, 9, 30), "366", true};
    const ReportOutcome outcome = WriteInterestFile(g, out, path, ExportFormat::Csv);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks on the text, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    const size_t payable = text.find("Interest Payable"), receivable = text.find("Interest Receivable");
    // A missing heading gives npos, the largest size_t, which could satisfy the order checks below
    // by accident.
    ASSERT_NE(payable, std::string::npos);
    ASSERT_NE(receivable, std::string::npos);
    EXPECT_LT(payable, text.find("CRD"));
    EXPECT_LT(text.find("CRD"), receivable);
    EXPECT_LT(receivable, text.find("DEB"));
    EXPECT_NE(text.find("V9"), std::string::npos);
    EXPECT_EQ(text.find("V10"), std::string::npos);
    EXPECT_NE(text.find("Interest on 366 days a year"), std::string::npos);
}

// TEST_P bodies run only once their suite is instantiated with parameters.
DA_ON_BOTH_ENGINES(InterestRulesTest);

}  // namespace
}  // namespace veltrano::test

#include "app/ledger/TrialBalanceExtract.h"

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/app/ledger/LedgerFixture.h"

namespace veltrano::test {
namespace {

class TrialBalanceExtractTest : public LedgerTest {
protected:
    // Every column of every account, to show that an extraction writes none.
    std::string MasterImage() {
        Recordset rs = Db().Query(R"(SELECT * FROM "AccountMaster" ORDER BY "Accountcode")");
        std::string image;
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) image += (rs.Field(i).IsNull() ? std::string("~") : rs.Field(i).AsText()) + "|";
            image += "\n";
        }
        return image;
    }
};

// The panel follows the extraction: each chosen account's opening in list
// order, the turnover pass and each account it updates, "Ready" at the end.
TEST_P(TrialBalanceExtractTest, TellsEachStepInTheStatusPanel) {
    Account("A", 0.0);
    Account("B", -1000.0);
    Post("V1", 1, Day(2007, 5, 10), "B", 100.0, false);
    Post("V1", 2, Day(2007, 5, 10), "A", 100.0, true);
    std::vector<std::string> steps;
    TrialBalanceExtraction e;
    e.sessionKey = "S";
    e.accounts = {"B\tSecond", "A\tFirst"};
    ExtractTrialBalance(g, e, [&](const std::string& text) { steps.push_back(text); });
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 3),
              (std::vector<std::string>{"Generating Opening Balance For Account B",
                                        "Generating Opening Balance For Account A", "Extracting Turnover ..."}));
    EXPECT_EQ(std::set<std::string>(steps.begin() + 3, steps.begin() + 5),
              (std::set<std::string>{"Updating Turnover For Account = A", "Updating Turnover For Account = B"}));
    EXPECT_EQ(steps.back(), "Ready");
}

// A: nil opening; B: 1,000 Dr. B is debited and A credited 7 before May,
// 100 in May, 50 at 23:30 on 31/05 and 20 at midnight starting 01/06. A's
// code holds the characters that the server's array of codes must escape.
TEST_P(TrialBalanceExtractTest, PeriodsCountWholeDaysAndNilOpeningIsCredit) {
    const std::string A = "A\"{1,2}\\'";
    Account(A, 0.0);
    Account("B", -1000.0);
    Account("Z", 0.0);
    const struct {
        const char* voucher;
        Date when;
        double amount;
    } vouchers[] = {{"V0", Day(2007, 4, 20), 7.0},
                    {"V1", Day(2007, 5, 10, 10), 100.0},
                    {"V2", Day(2007, 5, 31, 23, 30), 50.0},
                    {"V3", Day(2007, 6, 1), 20.0}};
    for (const auto& v : vouchers) {
        Post(v.voucher, 1, v.when, "B", v.amount, false);
        Post(v.voucher, 2, v.when, A, v.amount, true);
    }
    const std::string before = MasterImage();

    LedgerPeriod all;
    LedgerPeriod forDay;
    forDay.option = PeriodOption::For;
    forDay.forDate = Day(2007, 5, 31);
    const struct {
        const char* name;
        LedgerPeriod period;
        TbRow a, b;
    } cases[] = {
        {"All", all, {true, 0.0, 177.0, 0.0}, {true, -1000.0, 0.0, 177.0}},
        {"From-To May", FromTo(Day(2007, 5, 1), Day(2007, 5, 31)), {true, 7.0, 150.0, 0.0}, {true, -1007.0, 0.0, 150.0}},
        {"For 31/05", forDay, {true, 107.0, 50.0, 0.0}, {true, -1107.0, 0.0, 50.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Extract("S1", c.period, {A + "\tTitle A", "B\tTitle B", "Z\tTitle Z", "GONE\tDeleted since"});
        auto rows = Extracted("S1");
        ASSERT_EQ(rows.size(), 3u);  // an account that no longer exists is passed over
        for (const auto& [code, want] : {std::pair{A, c.a}, std::pair{std::string("B"), c.b}}) {
            SCOPED_TRACE(code);
            EXPECT_EQ(rows[code].inStatement, want.inStatement);
            EXPECT_DOUBLE_EQ(rows[code].opening, want.opening);
            EXPECT_DOUBLE_EQ(rows[code].credit, want.credit);
            EXPECT_DOUBLE_EQ(rows[code].debit, want.debit);
        }
        EXPECT_EQ(Count(R"(FROM "TrialBalanceWork" WHERE "AccountCode" = 'Z' AND "TBOBCrDr" = ?)", {Value(true)}), 1);
    }
    EXPECT_EQ(MasterImage(), before);
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

// Postings whose codes differ in case from their accounts' (as the stock
// receipt posts its party in capitals) count for those accounts, before the
// period and within it.
TEST_P(TrialBalanceExtractTest, PostingsUnderAnotherCaseCountForTheirAccount) {
    Account("sup1", 0.0);
    Account("Pur", 0.0);
    for (const auto& [voucher, when, amount] :
         {std::tuple{"V1", Day(2007, 4, 20), 7.0}, std::tuple{"V2", Day(2007, 5, 10), 100.0}}) {
        Post(voucher, 1, when, "SUP1", amount, true);
        Post(voucher, 2, when, "PUR", amount, false);
    }
    Extract("S1", FromTo(Day(2007, 5, 1), Day(2007, 5, 31)), {"sup1\t", "Pur\t"});
    auto rows = Extracted("S1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows["sup1"].opening, 7.0);
    EXPECT_DOUBLE_EQ(rows["sup1"].credit, 100.0);
    EXPECT_DOUBLE_EQ(rows["Pur"].opening, -7.0);
    EXPECT_DOUBLE_EQ(rows["Pur"].debit, 100.0);
}

// T takes M1, M2 (its map written with trailing blanks) and, through the
// chain A -> B -> T, A and B. M3's target was not chosen; P and Q map onto
// each other; N's map is blank, so N stands by itself.
TEST_P(TrialBalanceExtractTest, RollsChainsUpAndReportsWhatCannotBeRolled) {
    Account("T", 100.0);
    Account("M1", -30.0, Value("T"));
    Account("M2", -20.0, Value("T  "));
    Account("A", 5.0, Value("B"));
    Account("B", 6.0, Value("T"));
    Account("M3", 40.0, Value("X"));
    Account("X", 0.0);
    Account("P", 1.0, Value("Q"));
    Account("Q", 2.0, Value("P"));
    Account("N", 3.0, Value(" "));
    Post("V1", 1, Day(2007, 5, 1), "M1", 12.5, false);
    Post("V1", 2, Day(2007, 5, 1), "A", 12.5, true);

    Extract("S1", LedgerPeriod{}, {"T\t", "M1\t", "M2\t", "A\t", "B\t", "M3\t", "P\t", "Q\t", "N\t", "T\t"});
    auto rows = Extracted("S1");
    EXPECT_TRUE(rows["T"].inStatement);
    EXPECT_DOUBLE_EQ(rows["T"].opening, 100.0 - 30.0 - 20.0 + 5.0 + 6.0);
    EXPECT_DOUBLE_EQ(rows["T"].debit, 12.5);
    EXPECT_DOUBLE_EQ(rows["T"].credit, 12.5);
    EXPECT_TRUE(rows["N"].inStatement);
    for (const char* mapped : {"M1", "M2", "A", "B", "M3", "P", "Q"}) EXPECT_FALSE(rows[mapped].inStatement) << mapped;

    std::vector<std::string> messages;
    for (const auto& e : prompt.Entries()) messages.push_back(e.text);
    EXPECT_EQ(messages, (std::vector<std::string>{"Improper Mapping For X And  M3", "Improper Mapping For Q And  P",
                                                  "Improper Mapping For P And  Q"}));
}

// Each screen's rows are its own: a second extraction neither reads nor
// removes the first's, and closing one screen clears only its rows.
TEST_P(TrialBalanceExtractTest, SessionsKeepTheirOwnRows) {
    Account("A", 10.0);
    Account("B", -10.0);
    Extract("S1", LedgerPeriod{}, {"A\t"});
    Extract("S2", LedgerPeriod{}, {"A\t", "B\t"});
    EXPECT_EQ(Extracted("S1").size(), 1u);
    EXPECT_EQ(Extracted("S2").size(), 2u);
    ClearTrialBalance(g, "S2");
    EXPECT_EQ(Extracted("S1").size(), 1u);
    EXPECT_EQ(Extracted("S2").size(), 0u);
}

// One large posting and then many small ones on each side: added as
// doubles the turnovers miss the paisa (each small amount is rounded to the
// large running total's last place), added as whole paise they are exact
// and the two sides agree. Half the vouchers fall before the period, so the
// opening (postings before it) is summed the same way.
TEST_P(TrialBalanceExtractTest, TurnoversAddWholePaiseWhereDoublesDrift) {
    const struct {
        const char* name;
        double large;
        double small;
        int count;
        std::int64_t exactPaise;  // large + count * small
    } cases[] = {
        {"tenths", 297682928375.78, 0.10, 500, 29768292842578},
        {"five paise", 987654321012.34, 0.05, 500, 98765432103734},
        {"seven paise", 5000000000000.00, 0.07, 100, 500000000000700},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double plain = c.large;
        for (int i = 0; i < c.count; ++i) plain += c.small;
        ASSERT_NE(ToPaise(plain), c.exactPaise) << "the case no longer shows the drift";

        const std::string dr = std::string("D") + std::to_string(serial), cr = std::string("C") + std::to_string(serial);
        ++serial;
        Account(dr, 0.0);
        Account(cr, 0.0);
        {
            TransactionGuard guard(Db());
            for (int i = 0; i <= c.count; ++i) {
                const std::string voucher = dr + "-" + std::to_string(i);
                const Date when = i <= c.count / 2 ? Day(2007, 4, 10) : Day(2007, 5, 10);
                const double amount = i == 0 ? c.large : c.small;
                ledger::PostToLedger(Db(), 708, voucher, when, 1, 1, amount, dr, "J", false, "");
                ledger::PostToLedger(Db(), 708, voucher, when, 2, 2, amount, cr, "J", true, "");
            }
            guard.Commit();
        }
        const std::int64_t early = ToPaise(c.large) + (c.count / 2) * ToPaise(c.small);
        const std::int64_t late = c.exactPaise - early;
        const struct {
            const char* name;
            LedgerPeriod period;
            std::int64_t opening, turnover;
        } periods[] = {{"all", LedgerPeriod{}, 0, c.exactPaise},
                       {"May", FromTo(Day(2007, 5, 1), Day(2007, 5, 31)), early, late}};
        for (const auto& p : periods) {
            SCOPED_TRACE(p.name);
            Extract("S1", p.period, {dr + "\t", cr + "\t"});
            auto rows = Extracted("S1");
            EXPECT_EQ(ToPaise(rows[cr].credit), p.turnover);
            EXPECT_EQ(ToPaise(rows[dr].debit), p.turnover);
            EXPECT_EQ(ToPaise(rows[cr].opening), p.opening);
            EXPECT_EQ(ToPaise(rows[dr].opening), -p.opening);
            EXPECT_EQ(rows[cr].credit, rows[dr].debit);
        }
    }
}

// The file engine sums the books from the postings' account index alone, in
// its order: no posting's row fetched from the table and no sort of every
// posting again, which made the pass cost more for each posting the larger
// the books. The server plans its own way.
using TrialBalanceFilePlanTest = TrialBalanceExtractTest;

TEST_P(TrialBalanceFilePlanTest, TheBooksAreSummedFromTheAccountIndexAlone) {
    for (const bool period : {false, true}) {
        SCOPED_TRACE(period ? "a period" : "every posting");
        const std::string sql = TrialBalanceTurnoverSql(Dialect(Db()), period);
        Params params;
        const Value may(SqlDate::Ymd(2007, 5, 1)), june(SqlDate::Ymd(2007, 6, 1));
        if (period) params = {may, may, may, may, june};
        std::string plan;
        for (Recordset rs = Db().Query("EXPLAIN QUERY PLAN " + sql, params); !rs.Eof(); rs.MoveNext())
            plan += rs.Field(3).AsText() + "\n";
        EXPECT_NE(plan.find("USING COVERING INDEX Transaction_ix1"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
}

DA_ON_BOTH_ENGINES(TrialBalanceExtractTest);
INSTANTIATE_TEST_SUITE_P(Engines, TrialBalanceFilePlanTest, testing::Values(DbKind::File), DaKindName);

}  // namespace
}  // namespace veltrano::test

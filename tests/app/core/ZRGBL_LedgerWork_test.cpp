#include "app/core/ZRGBL_LedgerWork.h"

#include <tuple>
#include <vector>

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class LedgerWorkTest : public CoreTest {
protected:
    // A journal line and its posting: the journal pass finds the line by
    // voucher, year and entry number.
    void Journal(const std::string& voucher, int entry, const SqlDate& date, const std::string& account,
                 double amount, bool credit) {
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", voucher}, {"Year", 708}, {"EntryNo", entry}, {"VoucherDate", date},
                {"accountNo", account}, {"Amount", amount}, {"Crdr", credit}, {"Narration", "n" + voucher}});
        Insert(*Company(), "Transaction",
               {{"Voucherno", voucher}, {"Year", 708}, {"Entryno", entry}, {"Detailentryno", entry},
                {"Date", date}, {"Accountno", account}, {"Amount", amount}, {"Crdr", credit}, {"Type", "J"}});
    }

    // 1,000 Dr at the start of the year and a credit of 300 before May.
    void DebitOpeningWithEarlyCredit(const std::string& code) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", code}, {"Accounttitle", code}, {"Openingbal", 1000.0}, {"Obcrdr", false}});
        Journal("J1" + code, 1, SqlDate::Ymd(2007, 4, 10), code, 300.0, true);
    }

    LedgerBuild Build(const std::string& session, const std::string& account) {
        LedgerBuild b;
        b.sessionKey = session;
        b.fromDate = *Date::FromParts(2007, 5, 1);
        b.toDate = *Date::FromParts(2007, 5, 31);
        b.accountCode = account;
        return b;
    }

    using Line = std::tuple<std::string, std::string, double, bool, std::int64_t>;
    std::vector<Line> Lines(const std::string& session) {
        Recordset rs = Db().Query(
            R"(SELECT "accountno", "voucherno", "amount", "crdr", "SrNo" FROM "Ledger" WHERE "SessionKey" = ?
                ORDER BY "voucherno", "amount")",
            {session});
        std::vector<Line> lines;
        for (; !rs.Eof(); rs.MoveNext()) {
            lines.emplace_back(rs["accountno"].TextOr(""), rs["voucherno"].TextOr(""), rs["amount"].AsDouble(),
                               rs["crdr"].AsBool(), rs["SrNo"].IntOr(-1));
        }
        return lines;
    }
};

TEST_P(LedgerWorkTest, OpeningBalanceNetsPostingsBeforeTheFromDate) {
    DebitOpeningWithEarlyCredit("A1");
    Journal("J9", 1, SqlDate::Ymd(2007, 5, 1), "A1", 40.0, false);  // on the day itself: not opening
    EXPECT_DOUBLE_EQ(GetOpeningBalance(g, "A1", Date::FromParts(2007, 5, 1)), -700.0);
    EXPECT_DOUBLE_EQ(GetOpeningBalance(g, "A1", Date::FromParts(2007, 5, 2)), -740.0);
    EXPECT_DOUBLE_EQ(GetOpeningBalance(g, "A1", std::nullopt), -1000.0);
    EXPECT_DOUBLE_EQ(GetOpeningBalance(g, "NOSUCH", Date::FromParts(2007, 5, 1)), 0.0);

    std::vector<std::string> steps;
    BuildLedgerTables(g, Build("S1", "A1"), [&](const std::string& s) { steps.push_back(s); });
    Recordset ob = Db().Query(R"(SELECT "AccountNo", "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = ?)",
                              {"S1"});
    ASSERT_EQ(ob.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ob["OpeningBal"].AsDouble(), 700.0);
    EXPECT_FALSE(ob["crdr"].AsBool());  // Dr
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "Deleting Previous Entries Form Ledger ...");
    EXPECT_EQ(steps.back(), "Ready");
}

// Two debit lines of one voucher share the number of the later one; the
// account's credit side counts on its own; the day after the period is out.
TEST_P(LedgerWorkTest, NumbersLinesPerAccountAndSide) {
    DebitOpeningWithEarlyCredit("A1");
    Journal("J2", 1, SqlDate::Ymd(2007, 5, 10), "A1", 50.0, false);
    Journal("J2", 2, SqlDate::Ymd(2007, 5, 10), "A1", 25.0, false);
    Journal("J3", 1, SqlDate::YmdHms(2007, 5, 31, 23, 30, 0), "A1", 80.0, true);
    Journal("J4", 1, SqlDate::Ymd(2007, 6, 1), "A1", 99.0, true);
    BuildLedgerTables(g, Build("S1", "A1"));
    std::vector<Line> expected = {{"A1", "J2", 25.0, false, 2}, {"A1", "J2", 50.0, false, 2}, {"A1", "J3", 80.0, true, 1}};
    EXPECT_EQ(Lines("S1"), expected);
}

TEST_P(LedgerWorkTest, SessionsBuildingAtOnceSeeOnlyTheirOwnRows) {
    DebitOpeningWithEarlyCredit("A1");
    DebitOpeningWithEarlyCredit("B1");
    Journal("JA", 1, SqlDate::Ymd(2007, 5, 3), "A1", 10.0, false);
    Journal("JB", 1, SqlDate::Ymd(2007, 5, 4), "B1", 20.0, true);

    ZRGBL other;  // a second user on a second connection to the same company
    other.gCompanyDb = std::make_shared<Connection>(Db().ConnectionString());
    other.gCompanyDb->Open();
    other.gYearCode = g.gYearCode;

    BuildLedgerTables(g, Build("USER1", "A1"));
    BuildLedgerTables(other, Build("USER2", "B1"));
    BuildLedgerTables(g, Build("USER1", "A1"));  // a rebuild replaces only its own rows

    EXPECT_EQ(Lines("USER1"), (std::vector<Line>{{"A1", "JA", 10.0, false, 1}}));
    EXPECT_EQ(Lines("USER2"), (std::vector<Line>{{"B1", "JB", 20.0, true, 1}}));
    EXPECT_EQ(Count(R"(FROM "LedgerOB" WHERE "SessionKey" = ?)", {"USER2"}), 1);
    other.gCompanyDb->Close();
}

TEST_P(LedgerWorkTest, ListBuildsEachAccountAndPlaceholdersStandForQuietOnes) {
    DebitOpeningWithEarlyCredit("A1");
    Insert(*Company(), "AccountMaster", {{"Accountcode", "Q1"}, {"Accounttitle", "Quiet"}});
    std::vector<std::string> list = {"A1\tFirst", "Q1\tQuiet"};
    LedgerBuild build = Build("S1", "");
    build.accountList = &list;
    BuildLedgerTables(g, build);
    EXPECT_EQ(Lines("S1"), (std::vector<Line>{{"A1", "", 0.0, false, -1}, {"Q1", "", 0.0, false, -1}}));
    Recordset ob = Db().Query(R"(SELECT "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = ? AND "AccountNo" = ?)",
                              {"S1", "Q1"});
    EXPECT_DOUBLE_EQ(ob["OpeningBal"].AsDouble(), 0.0);
    EXPECT_TRUE(ob["crdr"].AsBool());  // nil counts as credit
}

// A row that cannot be written stops the build; the session keeps what it
// had instead of a view with an account silently missing.
TEST_P(LedgerWorkTest, BuildFailsLoudlyAndKeepsTheSessionsRows) {
    DebitOpeningWithEarlyCredit("A1");
    Journal("JA", 1, SqlDate::Ymd(2007, 5, 3), "A1", 10.0, false);
    BuildLedgerTables(g, Build("S1", "A1"));
    std::vector<std::string> twice = {"A1\tFirst", "A1\tAgain"};
    LedgerBuild build = Build("S1", "");
    build.accountList = &twice;
    EXPECT_EQ(ErrorOf([&] { BuildLedgerTables(g, build); }).Number(), kErrDuplicateKey);
    EXPECT_EQ(Lines("S1"), (std::vector<Line>{{"A1", "JA", 10.0, false, 1}}));
    EXPECT_FALSE(Db().InTransaction());
}

TEST_P(LedgerWorkTest, StockInHandSumsReceiptsLessDraws) {
    Insert(*Company(), "Stock", {{"StockID", "R1"}, {"DocNo", "1"}, {"DocType", "11"}, {"Consignee", "GD1"}});
    Insert(*Company(), "Stock", {{"StockID", "R2"}, {"DocNo", "2"}, {"DocType", "11"}, {"Consignee", "GD2"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "R1001"}, {"StockId", "R1"}, {"ItemCode", "IT"}, {"Quantity", 10.0}});
    Insert(*Company(), "StockItem", {{"StockItemId", "R2001"}, {"StockId", "R2"}, {"ItemCode", "IT"}, {"Quantity", 5.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "D1001"}, {"StockItemInId", "R1001"}, {"Quantity", 4.0}});
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT", 1, "  "), 11.0);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT", 1, "GD2"), 5.0);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "NONE", 1, ""), 0.0);
}

DA_ON_BOTH_ENGINES(LedgerWorkTest);

}  // namespace
}  // namespace veltrano::test

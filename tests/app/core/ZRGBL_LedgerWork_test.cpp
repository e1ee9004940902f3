#include "app/core/ZRGBL_LedgerWork.h"

#include <tuple>
#include <utility>
#include <vector>

#include "data/stock/StockFigures.h"
#include "platform/db/TransactionGuard.h"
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
    // The lines are the building connection's own: read them on it.
    std::vector<Line> Lines(const std::string& session, Connection* on = nullptr) {
        Recordset rs = (on ? *on : Db()).Query(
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

// A credit note typed J2 beside the journal J2 is another voucher: its line
// on the same side counts on its own.
TEST_P(LedgerWorkTest, AVoucherOfAnotherKindUnderTheSameNumberIsNumberedApart) {
    DebitOpeningWithEarlyCredit("A1");
    Journal("J2", 1, SqlDate::Ymd(2007, 5, 10), "A1", 50.0, true);
    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "J2"}, {"Year", 708}, {"CrDr", true}});
    Insert(*Company(), "Transaction",
           {{"Voucherno", "J2"}, {"Year", 708}, {"Entryno", 1}, {"Detailentryno", 0},
            {"Date", SqlDate::Ymd(2007, 5, 10)}, {"Accountno", "A1"}, {"Amount", 70.0}, {"Crdr", true}, {"Type", "C"}});
    BuildLedgerTables(g, Build("S1", "A1"));
    EXPECT_EQ(Lines("S1"), (std::vector<Line>{{"A1", "J2", 50.0, true, 2}, {"A1", "J2", 70.0, true, 1}}));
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
    EXPECT_EQ(Lines("USER2", other.gCompanyDb.get()), (std::vector<Line>{{"B1", "JB", 20.0, true, 1}}));
    EXPECT_TRUE(Lines("USER2").empty()) << "one connection's lines stay out of another's";
    Recordset ob = other.gCompanyDb->Query(R"(SELECT COUNT(*) AS "n" FROM "LedgerOB" WHERE "SessionKey" = ?)", {"USER2"});
    EXPECT_EQ(ob["n"].IntOr(0), 1);
    ob.Close();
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

// Every step's text reaches the status panel on both engines, each as its
// pass starts: the journal lines are not there yet when "Journal Entries ..."
// shows, and are there when the next pass begins.
TEST_P(LedgerWorkTest, StatusTextsShowEachPassAsItStarts) {
    DebitOpeningWithEarlyCredit("A1");
    Journal("J2", 1, SqlDate::Ymd(2007, 5, 10), "A1", 50.0, false);
    std::vector<std::pair<std::string, std::int64_t>> seen;
    BuildLedgerTables(g, Build("S1", "A1"), [&](const std::string& text) {
        seen.emplace_back(text, Count(R"(FROM "Ledger" WHERE "SessionKey" = ? AND "voucherno" = ?)", {"S1", "J2"}));
    });
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"Deleting Previous Entries Form Ledger ...", 0},
        {"Extracting Opening Balances ...", 0},
        {"Cash Bank Entries ...", 0},
        {"Journal Entries ...", 0},
        {"Purchase Entries ...", 1},
        {"Sales Entries ...", 1},
        {"Credit Note Entries ...", 1},
        {"Debit Note Entries ...", 1},
        {"Arranging Entries ...", 1},
        {"Ready", 1},
    };
    EXPECT_EQ(seen, expected);
}

// A mapped account whose target has no opening-balance row in the build is
// reported (OK only) and the build goes on; an empty map names no account.
// A target in the build takes the mapped balance, and no message comes.
TEST_P(LedgerWorkTest, MappingOntoAnAccountOutsideTheBuildIsReported) {
    auto account = [&](const std::string& code, double opening, bool credit, Value map) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", code}, {"Accounttitle", code}, {"Openingbal", opening}, {"Obcrdr", credit},
                {"AccountMap", map}});
    };
    account("A1", 100.0, true, Value());      // no map: its own account
    account("B1", 10.0, true, Value("B1 "));  // onto itself
    account("C1", 30.0, false, Value("A1"));  // onto an account of the build
    account("M1", 5.0, true, Value("T1"));    // onto one outside it
    account("M2", 7.0, true, Value(""));      // blank: stands by itself
    account("T1", 1.0, true, Value());
    std::vector<std::string> list = {"M2\t", "A1\t", "B1\t", "C1\t", "M1\t"};
    LedgerBuild build = Build("S1", "");
    build.accountList = &list;
    std::vector<std::string> steps;
    prompt.Clear();
    BuildLedgerTables(g, build, [&](const std::string& text) { steps.push_back(text); });

    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].text, "Improper Mapping For T1 And  M1");
    for (const auto& e : prompt.Entries()) {
        EXPECT_EQ(e.kind, RecordingPrompt::Kind::Message);
        EXPECT_EQ(e.buttons, Buttons::Ok);
    }
    EXPECT_EQ(steps.back(), "Ready");
    Recordset ob = Db().Query(
        R"(SELECT "AccountNo", "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = ? ORDER BY "AccountNo")",
        {"S1"});
    std::vector<std::tuple<std::string, double, bool>> balances;
    for (; !ob.Eof(); ob.MoveNext())
        balances.emplace_back(ob["AccountNo"].AsText(), ob["OpeningBal"].AsDouble(), ob["crdr"].AsBool());
    const std::vector<std::tuple<std::string, double, bool>> expected = {
        {"A1", 70.0, true}, {"B1", 10.0, true}, {"M2", 7.0, true}};
    EXPECT_EQ(balances, expected);
}

// A side is decided on the figure rounded to paise, and that figure is what
// is stored: -0.004 is nil (credit), not a debit of 0.00, both for a balance
// read from the books and for one summed up by the roll-up.
TEST_P(LedgerWorkTest, SideIsDecidedOnTheSumRoundedToPaise) {
    auto account = [&](const std::string& code, double opening, bool credit, Value map = Value()) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", code}, {"Accounttitle", code}, {"Openingbal", opening}, {"Obcrdr", credit},
                {"AccountMap", map}});
    };
    account("N1", 0.004, false);   // -0.004
    account("H1", 150.005, false);  // -150.005
    account("P1", 0.3, false);      // -0.3 and two postings that take it to about -0.004 ...
    Journal("JP", 1, SqlDate::Ymd(2007, 4, 10), "P1", 0.1, true);
    Journal("JP", 2, SqlDate::Ymd(2007, 4, 11), "P1", 0.196, true);
    account("R1", 0.3, true);  // 0.30 Cr less 0.10 and 0.20 Dr rolled up: a hair below zero
    account("R2", 0.1, false, Value("R1"));
    account("R3", 0.2, false, Value("R1"));
    std::vector<std::string> list = {"N1\t", "H1\t", "P1\t", "R1\t", "R2\t", "R3\t"};
    LedgerBuild build = Build("S1", "");
    build.accountList = &list;
    BuildLedgerTables(g, build);

    const struct Case {
        const char* account;
        double amount;
        bool credit;
    } cases[] = {{"N1", 0.0, true}, {"H1", 150.01, false}, {"P1", 0.0, true}, {"R1", 0.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        Recordset ob = Db().Query(
            R"(SELECT "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = ? AND "AccountNo" = ?)",
            {"S1", c.account});
        ASSERT_EQ(ob.RecordCount(), 1);
        EXPECT_EQ(ob["OpeningBal"].AsDouble(), c.amount);
        EXPECT_EQ(ob["crdr"].AsBool(), c.credit);
    }
}

TEST_P(LedgerWorkTest, StockInHandSumsReceiptsLessDraws) {
    Insert(*Company(), "Stock", {{"StockID", "R1"}, {"DocNo", "1"}, {"DocType", "11"}, {"Consignee", "GD1"}});
    Insert(*Company(), "Stock", {{"StockID", "R2"}, {"DocNo", "2"}, {"DocType", "11"}, {"Consignee", "GD2"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "R1001"}, {"StockId", "R1"}, {"ItemCode", "IT"}, {"Quantity", 10.0}});
    Insert(*Company(), "StockItem", {{"StockItemId", "R2001"}, {"StockId", "R2"}, {"ItemCode", "IT"}, {"Quantity", 5.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "D1001"}, {"StockItemInId", "R1001"}, {"Quantity", 4.0}});
    {
        // Rows written past the saves get their stored figures as a save's
        // re-check gives them.
        TransactionGuard save(Db());
        const std::vector<std::string> lines{"R1001", "R2001"};
        MoveStockFigures(Db(), lines);
        save.Commit();
    }
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT", 1, "  "), 11.0);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT", 1, "GD2"), 5.0);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "NONE", 1, ""), 0.0);
}

DA_ON_BOTH_ENGINES(LedgerWorkTest);

}  // namespace
}  // namespace veltrano::test

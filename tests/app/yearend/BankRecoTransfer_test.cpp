/*
 * Runs the bank reconciliation transfer between an open year 708 and the next year, on both a file
 * and a server database, and checks where each voucher line and its clearing end up. Each test
 * first lays vouchers in either year with Open and Carried, then calls Run, then reads the stored
 * rows back as short Clearing texts. Rows are compared rather than the outcome alone, since a line
 * can be right in one year and wrong in the other.
 */
#include "app/yearend/BankRecoTransfer.h"
#include "tests/app/yearend/NextYearFixture.h"

namespace veltrano::test {
namespace {

// A line's clearing as stored: "-" when the line is not there, "open"
// when uncleared, else the clearing day.
using Clearing = std::string;

class BankRecoTransferTest : public NextYearTest {
protected:
    // The voucher and year here are the line's key; AddLine doesn't take them from the header, so
    // each spec has to repeat the ones given to Open or Carried. An empty `on` is stored as a null
    // ClearingDate, independently of `cleared`.
    struct LineSpec {
        const char* voucher;
        int year;
        int entry;
        bool cleared;
        std::optional<SqlDate> on;
        double amount = 10.0;
        const char* cheque = "100001";
    };

    // A null holder writes to the next year, any other to the books it points to. The account
    // decides whether the voucher's lines are carried: BK1 is the bank, CA1 is cash.
    void AddVoucher(daCommon* holder, const char* voucher, int year, const char* account) {
        const std::initializer_list<Cell> row = {{"VoucherNo", voucher}, {"Year", year}, {"AccountCode", account},
                                                 {"VoucherDate", SqlDate::Ymd(2008, 3, 1)}, {"Amount", 10.0}};
        if (holder) {
            Insert(*holder, "CashHeader", row);
        } else {
            NextInsert("CashHeader", row);
        }
    }
    void AddLine(daCommon* holder, const LineSpec& l) {
        const std::initializer_list<Cell> row = {
            {"VoucherNo", l.voucher},  {"Year", l.year},    {"EntryNo", l.entry},
            {"AccountNo", "PA1"},      {"Amount", l.amount}, {"InstrumentNo", l.cheque},
            {"Cleared", l.cleared},    {"ClearingDate", l.on ? Value(*l.on) : Value()}};
        if (holder) {
            Insert(*holder, "CashDetail", row);
        } else {
            NextInsert("CashDetail", row);
        }
    }
    void Open(const char* voucher, int year, const char* account, std::initializer_list<LineSpec> ls) {
        AddVoucher(Company().get(), voucher, year, account);
        for (const LineSpec& l : ls) AddLine(Company().get(), l);
    }
    // The header is put on BK1, so these rows look like those an earlier run carried, or like the
    // next year's own bank voucher when the year is 809.
    void Carried(const char* voucher, int year, std::initializer_list<LineSpec> ls) {
        AddVoucher(nullptr, voucher, year, "BK1");
        for (const LineSpec& l : ls) AddLine(nullptr, l);
    }

    // The two odd states get texts of their own: "open?" is an uncleared line still holding a
    // date, "cleared" a cleared line without one. No test expects either, so a run that updates
    // just one of the two columns fails the comparison.
    static Clearing Read(Connection& db, const char* voucher, int year, int entry) {
        Recordset rs = db.Query("SELECT \"Cleared\", \"ClearingDate\" FROM \"CashDetail\" WHERE \"VoucherNo\" = ? AND"
                                " \"Year\" = ? AND \"EntryNo\" = ?",
                                {voucher, year, entry});
        if (rs.Eof()) return "-";
        if (!rs.Field(0).BoolOr(false)) return rs.Field(1).IsNull() ? "open" : "open?";
        return rs.Field(1).IsNull() ? "cleared" : IsoDay(rs.Field(1));
    }
    Clearing OpenYear(const char* voucher, int year, int entry) { return Read(Db(), voucher, year, entry); }
    Clearing NextYear(const char* voucher, int year, int entry) { return Read(Next(), voucher, year, entry); }
    // Exactly one header counts as present, so a header carried twice fails the expectations that
    // it is there.
    bool NextHeader(const char* voucher, int year) {
        return Next()
                   .Scalar("SELECT COUNT(*) FROM \"CashHeader\" WHERE \"VoucherNo\" = ? AND \"Year\" = ?", {voucher, year})
                   .AsInt() == 1;
    }

    // The next year's connection is closed first because the run opens that database exclusively.
    // Emptying `lines` lets a second run be compared with the same StageLines.
    yearend::TransferOutcome Run() {
        CloseNext();
        lines.clear();
        return yearend::RunBankRecoTransfer(g, request, hooks);
    }
    // The stages are the same for both kinds except the last but one, which depends on the
    // database kind.
    std::vector<std::string> StageLines() const {
        std::vector<std::string> out = {"Bank Reconciliation Transfer Started!", "Opening Next FY Database Exclusively...",
                                        "Check clearing date is within Financial year...",
                                        "Remove previously transfered entries...", "Copying uncleared entries..."};
        out.push_back(GetParam() == DbKind::File ? "Creating definition file..." : "Closing the connections...");
        out.push_back("Bank Reconciliation Transfer Completed!");
        return out;
    }
};

TEST_P(BankRecoTransferTest, CarriesOutstandingLinesAndMovesClearingsToTheirYear) {
    const auto d = [](int y, int m, int day) { return std::optional<SqlDate>(SqlDate::Ymd(y, m, day)); };
    Open("V1", 708, "BK1", {{"V1", 708, 1, true, d(2008, 4, 3)},   // cleared after the year's end
                            {"V1", 708, 2, true, d(2008, 3, 31)},  // cleared within it
                            {"V1", 708, 3, false, {}}});
    Open("V2", 708, "CA1", {{"V2", 708, 1, false, {}}});  // cash: never carried
    Open("V3", 607, "BK1", {{"V3", 607, 1, false, {}}});  // carried into 2007-08 earlier
    Open("V4", 708, "BK1", {{"V4", 708, 1, false, {}}});
    Carried("V4", 708, {{"V4", 708, 1, true, d(2008, 3, 28)}});  // the next year cleared it in the old year
    // The line is in both years with different amounts: the run has to bring the open year's 75.00
    // over the carried 70.00 and still keep the clearing of 10 April made in the next year.
    Open("V5", 708, "BK1", {{"V5", 708, 1, false, {}, 75.0}});
    Carried("V5", 708, {{"V5", 708, 1, true, d(2008, 4, 10), 70.0}});
    Carried("V9", 708, {{"V9", 708, 1, false, {}}});  // deleted from the open year since
    // The next year's own voucher of the same number.
    Carried("V1", 809, {{"V1", 809, 1, false, {}}});

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Run().ok) << (lines.empty() ? "" : lines.back());
        EXPECT_EQ(lines, StageLines());
        EXPECT_EQ(OpenYear("V1", 708, 1), "open");
        EXPECT_EQ(NextYear("V1", 708, 1), "2008-04-03");
        EXPECT_EQ(OpenYear("V1", 708, 2), "2008-03-31");
        EXPECT_EQ(NextYear("V1", 708, 2), "-");
        EXPECT_EQ(NextYear("V1", 708, 3), "open");
        EXPECT_TRUE(NextHeader("V1", 708));
        EXPECT_EQ(NextYear("V2", 708, 1), "-");
        EXPECT_FALSE(NextHeader("V2", 708));
        EXPECT_EQ(NextYear("V3", 607, 1), "open");
        EXPECT_TRUE(NextHeader("V3", 607));
        EXPECT_EQ(OpenYear("V4", 708, 1), "2008-03-28");
        EXPECT_EQ(NextYear("V4", 708, 1), "-");
        EXPECT_FALSE(NextHeader("V4", 708));
        EXPECT_EQ(NextYear("V5", 708, 1), "2008-04-10");
        EXPECT_DOUBLE_EQ(Next().Scalar("SELECT \"Amount\" FROM \"CashDetail\" WHERE \"VoucherNo\" = 'V5'").AsDouble(), 75.0);
        EXPECT_EQ(NextYear("V9", 708, 1), "-");
        EXPECT_FALSE(NextHeader("V9", 708));
        EXPECT_EQ(NextYear("V1", 809, 1), "open");
        EXPECT_TRUE(NextHeader("V1", 809));
    }
}

TEST_P(BankRecoTransferTest, ALineClearedInBothYearsIsSettledByOneQuestion) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Each answer needs fresh books, as the first round's run has already settled V6. The hook
        // is set after SetUp and refers to this round's `asked` and `yes`.
        TearDown();
        SetUp();
        Open("V6", 708, "BK1", {{"V6", 708, 1, true, SqlDate::Ymd(2008, 3, 30), 10.0, "123456"}});
        Carried("V6", 708, {{"V6", 708, 1, true, SqlDate::Ymd(2008, 4, 5), 10.0, "123456"}});
        std::vector<std::string> asked;
        hooks.ask = [&](const std::string& q) {
            asked.push_back(q);
            return yes;
        };
        ASSERT_TRUE(Run().ok);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0],
                  "Cheque No= '123456' cleared in both Financial Year. \r\n"
                  "With date '30/03/2008' in current Financial Year \r\n"
                  "and date '05/04/2008' in next Financial year \r\n"
                  "Which date you want to keep for clearing? \r\n"
                  "Select 'Yes' for current Financial Year clearing or 'No' for next Financial Year clearing. \r\n");
        // Yes keeps 30 March here and drops the carried line; No reopens the line here and leaves
        // 5 April in the next year.
        EXPECT_EQ(OpenYear("V6", 708, 1), yes ? "2008-03-30" : "open");
        EXPECT_EQ(NextYear("V6", 708, 1), yes ? "-" : "2008-04-05");
        EXPECT_EQ(NextHeader("V6", 708), !yes);  // the header goes with its last line
        // Either answer leaves a clearing in one year only, so the second run has nothing to ask.
        ASSERT_TRUE(Run().ok);
        EXPECT_EQ(asked.size(), 1u);
    }
}

// V6 is there to raise the question, V7 is the line that changes meanwhile, and V8 is a plain move
// that would show a partial write.
TEST_P(BankRecoTransferTest, AClearingMadeWhileTheQuestionsWereAskedStopsTheRun) {
    Open("V6", 708, "BK1", {{"V6", 708, 1, true, SqlDate::Ymd(2008, 3, 30)}});
    Carried("V6", 708, {{"V6", 708, 1, true, SqlDate::Ymd(2008, 4, 5)}});
    Open("V7", 708, "BK1", {{"V7", 708, 1, false, {}}});
    Carried("V7", 708, {{"V7", 708, 1, true, SqlDate::Ymd(2008, 4, 6)}});
    Open("V8", 708, "BK1", {{"V8", 708, 1, true, SqlDate::Ymd(2008, 4, 2)}});
    // Another clerk clears V7 in the open year while the box is up.
    hooks.ask = [&](const std::string&) {
        // The clerk has a connection of its own to the open year. V7 was open here and cleared on
        // 6 April in the next year; dated 29 March here as well, it is now cleared in both years
        // without having been asked about.
        Connection clerk(g.gConnectionString);
        clerk.Open();
        clerk.Execute("UPDATE \"CashDetail\" SET \"Cleared\" = ?, \"ClearingDate\" = ? WHERE \"VoucherNo\" = 'V7'",
                      {true, SqlDate::Ymd(2008, 3, 29)});
        return true;
    };
    const auto outcome = Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("Run again"), std::string::npos) << outcome.message;
    EXPECT_EQ(lines.back(), yearend::kNothingWritten);
    // Neither year changed: V8's clearing after the year's end stays.
    EXPECT_EQ(OpenYear("V8", 708, 1), "2008-04-02");
    EXPECT_EQ(NextYear("V8", 708, 1), "-");
    // The answer was Yes, which would have removed this carried line; finding it still cleared
    // shows the answer was not applied either.
    EXPECT_EQ(NextYear("V6", 708, 1), "2008-04-05");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BankRecoTransferTest, testing::Values(DbKind::File, DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test

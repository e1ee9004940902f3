#include "app/yearend/BalanceTransfer.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/yearend/NextYearFixture.h"

namespace veltrano::test {
namespace {

struct NextBalance {
    double opening = 0;
    bool openingCredit = false;
    double closing = 0;
    bool closingCredit = false;
    friend bool operator==(const NextBalance&, const NextBalance&) = default;
};

void PrintTo(const NextBalance& b, std::ostream* os) {
    *os << b.opening << (b.openingCredit ? " Cr / " : " Dr / ") << b.closing << (b.closingCredit ? " Cr" : " Dr");
}

class BalanceTransferTest : public NextYearTest {
protected:
    void SetUp() override {
        NextYearTest::SetUp();
        if (HasFailure()) return;
        // Category 91 of the balance sheet, 92 of the profit and loss.
        Insert(*Company(), "CategoryMaster", {{"Categorycode", "91"}, {"Subcategorycode", "01"}, {"Crdr", -1}});
        Insert(*Company(), "CategoryMaster", {{"Categorycode", "92"}, {"Subcategorycode", "01"}, {"Crdr", 1}});
        NextInsert("CategoryMaster", {{"Categorycode", "91"}, {"Subcategorycode", "01"}, {"Crdr", -1}});
        NextInsert("CategoryMaster", {{"Categorycode", "92"}, {"Subcategorycode", "01"}, {"Crdr", 1}});
    }
    void OpenAccount(const char* code, const char* category, double closing, const char* title = nullptr) {
        Insert(*Company(), "AccountMaster", {{"Categorycode", category}, {"Subcategorycode", "01"}, {"Accountcode", code},
                                             {"Accounttitle", title ? title : code}, {"Closingbal", closing},
                                             {"Cbcrdr", closing >= 0}});
    }
    void NextAccount(const char* code, const char* category, NextBalance b, const char* title = nullptr) {
        NextInsert("AccountMaster", {{"Categorycode", category}, {"Subcategorycode", "01"}, {"Accountcode", code},
                                     {"Accounttitle", title ? title : code}, {"Openingbal", b.opening},
                                     {"Obcrdr", b.openingCredit}, {"Closingbal", b.closing}, {"Cbcrdr", b.closingCredit}});
    }
    NextBalance Balance(const char* code) {
        Recordset rs = Next().Query(
            "SELECT \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Cbcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?",
            {std::string(code)});
        if (rs.Eof()) return {};
        return {rs.Field(0).AsDouble(), rs.Field(1).AsBool(), rs.Field(2).AsDouble(), rs.Field(3).AsBool()};
    }
    // A journal on the old year's last day, posted after the next year was made.
    void LateJournal(const char* voucher, const char* debit, const char* credit, double amount) {
        Connection& books = *Company()->Connection();
        TransactionGuard late(books);
        const Date day = *Date::FromParts(2008, 3, 31);
        ledger::PostToLedger(books, 708, voucher, day, 1, 1, amount, debit, "J", false, "");
        ledger::PostToLedger(books, 708, voucher, day, 2, 2, amount, credit, "J", true, "");
        late.Commit();
    }
    yearend::TransferOutcome Run() {
        CloseNext();
        lines.clear();
        return yearend::RunBalanceTransfer(g, request, hooks);
    }
};

TEST_P(BalanceTransferTest, CarriesClosingBalancesKeepingTheNextYearsMovement) {
    // The worked example: 1,500 Dr closing; the next year opened 1,200 Dr
    // and stands at 300 Cr.
    OpenAccount("A1", "91", -1500.0);
    NextAccount("A1", "91", {1200.0, false, 300.0, true});
    // Zero carries as a credit; an account without next-year postings
    // closes at the carried figure; amounts go at paise.
    OpenAccount("A2", "91", 0.0);
    NextAccount("A2", "91", {50.0, false, -50.0, false});
    OpenAccount("A3", "91", 250.004);
    NextAccount("A3", "91", {0.0, true, 0.0, true});
    // Not carried: profit and loss here, or there; titles differing;
    // missing in the next year.
    OpenAccount("PL", "92", 700.0);
    NextAccount("PL", "92", {0.0, true, 10.0, true});
    OpenAccount("B1", "91", 900.0);
    NextAccount("B1", "92", {0.0, true, 10.0, true});
    OpenAccount("T1", "91", 900.0, "Bank");
    NextAccount("T1", "91", {0.0, true, 10.0, true}, "BANK");
    OpenAccount("M1", "91", 900.0, "Gone");
    // The year's result (PL's 700.00 Cr) goes to the net profit account,
    // which the first run opened at it.
    OpenAccount("NP1", "91", 0.0, "Net Profit");
    NextAccount("NP1", "91", {700.0, true, 700.0, true}, "Net Profit");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Run().ok);
        EXPECT_EQ(Balance("A1"), (NextBalance{1500.0, false, 0.0, true}));
        EXPECT_EQ(Balance("A2"), (NextBalance{0.0, true, 0.0, true}));
        EXPECT_EQ(Balance("A3"), (NextBalance{250.0, true, 250.0, true}));
        EXPECT_EQ(Balance("PL"), (NextBalance{0.0, true, 10.0, true}));
        EXPECT_EQ(Balance("B1"), (NextBalance{0.0, true, 10.0, true}));
        EXPECT_EQ(Balance("T1"), (NextBalance{0.0, true, 10.0, true}));
        EXPECT_EQ(Balance("NP1"), (NextBalance{700.0, true, 700.0, true}));
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "Account Closing Balance Syncronisation Started!",
                             "Opening Next FY Database Exclusively...",
                             "B1 B1 does not exist in 2008-2009",
                             "M1 Gone does not exist in 2008-2009",
                             "T1 Bank does not match in 2008-2009----",
                             "----T1 BANK",
                             "Account Closing Balance Syncronisation Completed!",
                         }));
    }

    // A late journal of 500.00 in the old year, income against A1: the run
    // again gives the openings a first run on those books would.
    LateJournal("J3/050", "A1", "PL", 500.0);
    ASSERT_TRUE(Run().ok);
    EXPECT_EQ(Balance("NP1"), (NextBalance{1200.0, true, 1200.0, true}));
    EXPECT_EQ(Balance("A1"), (NextBalance{2000.0, false, -500.0, false}));
    EXPECT_EQ(Balance("PL"), (NextBalance{0.0, true, 10.0, true}));
}

// The closing stock's journal changed after the new year was made: the run
// moves the opening stock OP1 and CK1 as a first run on the final books
// would, keeps the next year's own closing-stock journal on top, and gives
// the same when run again.
TEST_P(BalanceTransferTest, ALateChangeOfTheClosingStockMovesTheOpeningStockAsAFirstRunWould) {
    // Category 93 of the trading account.
    Insert(*Company(), "CategoryMaster", {{"Categorycode", "93"}, {"Subcategorycode", "01"}, {"Crdr", 2}});
    NextInsert("CategoryMaster", {{"Categorycode", "93"}, {"Subcategorycode", "01"}, {"Crdr", 2}});
    // The first run's books: 1,000.00 of stock journaled, 300.00 opening
    // stock, the result 700.00 in NP1; the next year opened from them and
    // journaled its own closing stock of 400.00.
    OpenAccount("CK1", "91", -1000.0, "Closing Stock");
    OpenAccount("CS1", "93", 1000.0, "Closing Stock");
    OpenAccount("OP1", "93", -300.0, "Opening Stock");
    OpenAccount("NP1", "91", 0.0, "Net Profit");
    NextAccount("CK1", "91", {0.0, true, -400.0, false}, "Closing Stock");
    NextAccount("CS1", "93", {0.0, true, 400.0, true}, "Closing Stock");
    NextAccount("OP1", "93", {1000.0, false, -1000.0, false}, "Opening Stock");
    NextAccount("NP1", "91", {700.0, true, 700.0, true}, "Net Profit");

    // A late correction of the stock by 250.00 more.
    LateJournal("J3/051", "CK1", "CS1", 250.0);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Run().ok);
        EXPECT_EQ(Balance("OP1"), (NextBalance{1250.0, false, -1250.0, false}));
        EXPECT_EQ(Balance("CK1"), (NextBalance{0.0, true, -400.0, false}));
        EXPECT_EQ(Balance("CS1"), (NextBalance{0.0, true, 400.0, true}));
        EXPECT_EQ(Balance("NP1"), (NextBalance{950.0, true, 950.0, true}));
        EXPECT_EQ(lines, (std::vector<std::string>{"Account Closing Balance Syncronisation Started!",
                                                   "Opening Next FY Database Exclusively...",
                                                   "Account Closing Balance Syncronisation Completed!"}));
    }
}

TEST_P(BalanceTransferTest, KeepsAPostingCommittedDuringTheRun) {
    OpenAccount("A1", "91", -1500.0);
    NextAccount("A1", "91", {1200.0, false, 300.0, true});
    if (GetParam() == DbKind::Server) {
        // Another clerk posts 100.00 Cr to the account in the next year while
        // the run works, before it reaches the account.
        hooks.atStep = [this](const std::string& step) {
            if (step != "carry A1") return;
            Connection clerk(g.gNextFYDB);
            clerk.Open();
            TransactionGuard save(clerk);
            ledger::PostToLedger(clerk, 809, "B4/001", *Date::FromParts(2008, 4, 10), 1, 1, 100.0, "A1", "B", true, "");
            save.Commit();
        };
    }
    ASSERT_TRUE(Run().ok);
    const double posted = GetParam() == DbKind::Server ? 100.0 : 0.0;
    EXPECT_EQ(Balance("A1"), (NextBalance{1500.0, false, posted, true}));

    // A failure half-way leaves every account as it was.
    hooks.atStep = [](const std::string&) { throw Error(kErrNoCurrentRow, "test", "No current record."); };
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Closingbal\" = -1000 WHERE \"Accountcode\" = 'A1'");
    EXPECT_FALSE(Run().ok);
    EXPECT_EQ(lines.back(), yearend::kNothingWritten);
    EXPECT_EQ(Balance("A1"), (NextBalance{1500.0, false, posted, true}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BalanceTransferTest, testing::Values(DbKind::File, DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test

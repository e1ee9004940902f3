// A program killed in the middle of its invoice saves (a power cut, a clerk
// ending it from the task list): every invoice it was writing is either
// whole, with its line, its draw on the receipt, its postings and the
// accounts' balances, or not there at all, and the books take the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/ChildProgram.h"

namespace veltrano::test {
namespace {

using InterruptedSaves = StockOutwardTest;

TEST_P(InterruptedSaves, AKilledSaveLeavesEachInvoiceWholeOrAbsent) {
    const std::string receipt = Receive("01/04/2007", 1000);
    auto books = [&] {
        const int invoices = Count("FROM \"Stock\" WHERE \"DocType\" = '34'");
        const std::string postings = Dialect::QuoteIdentifier(Dialect(Db()).PostingTable());
        SCOPED_TRACE(std::to_string(invoices) + " invoices");
        EXPECT_EQ(Count("FROM \"InvoiceHeader\""), invoices);
        EXPECT_EQ(Count("FROM \"InvoiceDetail\""), invoices);
        EXPECT_EQ(Count("FROM \"StockItem\" i JOIN \"Stock\" s ON s.\"StockID\" = i.\"StockId\""
                        " WHERE s.\"DocType\" = '34'"),
                  invoices);
        EXPECT_EQ(Count("FROM \"StockItem\" i WHERE NOT EXISTS"
                        " (SELECT 1 FROM \"Stock\" s WHERE s.\"StockID\" = i.\"StockId\")"),
                  0);
        EXPECT_EQ(Text("SELECT COALESCE(SUM(\"Quantity\"), 0) FROM \"StockOut2In\" WHERE \"StockItemInId\" = ?",
                       {receipt}),
                  std::to_string(invoices));
        // Three postings of each invoice under its number, debit equal to credit.
        EXPECT_EQ(Count("FROM " + postings + " p JOIN \"Stock\" s ON s.\"DocNo\" = p.\"Voucherno\""
                        " WHERE p.\"Type\" = 'S' AND s.\"DocType\" = '34'"),
                  3 * invoices);
        EXPECT_EQ(Count("FROM " + postings + " WHERE \"Type\" = 'S'"), 3 * invoices);
        EXPECT_EQ(FormatNumber(Db().Scalar("SELECT COALESCE(SUM(CASE WHEN \"Crdr\" = ? THEN \"Amount\" ELSE"
                                           " -\"Amount\" END), 0) FROM " + postings,
                                           {true})
                                   .AsDouble(),
                               "0.00"),
                  "0.00");
        EXPECT_EQ(Balance("CU1"), FormatNumber(invoices ? -118.0 * invoices : 0.0, "0.00"));
        EXPECT_EQ(Balance("SALES"), FormatNumber(100.0 * invoices, "0.00"));
        EXPECT_EQ(Balance("STAX"), FormatNumber(18.0 * invoices, "0.00"));
        return invoices;
    };

    // Each round lets three saves through, timing them, then kills the
    // program at a random moment of the fourth; at least one kill must land
    // inside a save for the test to have tried anything.
    // The server goes on with a killed program's commit until it finds the
    // program gone: the books are read once its session has ended, or a
    // commit landing between two of their counts (seen on a loaded machine)
    // would show a whole invoice as half there.
    const std::string sessions = "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()";
    const bool server = Db().Kind() == DbKind::Server;
    auto sessionsNow = [&] { return server ? Db().Scalar(sessions).AsInt() : 0; };
    std::mt19937 random(72);
    int saved = 0, killedInsideASave = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int64_t ours = sessionsNow();
        ChildProgram child({VELTRANO_INTERRUPTED_WORK, "saves", Company()->ConnectionString(), "1000"});
        ASSERT_TRUE(child.Started());
        std::chrono::steady_clock::duration longest{};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(child.NextLine(), "saving");
            const auto began = std::chrono::steady_clock::now();
            ASSERT_EQ(child.NextLine().rfind("saved ", 0), 0u) << "the save did not go through";
            longest = std::max(longest, std::chrono::steady_clock::now() - began);
        }
        ASSERT_EQ(child.NextLine(), "saving");
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(longest).count();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long long>(0, micros)(random)));
        EXPECT_TRUE(child.Kill()) << "the program ended before it was killed";
        for (int waited = 0; waited < 3000 && sessionsNow() > ours; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(sessionsNow(), ours) << "the killed program's session did not end";
        // The program may have run ahead of the lines read: every save it
        // reported is there, and at most one more that it had no time to report.
        int reported = 3;
        std::string lastLine = "saving";
        std::istringstream rest(child.RestOfOutput());
        for (std::string line; std::getline(rest, line); lastLine = line) reported += line.rfind("saved ", 0) == 0;
        if (lastLine == "saving") ++killedInsideASave;
        const int invoices = books();
        EXPECT_GE(invoices, saved + reported);
        EXPECT_LE(invoices, saved + reported + 1);
        saved = invoices;
    }
    EXPECT_GT(killedInsideASave, 0) << "no kill landed inside a save";
    ChildProgram last({VELTRANO_INTERRUPTED_WORK, "saves", Company()->ConnectionString(), "1"});
    EXPECT_EQ(last.NextLine(), "saving");
    EXPECT_EQ(last.NextLine().rfind("saved ", 0), 0u);
    EXPECT_EQ(last.Wait(), 0);
    EXPECT_EQ(books(), saved + 1);
}

DA_ON_BOTH_ENGINES(InterruptedSaves);

}  // namespace
}  // namespace veltrano::test

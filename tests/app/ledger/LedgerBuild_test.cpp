// The ledger builder's roll-up follows chains of maps as the trial balance
// does: A -> B -> C shows A's and B's lines and openings under C; a cycle is
// reported and rolls nowhere.
#include "app/core/ZRGBL_LedgerWork.h"

#include "tests/app/ledger/LedgerFixture.h"

namespace veltrano::test {
namespace {

using LedgerBuildTest = LedgerTest;

TEST_P(LedgerBuildTest, ChainsRollUpToTheirEndAndCyclesAreReported) {
    Account("A", 10.0, Value("B"));
    Account("B", 20.0, Value("C "));
    Account("C", -5.0);
    Account("P", 1.0, Value("Q"));
    Account("Q", 2.0, Value("P"));
    int entry = 0;
    for (const char* account : {"A", "B", "C"}) {
        ++entry;
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", "J1"}, {"Year", 708}, {"EntryNo", entry}, {"accountNo", account}, {"Amount", 7.0},
                {"Crdr", false}, {"Narration", "line"}});
        Post("J1", entry, Day(2007, 5, 2), account, 7.0, false);
    }
    std::vector<std::string> list = {"A\t", "B\t", "C\t", "P\t", "Q\t"};
    LedgerBuild build;
    build.sessionKey = "S1";
    build.fromDate = Day(2007, 5, 1);
    build.toDate = Day(2007, 5, 31);
    build.accountList = &list;
    BuildLedgerTables(g, build);

    EXPECT_EQ(Count(R"(FROM "Ledger" WHERE "SessionKey" = 'S1' AND "accountno" = 'C' AND "voucherno" = 'J1')"), 3);
    Recordset ob = Db().Query(R"(SELECT "AccountNo", "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = 'S1')");
    ASSERT_EQ(ob.RecordCount(), 1);
    EXPECT_EQ(ob["AccountNo"].AsText(), "C");
    EXPECT_DOUBLE_EQ(ob["OpeningBal"].AsDouble(), 25.0);
    EXPECT_TRUE(ob["crdr"].AsBool());
    std::vector<std::string> messages;
    for (const auto& e : prompt.Entries()) messages.push_back(e.text);
    EXPECT_EQ(messages, (std::vector<std::string>{"Improper Mapping For Q And  P", "Improper Mapping For P And  Q"}));
}

DA_ON_BOTH_ENGINES(LedgerBuildTest);

}  // namespace
}  // namespace veltrano::test

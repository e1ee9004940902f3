// Clerks saving sales invoices at once, each on a connection of his own,
// through the rules the screens use (InvoiceClerks.h): challans cum invoice
// and challans each followed by its invoice, all numbered automatically.
// The invoice series is shared by both invoice kinds; every save waits for
// the one ahead of it in its series instead of being refused. The same run
// is timed by bench/app/sales/InvoiceClerks_bench.cpp.
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/db/TransactionGuard.h"
#include "tests/app/sales/InvoiceClerks.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

constexpr const char* kSaved = "successfully created";

class InvoiceClerks : public StockOutwardTest {
protected:
    void SetUp() override {
        StockOutwardTest::SetUp();
        MoveToNextYear();
        Exec(*Company(), "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'CU1' WHERE \"PartyCode\" = 'C1'");
        Insert(*Company(), "CustomerMaster", {{"accountcode", "CU1"}, {"address1", "Mill Road"}});
        Receive("01/04/2008", 100000);
    }

    std::multiset<std::string> Column(const std::string& sql) {
        std::multiset<std::string> out;
        for (Recordset rs = Db().Query(sql); !rs.Eof(); rs.MoveNext()) out.insert(rs.Field(0).AsText());
        return out;
    }

    // The numbers 1 .. count in the series' picture after `prefix`.
    static std::multiset<std::string> Series(int count, const char* prefix, const char* picture) {
        std::multiset<std::string> out;
        for (int n = 1; n <= count; ++n) out.insert(prefix + FormatNumber(n, picture));
        return out;
    }

    std::multiset<std::string> InvoiceNumbers() {
        return Column("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"Year\" = 809");
    }

    SharedPrompt shared;
};

TEST_P(InvoiceClerks, EightClerksSavingAtOnceAreNeverRefusedAndTheSeriesHasNoGapOrRepeat) {
    // Each clerk: 25 challans cum invoice, 25 challans with their invoices.
    constexpr int kClerks = 8, kDocuments = 50, kInvoices = kClerks * kDocuments;
    ScopedPrompt installed(shared);
    EXPECT_EQ(RunInvoiceClerks(Company()->ConnectionString(), kClerks, kDocuments), 0) << shared.OthersThan(kSaved);
    EXPECT_EQ(InvoiceNumbers(), Series(kInvoices, "", "0000"));
    EXPECT_EQ(Column("SELECT \"DocNo\" FROM \"Stock\" WHERE \"DocType\" = '31'"), Series(kInvoices / 2, "DC/", "0"));
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '44'"), kInvoices / 2);
    EXPECT_EQ(shared.OthersThan(kSaved), "");
}

TEST_P(InvoiceClerks, TwoClerksPressingOkAtOneMomentAreBothSavedInEveryRound) {
    constexpr int kRounds = 20;
    ScopedPrompt installed(shared);
    auto first = OtherClerk(2), second = OtherClerk(3);
    int bothSaved = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Both enter their documents, then press OK together (twice for a
        // challan and its invoice).
        std::barrier together(2);
        const AtOk atOk = [&] { together.arrive_and_wait(); };
        int refused[2] = {0, 0};
        std::thread other([&] { refused[1] = SaveInvoiceDocument(*second, round, atOk); });
        refused[0] = SaveInvoiceDocument(*first, round, atOk);
        other.join();
        if (refused[0] + refused[1] == 0) ++bothSaved;
    }
    EXPECT_EQ(bothSaved, kRounds) << shared.OthersThan(kSaved);
    EXPECT_EQ(InvoiceNumbers(), Series(2 * kRounds, "", "0000"));
    first->CloseCompany();
    second->CloseCompany();
}

// Both despatch clerks pass the credit check before either saves (the
// party's row is held meanwhile); the second save, checked again under the
// party's lock, finds the first one's bill.
TEST_P(InvoiceClerks, TwoChallansCumInvoiceToOnePartyAtOneMomentCannotTogetherPassItsCreditLimit) {
    Exec(*Company(), "UPDATE \"Par\" SET \"CreditLockOption\" = 1, \"GraceCreditDays\" = 100000");
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"CreditLimit\" = 200, \"CreditLock\" = ?, \"CreditLockLevel\" = 5"
                     " WHERE \"Accountcode\" = 'CU1'",
         {true});
    ScopedPrompt installed(shared);
    auto first = OtherClerk(2), second = OtherClerk(3);
    std::string saved[2];
    {
        TransactionGuard hold(Db());
        Db().Query("SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'CU1'" +
                   std::string(Dialect(Db()).ForUpdate()));
        const LockWaitProbe probe(Company()->ConnectionString());
        std::thread a([&] { saved[0] = SaveDespatch(*first, "35", {}); });
        std::thread b([&] { saved[1] = SaveDespatch(*second, "35", {}); });
        EXPECT_TRUE(probe.WaitUntilBlocked(2)) << "the two saves never both waited for the party's lock";
        hold.Commit();
        a.join();
        b.join();
    }
    EXPECT_EQ(saved[0].empty() + saved[1].empty(), 1) << shared.OthersThan(kSaved);
    EXPECT_NE(shared.OthersThan(kSaved).find("CREDIT LIMIT FOR THE PARTY EXCEEDS!!!"), std::string::npos);
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"PartyCode\" = 'CU1'"), 1);
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '35'"), 1);
    first->CloseCompany();
    second->CloseCompany();
}

DA_ON_BOTH_ENGINES(InvoiceClerks);

}  // namespace
}  // namespace veltrano::test

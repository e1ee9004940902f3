// The credit check of sales invoices against a second clerk billing the
// same party: the check the clerk saw before the save is run again at the
// end of the save, under the party's lock, so two invoices of one party
// cannot together pass its limit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/db/TransactionGuard.h"
#include "tests/app/sales/SalesInvoiceFixture.h"
#include "tests/support/HookedPrompt.h"
#include "tests/support/LockWait.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

constexpr const char* kExceeded = "CREDIT LIMIT FOR THE PARTY EXCEEDS!!!";

// CU1 may owe 10,000 and is locked above the clerks' level when over it;
// its bills fall due within the grace days, so only the limit can flag it.
// Challans DC/3 and DC/4 of 50 at 100 are each invoiced under T20 (20 %)
// for 6,000.
class SalesInvoiceCreditTest : public SalesInvoiceTest {
protected:
    void SetUp() override {
        SalesInvoiceTest::SetUp();
        daCommon& c = *Company();
        Exec(c, "UPDATE \"Par\" SET \"CreditLockOption\" = 1, \"GraceCreditDays\" = 100000");
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
        Exec(c, "UPDATE \"AccountMaster\" SET \"CreditLimit\" = 10000, \"CreditLock\" = ?, \"CreditLockLevel\" = 5"
                " WHERE \"Accountcode\" = 'CU1'",
             {true});
        Insert(c, "SalesTaxMaster", {{"TaxID", "T20"}, {"SalesTax", "VAT 20"}, {"Rate", 20.0}, {"PostTxn", "N"}});
        AddChallan("310805003", "DC/3", 50);
        AddChallan("310805004", "DC/4", 50);
    }

    // Clerk `clerk` invoices challan `stockId` for 6,000 with OK, numbered
    // `typed` (empty: the number shown); whether it was saved.
    bool Invoice6000(ZRGBL& clerk, const std::string& stockId, const std::string& typed = "") {
        SalesInvoiceRules rules(clerk);
        rules.SetMode(FormMode::New);
        Fill(rules, stockId, "T20");
        if (!typed.empty()) rules.header.invoiceNo = typed;
        return rules.Ok();
    }

    std::int64_t PartyInvoices() { return Count("FROM \"InvoiceHeader\" WHERE \"PartyCode\" = 'CU1'"); }
};

TEST_P(SalesInvoiceCreditTest, AnInvoiceAnotherClerkTookPastTheLimitAfterItsCheckIsRefusedInsideTheSave) {
    HookedPrompt hooked(prompt);
    ScopedPrompt installed(hooked);
    auto other = OtherClerk(2);
    // The clerk types a number of his own; while he is asked whether to use
    // the generated one, the other clerk's invoice of 6,000 is saved.
    hooked.atQuestion = [&] { EXPECT_TRUE(Invoice6000(*other, "310805004")); };
    prompt.QueueAnswer(Answer::Yes);
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules, "310805003", "T20");
    rules.header.invoiceNo = "0009";
    EXPECT_FALSE(rules.Ok());
    EXPECT_NE(prompt.LastMessage().find("changed after its credit check"), std::string::npos) << Messages();
    EXPECT_NE(prompt.LastMessage().find(kExceeded), std::string::npos) << Messages();
    EXPECT_EQ(PartyInvoices(), 1);
    EXPECT_DOUBLE_EQ(Account("CU1").Closingbal, -6000);

    // Once the lock is opened the clerk, shown the check, may save.
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"CreditLock\" = ? WHERE \"Accountcode\" = 'CU1'", {false});
    prompt.Clear();
    EXPECT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    EXPECT_EQ(PartyInvoices(), 2);
    other->CloseCompany();
}

// Both clerks pass the check before either saves; the party's row is held
// meanwhile, so both saves are under way when the first may finish.
TEST_P(SalesInvoiceCreditTest, TwoClerksInvoicingOnePartyAtOneMomentCannotTogetherPassItsLimit) {
    SharedPrompt shared;
    ScopedPrompt installed(shared);
    auto first = OtherClerk(2), second = OtherClerk(3);
    bool saved[2] = {false, false};
    {
        TransactionGuard hold(Db());
        Db().Query("SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'CU1'" +
                   std::string(Dialect(Db()).ForUpdate()));
        const LockWaitProbe probe(Company()->ConnectionString());
        std::thread a([&] { saved[0] = Invoice6000(*first, "310805003"); });
        std::thread b([&] { saved[1] = Invoice6000(*second, "310805004"); });
        EXPECT_TRUE(probe.WaitUntilBlocked(2)) << "the two saves never both waited for the party's lock";
        hold.Commit();
        a.join();
        b.join();
    }
    EXPECT_EQ(saved[0] + saved[1], 1) << shared.OthersThan("successfully created");
    EXPECT_NE(shared.OthersThan("successfully created").find(kExceeded), std::string::npos);
    EXPECT_EQ(PartyInvoices(), 1);
    EXPECT_DOUBLE_EQ(Account("CU1").Closingbal, -6000);
    first->CloseCompany();
    second->CloseCompany();
}

// Without grace days every invoice dated 05/05/2008 is overdue once it is
// written, the clerk's own included: that bill must not stop its own save.
// Each row is one OK on challan `stockId` (a number typed, then the generated
// one accepted); `otherDesk` is saved by a second clerk at that question.
TEST_P(SalesInvoiceCreditTest, BackDatedInvoiceSavesWithinTheLimitAndIsStoppedOnlyByWhatChanged) {
    Exec(*Company(), "UPDATE \"Par\" SET \"GraceCreditDays\" = 0");
    ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
    AddChallan("310805005", "DC/5", 50);
    HookedPrompt hooked(prompt);
    ScopedPrompt installed(hooked);
    auto other = OtherClerk(2);
    const struct {
        const char* name;
        double limit;
        const char* stockId;
        const char* otherDesk;  // or nullptr
        bool saved;
        const char* refusal;  // a text of the last message, when refused
        std::int64_t invoices;
    } steps[] = {
        {"within the limit", 10000, "310805003", nullptr, true, nullptr, 1},
        {"over the limit: the check shown refuses it", 5000, "310805004", nullptr, false, kExceeded, 1},
        {"another desk's overdue bill in between", 10000, "310805004", "310805005", false,
         "changed after its credit check", 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // What was billed before is settled, so that only the step's own
        // figures can flag the party.
        Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = \"Total\"");
        Exec(*Company(), "UPDATE \"AccountMaster\" SET \"CreditLimit\" = ? WHERE \"Accountcode\" = 'CU1'",
             {step.limit});
        prompt.Clear();
        if (step.otherDesk) hooked.atQuestion = [&] { EXPECT_TRUE(Invoice6000(*other, step.otherDesk)) << Messages(); };
        prompt.QueueAnswer(Answer::Yes);
        SalesInvoiceRules rules(g);
        rules.SetMode(FormMode::New);
        Fill(rules, step.stockId, "T20");
        rules.header.invoiceNo = "0009";
        EXPECT_EQ(rules.Ok(), step.saved) << Messages();
        hooked.atQuestion = nullptr;
        if (step.refusal) {
            EXPECT_NE(Messages().find(step.refusal), std::string::npos) << Messages();
        } else {
            EXPECT_EQ(Messages().find("changed after its credit check"), std::string::npos) << Messages();
        }
        EXPECT_EQ(PartyInvoices(), step.invoices);
    }
    other->CloseCompany();
}

DA_ON_BOTH_ENGINES(SalesInvoiceCreditTest);

}  // namespace
}  // namespace veltrano::test

// Returns typed by keys through the assembled program, on both engines: the
// wizard's company buys bolts on two bills and sells part of them on a
// challan cum invoice; the buyer sends some back against his invoice and
// some more naming none, and the whole second bill goes back to the
// supplier. The clerk types each return's item and quantity and Tabs over
// the rate: each goes out at its document's rate (the invoice's selling
// price, the bill's cost), never at the item's price lists, and the
// buyer's and the supplier's printed ledgers show them at those rates.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/KeyboardSteps.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/ReturnSteps.h"

namespace veltrano::test {
namespace {

using Paise = std::int64_t;
Paise P(double rupees) { return std::llround(rupees * 100); }

class ReturnsJourneyTest : public ReturnSteps<KeyboardSteps<ReportReading<JourneyTest>>> {
protected:
    // The bills and the sale; BOLT10's own prices (10 to buy, 12 to sell)
    // are neither.
    static constexpr double kFirstQty = 100, kFirstRate = 40, kSecondQty = 20, kSecondRate = 45;
    static constexpr double kSoldQty = 30, kSoldRate = 60;

    // The credits (or debits) of `ledger` other than the first `skip`, in
    // paise.
    static std::vector<Paise> Column(const LedgerFigures& ledger, bool credit) {
        std::vector<Paise> out;
        for (const LedgerRow& row : ledger.rows)
            if (P(credit ? row.credit : row.debit) != 0) out.push_back(P(credit ? row.credit : row.debit));
        return out;
    }
};

TEST_P(ReturnsJourneyTest, ReturnsTypedWithTheProposedRateGoOutAtTheirDocumentsRates) {
    FirstRun();
    if (HasFatalFailure()) return;
    for (const auto& said : {BoltsBought("0001", "KS/1", QDate(2007, 4, 10), kFirstQty, kFirstRate),
                             BoltsBought("0002", "KS/2", QDate(2007, 4, 11), kSecondQty, kSecondRate)})
        ASSERT_FALSE(said.empty());
    const std::vector<std::string> sold = BoltsSoldOnCredit("0001", "12/04/2007", kSoldQty, kSoldRate);
    ASSERT_FALSE(sold.empty());
    const std::vector<std::string> invoice = Rows("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\"");
    ASSERT_EQ(invoice.size(), 1u) << sold.back();
    CheckStep("the bills and the sale");

    ModalSteps steps;
    // Part of the sale back against its invoice, then more naming none: the
    // return then stands on his despatches.
    const double againstInvoice = 10, namingNone = 5;
    const ReturnTyped first = SalesReturnByKeys(
        steps, {"0001", "15042007", "GD0001", "BY0001", "SD1", QString::fromStdString(invoice.front()), "RC/1",
                "BOLT10", AmountText(againstInvoice)});
    // The invoice's rate, and its tax head without a pick.
    EXPECT_EQ(first.rate, kSoldRate);
    EXPECT_FALSE(first.headPicked);
    EXPECT_NE(first.message.find("successfully created"), std::string::npos) << first.message;
    CloseByEscape();
    CheckStep("the return against the invoice");
    const ReturnTyped second = SalesReturnByKeys(
        steps, {"0002", "16042007", "GD0001", "BY0001", "SD1", "", "RC/2", "BOLT10", AmountText(namingNone)});
    EXPECT_EQ(second.rate, kSoldRate);
    EXPECT_FALSE(second.headPicked);
    EXPECT_NE(second.message.find("successfully created"), std::string::npos) << second.message;
    CloseByEscape();
    CheckStep("the return naming no invoice");
    // The whole second bill back to the supplier.
    const ReturnTyped back =
        PurchaseReturnByKeys(steps, {"DN/1", "20/04/2007", "GD0001", "SP0001", "SC1", "", "", "BOLT10",
                                     AmountText(kSecondQty)});
    EXPECT_EQ(back.rate, kSecondRate);
    EXPECT_FALSE(back.headPicked);
    EXPECT_NE(back.message.find("Purchase Return"), std::string::npos) << back.message;
    CloseByEscape();
    CheckStep("the purchase return");
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();

    // The buyer's ledger: the sale, and each return credited at the
    // invoice's rate; the supplier's: both bills, the return debited at the
    // second bill's.
    const LedgerFigures buyer = ReadLedger("Assets", "Sundry Debtors", "Sharma", "returns-buyer");
    EXPECT_EQ(Column(buyer, false), (std::vector<Paise>{P(kSoldQty * kSoldRate)}));
    EXPECT_EQ(Column(buyer, true), (std::vector<Paise>{P(againstInvoice * kSoldRate), P(namingNone * kSoldRate)}));
    EXPECT_EQ(P(buyer.SignedClosing()), P((kSoldQty - againstInvoice - namingNone) * kSoldRate));
    const LedgerFigures supplier = ReadLedger("Liabilities", "Sundry Creditors", "Kumar", "returns-supplier");
    EXPECT_EQ(Column(supplier, true), (std::vector<Paise>{P(kFirstQty * kFirstRate), P(kSecondQty * kSecondRate)}));
    EXPECT_EQ(Column(supplier, false), (std::vector<Paise>{P(kSecondQty * kSecondRate)}));
    EXPECT_EQ(P(supplier.SignedClosing()), -P(kFirstQty * kFirstRate));
}

// Goods the buyer was never sent have no document to stand on: the line
// comes in at the product's purchase price, and the clerk picks the head the
// screen could not propose.
TEST_P(ReturnsJourneyTest, AReturnWithNoDespatchToStandOnComesInAtThePurchasePrice) {
    FirstRun();
    if (HasFatalFailure()) return;
    ModalSteps steps;
    const ReturnTyped typed =
        SalesReturnByKeys(steps, {"0001", "15042007", "GD0001", "BY0001", "SD1", "", "RC/1", "BOLT10", "4"});
    EXPECT_EQ(typed.rate, 10);  // BOLT10's purchase price
    EXPECT_TRUE(typed.headPicked);
    EXPECT_NE(typed.message.find("successfully created"), std::string::npos) << typed.message;
    CloseByEscape();
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    EXPECT_EQ(Rows("SELECT \"Total\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25'"),
              (std::vector<std::string>{"40"}));
}

JOURNEYS_ON_BOTH_ENGINES(ReturnsJourneyTest);

}  // namespace
}  // namespace veltrano::test

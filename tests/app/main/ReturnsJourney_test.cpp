// Returns typed by keys through the assembled program, on both engines: the
// wizard's company buys bolts on two bills and sells part of them on a
// challan cum invoice; the buyer sends some back against his invoice and
// some more naming none, and the whole second bill goes back to the
// supplier. The clerk types each return's item and quantity and Tabs over
// the rate: each goes out at its document's rate (the invoice's selling
// price, the bill's cost), never at the item's price lists, and the
// buyer's and the supplier's printed ledgers show them at those rates, and
// the stock statement the stock left at its cost.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/KeyboardSteps.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/ReturnSteps.h"
#include "tests/app/main/VoucherSteps.h"

namespace veltrano::test {
namespace {

using Paise = std::int64_t;
Paise P(double rupees) { return std::llround(rupees * 100); }

class ReturnsJourneyTest : public ReturnSteps<KeyboardSteps<VoucherSteps<ReportReading<JourneyTest>>>> {
protected:
    // The bills and the sale; BOLT10's own prices (10 to buy, 12 to sell)
    // are neither.
    static constexpr double kFirstQty = 100, kFirstRate = 40, kSecondQty = 20, kSecondRate = 45;
    static constexpr double kSoldQty = 30, kSoldRate = 60;

    // The credits (or debits) of `ledger` other than the first `skip`, in
    // paise.
    // The bills and the sale, and the three returns typed by keys: part of
    // the sale back against its invoice, more naming none, the whole second
    // bill back to the supplier. The invoice's number.
    std::string BillsSaleAndReturns(double againstInvoice, double namingNone) {
        const std::string invoice = BillsAndSale();
        if (invoice.empty()) return {};
        ModalSteps steps;
        const auto saved = [&](const ReturnTyped& typed) {
            EXPECT_NE(typed.message.find("successfully created"), std::string::npos) << typed.message;
            CloseByEscape();
        };
        saved(SalesReturnByKeys(steps, {"0001", "15042007", "GD0001", "BY0001", "SD1",
                                        QString::fromStdString(invoice), "RC/1", "BOLT10",
                                        AmountText(againstInvoice)}));
        saved(SalesReturnByKeys(steps, {"0002", "16042007", "GD0001", "BY0001", "SD1", "", "RC/2", "BOLT10",
                                        AmountText(namingNone)}));
        saved(PurchaseReturnByKeys(steps, {"DN/1", "20/04/2007", "GD0001", "SP0001", "SC1", "", "", "BOLT10",
                                           AmountText(kSecondQty)}));
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        CheckStep("the returns");
        return invoice;
    }

    // The two bills and the sale on credit; the invoice's number, empty
    // when the books do not hold it alone.
    std::string BillsAndSale() {
        for (const auto& said : {BoltsBought("0001", "KS/1", QDate(2007, 4, 10), kFirstQty, kFirstRate),
                                 BoltsBought("0002", "KS/2", QDate(2007, 4, 11), kSecondQty, kSecondRate)})
            EXPECT_FALSE(said.empty());
        const std::vector<std::string> sold = BoltsSoldOnCredit("0001", "12/04/2007", kSoldQty, kSoldRate);
        EXPECT_FALSE(sold.empty());
        const std::vector<std::string> invoice = Rows("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\"");
        EXPECT_EQ(invoice.size(), 1u) << (sold.empty() ? std::string() : sold.back());
        CheckStep("the bills and the sale");
        return invoice.size() == 1 ? invoice.front() : std::string();
    }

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
    const std::string sale = BillsAndSale();
    ASSERT_FALSE(HasFailure() || sale.empty());
    const std::vector<std::string> invoice{sale};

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

    // The goods that went back are the second bill's, not the first bill's
    // older stock: what is left in hand is the first bill's at its cost, the
    // trading account's purchases (both bills less the return) less the
    // cost of what stayed sold.
    const StockFigures stock = ReadStockStatement("returns-stock");
    double shown = 0;
    for (const StockRow& r : stock.rows)
        if (r.item == "BOLT10") shown += r.value;
    const FinalAccountsFigures accounts = ReadFinalAccounts(QDate(2008, 3, 31));
    const std::optional<double> purchases = accounts.trading.Amount("Purchase Accounts");
    ASSERT_TRUE(purchases.has_value()) << accounts.trading.file;
    EXPECT_EQ(P(*purchases), P(kFirstQty * kFirstRate + kSecondQty * kSecondRate - kSecondQty * kSecondRate));
    EXPECT_EQ(P(shown), P(*purchases) - P((kSoldQty - againstInvoice - namingNone) * kFirstRate)) << stock.file;
}

// Each return is set against the bill it returns goods of, and every bill
// list shows what is still owed, bill by bill as the ledger holds it: Bill
// Adjustment offers the invoice less the return naming it, beside it the
// return naming none as the buyer's credit, and the first bill whole but not
// the second, returned whole. One receipt through the cash screen takes the
// rest of the invoice with that credit set against it; a payment takes part
// of the first bill. Bills Receivable and its ageing then list nothing of
// the buyer, Bills Payable the first bill at what is left, as the parties'
// ledgers hold them, and so does the next year.
TEST_P(ReturnsJourneyTest, EachBillListsWhatIsStillOwedOnItOnceItsReturnIsSetAgainstIt) {
    FirstRun();
    if (HasFatalFailure()) return;
    const double againstInvoice = 10, namingNone = 5;
    const std::string invoice = BillsSaleAndReturns(againstInvoice, namingNone);
    if (HasFatalFailure() || invoice.empty()) return;
    const auto billOf = [&](const char* supplierBill) {
        const std::vector<std::string> found =
            Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceNo\" = ?", {std::string(supplierBill)});
        return found.empty() ? std::string() : found.front();
    };
    const std::string firstBill = billOf("KS/1"), secondBill = billOf("KS/2");
    // The buyer's returns, by their bills among the purchase bills, in order.
    const std::vector<std::string> returns =
        Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25' ORDER BY \"PInvID\"");
    ASSERT_EQ(returns.size(), 2u);
    const Paise invoiceOwed = P((kSoldQty - againstInvoice) * kSoldRate), credit = P(namingNone * kSoldRate);
    const Paise firstOwed = P(kFirstQty * kFirstRate), paid = P(2500);
    const QDate day(2007, 4, 25);
    const auto offered = [&](const char* item, const char* account, const char* kind, const std::string& bill) {
        const std::optional<std::string> shown = BillOffered(item, day, "CA1", account, kind, bill);
        CheckStep(std::string("Bill Adjustment for ") + account + " " + kind);
        return shown ? std::optional<Paise>(P(Val(*shown))) : std::nullopt;
    };
    const auto none = std::optional<Paise>();
    EXPECT_EQ(offered("mnuTCBReceipt", "SD1", "S", invoice), std::optional<Paise>(invoiceOwed));
    EXPECT_EQ(offered("mnuTCBReceipt", "SD1", "P", returns[0]), none);
    EXPECT_EQ(offered("mnuTCBReceipt", "SD1", "P", returns[1]), std::optional<Paise>(credit));
    EXPECT_EQ(offered("mnuTCBPayment", "SC1", "P", firstBill), std::optional<Paise>(firstOwed));
    EXPECT_EQ(offered("mnuTCBPayment", "SC1", "P", secondBill), none);
    EXPECT_EQ(offered("mnuTCBPayment", "SC1", "S", "DN/1"), none);

    // One receipt: the invoice's rest less the buyer's credit.
    const SavedVoucher received = BankReceipt({day, "CA1",
                                               {{"SD1", 0, "", "S", {{invoice, static_cast<double>(invoiceOwed) / 100}}},
                                                {"SD1", 0, "Dr", "P", {{returns[1], static_cast<double>(credit) / 100}}}},
                                               "The invoice less both returns"});
    if (HasFatalFailure()) return;
    EXPECT_NE(received.message.find("The Voucher No. Is"), std::string::npos) << received.message;
    const SavedVoucher payment =
        Payment({day, "CA1", {{"SC1", 0, "", "P", {{firstBill, static_cast<double>(paid) / 100}}}}, "Part of KS/1"});
    if (HasFatalFailure()) return;
    EXPECT_NE(payment.message.find("The Voucher No. Is"), std::string::npos) << payment.message;
    EXPECT_EQ(offered("mnuTCBReceipt", "SD1", "S", invoice), none);
    EXPECT_EQ(offered("mnuTCBReceipt", "SD1", "P", returns[1]), none);
    EXPECT_EQ(offered("mnuTCBPayment", "SC1", "P", firstBill), std::optional<Paise>(firstOwed - paid));

    // The printed lists, bill by bill, against the parties' ledgers: the
    // buyer owes nothing, the supplier what is left of the first bill.
    const auto expectTheLists = [&](const std::string& year, const QDate& upto) {
        SCOPED_TRACE(year);
        const auto at = [&](QWidget& s) { SetDate(s, "txtUptoDate", upto); };
        const LedgerFigures buyer = ReadLedger("Assets", "Sundry Debtors", "Sharma", year + "-buyer");
        const LedgerFigures supplier = ReadLedger("Liabilities", "Sundry Creditors", "Kumar", year + "-supplier");
        EXPECT_EQ(P(buyer.SignedClosing()), 0);
        EXPECT_EQ(P(supplier.SignedClosing()), -(firstOwed - paid));
        // The supplier's ledger on the screen, its bills, debit note and
        // payment, is the one its file holds.
        const auto [shown, filed] = LedgerShownAndFiled("Liabilities", "Sundry Creditors", "Kumar", year + "-supplier");
        EXPECT_FALSE(filed.empty());
        EXPECT_NE(filed.find("Kumar"), std::string::npos) << filed;
        EXPECT_EQ(shown, filed);
        const AgeingFigures ageing = ReadReceivablesAgeing(upto, year + "-ageing");
        EXPECT_EQ(P(ageing.total.pending), 0);
        const std::string receivable = CriteriaScreenFile("mnuSales", "Bills Receivable", at, year + "-receivable").file;
        const std::string payable = CriteriaScreenFile("mnuPurchase", "Bills Payable", at, year + "-payable").file;
        const std::vector<double> receivableTotal = ReadTotalLine(receivable), payableTotal = ReadTotalLine(payable);
        EXPECT_EQ(receivableTotal.empty() ? -1 : P(receivableTotal.back()), 0);
        EXPECT_EQ(payableTotal.empty() ? 0 : std::llabs(P(payableTotal.back())), firstOwed - paid);
        for (const std::string& bill : {invoice, returns[0], returns[1]}) {
            EXPECT_EQ(BillAged(ageing, "SD1", bill), none) << bill;
            EXPECT_EQ(BillListed(receivable, "SD1", bill), none) << bill;
        }
        EXPECT_EQ(BillListed(payable, "SC1", firstBill, "KS/1"), std::optional<Paise>(firstOwed - paid));
        EXPECT_EQ(BillListed(payable, "SC1", secondBill, "KS/2"), none);
        EXPECT_EQ(BillListed(payable, "SC1", "DN/1"), none);
    };
    expectTheLists("returns-first-year", QDate(2008, 3, 31));
    const std::vector<std::string> made = RunNextFinancialYear(true);
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    expectTheLists("returns-next-year", QDate(2009, 3, 31));
}

// The trader's second year: the bills and the sale of the first are carried
// open with their lines. A return of part of the second bill to the
// supplier and one of part of the sale against its invoice, typed in the
// new year, are proposed those documents' rates and tax heads and set
// against the carried bills: Bills Payable and Receivable and the ageing
// list each bill at what is left of it, as the parties' ledgers hold it.
TEST_P(ReturnsJourneyTest, TheSecondYearsReturnsFindTheBillsCarriedFromTheFirst) {
    FirstRun();
    if (HasFatalFailure()) return;
    const std::string invoice = BillsAndSale();
    ASSERT_FALSE(HasFailure() || invoice.empty());
    const std::vector<std::string> made = RunNextFinancialYear(true);
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;

    const double backToSupplier = 5, backFromBuyer = 10;
    ModalSteps steps;
    const ReturnTyped back = PurchaseReturnByKeys(steps, {"DN/1", "20/04/2008", "GD0001", "SP0001", "SC1", "", "",
                                                          "BOLT10", AmountText(backToSupplier)});
    EXPECT_EQ(back.rate, kSecondRate);
    EXPECT_FALSE(back.headPicked);
    EXPECT_NE(back.message.find("Purchase Return"), std::string::npos) << back.message;
    CloseByEscape();
    CheckStep("the purchase return of the second year");
    const ReturnTyped returned = SalesReturnByKeys(
        steps, {"0001", "15042008", "GD0001", "BY0001", "SD1", QString::fromStdString(invoice), "RC/1", "BOLT10",
                AmountText(backFromBuyer)});
    EXPECT_EQ(returned.rate, kSoldRate);
    EXPECT_FALSE(returned.headPicked);
    EXPECT_NE(returned.message.find("successfully created"), std::string::npos) << returned.message;
    CloseByEscape();
    CheckStep("the sales return of the second year");
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();

    const auto billOf = [&](const char* supplierBill) {
        const std::vector<std::string> found =
            Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceNo\" = ?", {std::string(supplierBill)});
        return found.empty() ? std::string() : found.front();
    };
    const std::string firstBill = billOf("KS/1"), secondBill = billOf("KS/2");
    const std::vector<std::string> returns =
        Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25'");
    const std::vector<std::string> notes = Rows("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'");
    ASSERT_EQ(returns.size(), 1u);
    ASSERT_EQ(notes.size(), 1u);
    const Paise invoiceOwed = P((kSoldQty - backFromBuyer) * kSoldRate);
    const Paise firstOwed = P(kFirstQty * kFirstRate), secondOwed = P((kSecondQty - backToSupplier) * kSecondRate);
    const auto none = std::optional<Paise>();

    const QDate upto(2009, 3, 31);
    const auto at = [&](QWidget& s) { SetDate(s, "txtUptoDate", upto); };
    const LedgerFigures buyer = ReadLedger("Assets", "Sundry Debtors", "Sharma", "second-year-buyer");
    const LedgerFigures supplier = ReadLedger("Liabilities", "Sundry Creditors", "Kumar", "second-year-supplier");
    EXPECT_EQ(P(buyer.SignedClosing()), invoiceOwed);
    EXPECT_EQ(P(supplier.SignedClosing()), -(firstOwed + secondOwed));
    const AgeingFigures ageing = ReadReceivablesAgeing(upto, "second-year-ageing");
    EXPECT_EQ(P(ageing.total.pending), invoiceOwed);
    EXPECT_EQ(BillAged(ageing, "SD1", invoice), std::optional<Paise>(invoiceOwed));
    EXPECT_EQ(BillAged(ageing, "SD1", returns.front()), none);
    const std::string receivable = CriteriaScreenFile("mnuSales", "Bills Receivable", at, "second-year-receivable").file;
    const std::string payable = CriteriaScreenFile("mnuPurchase", "Bills Payable", at, "second-year-payable").file;
    const std::vector<double> receivableTotal = ReadTotalLine(receivable), payableTotal = ReadTotalLine(payable);
    EXPECT_EQ(receivableTotal.empty() ? -1 : P(receivableTotal.back()), invoiceOwed);
    EXPECT_EQ(payableTotal.empty() ? 0 : std::llabs(P(payableTotal.back())), firstOwed + secondOwed);
    EXPECT_EQ(BillListed(receivable, "SD1", invoice), std::optional<Paise>(invoiceOwed));
    EXPECT_EQ(BillListed(receivable, "SD1", returns.front()), none);
    EXPECT_EQ(BillListed(payable, "SC1", firstBill, "KS/1"), std::optional<Paise>(firstOwed));
    EXPECT_EQ(BillListed(payable, "SC1", secondBill, "KS/2"), std::optional<Paise>(secondOwed));
    EXPECT_EQ(BillListed(payable, "SC1", notes.front()), none);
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

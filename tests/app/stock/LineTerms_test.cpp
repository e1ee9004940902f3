// The terms a return's line is proposed at: a buyer's return at his
// invoice's line of the item (a sales invoice over a challan, an excise
// invoice, a challan cum invoice), else at his newest invoiced despatch of
// it up to the return's day; a return to the supplier at his bill's. A
// buyer's return naming no invoice is saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/sales/SalesInvoiceGrid.h"
#include "app/stock/StockInwardRules.h"
#include "app/stock/StockOutwardRules.h"
#include "app/tax/clsTax.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

class ReturnTermsTest : public StockInwardTest {
protected:
    void SetUp() override {
        StockInwardTest::SetUp();
        // Goods invoiced to BY1 (ledger account P1): a sales invoice over a
        // challan, an excise invoice, a challan cum invoice, and a challan cum
        // invoice dated after the returns.
        Despatch("310704001", "31", "DC/1", 5, "S2", "44", 120, 0, 0, 0, "VAT18N");
        Despatch("320704001", "32", "EX/1", 6, "EX/1", "42", 1450, 0, 0, 0, "VAT18");
        Despatch("350704001", "35", "CI/1", 8, "CI/1", "43", 130, 5, 2, 0, "VAT18N");
        Despatch("350704002", "35", "CI/2", 20, "CI/2", "43", 999, 0, 0, 0, "VAT18");
        // Another buyer's.
        Despatch("350704003", "35", "CI/3", 7, "CI/3", "43", 77, 0, 0, 0, "VAT18", "BY2", "P2");
        // The supplier's bills of IT1: into GD1, and a later one into GD2.
        Bill("150704001", "GD1", 3, "PB/1", 3187.35, 2, "VAT18N");
        Bill("150704002", "GD2", 9, "PB/2", 3300, 0, "VAT18");
    }

    // A despatch of 10 IT1 from GD1 to `buyer` on `day`/04/2007, invoiced to
    // `account` as `invoiceNo` of `type` at the line's terms under head
    // `taxId`.
    void Despatch(const char* stockId, const char* docType, const char* docNo, int day, const char* invoiceNo,
                  const char* type, double rate, double disc, double surcharge, double ed, const char* taxId,
                  const char* buyer = "BY1", const char* account = "P1", double quantity = 10) {
        daCommon& c = *Company();
        const std::string line = std::string(stockId) + "-01001";
        Insert(c, "Stock", {{"StockID", stockId}, {"DocNo", docNo}, {"DocType", docType},
                            {"DocDate", SqlDate::Ymd(2007, 4, day)}, {"Consignor", "GD1"}, {"Consignee", buyer}});
        Insert(c, "StockItem",
               {{"StockItemId", line}, {"StockId", stockId}, {"ItemCode", "IT1"}, {"Quantity", quantity}});
        Insert(c, "InvoiceHeader", {{"InvoiceNo", invoiceNo}, {"Year", 708}, {"SInvID", stockId},
                                    {"InvoiceDate", SqlDate::Ymd(2007, 4, day)}, {"InvoiceType", type},
                                    {"PartyCode", account}, {"SalesTaxId", taxId}});
        Insert(c, "InvoiceDetail", {{"InvoiceNo", invoiceNo}, {"Year", 708}, {"StockItemId", line},
                                    {"SInvItemID", line}, {"EntryNo", 1}, {"Quantity", quantity}, {"Rate", rate},
                                    {"PerUnitOfMeasure", 1.0}, {"DiscPercent", disc}, {"Surcharge", surcharge},
                                    {"ED", ed}, {"GrossRate", rate}, {"GrossDisc", 0.0}});
    }

    // A bill cum challan of `quantity` (10) IT1 from the supplier
    // `supplier` (SUP01), billed to S1, into `godown` on `day`/04/2007, its
    // goods all in stock.
    void Bill(const char* stockId, const char* godown, int day, const char* number, double rate, double disc,
              const char* taxId, const char* supplier = "SUP01", double quantity = 10) {
        daCommon& c = *Company();
        const std::string line = std::string(stockId) + "-01001";
        Insert(c, "Stock", {{"StockID", stockId}, {"DocNo", number}, {"DocType", "15"},
                            {"DocDate", SqlDate::Ymd(2007, 4, day)}, {"Consignor", supplier}, {"Consignee", godown}});
        Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", stockId}, {"ItemCode", "IT1"},
                                {"Quantity", quantity}, {"QtyLeft", quantity}});
        const std::string pinv = std::string("24") + (stockId + 2);
        Insert(c, "PurchaseHeader", {{"PNumber", number}, {"Year", 708}, {"PInvID", pinv},
                                     {"PNumberDate", SqlDate::Ymd(2007, 4, day)}, {"InvoiceType", "24"},
                                     {"PartyCode", "S1"}, {"InvoiceNo", number}, {"SalesTaxId", taxId}});
        Insert(c, "PurchaseDetail", {{"PNumber", number}, {"Year", 708}, {"PInvItemID", pinv + "-01001"},
                                     {"StockItemID", line}, {"EntryNo", 1}, {"Quantity", quantity}, {"Rate", rate},
                                     {"PerUnitOfMeasure", 1.0}, {"DiscPercent", disc}});
    }

    // A sales return of BY1 into GD1 on 15/04/2007 naming `invoiceNo`, no
    // tax head chosen yet.
    std::unique_ptr<StockInwardRules> SalesReturn(const char* invoiceNo, const std::string& docNo = "0009") {
        auto r = std::make_unique<StockInwardRules>(g, "Sales Return [With Value]");
        r->Load();
        r->SetMode(FormMode::New);
        ReceiptFields& f = r->fields;
        f.docNo = docNo;
        f.docDate = *Date::FromParts(2007, 4, 15, 10, 30);
        f.consigneeCode = "GD1";
        r->ConsigneeLeft();
        r->SelectConsignorType("BY");
        f.consignorCode = "BY1";
        r->ConsignorLeft();
        f.challanNo = "RC/1";
        f.challanDate = *Date::FromParts(2007, 4, 15);
        r->SelectPurchaseAccount("SL1");
        f.account = "P1";
        EXPECT_TRUE(r->AccountLeft()) << prompt.LastMessage();
        f.invoiceNo = invoiceNo;
        f.invoiceDate = *Date::FromParts(2007, 4, 15);
        return r;
    }
};

TEST_P(ReturnTermsTest, AReturnIsProposedTheRateDiscountAndTaxOfTheDocumentItReturnsTo) {
    const struct {
        const char* what;
        bool purchaseReturn;
        const char* invoiceNo;
        double rate, disc;
        const char* taxId;
    } cases[] = {
        {"a sales return against the sales invoice", false, "S2", 120, 0, "VAT18N"},
        {"a sales return against the excise invoice", false, "EX/1", 1450, 0, "VAT18"},
        // Its surcharge is charged through the rate: the return grid has no
        // column for it.
        {"a sales return against the challan cum invoice", false, "CI/1", 132.6, 5, "VAT18N"},
        // The newest despatch to him up to the return's day, not CI/2 of the
        // 20th.
        {"a sales return naming no invoice", false, "", 132.6, 5, "VAT18N"},
        {"a sales return naming another buyer's invoice", false, "CI/3", 132.6, 5, "VAT18N"},
        // A number the year's series gave again later sold none of them.
        {"a sales return naming an invoice dated after it", false, "CI/2", 132.6, 5, "VAT18N"},
        // His bill into the godown the goods leave, not the later one into GD2.
        {"a purchase return", true, "", 3187.35, 2, "VAT18N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double rate = 0, disc = 0, per = 0;
        std::string taxId;
        if (c.purchaseReturn) {
            StockOutwardRules r(g, "38");
            r.SetMode(FormMode::New);
            r.header.docDate = "15/04/2007";
            r.header.consignorCode = "GD1";
            r.header.consigneeCode = "SUP01";
            r.header.account = "S1";
            const int row = r.Items().MaxRows();
            ASSERT_TRUE(r.EnterItem(row, "IT1")) << prompt.LastMessage();
            rate = r.Items().Value(socol::kRate, row);
            disc = r.Items().Value(socol::kDiscPct, row);
            per = r.Items().Value(socol::kPer, row);
            EXPECT_EQ(r.Items().Value(socol::kGrossRate, row), rate);
            taxId = r.Tax() ? r.Tax()->TaxID : "";
        } else {
            auto r = SalesReturn(c.invoiceNo);
            r->Grid().Lines().SetText(ircol::kItemCode, 1, "IT1");
            rate = r->Grid().Number(ircol::kRate, 1);
            disc = r->Grid().Number(ircol::kDisc, 1);
            per = r->Grid().Number(ircol::kPer, 1);
            taxId = r->TaxHead() ? r->TaxHead()->TaxID : "";
        }
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(disc, c.disc);
        EXPECT_EQ(per, 1);
        EXPECT_EQ(taxId, c.taxId);
    }
}

// A head the clerk chose stays: the document's is proposed only to a return
// that has none.
TEST_P(ReturnTermsTest, AChosenTaxHeadIsKeptAndGoodsNeverReturnedAreAtTheItemsPrice) {
    auto r = SalesReturn("S2");
    r->TaxHeadChosen("VAT18");
    GridModel& m = r->Grid().Lines();
    m.SetText(ircol::kItemCode, 1, "IT1");
    m.SetText(ircol::kItemCode, 2, "IT2");  // never sold to him
    EXPECT_EQ(r->Grid().Number(ircol::kRate, 1), 120);
    EXPECT_EQ(r->Grid().Number(ircol::kRate, 2), 100);
    ASSERT_NE(r->TaxHead(), nullptr);
    EXPECT_EQ(r->TaxHead()->TaxID, "VAT18");
}

TEST_P(ReturnTermsTest, ASalesReturnNamingNoInvoiceSavesAtTheRateOfTheDespatchItStandsOn) {
    auto r = SalesReturn("");
    GridModel& m = r->Grid().Lines();
    m.SetText(ircol::kItemCode, 1, "IT1");
    m.SetText(ircol::kQty, 1, "2");
    r->ComputeTotals();
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    // 2 at 132.60 less 5 %, and VAT 18 % on it: the buyer is credited what
    // the despatch charged him for them.
    const double goods = RoundPaiseHalfAway(2 * 132.6 * 0.95);
    const double total = RoundPaiseHalfAway(goods + RoundPaiseHalfAway(goods * 0.18));
    EXPECT_EQ(Text("SELECT \"InvoiceNo\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25'"), "");
    const std::string credited = FormatNumber(total, "0.00");
    EXPECT_EQ(Postings("T4/001"),
              (std::vector<std::string>{"1/0 P1 Cr " + credited + " - T", "2/1 SL1 Dr " + credited + " - T"}));
}

// What an invoice's or a bill's charges page took off or added before the
// tax was charged on its lines too: a return is proposed each line's share,
// and credits the whole of it, or of its part, to the paisa, as saved and
// posted, and as read back. Each case returns against a document of its
// own of `sold` IT1 (the buyer BY1's invoice, the supplier SP1's bill), the
// tax 18 % on the total before tax. 150 units, or a share of odd paise per
// unit, come to the document's figure as 10 units of whole paise do.
TEST_P(ReturnTermsTest, AReturnCarriesItsShareOfTheChargesPageBeforeTax) {
    struct Page {
        double discount, forward, preTax;
    };
    const struct {
        const char* what;
        bool purchaseReturn;
        double sold, rate, disc, surcharge;  // the line's own
        Page page;
        const char* quantity;
        double proposed, credited;
    } cases[] = {
        {"10 % off the invoice, a whole return", false, 10, 120, 0, 0, {120, 0, 0}, "10", 108, 1274.40},
        {"10 % off the invoice, a part return", false, 10, 120, 0, 0, {120, 0, 0}, "3", 108, 382.32},
        {"a discount and freight on the invoice", false, 10, 120, 0, 0, {60, 50, 0}, "10", 119, 1404.20},
        {"the line's own discount and surcharge under the page's", false, 10, 130, 5, 2, {59.70, 0, 25}, "10", 122.5,
         1445.50},
        {"an odd discount, a part return", false, 10, 120, 0, 0, {7, 0, 0}, "3", 119.3, 422.32},
        // 17,999.00 over 150: four places of it would credit 17,998.99.
        {"150 units a rupee off the invoice, a whole return", false, 150, 120, 0, 0, {1, 0, 0}, "150", 119.9933,
         21238.82},
        {"150 units a rupee off the invoice, a part return", false, 150, 120, 0, 0, {1, 0, 0}, "36", 119.9933,
         5097.32},
        {"10 % off the bill, a whole return", true, 10, 300, 0, 0, {300, 0, 0}, "10", 270, 3186.00},
        {"a discount and freight on the bill, a part return", true, 10, 300, 2, 0, {94, 40, 0}, "4", 288.6, 1362.19},
        // 299.223 a unit: its price rounded to paise first would credit
        // 2,992.20 of the bill's 2,992.23.
        {"odd paise a unit off the bill, a whole return", true, 10, 300, 0, 0, {7.77, 0, 0}, "10", 299.223, 3530.83},
        {"odd paise a unit off the bill, a part return", true, 10, 300, 0, 0, {7.77, 0, 0}, "3", 299.223, 1059.25},
        {"150 units a rupee of freight on the bill, a whole return", true, 150, 300, 0, 0, {0, 1, 0}, "150",
         300.0067, 53101.18},
    };
    Exec(*Company(), "UPDATE \"Par\" SET \"PRAutoNumbering\" = ?, \"PRNumberStyle\" = 'DN/', \"PRNumberFormat\" = '0000'",
         {true});
    const std::string posted = Dialect::QuoteIdentifier(Dialect(Db()).PostingTable());
    // What a voucher posted to `account`, credits positive, and whether its
    // debits and credits agree to the paisa.
    const auto credit = [&](const std::string& voucher, const char* account) {
        return Db().Scalar("SELECT SUM(CASE WHEN \"Crdr\" THEN \"Amount\" ELSE -\"Amount\" END) FROM " + posted +
                               " WHERE \"Voucherno\" = ? AND \"Accountno\" = ?",
                           {voucher, std::string(account)})
            .DoubleOr(0);
    };
    const auto balanced = [&](const std::string& voucher) {
        return ToPaise(Db().Scalar("SELECT SUM(CASE WHEN \"Crdr\" THEN \"Amount\" ELSE -\"Amount\" END) FROM " + posted +
                                       " WHERE \"Voucherno\" = ?",
                                   {voucher})
                           .DoubleOr(0)) == 0;
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        const std::string number = (c.purchaseReturn ? "PB/C" : "SC/") + std::to_string(n);
        const std::string stockId = (c.purchaseReturn ? "1507041" : "3507041") + FormatNumber(n, "00");
        // The line as its document worked it out, then the page and its tax.
        const double unit = c.purchaseReturn ? c.rate * (1 - c.disc / 100)
                                             : RoundPaiseHalfAway(c.rate * (1 - c.disc / 100) * (1 + c.surcharge / 100));
        const double lines = RoundPaiseHalfAway(c.sold * unit);
        const double beforeTax = lines - c.page.discount + c.page.forward + c.page.preTax;
        const double tax = RoundPaiseHalfAway(beforeTax * 0.18);
        // The part's share of the line to the paisa, and its tax.
        const double goods = RoundPaiseHalfAway(beforeTax * Val(c.quantity) / c.sold);
        const double owed = RoundPaiseHalfAway(goods + RoundPaiseHalfAway(goods * 0.18));
        double proposed = 0, disc = -1, shown = 0, saved = 0, readBack = 0;
        std::string voucher;
        if (c.purchaseReturn) {
            Bill(stockId.c_str(), "GD1", 12, number.c_str(), c.rate, c.disc, "VAT18", "SP1", c.sold);
            Exec(*Company(),
                 "UPDATE \"PurchaseHeader\" SET \"SubTotal\" = ?, \"Discount\" = ?, \"ForwardCharges\" = ?,"
                 " \"SalesTaxRate\" = ?, \"Total\" = ? WHERE \"PNumber\" = ?",
                 {lines, c.page.discount, c.page.forward, tax, beforeTax + tax, number});
            StockOutwardRules r(g, "38");
            r.SetAmountFormula(false, false);  // no round-off to the rupee
            r.SetMode(FormMode::New);
            r.header.docDate = "15/04/2007";
            r.header.consignorCode = "GD1";
            r.header.consigneeCode = "SP1";
            r.header.account = "S1";
            r.header.taxType = "VAT";
            r.salesAccount = "PU1";
            const int row = r.Items().MaxRows();
            ASSERT_TRUE(r.EnterItem(row, "IT1")) << prompt.LastMessage();
            r.EnterQuantity(row, Val(c.quantity));
            proposed = r.Items().ShownNumber(socol::kRate, row).value_or(0);
            disc = r.Items().Value(socol::kDiscPct, row);
            shown = Val(r.Totals().Text(sitot::kTotal, sitot::kOther));
            r.StockButton(row);
            for (int i = 0; i < 3; ++i) prompt.QueueAnswer(Answer::Yes);  // a tax type the party does not keep
            ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
            voucher = Text("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'"
                           " ORDER BY \"SInvID\" DESC");
            saved = -credit(voucher, "S1");
            StockOutwardRules back(g, "38");
            back.SetMode(FormMode::Inquiry);
            ASSERT_TRUE(back.DisplayRecordThruQL(r.SavedStockID())) << prompt.LastMessage();
            readBack = back.Items().ShownNumber(socol::kAmount, 1).value_or(0);
        } else {
            Despatch(stockId.c_str(), "35", number.c_str(), 8, number.c_str(), "43", c.rate, c.disc, c.surcharge, 0,
                     "VAT18N", "BY1", "P1", c.sold);
            Exec(*Company(),
                 "UPDATE \"InvoiceHeader\" SET \"SubTotal\" = ?, \"Discount\" = ?, \"ForwardCharges\" = ?,"
                 " \"PreTaxAmt1\" = ?, \"SalesTaxRate\" = ?, \"Total\" = ? WHERE \"InvoiceNo\" = ?",
                 {lines, c.page.discount, c.page.forward, c.page.preTax, tax, beforeTax + tax, number});
            const std::string docNo = "00" + FormatNumber(n, "00");
            auto r = SalesReturn(number.c_str(), docNo);
            GridModel& m = r->Grid().Lines();
            m.SetText(ircol::kItemCode, 1, "IT1");
            m.SetText(ircol::kQty, 1, c.quantity);
            r->ComputeTotals();
            proposed = r->Grid().Number(ircol::kRate, 1);
            disc = r->Grid().Number(ircol::kDisc, 1);
            shown = r->Bill().GrandTotal();
            ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
            voucher = Text("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25'"
                           " AND \"InvoiceNo\" = ?",
                           {number});
            saved = credit(voucher, "P1");
            readBack = Shown("Sales Return [With Value]", docNo.c_str(), FormMode::Inquiry)->Grid().Number(ircol::kAmount, 1);
        }
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(disc, 0);
        EXPECT_EQ(FormatNumber(owed, "0.00"), FormatNumber(c.credited, "0.00"));
        EXPECT_EQ(FormatNumber(shown, "0.00"), FormatNumber(c.credited, "0.00"));
        EXPECT_EQ(FormatNumber(saved, "0.00"), FormatNumber(c.credited, "0.00")) << voucher;
        EXPECT_TRUE(balanced(voucher)) << voucher;
        // Read back, the line comes to the same share: its rate was stored
        // to the precision it was worked out at.
        EXPECT_EQ(FormatNumber(readBack, "0.00"), FormatNumber(goods, "0.00"));
        // A whole return is the document's own value and tax.
        if (Val(c.quantity) == c.sold) {
            EXPECT_EQ(FormatNumber(saved, "0.00"), FormatNumber(beforeTax + tax, "0.00"));
        }
    }
}

// The saved return is credited to the buyer at the share it was proposed.
TEST_P(ReturnTermsTest, AReturnAgainstADiscountedInvoiceCreditsWhatTheInvoiceCharged) {
    Exec(*Company(),
         "UPDATE \"InvoiceHeader\" SET \"SubTotal\" = 1200, \"Discount\" = 120, \"SalesTaxRate\" = 194.40,"
         " \"Total\" = 1274.40 WHERE \"InvoiceNo\" = 'S2'");
    auto r = SalesReturn("S2");
    GridModel& m = r->Grid().Lines();
    m.SetText(ircol::kItemCode, 1, "IT1");
    m.SetText(ircol::kQty, 1, "10");
    r->ComputeTotals();
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Postings("T4/001"), (std::vector<std::string>{"1/0 P1 Cr 1274.40 - T", "2/1 SL1 Dr 1274.40 - T"}));
}

DA_ON_BOTH_ENGINES(ReturnTermsTest);

}  // namespace
}  // namespace veltrano::test

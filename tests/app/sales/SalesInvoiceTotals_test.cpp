// The sales invoice's formula chain without a database: line amounts with
// the unit price rounded first, cascading discounts, the tax rows (surcharge
// on the tax, turnover tax on the total before it), automatic and manual
// round-off, and the valuation rates each line takes from the totals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/core/ZRGBL.h"
#include "app/sales/SalesInvoiceRules.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"

namespace veltrano::test {
namespace {

class SalesInvoiceTotals : public testing::Test {
protected:
    // A line of `qty` at `rate` per `per`, appended before the entry row.
    void Line(double qty, const std::string& rate, double per = 1, const std::string& disc = "") {
        GridModel& l = rules.Lines();
        const int r = l.MaxRows();
        l.SetMaxRows(r + 1);
        l.SetText(sicol::kChallanNo, r, "DC/1");
        l.SetText(sicol::kItemCode, r, "IT1");
        l.SetText(sicol::kQty, r, NumberText(qty));
        l.SetText(sicol::kPer, r, NumberText(per));
        l.SetText(sicol::kRate, r, rate);
        l.SetText(sicol::kDiscPct, r, disc);
    }
    std::string Cell(GridModel& grid, int col, int row) { return grid.Text(col, row); }

    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    SalesInvoiceRules rules{g};
};

TEST_F(SalesInvoiceTotals, LineAmountsRoundTheUnitPriceBeforeTheQuantity) {
    rules.ClearScreen();
    struct Case {
        double qty;
        const char* rate;
        double per;
        const char* disc;
        const char* amount;
    } cases[] = {
        {3, "10.333", 1, "", "30.99"},   // 10.33 a unit, not 31.00
        {40, "250", 100, "", "100.00"},  // 2.50 a unit
        {1, "120", 1, "10", "108.00"},
        {2, "10", 0, "", "0.00"},  // no Per: no amount, no failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        rules.ClearScreen();
        Line(c.qty, c.rate, c.per, c.disc);
        EXPECT_EQ(Cell(rules.Lines(), sicol::kAmount, 1), c.amount);
    }
}

TEST_F(SalesInvoiceTotals, DiscountsCascadeAndTaxesChainDownToTheRoundedTotal) {
    rules.ClearScreen();
    Line(1, "1000");
    GridModel& d = rules.Discounts();
    EXPECT_TRUE(d.IsColumnHidden(0));  // no row headers
    d.SetText(sidisc::kPercent, 2, "10");
    d.SetText(sidisc::kPercent, 3, "5");
    d.SetText(sidisc::kPercent, 4, "2");
    EXPECT_EQ(Cell(d, sidisc::kAmount, 2), "100.00");
    EXPECT_EQ(Cell(d, sidisc::kAmount, 3), "45.00");
    EXPECT_EQ(Cell(d, sidisc::kAmount, 4), "17.10");
    GridModel& t = rules.Totals();
    EXPECT_EQ(Cell(t, sitot::kAmount, sitot::kDiscount), "162.10");
    EXPECT_EQ(Cell(t, sitot::kTotal, sitot::kDiscount), "837.90");

    rules.ClearScreen();
    Line(1, "1000");
    t.SetText(sitot::kPercent, sitot::kSalesTax, "8");
    t.SetText(sitot::kPercent, sitot::kSurcharge, "10");
    t.SetText(sitot::kPercent, sitot::kTurnover, "1");
    EXPECT_EQ(Cell(t, sitot::kAmount, sitot::kSalesTax), "80.00");
    EXPECT_EQ(Cell(t, sitot::kAmount, sitot::kSurcharge), "8.00");   // of the tax
    EXPECT_EQ(Cell(t, sitot::kAmount, sitot::kTurnover), "10.00");   // of 1000, not 1080
    EXPECT_EQ(Cell(t, sitot::kTotal, sitot::kTurnover), "1098.00");
    EXPECT_DOUBLE_EQ(rules.TaxAmount(), 98);
    EXPECT_EQ(rules.header.totalAmt, "1098.00");

    for (auto [subTotal, roundOff, total] : {std::tuple{"1234.56", "0.44", "1235.00"},
                                             {"1234.40", "-0.40", "1234.00"}, {"1234.50", "0.50", "1235.00"}}) {
        SCOPED_TRACE(subTotal);
        rules.ClearScreen();
        Line(1, subTotal);
        EXPECT_EQ(Cell(t, sitot::kTotal, sitot::kOther), subTotal);
        EXPECT_EQ(Cell(t, sitot::kAmount, sitot::kRoundOff), roundOff);
        EXPECT_EQ(Cell(t, sitot::kTotal, sitot::kRoundOff), total);
    }

    rules.ApplyInvoiceSettings(false, false, true);  // manual round-off
    rules.ClearScreen();
    Line(1, "1234.56");
    t.SetText(sitot::kAmount, sitot::kRoundOff, "-0.56");
    EXPECT_EQ(Cell(t, sitot::kTotal, sitot::kRoundOff), "1234.00");
}

TEST_F(SalesInvoiceTotals, LinesShareTheInvoiceLevelFiguresByTheirAmounts) {
    rules.ClearScreen();
    Line(6, "100");
    Line(4, "100");
    Line(0, "100");  // no quantity: keeps its rates
    rules.Totals().SetText(sitot::kPercent, sitot::kSalesTax, "8");
    GridModel& l = rules.Lines();
    for (int r : {1, 2}) {
        EXPECT_EQ(Cell(l, sicol::kBeforeTaxRate, r), "100.0000");
        EXPECT_EQ(Cell(l, sicol::kAfterTaxRate, r), "108.0000");
        EXPECT_EQ(Cell(l, sicol::kNetRate, r), "108.0000");
        EXPECT_EQ(Cell(l, sicol::kAfterDiscRate, r), "100.0000");
    }
    EXPECT_EQ(Cell(l, sicol::kNetRate, 3), "");

    // A round-off that changes while the total stays still spreads the new
    // figures all the same; one that moves the total with it, once.
    rules.ClearScreen();
    Line(1, "100.40");
    EXPECT_EQ(Cell(l, sicol::kBeforeTaxRate, 1), "100.4000");
    EXPECT_EQ(Cell(l, sicol::kNetRate, 1), "100.0000");
    l.SetText(sicol::kRate, 1, "100.30");
    EXPECT_EQ(Cell(rules.Totals(), sitot::kAmount, sitot::kRoundOff), "-0.30");
    EXPECT_EQ(Cell(rules.Totals(), sitot::kTotal, sitot::kRoundOff), "100.00");
    EXPECT_EQ(Cell(l, sicol::kBeforeTaxRate, 1), "100.3000");
    EXPECT_EQ(Cell(l, sicol::kNetRate, 1), "100.0000");
    l.SetText(sicol::kRate, 1, "201.70");
    EXPECT_EQ(Cell(rules.Totals(), sitot::kTotal, sitot::kRoundOff), "202.00");
    EXPECT_EQ(Cell(l, sicol::kBeforeTaxRate, 1), "201.7000");
    EXPECT_EQ(Cell(l, sicol::kNetRate, 1), "202.0000");

    rules.ApplyInvoiceSettings(true, true, true);  // gross discount
    rules.ClearScreen();
    const int r = 1;
    l.SetMaxRows(2);
    l.SetText(sicol::kQty, r, "1");
    l.SetText(sicol::kPer, r, "1");
    l.SetText(sicol::kGrossRate, r, "120");
    l.SetText(sicol::kGrossDisc, r, "20");
    l.SetText(sicol::kDiscPct, r, "10");
    EXPECT_EQ(Cell(l, sicol::kAmount, r), "90.00");
    EXPECT_EQ(Cell(l, sicol::kAfterDiscRate, r), "90.0000");
}

}  // namespace
}  // namespace veltrano::test

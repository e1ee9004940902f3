// The purchase voucher's grids: the goods chain of charges and taxes to the
// grand total, the valuation rates of its lines, successive discounts, the
// services chain, and lines that cannot be valued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/purchase/PurchaseGrids.h"
#include "common/Numbers.h"

namespace veltrano::test {
namespace {

// Checks the arithmetic of PurchaseGrids without a database. A test fills the line grid, through
// FillGoods for goods or cell by cell for services, runs ComputeTotals to get the subtotal, then
// types percentages and amounts into the totals grid and reads the chain back through TotalCell.
// ComputeValuationRates comes last, since it spreads the finished totals back over the lines. The
// constructor's flag picks the goods layout (true, pcol columns) or the services layout (false,
// scol columns).
struct Line {
    const char* qty;
    // The number of units the rate is for: 400 per 5 prices one unit at 80.
    const char* per;
    const char* rate;
    const char* disc = "0";
};

void FillGoods(PurchaseGrids& g, const std::vector<Line>& lines) {
    GridModel& m = g.Lines();
    // One row more than the lines, because the grid ends in an empty entry row that LastLine does
    // not count.
    m.SetMaxRows(static_cast<int>(lines.size()) + 1);
    int row = 1;
    for (const Line& l : lines) {
        m.SetText(pcol::kQty, row, l.qty);
        m.SetText(pcol::kPer, row, l.per);
        m.SetText(pcol::kRate, row, l.rate);
        m.SetText(pcol::kDisc, row, l.disc);
        ++row;
    }
}

std::string TotalCell(const PurchaseGrids& g, int col, int row) { return g.TotalText(col, row); }

TEST(PurchaseGrids, TheGoodsChainRunsFromTheLinesToTheGrandTotalAndValuesEachLine) {
    PurchaseGrids g(true);
    // Quantity 10 of 60 each, and 5 at 400 per 5 units.
    FillGoods(g, {{"10", "1", "60"}, {"5", "5", "400"}});
    g.ComputeTotals();
    const TotalRows& r = g.Rows();
    GridModel& t = g.Totals();
    // Percentages stand in column 1 from row 2 on; ApplyDiscountTotal carries the resulting amount
    // into the totals grid, here 10 % of 1000 = 100.
    g.Discounts().SetText(1, 2, "10");
    g.ApplyDiscountTotal();
    t.SetText(tcol::kAmount, r.forwarding, "50");
    t.SetText(tcol::kPercent, r.salesTax, "4");
    t.SetText(tcol::kPercent, r.surcharge, "10");
    t.SetText(tcol::kPercent, r.turnover, "1");
    t.SetText(tcol::kAmount, r.delivery, "20");
    t.SetText(tcol::kAmount, r.roundOff, "-0.30");
    // The surcharge is taken on the tax, not on the goods: 10 % of 38.00 = 3.80. The cells are
    // read straight after typing, with no second ComputeTotals.
    struct Expect {
        int col, row;
        const char* text;
    } expected[] = {
        {tcol::kTotal, r.subTotal, "1000.00"}, {tcol::kAmount, r.discount, "100.00"},
        {tcol::kTotal, r.forwarding, "950.00"}, {tcol::kAmount, r.salesTax, "38.00"},
        {tcol::kTotal, r.salesTax, "988.00"},  {tcol::kAmount, r.surcharge, "3.80"},
        {tcol::kTotal, r.surcharge, "991.80"}, {tcol::kAmount, r.turnover, "9.50"},  // 1 % of 950, not of 988
        {tcol::kTotal, r.turnover, "1001.30"}, {tcol::kTotal, r.delivery, "1021.30"},
        {tcol::kTotal, r.roundOff, "1021.00"},
    };
    for (const Expect& e : expected) EXPECT_EQ(TotalCell(g, e.col, e.row), e.text) << e.col << "," << e.row;
    EXPECT_EQ(g.TotalAmt(), "1000.00");
    EXPECT_NEAR(g.TaxAmount(), 51.3, 1e-9);

    g.ComputeValuationRates();
    // Each unit rate is scaled by a running total over the subtotal: 60 x 950/1000 = 57, 60 x
    // 988/1000 = 59.28, 60 x 1021/1000 = 61.26. The first rate knows only the line's own discount,
    // so the voucher's 10 % leaves it at 60. The loop needs the four columns to be adjacent.
    const char* rates[2][4] = {{"60.0000", "57.0000", "59.2800", "61.2600"}, {"80.0000", "76.0000", "79.0400", "81.6800"}};
    for (int row = 1; row <= 2; ++row)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g.LineText(pcol::kAfterDiscRate + c, row), rates[row - 1][c]) << row << "," << c;
}

TEST(PurchaseGrids, DiscountsApplyToWhatTheEarlierOnesLeft) {
    PurchaseGrids g(true);
    FillGoods(g, {{"10", "5", "250", "10"}, {"1", "1", "550"}});
    g.ComputeTotals();
    EXPECT_EQ(g.LineText(pcol::kAmount, 1), "450.00");  // 10 x 50 less 10 %
    // On a subtotal of 450 + 550 = 1000: 10 % is 100, 5 % of the remaining 900 is 45, 2 % of 855
    // is 17.10. Adding the percentages up first would give 170.
    for (int row = 2; row <= 4; ++row) g.Discounts().SetText(1, row, row == 2 ? "10" : row == 3 ? "5" : "2");
    g.ApplyDiscountTotal();
    EXPECT_EQ(g.Discounts().Text(2, 2) + " " + g.Discounts().Text(2, 3) + " " + g.Discounts().Text(2, 4),
              "100.00 45.00 17.10");
    EXPECT_EQ(TotalCell(g, tcol::kAmount, g.Rows().discount), "162.10");
    g.ComputeValuationRates();
    EXPECT_EQ(g.LineText(pcol::kAfterDiscRate, 1), "45.0000");
}

TEST(PurchaseGrids, TheServicesChainTaxesTheDiscountedTotal) {
    PurchaseGrids g(false);
    EXPECT_EQ(TotalCell(g, tcol::kQualifying, g.Rows().excise), "0.00");  // a blank voucher
    GridModel& m = g.Lines();
    m.SetText(scol::kParticulars, 1, "Freight");
    g.ServicesCellChanged(scol::kParticulars, 1);
    EXPECT_EQ(g.LastLine(), 1);  // a new entry row follows
    m.SetText(scol::kQty, 1, "4");
    m.SetText(scol::kRate, 1, "250");
    g.ComputeTotals();
    const TotalRows& r = g.Rows();
    // A services voucher takes its discount as a percentage in the totals grid itself: 4 x 250 =
    // 1000 less 5 % is 950, and 12.5 % tax is on that 950.
    g.Totals().SetText(tcol::kPercent, r.discount, "5");
    g.Totals().SetText(tcol::kPercent, r.salesTax, "12.5");
    EXPECT_EQ(TotalCell(g, tcol::kAmount, r.discount), "50.00");
    EXPECT_EQ(TotalCell(g, tcol::kTotal, r.discount), "950.00");
    EXPECT_EQ(TotalCell(g, tcol::kAmount, r.salesTax), "118.75");
    EXPECT_EQ(TotalCell(g, tcol::kTotal, r.roundOff), "1068.75");
}

TEST(PurchaseGrids, LinesThatCannotBeValuedGetNoRate) {
    PurchaseGrids g(true);
    FillGoods(g, {{"10", "1", "100"}, {"0", "1", "100"}, {"5", "0", "100"}});
    g.ComputeTotals();
    g.ComputeValuationRates();
    EXPECT_EQ(g.LineText(pcol::kNetRate, 1), "100.0000");
    // The rate stays blank rather than zero, both for quantity 0 and for a price per 0 units.
    EXPECT_EQ(g.LineText(pcol::kNetRate, 2), "");
    EXPECT_EQ(g.LineText(pcol::kNetRate, 3), "");

    PurchaseGrids zero(true);  // a grand total typed over lines priced at 0
    FillGoods(zero, {{"10", "1", "0"}});
    zero.ComputeTotals();
    // The grand total is 20 over a subtotal of 0, so there is no ratio to scale the line's rate
    // by.
    zero.Totals().SetText(tcol::kAmount, zero.Rows().delivery, "20");
    zero.ComputeValuationRates();
    EXPECT_EQ(zero.LineText(pcol::kNetRate, 1), "");

    EXPECT_FALSE(g.DeleteLineAt(g.LastLine() + 1));  // the entry row stays
    ASSERT_TRUE(g.DeleteLineAt(2));
    EXPECT_EQ(g.LastLine(), 2);
    EXPECT_EQ(g.TotalQty(), "15.00");
}

// The item-details check box: the descriptions and the four rates come
// and go together at their own widths; the rest of the layout stays.
TEST(PurchaseGrids, TheItemDetailColumnsShowAndHideTogether) {
    PurchaseGrids g(true);
    g.SetUpLineGrid(true);
    const struct {
        int col;
        double width;
    } shown[] = {{pcol::kName, 30},           {pcol::kNarration, 20},     {pcol::kBasicSpecs, 20},
                 {pcol::kAddlSpecs, 20},      {pcol::kAfterDiscRate, 10.375}, {pcol::kBeforeTaxRate, 10.375},
                 {pcol::kAfterTaxRate, 10.375}, {pcol::kNetRate, 10.375}};
    GridModel& m = g.Lines();
    // Shown first and hidden second, so that both switches are exercised on one grid.
    for (bool on : {true, false}) {
        g.ShowAllColumns(on);
        for (const auto& c : shown) {
            EXPECT_EQ(m.IsColumnHidden(c.col), !on) << c.col;
            if (on) { EXPECT_DOUBLE_EQ(m.ColumnWidth(c.col), c.width) << c.col; }
        }
        EXPECT_FALSE(m.IsColumnHidden(pcol::kPer));
        EXPECT_TRUE(m.IsColumnHidden(pcol::kStockItemId));
    }
}

}  // namespace
}  // namespace veltrano::test

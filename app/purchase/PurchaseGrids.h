// The three grids of a purchase voucher and the sums they carry: the line
// grid (goods: 18 columns over received challan lines; services: 6 columns
// of free lines), the totals grid whose formulas build the grand total from
// the lines' sub total through discount, charges and taxes, and on the goods
// voucher the discount grid of three successive discounts.
//
// The code feeds the formulas' inputs and reads their results:
// ComputeTotals sums the lines into the sub total (and the discount grid's
// qualifying amount), ApplyDiscountTotal carries the three discounts into
// the "Discount (-)" row, ComputeValuationRates spreads the discount,
// charges and taxes over the goods lines as four unit rates, ShowTaxHead
// puts a tax head into the "Sales Tax" row.
// A goods line with a quantity or Per of 0 gets no rates, and a zero lines'
// total writes none: no rate that is not a number is ever stored, and the
// checks before a save name the line.
// Read next: PurchaseRules.h (the voucher over these grids).
#pragma once

#include <string>
#include <string_view>

#include "platform/grid/GridModel.h"

namespace veltrano {

class clsTax;

// Goods line grid columns.
namespace pcol {
inline constexpr int kStockId = 1;
inline constexpr int kChallanNo = 2;
inline constexpr int kStockItemId = 3;
inline constexpr int kItemCode = 4;
inline constexpr int kName = 5;
inline constexpr int kNarration = 6;
inline constexpr int kBasicSpecs = 7;
inline constexpr int kAddlSpecs = 8;
inline constexpr int kQty = 9;
inline constexpr int kPer = 10;
inline constexpr int kUnit = 11;
inline constexpr int kRate = 12;
inline constexpr int kDisc = 13;
inline constexpr int kAmount = 14;
inline constexpr int kAfterDiscRate = 15;
inline constexpr int kBeforeTaxRate = 16;
inline constexpr int kAfterTaxRate = 17;
inline constexpr int kNetRate = 18;
inline constexpr int kCount = 18;
}  // namespace pcol

// Services line grid columns.
namespace scol {
inline constexpr int kServiceId = 1;
inline constexpr int kParticulars = 2;
inline constexpr int kQty = 3;
inline constexpr int kRate = 4;
inline constexpr int kDisc = 5;
inline constexpr int kAmount = 6;
inline constexpr int kCount = 6;
}  // namespace scol

// Totals grid columns.
namespace tcol {
inline constexpr int kLabel = 1;
inline constexpr int kPercent = 2;
inline constexpr int kQualifying = 3;
inline constexpr int kAmount = 4;
inline constexpr int kTotal = 5;
}  // namespace tcol

// The totals grid's rows by name. The goods voucher carries each duty an
// RG23D receipt works out on a row of its own (excise, education cess,
// secondary and higher education cess, additional duty); the services
// voucher has excise alone, so its rows from "Octroi" on are higher up.
struct TotalRows {
    int subTotal = 1, discount = 2, forwarding = 3, excise = 4, eduCess = 0, sheCess = 0, addlDuty = 0, octroi = 0,
        salesTax = 0, surcharge = 0, turnover = 0, delivery = 0, roundOff = 0;
    static TotalRows Goods();
    static TotalRows Services();
};

// The line columns the valuation rates read and write.
struct RateColumns {
    int qty, per, rate, disc, amount, afterDisc, beforeTax, afterTax, net;
};

// The four unit rates of lines 1 to `lastLine`: the rate after the line's
// own discount, and the line's share (its amount over `linesTotal`) of the
// total before tax, after tax and the grand total, per unit. Nothing when
// the grand total or the lines' total is 0; a line with a quantity or Per of
// 0 gets none.
void SpreadValuationRates(GridModel& lines, int lastLine, const RateColumns& c, double linesTotal, double beforeTax,
                          double afterTax, double grand);

class PurchaseGrids {
public:
    explicit PurchaseGrids(bool goods);

    bool Goods() const { return goods_; }
    const TotalRows& Rows() const { return rows_; }
    GridModel& Lines() { return lines_; }
    const GridModel& Lines() const { return lines_; }
    GridModel& Totals() { return totals_; }
    const GridModel& Totals() const { return totals_; }
    // Only the goods voucher shows it; the services voucher's stays unused.
    GridModel& Discounts() { return discounts_; }
    const GridModel& Discounts() const { return discounts_; }

    // Lines are rows 1 to LastLine(); the row after them is the entry row.
    int LastLine() const { return lines_.MaxRows() - 1; }
    // The leading number of a cell's text (empty or no number: 0).
    static double Number(const GridModel& grid, int col, int row);
    std::string LineText(int col, int row) const { return lines_.Text(col, row); }
    double LineNumber(int col, int row) const { return Number(lines_, col, row); }

    // The line columns of the goods voucher shown as at load: the
    // descriptions and the rates hidden, "Per" only with `perUomShown`.
    void SetUpLineGrid(bool perUomShown);
    // The check box that shows every item column: columns 5 to 8 and 15 to 18.
    void ShowAllColumns(bool shown);

    // Every grid back to a blank voucher: the entry row only, zero amounts,
    // the default labels.
    void Clear();

    // Sums of the lines (quantity and amount), the sub total fed to the
    // totals grid and the discount grid, then ApplyDiscountTotal.
    void ComputeTotals();
    // Only the sums shown below the line grid; returns the amount.
    double SumLines();
    void ApplyDiscountTotal();
    // Goods: `amount` (the lines' total) as the sub total and the discount
    // grid's qualifying amount, then ApplyDiscountTotal.
    void FeedSubTotal(double amount);
    // Goods: the four unit rates of every line that can be valued.
    void ComputeValuationRates();
    // The tax head's description and rate in the "Sales Tax" row;
    // `withExtras` (the tax head lookup) also the surcharge and turnover
    // percents. Returns the head's form.
    std::string ShowTaxHead(const clsTax& head, bool withExtras);

    const std::string& TotalQty() const { return totalQty_; }
    const std::string& TotalAmt() const { return totalAmt_; }
    double SubTotal() const { return subTotal_; }
    void SetSubTotal(double value) { subTotal_ = value; }

    // Column 5 of "Round Off": the grand total.
    double GrandTotal() const;
    // Sales tax, surcharge and turnover tax amounts (column 4 as shown).
    double TaxAmount() const;
    double TotalCell(int col, int row) const { return Number(totals_, col, row); }
    std::string TotalText(int col, int row) const { return totals_.Text(col, row); }

    // Inserts an empty line at `row` (a line or the entry row); removes a
    // line (false for the entry row). Totals follow a removal.
    void InsertLineAt(int row);
    bool DeleteLineAt(int row);
    // Services: text typed into the entry row's particulars makes it a line
    // and a new entry row follows.
    void ServicesCellChanged(int col, int row);

private:
    void SetUpTotals();
    void SetUpDiscounts();
    void Formula(GridModel& grid, int col, int row, const std::string& text);

    bool goods_;
    TotalRows rows_;
    GridModel lines_;
    GridModel totals_;
    GridModel discounts_;
    std::string totalQty_ = "0.00";
    std::string totalAmt_ = "0.00";
    double subTotal_ = 0;
};

}  // namespace veltrano

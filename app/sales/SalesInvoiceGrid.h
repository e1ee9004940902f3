// The three grids of the sales invoice screen by number: the lines grid's
// 22 columns, the charges grid's columns and ten rows, and the discount
// grid's rows. The rules, the screen, the loader and the tests all address
// cells through these names.
// Read next: SalesInvoiceRules.h.
#pragma once

namespace veltrano {

class GridModel;

// Lines grid: one row per invoiced challan line, then the entry row.
namespace sicol {
inline constexpr int kStockID = 1;
inline constexpr int kChallanNo = 2;
inline constexpr int kStockItemID = 3;
inline constexpr int kItemCode = 4;
inline constexpr int kName = 5;
inline constexpr int kNarration = 6;
inline constexpr int kBasicSpecs = 7;
inline constexpr int kAddlSpecs = 8;
inline constexpr int kQty = 9;
inline constexpr int kPer = 10;
inline constexpr int kUnit = 11;
inline constexpr int kGrossRate = 12;
inline constexpr int kGrossDisc = 13;
inline constexpr int kRate = 14;
inline constexpr int kDiscPct = 15;
inline constexpr int kSC = 16;
inline constexpr int kED = 17;
inline constexpr int kAmount = 18;
inline constexpr int kAfterDiscRate = 19;
inline constexpr int kBeforeTaxRate = 20;
inline constexpr int kAfterTaxRate = 21;
inline constexpr int kNetRate = 22;
inline constexpr int kCount = 22;
}  // namespace sicol

// Charges grid: columns, then rows.
namespace sitot {
inline constexpr int kDesc = 1;
inline constexpr int kPercent = 2;
inline constexpr int kQualifying = 3;
inline constexpr int kAmount = 4;
inline constexpr int kTotal = 5;

inline constexpr int kSubTotal = 1;
inline constexpr int kDiscount = 2;
inline constexpr int kForward = 3;
inline constexpr int kPreTax = 4;
inline constexpr int kOctroi = 5;
inline constexpr int kSalesTax = 6;
inline constexpr int kSurcharge = 7;
inline constexpr int kTurnover = 8;
inline constexpr int kOther = 9;
inline constexpr int kRoundOff = 10;
}  // namespace sitot


// Discount grid: column 1 the percent, column 2 the amount; row 1 the
// qualifying amount, rows 2 to 4 the three discounts.
namespace sidisc {
inline constexpr int kPercent = 1;
inline constexpr int kAmount = 2;
inline constexpr int kQualifying = 1;
inline constexpr int kFirst = 2;
inline constexpr int kLast = 4;
}  // namespace sidisc

}  // namespace veltrano

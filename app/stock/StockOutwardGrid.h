// The item grid of the stock despatch screen by column number: the rules,
// the screen and the tests address its cells through these names. The
// charges and discount grids are the invoicing screens' own (sitot, sidisc
// in app/sales/SalesInvoiceGrid.h).
// Read next: StockOutwardRules.h.
#pragma once

namespace veltrano {

namespace socol {
inline constexpr int kKey = 1;  // the key of the row's line in the document
inline constexpr int kItemCode = 2;
inline constexpr int kName = 3;
inline constexpr int kNarration = 4;
inline constexpr int kBasicSpecs = 5;
inline constexpr int kAddlSpecs = 6;
inline constexpr int kBalQty = 7;
inline constexpr int kQty = 8;
inline constexpr int kPer = 9;
inline constexpr int kUnit = 10;
inline constexpr int kGrossRate = 11;
inline constexpr int kGrossDisc = 12;
inline constexpr int kRate = 13;
inline constexpr int kDiscPct = 14;
inline constexpr int kSC = 15;
inline constexpr int kED = 16;
inline constexpr int kAmount = 17;
inline constexpr int kStock = 18;    // "FIFO", "LOT" or "..."
inline constexpr int kView = 19;     // "A" allocated, "..." not
inline constexpr int kSO = 20;
inline constexpr int kHistory = 21;
inline constexpr int kAfterDiscRate = 22;
inline constexpr int kBeforeTaxRate = 23;
inline constexpr int kAfterTaxRate = 24;
inline constexpr int kNetRate = 25;
inline constexpr int kDNItemID = 26;
inline constexpr int kCount = 26;
}  // namespace socol

}  // namespace veltrano

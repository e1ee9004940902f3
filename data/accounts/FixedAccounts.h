// The accounts the program names by fixed code rather than by what the user
// picks: the closing stock of the trading account (CS1) and of the balance
// sheet (CK1), the trading account's opening stock (OP1), which the wizard's
// trading step makes, and the net profit account (NP1) under the
// liabilities, into which the year-end carries the year's result. The
// wizard makes NP1 with the company, under the sub-category below; an older
// company is told to make it in the same place. The wizard's tax accounts
// have a sub-category of their own.
// Read next: app/yearend/NewYearFill.h, wizard/CompanyCreation.h.
#pragma once

namespace veltrano::fixed {

inline constexpr const char* kTradingClosingStock = "CS1";
inline constexpr const char* kClosingStockAsset = "CK1";
inline constexpr const char* kOpeningStock = "OP1";
inline constexpr const char* kNetProfit = "NP1";

// Where NP1 lives: its code is this sub-category's code and first serial.
inline constexpr const char* kNetProfitCategory = "LB";
inline constexpr const char* kNetProfitCategoryName = "Liabilities";
inline constexpr const char* kNetProfitSubCategory = "NP";
inline constexpr const char* kNetProfitSubCategoryName = "Net Profit";
inline constexpr const char* kNetProfitTitle = "Net Profit";

// Where the wizard makes the tax accounts its tax heads post to, one for
// each head with a rate, among the liabilities: output tax is credited to
// it and input tax debited, so its balance is the tax owed.
inline constexpr const char* kTaxSubCategory = "DT";
inline constexpr const char* kTaxSubCategoryName = "Duties and Taxes";

}  // namespace veltrano::fixed

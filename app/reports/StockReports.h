// The stock statements and the stock valuation of the report criteria
// screen. The statements (StockStatements.cpp: 201, 211, 288, 289, 232) give
// opening, inward, outward and closing stock per item and godown over a date
// range, 211/288/289 also valued - one step at three rate types. The
// valuation (StockValuation.cpp: 209, 263 to 266, 295) values what each
// receipt line still holds on the Upto date. The rate type reaches the
// report files only as their formula RateType; each file picks the rate
// (1 at cost, 2 before tax, 3 after tax, 4 the lots at cost: the view
// StockLineRate) and heads the report with its name.
// Read next: TradingReports.h (the helpers both share), ReportSteps.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class ReportCriteria;
class ReportSteps;
struct FormulaSlot;

void RegisterStockStatements(ReportSteps& steps);
void RegisterStockValuation(ReportSteps& steps);

// Below a stock figure at cost of `day` (a formula date text, "yyyy,MM,dd"):
// the goods in transit it counts and what it holds at no cost, of the
// product class `classPath` and below it when one is given, as the notes
// note1 to note6. Nothing is added while there is nothing to say, so the
// run's formulas stay those its step sets.
void AddStockAtCostNotes(ReportCriteria& c, std::vector<FormulaSlot>& formulas, const std::string& day,
                         const std::optional<std::string>& classPath = std::nullopt);

// The valuation files' group selection: a receipt line stays while what it
// received less what was drawn up to the Upto date is not nil at two decimals.
inline constexpr std::string_view kValuationGroupSelection =
    "IsNull(Sum ({@OutwardQty}, {StockItem.StockItemId})) or Round(Sum ({@InwardQty}, {StockItem.StockItemId}) - "
    "Sum ({@OutwardQty}, {StockItem.StockItemId}),2) <> 0 ";

}  // namespace veltrano

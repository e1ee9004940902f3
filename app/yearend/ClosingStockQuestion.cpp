#include "app/yearend/ClosingStockQuestion.h"

#include "app/core/ClosingStock.h"
#include "app/yearend/NewYearFill.h"
#include "common/Numbers.h"
#include "data/accounts/FixedAccounts.h"

namespace veltrano::yearend {

namespace {

std::string Amount(double value) { return FormatNumber(value, "#,##0.00"); }

std::string Named(const char* code, const ClosingStockAccount& account) {
    std::string text = code;
    if (!account.title.empty()) text += " (" + account.title + ")";
    return text;
}

}  // namespace

std::string ClosingStockQuestion(Connection& company, const Date& yearEnd) {
    const ClosingStockFigures f = ReadClosingStock(company, yearEnd);
    const ClosingStockAccount &cs1 = f.cs1, &ck1 = f.ck1;
    // What the trading account closes with, and what the balance sheet
    // holds against it as an asset.
    const double credited = f.Credited();
    const double held = f.Held();
    const double valued = f.valued;
    const bool unjournaled = CompareAmounts(valued, 0) != 0 && credited == 0;
    const bool disagree = cs1.exists && ck1.exists && CompareAmounts(held, credited) != 0;
    if (!unjournaled && !disagree) return {};

    const std::string balances = Named(fixed::kTradingClosingStock, cs1) + " stands at " + ClosingBalanceText(cs1.closing) +
                                 " and " + Named(fixed::kClosingStockAsset, ck1) + " at " + ClosingBalanceText(ck1.closing);
    std::string text = "The stock valuation puts the stock on hand on " + FormatDate(yearEnd, kDatePattern) +
                       " at " + Amount(valued) + " (at cost). ";
    if (unjournaled) {
        text += "No closing stock is journaled: " + balances +
                ".\nThe new year would open without this stock as its opening stock, and this year's result "
                "would be short of it.";
    } else {
        text += "The closing stock's two accounts disagree: " + balances +
                ".\nThe new year would open with an opening stock of " + Amount(credited) +
                " and the difference left in " + fixed::kClosingStockAsset + ".";
    }
    return text + "\n" + kClosingStockAdvice + "\nDo you want to continue?";
}

}  // namespace veltrano::yearend

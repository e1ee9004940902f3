#include "app/yearend/ClosingStockQuestion.h"

#include <cmath>

#include "app/yearend/NewYearFill.h"
#include "common/Numbers.h"
#include "data/accounts/FixedAccounts.h"
#include "data/stock/StockValue.h"
#include "platform/db/Connection.h"

namespace veltrano::yearend {

namespace {

std::string Amount(double value) { return FormatNumber(value, "#,##0.00"); }

// A balance with its side: "124,200.00 Dr", or "0.00" when nil.
std::string BalanceText(double signedCredit) {
    if (CompareAmounts(signedCredit, 0) == 0) return Amount(0);
    return Amount(std::fabs(signedCredit)) + (signedCredit > 0 ? " Cr" : " Dr");
}

struct StockAccount {
    bool exists = false;
    double closing = 0;  // credit positive, at paise
    std::string title;
};

StockAccount Read(Connection& db, const char* code) {
    Recordset rs = db.OpenRecordset(R"(SELECT "Accounttitle", "Closingbal" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                                    {Value(code)}, RecordsetType::Snapshot);
    if (rs.Eof()) return {};
    return {true, RoundPaiseHalfAway(rs.Field(1).DoubleOr(0)), rs.Field(0).TextOr("")};
}

std::string Named(const char* code, const StockAccount& account) {
    std::string text = code;
    if (!account.title.empty()) text += " (" + account.title + ")";
    return text;
}

}  // namespace

std::string ClosingStockQuestion(Connection& company, const Date& yearEnd) {
    const StockAccount cs1 = Read(company, fixed::kTradingClosingStock);
    const StockAccount ck1 = Read(company, fixed::kClosingStockAsset);
    // What the trading account closes with, and what the balance sheet
    // holds against it as an asset.
    const double credited = cs1.closing > 0 ? cs1.closing : 0;
    const double held = -ck1.closing;
    const double valued = StockOnHandValue(company, yearEnd);
    const bool unjournaled = CompareAmounts(valued, 0) != 0 && credited == 0;
    const bool disagree = cs1.exists && ck1.exists && CompareAmounts(held, credited) != 0;
    if (!unjournaled && !disagree) return {};

    const std::string balances = Named(fixed::kTradingClosingStock, cs1) + " stands at " + BalanceText(cs1.closing) +
                                 " and " + Named(fixed::kClosingStockAsset, ck1) + " at " + BalanceText(ck1.closing);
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

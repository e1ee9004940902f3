// The trading accounts step without windows: the closing stock value, the
// sales and purchase account names, and the one save of its last stage -
// the three stock accounts (the balance sheet's closing stock "AS"/"CK" with
// the value as its debit opening, the trading closing stock "TR"/"CS" on the
// credit side and the trading opening stock "TR"/"OP", both at nil), the two
// opening stock vouchers when the value is above nil, then one "TR"/"SA"
// account per sales name and one "TR"/"PU" account per purchase name.
//
// The vouchers carry the value from the balance sheet into the trading
// account: the first credits the closing stock asset and debits the trading
// closing stock, the second credits that and debits the trading opening
// stock, both dated the year's first day with the opening type "N". They
// name the codes the three accounts just drew, whatever the sub-categories
// held before.
// Read next: WizardAccounts.h (the accounts and the one save),
// business/accounts/boJournalHeader.h (the vouchers).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"
#include "wizard/COMPGBL.h"

namespace veltrano {
class boJournalHeader;
class daCommon;
class GridModel;
}  // namespace veltrano

namespace veltrano::wizard {

inline constexpr const char* kClosingStockTitle = "Closing Stock";
inline constexpr const char* kOpeningStockTitle = "Opening Stock";
inline constexpr const char* kSalesTitle = "Sales A/C";
inline constexpr const char* kPurchaseTitle = "Purchase A/C";

// The closing stock box's value, rounded to paise: nothing (refused with
// "Please enter correct Balance") unless it holds a plain number; a negative
// one stands, and only a value above nil gets the opening stock vouchers.
std::optional<double> ClosingStockValue(std::string_view text);
// What Next takes from the box: as above, but a box left empty (the box
// empties itself after refusing a text) is nil.
std::optional<double> ClosingStockAtNext(std::string_view text);

// The first data row whose name was left empty (blanks are a name), with
// the grid's message naming it.
struct NameProblem {
    int row = 0;
    std::string message;
};
std::optional<NameProblem> ValidateSales(const std::vector<std::string>& names);
std::optional<NameProblem> validatePurchase(const std::vector<std::string>& names);

// The delete-row button of the sales and purchase grids: the active data
// row goes and the grid keeps at least two rows (deleting from a grid of
// two leaves an empty data row above the entry row); the entry row is never
// deleted. Either way the name cell of the active row becomes active.
void DeleteTradingRow(GridModel& grid);

struct TradingEntries {
    double closingStock = 0;  // as ClosingStockValue gave it
    std::string closingStockTitle = kClosingStockTitle;
    std::vector<std::string> sales, purchases;
};

// The whole save, for SaveStep: false at the first refusal. `made` receives
// the stock accounts' codes, the vouchers' numbers and the value rounded to
// paise.
bool CreateTrading(const std::shared_ptr<daCommon>& company, const CreatedCompany& year,
                   const TradingEntries& entries, OpeningStockEntry& made);

// The two opening stock vouchers of `value` over the three codes; their
// numbers are appended to `numbers`.
bool CreateJV(const std::shared_ptr<daCommon>& company, const CreatedCompany& year, double value,
              const OpeningStockEntry& codes, std::vector<std::string>& numbers);

// Gives `header` the voucher's date, year, type and its two lines and
// postings; Add numbers it, Edit rewrites the stored one of its number.
void FillJVHeader(boJournalHeader& header, const Date& voucherDate, int varYear, const std::string& accountNo,
                  const std::string& account2, double value);

// One voucher: `accountNo` credited and `account2` debited by `value`, in
// the year of code `varYear` on `voucherDate`. The number drawn, or nothing
// after boJournalHeader refused ("Error in adding records into
// JournalHeader" after its own box).
std::optional<std::string> CreateJVHeader(const std::shared_ptr<daCommon>& company, const Date& voucherDate,
                                          int varYear, const std::string& accountNo, const std::string& account2,
                                          double value);

}  // namespace veltrano::wizard

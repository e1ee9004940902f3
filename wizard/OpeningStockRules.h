// The opening stock step without windows: the one-row challan header
// (godown, supplier, challan number), the item grid (item, description,
// quantity, lot and lot quantity, rate and its value), the checks made while
// typing, the row buttons, and the save of one challan as a stock receipt
// "11" dated the opening date.
//
// The save runs in one transaction and checks again there what the screen
// only glanced at: the consignee must be a godown and a given consignor a
// party, each row's item must exist, and the lots follow the item's stock
// method rather than the text in the lot cell (a lot-wise item needs a real
// lot holding the row's whole quantity; any other item is written with lot
// "NA" of nil). Each row's rate is its cost: proposed from the item's
// purchase price, asked where the item has none, and kept on the line's
// value row; an item that had no purchase price takes the rate as its
// purchase price, so that the stock's later valuation at cost and the next
// challan of the item start from it. A refused save keeps the grids for
// correction; a saved one empties them.
//
// A product the clerk makes himself takes its opening stock here too: the
// step's New Product names it (code, description, unit) and its class, an
// existing one or a new one with its stock method, and writes it in its own
// transaction before its row is filled, so a lot-wise product of the
// company's own takes its lots like a template's.
//
// The step shows the stock's value, saved and on the screen, beside the
// closing stock the trading step entered (V). At Finish the value of the
// saved challans (X) is compared with V: the difference is named with what
// to do, and ValueOpeningStock moves the closing stock account and the two
// vouchers to X when the user agrees. ChangeClosingStock takes the clerk
// back to the value typed in the trading step, to correct V itself.
// Then the openings of the whole chart are checked: books that do not tally
// are named with their difference before the wizard finishes.
// Read next: TradingRules.h (the vouchers), business/stock/boStock.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Date.h"
#include "platform/grid/GridModel.h"
#include "wizard/COMPGBL.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// Columns of the header grid.
namespace partycol {
inline constexpr int kConsignee = 1, kConsigneeName = 2, kConsignor = 3, kConsignorName = 4, kChallan = 5;
}
// Columns of the item grid.
namespace itemcol {
inline constexpr int kItem = 1, kDesc = 2, kQty = 3, kLotNo = 4, kLotQty = 5, kRate = 6, kValue = 7;
}

inline constexpr const char* kNotLotwise = "NA";

// A class of the company's product tree, as New Product offers it.
struct ProductClassChoice {
    int icNo = 0;
    std::string description;
    std::string method;  // "N" first in first out, "B" batch-wise, "S" serial
};

// A product the clerk makes in the step: into an existing class (icNo), or,
// with icNo 0, into a new top class of that description and stock method.
struct OwnProduct {
    std::string code, description, unit;
    int icNo = 0;
    std::string newClass;
    std::string method = "N";
    // As typed; empty for none, which the row's rate then asks for.
    std::string purchasePrice = {};
};

// The company's classes in tree order.
std::vector<ProductClassChoice> ProductClasses(daCommon& company);

// The stock methods a new class takes, as New Product names them.
inline constexpr std::pair<const char*, const char*> kStockMethods[] = {
    {"N", "FIFO"}, {"B", "Batch-wise lots"}, {"S", "Serial numbers"}};

struct StockProblem {
    int col = 0;
    int row = 0;
    std::string message;
    bool header = false;  // the offending cell is in the header grid
};

class OpeningStock {
public:
    OpeningStock(std::shared_ptr<daCommon> company, Date openingDate);

    GridModel& Party() { return party_; }
    GridModel& Items() { return items_; }
    const Date& OpeningDate() const { return openingDate_; }

    // A typed header cell. Shows the cell's message when it refuses it;
    // true when the item frame is to be shown (a challan number typed while
    // a supplier exists).
    bool HeaderChanged(int col, bool supplierCreated);
    // A typed item cell: the entry row's code fills the row and grows the
    // grid; a quantity or rate refreshes the row's value. True when the cell
    // was a quantity (the save button comes alive).
    bool ItemChanged(int col, int row);
    // Fills `row` from the item master; false (message shown, code emptied)
    // when no item of that code has a class.
    bool FillItemRow(int row, const std::string& code);
    // Writes `product` (and its new class) in one transaction and fills
    // `row` with it, the entry row growing the grid as a typed code does.
    // False with the reason shown and nothing written: a blank or taken
    // code, a blank description, no class or an unknown stock method.
    bool AddOwnProduct(int row, const OwnProduct& product);
    // The item look-up's choice for `row`; the entry row grows the grid.
    void ItemChosen(int row, const std::string& code, const std::string& name);
    void AfterItemLookup(int row);
    // The row buttons and Ctrl+Delete.
    void AddRow();
    void DeleteRow();
    void RemoveRow();

    // The value of the challan on the screen (its data rows' values), and
    // whether it holds a row with an item not yet saved.
    double ScreenValue() const;
    bool HoldsUnsavedRows() const;

    // The screen's checks before the save's transaction.
    std::optional<StockProblem> ValidateStock() const;
    // Checks and writes the challan in one transaction. True when written
    // (the grids are emptied then); false with the messages shown, nothing
    // written and the grids as typed.
    bool Save();
    void ClearPartySS();
    void ClearItemSS();

private:
    // The writes of Save, inside its transaction.
    bool UpdateStock();
    void RefreshValue(int row);

    std::shared_ptr<daCommon> company_;
    Date openingDate_;
    GridModel party_;
    GridModel items_;
};

// The value of the opening stock saved so far, at paise: each line's
// quantity times its rate rounded to paise, summed.
double SavedStockValue(daCommon& company);

// The question when the saved stock (x) and the trading step's value (v)
// differ: both, their difference and what to do before Yes takes x.
std::string StockValueQuestion(double x, double v);

// The step's line of values: the saved stock, the challan on the screen and
// their total beside the closing stock entered (when the trading step made
// its accounts), with what is short or over.
std::string StockValueLine(double saved, double onScreen, const std::optional<double>& closingStock);

// Finish with a challan on the screen not saved: nothing is dropped.
inline constexpr const char* kUnsavedChallan =
    "The challan on the screen is not saved. Save it (or empty its rows) before Finish.";

// The closing stock typed again from the opening stock step: `text` is read
// as the trading step reads its box (nil or above), then the closing stock
// account and the vouchers are moved to it in one transaction. False with
// the reason shown and nothing changed.
bool ChangeClosingStock(const std::shared_ptr<daCommon>& company, const CreatedCompany& year, std::string_view text,
                        OpeningStockEntry& entry);

// The warning at Finish when the company's opening balances do not tally,
// naming the larger side and by how much; "" when they tally.
std::string OpeningTallyWarning(daCommon& company);
// Follows the warning: the company is not made out of balance.
inline constexpr const char* kUntalliedQuestion =
    "\nThe company is made only once its openings tally. The opening stock can still be changed here, and "
    "Closing Stock corrects the value the trading step was given; the other openings were typed in the earlier "
    "steps.\n\nEnd the wizard without making the company?";

// Makes the closing stock account open at `x` and the two opening vouchers
// carry it: rewritten when both values are above nil, made when the trading
// step wrote none, removed when `x` is nil. Runs inside the caller's
// transaction; `entry` then holds `x` and the vouchers' numbers.
bool ValueOpeningStock(const std::shared_ptr<daCommon>& company, const CreatedCompany& year, double x,
                       OpeningStockEntry& entry);

}  // namespace veltrano::wizard

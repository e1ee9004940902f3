// The rules of Break Lot (frmBreakLot), without any window: a godown, an item
// and one of its open lots are chosen, new lots are entered with their
// numbers and quantities, and OK moves that much of the source lot's
// quantity into the new lots of the same receipt line (and, when the source
// lot is listed under a manufacturer's document, into new listings under
// that document).
//
// The new-lot grid is the rules' own: a lot number and a quantity of two
// decimals per row, the last row always the empty entry row. A quantity is
// taken at two decimals, halves away from zero (12.345 is 12.35, 0.005 is
// 0.01), as the cell shows it, whether typed into the grid or given in
// `rows`: the source lot, the new lots and the manufacturer's document's
// listings all move by those figures, so the lots of the line keep their
// total. A text that is no number stays in its cell as typed and OK refuses
// it with its row.
//
// OK runs in one transaction that re-reads what it changes: the source lot
// must still exist, its stored balance must still exceed the break-up, and
// its first listing must cover the break-up; new ids continue the largest
// numeric lot serial of the receipt, read inside the transaction. A refusal
// or failure writes nothing and keeps the entries for correction.
// Read next: frmBreakLot.h, data/lots/daStockItemLot.h.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/ExtLookup.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class daCommon;
class ZRGBL;

// The source lot is gone, or its first listing covers less than the break-up.
inline constexpr long kErrLotGone = 3207;
inline constexpr long kErrListingShort = 3208;

// The grid's columns.
namespace breakcol {
inline constexpr int kLotNo = 1, kQty = 2;
}

// The Qty cell: a number of two decimals from 0 to 99999999.99, keeping a
// text it refuses as typed.
inline constexpr int kBreakQtyDecimals = 2;
GridCellKind BreakQtyCell();
// A quantity as the Qty cell keeps it: rounded to its two decimals.
double BreakQty(double quantity);

struct NewLotRow {
    NewLotRow() = default;
    NewLotRow(std::string lot, double qty, std::string unread = {})
        : lotNo(std::move(lot)), quantity(qty), unreadQty(std::move(unread)) {}

    std::string lotNo;
    double quantity = 0;
    // The Qty cell's text when it holds no number ("5x00"), which OK
    // refuses; empty when it holds a number or nothing.
    std::string unreadQty;
};

// One open lot of the lot lookup, as its row reads.
struct OpenLot {
    std::string lotNo;
    double quantity = 0, sold = 0;
    std::string supplier, challanNo, challanDate, salesTax, stockLotId, stockItemId;
};

class BreakLotRules {
public:
    explicit BreakLotRules(ZRGBL& g);

    // Chosen godown ("" or "GD0000": all) and item; the boxes' texts.
    std::string Godown, ItemCode;
    std::string txtGodown, txtItem, txtLotNo;
    void ChooseGodown(const std::string& code, const std::string& name);
    void ChooseItem(const std::string& code, const std::string& name);

    // The lot lookup: open lots of the item (in the godown), each with what
    // was drawn on it summed once and one tax head, by lot number. Its
    // columns are OpenLot's fields in order, the two ids hidden.
    ExtLookupRequest LotLookup() const;
    // The same rows read straight from the database.
    std::vector<OpenLot> OpenLots();
    void ChooseLot(const OpenLot& lot);
    // The lookup's chosen row; an empty pick changes nothing.
    void ChooseLot(const std::array<std::string, kExtLookupSlots>& picked);

    // The new-lot grid and what it holds, without its entry row (read
    // again at each change of the grid; rules tests may set it directly).
    GridModel& Grid() { return grid_; }
    std::vector<NewLotRow> rows;
    // Add row: an empty row above the active one, the cursor in its lot
    // number. Delete row: the active row goes (on the entry row only the
    // cursor moves back to the lot number).
    void AddRow();
    void DeleteRow();
    double LotQty() const { return lotQty_; }
    double Balance() const { return balance_; }
    double BreakupQty() const;
    std::string LotQtyText() const;
    std::string BalanceText() const;
    std::string BreakupQtyText() const;

    // The checks of OK, in order; shows the first failure and says false.
    bool ValidateBreakup();
    // Validates and writes; true (and the screen cleared) when written.
    bool OK();
    void Clear();

private:
    void WriteBreak();
    void SetUpGrid();
    void ReadGrid();
    void GridChanged(int col, int row);

    ZRGBL& g_;
    Connection& db_;
    std::shared_ptr<daCommon> holder_;
    std::string sourceLotId_, sourceLineId_, sourceLotNo_;
    double lotQty_ = 0, balance_ = 0;
    GridModel grid_{2, 1};
};

}  // namespace veltrano

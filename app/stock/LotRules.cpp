/*
 * Splits one stock line's quantity over lots, or sets it off against PO or SO lines, on a grid
 * whose layout depends on StockItemOrMfgrItem. Load fills the grid from the attached collections
 * and, for issues and set-offs, from a query as well. While the grid is open it holds what is
 * typed, and txtAdjust keeps the running sum; Close checks that sum against txtTotal and only then
 * copies the rows into the collections. Data rows run from 1 to MaxRows() - 1, because the last
 * row is a blank entry row or the total row. Load has to come before Close.
 */
#include "app/stock/LotRules.h"

#include <vector>

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

constexpr const char* kLotsMismatch = "Lot-wise Breakup Quantity doesn't match with Total Item Quantity";
constexpr std::uint32_t kBlue = 0x0000FF;

// SQL gives NULL for a SUM or MIN over no rows, so an order line nobody has set off yet reads as 0
// taken.
double NumberOrZero(const Value& v) { return v.IsNull() ? 0.0 : ReadDouble(v); }

// Quantities are doubles built up by adding, so they are compared through the common quantity
// functions and not with == or >. A sum such as 0.1 + 0.2 then still counts as equal to 0.3.
bool IsZero(double q) { return QuantitiesEqual(q, 0); }
bool Above(double a, double b) { return CompareQuantities(a, b) > 0; }

void Say(const std::string& text) { ShowMessage(text, Icon::Information); }

// Key, then the fields a dialog may change, per member.
template <typename C, typename Fields>
std::string Print(const C* members, Fields&& fields) {
    // A missing collection prints as "-" and an empty one as an empty string, so the two do not
    // compare as equal. Positions in these collections run from 1 to Count().
    if (!members) return "-";
    std::string out;
    for (std::int32_t i = 1; i <= members->Count(); ++i)
        out += members->KeyAt(static_cast<std::size_t>(i)) + "|" + fields(members->Item(static_cast<std::size_t>(i))) + "\n";
    return out;
}

std::string Flag(std::int32_t status) { return std::to_string(status); }

}  // namespace

// The static lives as long as the process and is handed out by reference, so everyone who passes
// it on draws from one run of numbers. The first key made from it is "1", since NewLotRow steps
// the counter before using it.
std::int32_t& LotRules::RunCounter() {
    static std::int32_t counter = 0;
    return counter;
}

// Both grid handlers capture this, so the object has to stay at one address while its grid can
// raise events. Changes are ignored while quiet_ is set; double clicks are not held back by it.
LotRules::LotRules(Connection* db, std::int32_t& newRowCounter)
    : db_(db), counter_(newRowCounter), ssLot_(std::make_unique<GridModel>(3, 1)) {
    ssLot_->Events().change = [this](int col, int row) {
        if (!quiet_) CellChanged(col, row);
    };
    ssLot_->Events().doubleClick = [this](int col, int row) { DoubleClick(col, row); };
}

LotRules::~LotRules() = default;

std::string LotRules::Caption() const {
    if (StockItemOrMfgrItem == kPOSetoff) return "PO Setoff";
    if (StockItemOrMfgrItem == kSOSetoff) return "SO Setoff";
    return "Lot";
}

// Rows can be added and deleted by hand only where the user makes up the lots. In the issue and
// set-off modes the rows stand for existing lots or order lines, and a row is dropped there by
// setting its quantity to zero.
bool LotRules::RowButtonsEnabled() const {
    return StockItemOrMfgrItem == kLinesLots || StockItemOrMfgrItem == kMfgDocLots;
}

int LotRules::LastRow() const { return ssLot_->MaxRows(); }

double LotRules::Number(int col, int row) const { return ssLot_->Value(col, row); }

// ---- the frame ------------------------------------------------------------------

void LotRules::Load() {
    ssLot_->SetMode(GridMode::Normal);
    txtAdjust.clear();
    quiet_ = true;
    switch (StockItemOrMfgrItem) {
        case kLinesLots:
            SetupLotGrid();
            LoadItemLots();
            break;
        case kMfgDocLots:
            SetupLotGrid();
            LoadMfgDocLots();
            break;
        case kIssueLots:
            SetUpIssueLotGrid();
            FillIssueLots();
            break;
        case kPOSetoff:
            SetUpPOSetoffGrid();
            FillPOSetoff();
            break;
        case kSOSetoff:
            SetUpSOSetoffGrid();
            FillSOSetoff();
            break;
        default: break;
    }
    quiet_ = false;
    if (LocalMode == 0 || LocalMode == 3) ssLot_->SetMode(GridMode::ReadOnlyRowSelect);
    atLoad_ = Fingerprint();
}

// True means the collections have taken over the grid and the dialog may go away. False means a
// check or the write failed, or the mode is none of the five, and the grid stays as it is.
bool LotRules::Close() {
    switch (StockItemOrMfgrItem) {
        case kLinesLots: return CloseItemLots();
        case kMfgDocLots: return CloseMfgDocLots();
        case kIssueLots: return CloseIssueLots();
        case kPOSetoff: return ClosePOSetoff();
        case kSOSetoff: return CloseSOSetoff();
        default: return false;
    }
}

// Leaves without copying the grid back. Lots created by NewLotRow are already in the collection at
// this point but get their number only when Close writes the rows, so an abandoned visit would
// otherwise leave numberless lots behind.
void LotRules::CloseBox() {
    if (StockItemOrMfgrItem == kLinesLots) {
        // Deletion marks stay; rows made meanwhile carry no number yet.
        DropBlankItemLots();
    } else if (StockItemOrMfgrItem == kMfgDocLots && xclsStockItemMfgDocLots) {
        // Marks and removals stay as in mode 1; the lots made in this visit
        // have no number yet, and the owner's save would store them empty.
        for (std::int32_t i = xclsStockItemMfgDocLots->Count(); i >= 1; --i) {
            const auto at = static_cast<std::size_t>(i);
            const auto& lot = xclsStockItemMfgDocLots->Item(at);
            // Three conditions have to hold together: the id is not the reserved "O", it is not a
            // stored id, and the number is blank. A stored lot therefore survives even when its
            // number is blank.
            if (lot.StockLotID != "O" && !IsStoredChildId(lot.StockLotID) && IsBlank(lot.StockLotNo))
                xclsStockItemMfgDocLots->Remove(at);
        }
    }
}

// Compares the collections and not the grid. In the lot modes a new row or the first edit of an
// unchanged lot shows at once through its member or status. In the issue and set-off modes typing
// shows only after Close has written it, so the proposal from DrawOldestFirst does not count as a
// change by itself.
bool LotRules::Changed() const { return Fingerprint() != atLoad_; }

// Puts into text what this dialog can alter in the current mode: ids, quantities and status flags,
// and lot numbers where they can be typed. A field that Close starts to write has to be added here
// too, or a change to it alone would go unnoticed.
std::string LotRules::Fingerprint() const {
    switch (StockItemOrMfgrItem) {
        case kLinesLots:
            return Print(xclsStockItemLots, [](const clsStockItemLot& l) {
                return l.StockLotID + "|" + l.LotNo + "|" + NumberText(l.Quantity) + "|" + Flag(l.AEDStatus);
            });
        case kMfgDocLots:
            return Print(xclsStockItemMfgDocLots, [](const clsStockItemMfgDocLot& l) {
                return l.StockLotID + "|" + l.StockLotNo + "|" + NumberText(l.Quantity) + "|" + Flag(l.AEDStatus);
            });
        case kIssueLots:
            if (!xclsStockItem) return "-";
            return Flag(xclsStockItem->AEDStatus) + "\n" +
                   Print(&xclsStockItem->clsStockOut2Ins(), [](const clsStockOut2In& link) {
                       // The lots accessor is not const, while Print hands out const members. The
                       // cast is there only to read, and nothing is changed through it.
                       auto& lots = const_cast<clsStockOut2In&>(link).clsStockOutItemLots();
                       return link.StockItemInId + "|" + NumberText(link.Quantity) + "|" + Flag(link.AEDStatus) +
                              "{" + Print(&lots, [](const clsStockOutItemLot& l) {
                                  return l.StockLotID + "|" + NumberText(l.Quantity) + "|" + Flag(l.AEDStatus);
                              }) + "}";
                   });
        case kPOSetoff:
            return Print(xclsStockItemPOItems, [](const clsStockItemPOItem& l) {
                return l.POItemId + "|" + NumberText(l.Quantity) + "|" + Flag(l.AEDStatus);
            });
        case kSOSetoff:
            return Print(xclsStockItemSOItems, [](const clsStockItemSOItem& l) {
                return l.SOItemId + "|" + NumberText(l.Quantity) + "|" + Flag(l.AEDStatus);
            });
        default: return {};
    }
}

void LotRules::AddRow() {
    if (StockItemOrMfgrItem == kLinesLots) AddItemLotRow();
    if (StockItemOrMfgrItem == kMfgDocLots) AddMfgDocLotRow();
}

void LotRules::DeleteRow() {
    if (StockItemOrMfgrItem == kLinesLots) DeleteItemLotRow();
    if (StockItemOrMfgrItem == kMfgDocLots) DeleteMfgDocLotRow();
}

// Reached from the grid's change event, outside Load. The lot modes also have to create or flag
// members on each edit; the other modes only renew the sum, and only for the one column that is
// unlocked.
void LotRules::CellChanged(int col, int row) {
    switch (StockItemOrMfgrItem) {
        case kLinesLots: ItemLotCellChanged(col, row); break;
        case kMfgDocLots: MfgDocLotCellChanged(col, row); break;
        case kIssueLots:
            if (col == lotcol::kQty) RecalcAdjusted(lotcol::kQty);
            break;
        case kPOSetoff:
        case kSOSetoff:
            if (col == lotcol::kOrderQty) RecalcAdjusted(lotcol::kOrderQty);
            break;
        default: break;
    }
}

void LotRules::DoubleClick(int /*col*/, int row) {
    if (StockItemOrMfgrItem == kIssueLots) FillAdjustedFromBalance(row);
}

// ---- modes 1 and 2 ----------------------------------------------------------------

void LotRules::SetupLotGrid() {
    // Rows go to 0 before the columns are set, which clears what an earlier layout left behind,
    // and then back to 1 for the entry row. The key column is hidden but needed: it is the only
    // link from a row to its lot object.
    GridModel& g = *ssLot_;
    g.SetMaxRows(0);
    g.SetMaxCols(3);
    g.SetMaxRows(1);
    g.SetHeading(lotcol::kKey, "StockLotId");
    g.SetHeading(lotcol::kLotNo, "Lot No.");
    g.SetHeading(lotcol::kQuantity, "Quantity");
    g.SetColumnWidth(lotcol::kKey, 0);
    g.SetColumnHidden(lotcol::kKey, true);
    g.SetColumnWidth(lotcol::kLotNo, 15.63);
    g.SetCellKind(lotcol::kKey, kGridAll, GridCellKind::Text(33));
    g.SetCellKind(lotcol::kLotNo, kGridAll, GridCellKind::Text(20));
    g.SetCellKind(lotcol::kQuantity, kGridAll, GridCellKind::Number(2, 0, 999999.99));
}

namespace {
// Lays the members not flagged 3 out above the entry row; returns their sum.
template <typename C, typename LotNoOf>
double LayOutLots(GridModel& g, C* lots, LotNoOf&& lotNo) {
    // Each lot is written into the current last row after a new last row has been added below it,
    // so the blank entry row stays at the bottom. With three lots, one of them marked deleted, two
    // rows are filled, MaxRows() ends at 3, and the returned sum leaves out the deleted lot.
    g.SetMaxRows(0);
    g.SetMaxRows(1);
    double sum = 0;
    if (!lots) return sum;
    for (const auto& lot : *lots) {
        if (lot.AEDStatus == kToDelete) continue;
        const int row = g.MaxRows();
        g.SetMaxRows(row + 1);
        g.SetText(lotcol::kKey, row, lot.StockLotID, GridModel::Notify::No);
        g.SetText(lotcol::kLotNo, row, lotNo(lot), GridModel::Notify::No);
        g.SetValue(lotcol::kQuantity, row, lot.Quantity, GridModel::Notify::No);
        sum += lot.Quantity;
    }
    return sum;
}
}  // namespace

void LotRules::LoadItemLots() {
    txtAdjust = FormatNumber(LayOutLots(*ssLot_, xclsStockItemLots, [](const clsStockItemLot& l) { return l.LotNo; }),
                             "0.00");
}

void LotRules::LoadMfgDocLots() {
    txtAdjust = FormatNumber(
        LayOutLots(*ssLot_, xclsStockItemMfgDocLots, [](const clsStockItemMfgDocLot& l) { return l.StockLotNo; }),
        "0.00");
}

// A new lot object under the counter's next text, written into column 1 of
// `row`.
void LotRules::NewLotRow(int row) {
    // The key is a temporary id: it serves as collection key, as StockLotID and as the hidden
    // cell, so later edits can find the lot from its row. IsStoredChildId is what tells such ids
    // from stored ones. The counter must not start over while a collection still holds its keys.
    // The cell is written with Notify::No so that it does not call back into the change handler.
    ++counter_;
    const std::string key = std::to_string(counter_);
    ssLot_->SetText(lotcol::kKey, row, key, GridModel::Notify::No);
    if (StockItemOrMfgrItem == kLinesLots && xclsStockItemLots) {
        auto& lot = xclsStockItemLots->Add(key);
        lot.StockLotID = key;
        lot.AEDStatus = kToAdd;
    } else if (StockItemOrMfgrItem == kMfgDocLots && xclsStockItemMfgDocLots) {
        auto& lot = xclsStockItemMfgDocLots->Add(key);
        lot.StockLotID = key;
        lot.AEDStatus = kToAdd;
    }
}

// Inserts above the active row, or above the entry row when no valid row is active. The row count
// is raised before the insert, so the rows pushed down, the entry row included, have a place to
// go. It serves both lot modes, since NewLotRow chooses the collection.
void LotRules::AddItemLotRow() {
    GridModel& g = *ssLot_;
    int row = g.ActiveRow();
    if (row < 1 || row > g.MaxRows()) row = g.MaxRows();
    g.SetMaxRows(g.MaxRows() + 1);
    g.InsertRows(row, 1);
    g.SetActiveCell(lotcol::kLotNo, row);
    NewLotRow(row);
}

void LotRules::AddMfgDocLotRow() { AddItemLotRow(); }

void LotRules::DeleteItemLotRow() {
    GridModel& g = *ssLot_;
    const int row = g.ActiveRow();
    // The entry row has no lot behind it, so nothing is deleted there; the cursor is only put on
    // its lot number.
    if (row < 1 || row >= g.MaxRows()) {
        g.SetActiveCell(lotcol::kLotNo, g.MaxRows());
        return;
    }
    // The key is read before the grid row goes, because afterwards the same row number shows the
    // next lot.
    const std::string key = g.Text(lotcol::kKey, row);
    // The two collections have different types, hence the generic lambda. A stored lot stays in
    // the collection, marked, so that the owner can still delete its record; a lot made in this
    // dialog has no record and is simply removed.
    auto mark = [&](auto* lots) {
        if (!lots) return;
        auto* lot = lots->Find(key);
        if (!lot) return;
        if (IsStoredChildId(key)) {
            lot->AEDStatus = kToDelete;
        } else {
            lots->Remove(key);
        }
    };
    if (StockItemOrMfgrItem == kLinesLots) mark(xclsStockItemLots);
    if (StockItemOrMfgrItem == kMfgDocLots) mark(xclsStockItemMfgDocLots);
    g.DeleteRows(row, 1);
    g.SetMaxRows(g.MaxRows() - 1);
    g.SetActiveCell(lotcol::kLotNo, std::min(row, g.MaxRows()));
    RecalcAdjusted(lotcol::kQuantity);
}

void LotRules::DeleteMfgDocLotRow() { DeleteItemLotRow(); }

// Typing in the entry row turns it into a real lot and opens a new entry row below. With two lots
// the entry row is 3; typing there creates the lot for row 3 and makes row 4 the entry row. On an
// existing row only an unchanged lot becomes edited, so a lot still to be added keeps that status.
// The typed number and quantity stay in the grid until Close copies them.
void LotRules::ItemLotCellChanged(int col, int row) {
    if (col != lotcol::kLotNo && col != lotcol::kQuantity) return;
    GridModel& g = *ssLot_;
    if (row == g.MaxRows()) {
        NewLotRow(row);
        g.SetMaxRows(row + 1);
    } else if (row >= 1) {
        const std::string key = g.Text(lotcol::kKey, row);
        auto touch = [&](auto* lots) {
            if (!lots) return;
            if (auto* lot = lots->Find(key); lot && lot->AEDStatus == kUnchanged) lot->AEDStatus = kToEdit;
        };
        if (StockItemOrMfgrItem == kLinesLots) touch(xclsStockItemLots);
        if (StockItemOrMfgrItem == kMfgDocLots) touch(xclsStockItemMfgDocLots);
    }
    if (col == lotcol::kQuantity) RecalcAdjusted(lotcol::kQuantity);
}

void LotRules::MfgDocLotCellChanged(int col, int row) { ItemLotCellChanged(col, row); }

// For the modes in which the split has to cover the whole line, neither more nor less. Set-offs do
// not use it, because they may cover just a part. On a mismatch the cursor goes to the quantity
// column of row 1, and that column differs between the issue grid and the lot grid.
bool LotRules::TotalsMatch(const char* message) {
    if (QuantitiesEqual(Val(txtAdjust), Val(txtTotal))) return true;
    Say(message);
    ssLot_->SetActiveCell(StockItemOrMfgrItem == kIssueLots ? lotcol::kQty : lotcol::kQuantity, 1);
    return false;
}

namespace {
// Close of modes 1 and 2 after the totals: the rows' checks, then the
// unstored lots marked deleted go, then every row is copied into its lot.
template <typename C, typename Write>
bool CloseLots(GridModel& g, C* lots, Write&& write) {
    const int last = g.MaxRows();
    // Every row is checked before any lot is written, so a bad third row does not leave the first
    // two already copied. The row number in the message is the grid row, counted from 1.
    for (int row = 1; row < last; ++row) {
        if (IsBlank(g.Text(lotcol::kLotNo, row))) {
            Say("Lot Number should not be blank. Row Number " + std::to_string(row));
            g.SetActiveCell(lotcol::kLotNo, row);
            return false;
        }
        if (!Above(g.Value(lotcol::kQuantity, row), 0)) {
            Say("Lot Quantity should not be less than or equal to zero. Row Number " + std::to_string(row));
            g.SetActiveCell(lotcol::kQuantity, row);
            return false;
        }
    }
    // Having no collection attached is not a failure: the rows have passed their checks and there
    // is nowhere to write them.
    if (!lots) return true;
    for (std::int32_t i = lots->Count(); i >= 1; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (lots->Item(at).AEDStatus == kToDelete && !IsStoredChildId(lots->Item(at).StockLotID))
            lots->Remove(at);
    }
    for (int row = 1; row < last; ++row) {
        // Rows find their lots by the hidden key and not by position, since deleted lots are still
        // in the collection without a row and inserted rows sit in the middle of the grid while
        // their lots were added later.
        auto* lot = lots->Find(g.Text(lotcol::kKey, row));
        if (!lot) continue;
        lot->StockLotID = g.Text(lotcol::kKey, row);
        write(*lot, g.Text(lotcol::kLotNo, row), g.Value(lotcol::kQuantity, row));
    }
    return true;
}
}  // namespace

bool LotRules::CloseItemLots() {
    if (!TotalsMatch(kLotsMismatch)) return false;
    if (!CloseLots(*ssLot_, xclsStockItemLots, [](clsStockItemLot& lot, const std::string& no, double quantity) {
            lot.LotNo = no;
            lot.Quantity = quantity;
        }))
        return false;
    // The rows have just passed the blank check, so what can go here is a lot without a row.
    DropBlankItemLots();
    return true;
}

bool LotRules::CloseMfgDocLots() {
    if (!TotalsMatch(kLotsMismatch)) return false;
    return CloseLots(*ssLot_, xclsStockItemMfgDocLots,
                     [](clsStockItemMfgDocLot& lot, const std::string& no, double quantity) {
                         lot.StockLotNo = no;
                         lot.Quantity = quantity;
                     });
}

// Used both after a good Close and when the box is closed without one. Members with the id "O" are
// kept even when their number is blank.
void LotRules::DropBlankItemLots() {
    if (!xclsStockItemLots) return;
    for (std::int32_t i = xclsStockItemLots->Count(); i >= 1; --i) {
        const auto at = static_cast<std::size_t>(i);
        const auto& lot = xclsStockItemLots->Item(at);
        if (lot.StockLotID != "O" && IsBlank(lot.LotNo)) xclsStockItemLots->Remove(at);
    }
}

// ---- shared -------------------------------------------------------------------------

void LotRules::RecalcAdjusted(int col) {
    // The last row is left out because it is the entry row or the total row. txtAdjust is text
    // with two decimals, as are the quantity cells: 1.25 and 2.5 give "3.75". The checks at Close
    // parse this text again, so it has to be renewed after every fill or edit of the quantity
    // column.
    double sum = 0;
    for (int row = 1; row < LastRow(); ++row) sum += Number(col, row);
    txtAdjust = FormatNumber(sum, "0.00");
}

// Stops at the first row drawn beyond its balance and puts the cursor there. Drawing exactly the
// balance is allowed: 5 against 5 passes, 6 against 5 does not.
bool LotRules::WithinBalance(int balanceCol, int adjustedCol) {
    for (int row = 1; row < LastRow(); ++row) {
        if (Above(Number(adjustedCol, row), Number(balanceCol, row))) {
            Say("You have specified Adjusted Qty more than the Balance Quantity in Row No." + std::to_string(row));
            ssLot_->SetActiveCell(adjustedCol, row);
            return false;
        }
    }
    return true;
}

// Only grids with a balance column can be asked. The two lot modes get false, so their Close
// functions must not call this.
bool LotRules::AdjustedWithinBalance() {
    switch (StockItemOrMfgrItem) {
        case kIssueLots: return CheckIssueWithinBalance();
        case kPOSetoff: return CheckPOWithinBalance();
        case kSOSetoff: return CheckSOWithinBalance();
        default: return false;
    }
}

bool LotRules::CheckIssueWithinBalance() { return WithinBalance(lotcol::kBalance, lotcol::kQty); }
bool LotRules::CheckPOWithinBalance() { return WithinBalance(lotcol::kOrderBalance, lotcol::kOrderQty); }
bool LotRules::CheckSOWithinBalance() { return WithinBalance(lotcol::kOrderBalance, lotcol::kOrderQty); }

void LotRules::FillAdjustedFromBalance(int row) {
    // Row 0 and below and the total row are turned away. The whole balance is taken whatever the
    // line still needs, and TotalsMatch decides at Close whether the sum fits. Unlike the writes
    // during a fill, this one does not pass Notify::No.
    if (row < 1 || row >= LastRow()) return;
    ssLot_->SetValue(lotcol::kQty, row, Number(lotcol::kBalance, row));
}

// Has to run after the last data row is in place, because the range is fixed into the formula.
// With four data rows the total row is 5 and the formula SUM(E1:E4). With no data rows there is
// none, as the range would end at row 0. The letter and the column number must name the same
// column.
void LotRules::MarkTotalRow(int balanceCol, char balanceLetter) {
    GridModel& g = *ssLot_;
    const int total = g.MaxRows();
    if (total > 1) {
        const std::string last = std::to_string(total - 1);
        (void)g.SetFormula(balanceCol, total,
                           std::string("SUM(") + balanceLetter + "1:" + balanceLetter + last + ")");
    }
    g.SetColors(balanceCol, total, kBlue, std::nullopt);
}

// ---- mode 3 ---------------------------------------------------------------------------

void LotRules::SetUpIssueLotGrid() {
    GridModel& g = *ssLot_;
    g.SetMaxRows(0);
    g.SetMaxCols(10);
    g.SetMaxRows(1);
    // The order of the headings has to follow the lotcol column numbers, since column n takes
    // entry n - 1. Only the quantity to draw is left unlocked.
    const char* headings[] = {"StockItemId", "StockLotId", "Lot No.", "Lot Qty", "Bal. Qty",
                              "Qty.",        "Sales Tax",  "Doc No",  "Doc Date", "Party"};
    for (int col = 1; col <= 10; ++col) {
        g.SetHeading(col, headings[col - 1]);
        g.SetLocked(col, kGridAll, col != lotcol::kQty);
    }
    g.SetCellKind(lotcol::kInLine, kGridAll, GridCellKind::Text(16));
    g.SetCellKind(lotcol::kLotId, kGridAll, GridCellKind::Text(16));
    g.SetColumnHidden(lotcol::kInLine, true);
    g.SetColumnHidden(lotcol::kLotId, true);
    g.SetCellKind(lotcol::kIssueLotNo, kGridAll, GridCellKind::Text(20));
    g.SetColumnWidth(lotcol::kIssueLotNo, 13);
    for (int col : {lotcol::kLotQty, lotcol::kBalance, lotcol::kQty})
        g.SetCellKind(col, kGridAll, GridCellKind::Number(2, 0, 999999.99));
}

void LotRules::FillIssueLots() {
    GridModel& g = *ssLot_;
    g.SetAutoCalc(false);
    g.SetMaxRows(1);
    if (db_) {
        // Each lot once: what was drawn on it from its stored figure
        // (data/stock/StockFigures.h), read with the item's other open lots
        // through their index, its tax head from one valuation row, its
        // listing under a document tested by EXISTS.
        const bool anyGodown = mStockDomain != 2 && (Consignor.empty() || Consignor == "GD0000");
        const std::string drawn =
            "(" + Dialect::QuoteColumn("l", "Quantity") + " - " + Dialect::QuoteColumn("l", "QtyLeft") + ")";
        // The tax comes from a subquery giving one value; a plain join would repeat a lot for each
        // of its valuation rows and offer the same balance twice. The wrapping SELECT lets the
        // final WHERE use SumOfQuantity by its alias. For a lot of 10 with QtyLeft 4, the drawn
        // figure is 6 and the balance 10 - 6 = 4. Only documents whose DocType begins with 1 count
        // as sources.
        std::string sql =
            "SELECT * FROM (SELECT " + Dialect::QuoteColumn("l", "StockItemId") + ", " +
            Dialect::QuoteColumn("p", "PartyName") + ", " + Dialect::QuoteColumn("i", "ChallanNo") + ", " +
            Dialect::QuoteColumn("i", "ChallanDate") + ", (SELECT MIN(" + Dialect::QuoteColumn("t", "SalesTax") +
            ") FROM " + Dialect::QuoteIdentifier("StockItemValue") + " " + Dialect::QuoteIdentifier("v") +
            " INNER JOIN " + Dialect::QuoteIdentifier("SalesTaxMaster") + " " + Dialect::QuoteIdentifier("t") + " ON " +
            Dialect::QuoteColumn("v", "SalesTaxID") + " = " + Dialect::QuoteColumn("t", "TaxID") + " WHERE " +
            Dialect::QuoteColumn("v", "StockItemId") + " = " + Dialect::QuoteColumn("l", "StockItemId") + ") AS " +
            Dialect::QuoteIdentifier("SalesTax") + ", " + Dialect::QuoteColumn("l", "StockLotId") + ", " +
            Dialect::QuoteColumn("l", "LotNo") + ", " + Dialect::QuoteColumn("l", "Quantity") + ", " + drawn + " AS " +
            Dialect::QuoteIdentifier("SumOfQuantity") + " FROM " + Dialect::QuoteIdentifier("Stock") + " " +
            Dialect::QuoteIdentifier("s") + " INNER JOIN " + Dialect::QuoteIdentifier("StockInward") + " " +
            Dialect::QuoteIdentifier("i") + " ON " + Dialect::QuoteColumn("s", "StockID") + " = " +
            Dialect::QuoteColumn("i", "StockID") + " INNER JOIN " + Dialect::QuoteIdentifier("StockItem") + " " +
            Dialect::QuoteIdentifier("si") + " ON " + Dialect::QuoteColumn("i", "StockID") + " = " +
            Dialect::QuoteColumn("si", "StockId") + " INNER JOIN " + Dialect::QuoteIdentifier("StockItemLot") + " " +
            Dialect::QuoteIdentifier("l") + " ON " + Dialect::QuoteColumn("si", "StockItemId") + " = " +
            Dialect::QuoteColumn("l", "StockItemId") + " INNER JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " " +
            Dialect::QuoteIdentifier("p") + " ON " + Dialect::QuoteColumn("s", "Consignor") + " = " +
            Dialect::QuoteColumn("p", "PartyCode") + " WHERE substr(CAST(" + Dialect::QuoteColumn("s", "DocType") +
            " AS TEXT), 1, 1) = '1' AND " + Dialect::QuoteColumn("l", "LeftItem") + " = ? AND " +
            Dialect::QuoteColumn("l", "QtyLeft") + " <> 0 AND " + Dialect::QuoteColumn("i", "ChallanDate") + " < ?";
        // The challan date counts by calendar day: before the day after.
        Date next = ReadDate(Value(OutDocDate));
        // The values are bound by position: item, date, then the consignor if its condition is
        // added. The EXISTS condition below brings no placeholder of its own; one put into it
        // would need its value after the consignor.
        Params params{ItemCode, DateValue(next.AddDays(1))};
        if (!anyGodown) {
            sql += " AND " + Dialect::QuoteColumn("s", "Consignee") + " = ?";
            params.push_back(Consignor);
        }
        if (mStockDomain == 2) {
            sql += " AND EXISTS (SELECT 1 FROM " + Dialect::QuoteIdentifier("StockItemMfgDoc") + " " +
                   Dialect::QuoteIdentifier("m") + " INNER JOIN " + Dialect::QuoteIdentifier("StockItemMfgDocLot") +
                   " " + Dialect::QuoteIdentifier("ml") + " ON " + Dialect::QuoteColumn("m", "StockMfgDocId") + " = " +
                   Dialect::QuoteColumn("ml", "StockMfgDocId") + " WHERE " + Dialect::QuoteColumn("m", "StockItemId") +
                   " = " + Dialect::QuoteColumn("si", "StockItemId") + " AND " +
                   Dialect::QuoteColumn("ml", "StockLotId") + " = " + Dialect::QuoteColumn("l", "StockLotId") + ")";
        }
        // Open when something is left at three decimals.
        sql += ") " + Dialect::QuoteIdentifier("x") + " WHERE " + Dialect::QuoteColumn("x", "Quantity") +
               " - COALESCE(" + Dialect::QuoteColumn("x", "SumOfQuantity") + ", 0) >= " + kQuantityToleranceText + " ORDER BY " +
               Dialect::QuoteColumn("x", "ChallanDate") + ", " + Dialect::QuoteColumn("x", "StockLotId");
        Recordset rs = db_->Query(sql, params);
        // The rows are counted first, so that the grid grows once; fields
        // are read by position, in the order the select names them.
        enum { kLine, kParty, kChallanNo, kChallanDate, kTax, kLot, kLotNo, kQuantity, kDrawn };
        g.SetMaxRows(static_cast<int>(rs.RecordCount()) + 1);
        int row = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++row;
            const double quantity = NumberOrZero(rs.Field(kQuantity));
            g.SetText(lotcol::kInLine, row, ReadTextOr(rs.Field(kLine), ""), GridModel::Notify::No);
            g.SetText(lotcol::kLotId, row, ReadTextOr(rs.Field(kLot), ""), GridModel::Notify::No);
            g.SetText(lotcol::kIssueLotNo, row, ReadTextOr(rs.Field(kLotNo), ""), GridModel::Notify::No);
            g.SetValue(lotcol::kLotQty, row, quantity, GridModel::Notify::No);
            g.SetValue(lotcol::kBalance, row, quantity - NumberOrZero(rs.Field(kDrawn)), GridModel::Notify::No);
            g.SetValue(lotcol::kQty, row, 0, GridModel::Notify::No);
            g.SetText(lotcol::kSalesTax, row, ReadTextOr(rs.Field(kTax), ""), GridModel::Notify::No);
            g.SetText(lotcol::kDocNo, row, ReadTextOr(rs.Field(kChallanNo), ""), GridModel::Notify::No);
            g.SetText(lotcol::kDocDate, row, ReadTextOr(rs.Field(kChallanDate), ""), GridModel::Notify::No);
            g.SetText(lotcol::kParty, row, ReadTextOr(rs.Field(kParty), ""), GridModel::Notify::No);
        }
    }
    // What this line holds: its own stored draw goes back onto the balance.
    if (xclsStockItem) {
        for (auto& link : xclsStockItem->clsStockOut2Ins()) {
            for (const auto& lot : link.clsStockOutItemLots()) {
                int found = 0;
                for (int r = 1; r < g.MaxRows() && !found; ++r)
                    if (g.Text(lotcol::kInLine, r) == link.StockItemInId &&
                        g.Text(lotcol::kLotId, r) == lot.StockLotID)
                        found = r;
                if (found) {
                    g.SetValue(lotcol::kQty, found, lot.Quantity, GridModel::Notify::No);
                    g.SetValue(lotcol::kBalance, found, g.Value(lotcol::kBalance, found) + lot.QtyBeforeAdjustment,
                               GridModel::Notify::No);
                    continue;
                }
                const int at = g.MaxRows();
                g.SetMaxRows(at + 1);
                g.SetText(lotcol::kInLine, at, link.StockItemInId, GridModel::Notify::No);
                g.SetText(lotcol::kLotId, at, lot.StockLotID, GridModel::Notify::No);
                g.SetText(lotcol::kIssueLotNo, at, lot.LotNo, GridModel::Notify::No);
                g.SetValue(lotcol::kBalance, at, lot.QtyBeforeAdjustment, GridModel::Notify::No);
                g.SetValue(lotcol::kQty, at, lot.Quantity, GridModel::Notify::No);
            }
        }
    }
    // A line that draws on no lot yet opens with the oldest lots drawn to
    // its quantity (the rows come oldest first); the clerk changes them if
    // other lots are meant, and Close takes them as shown.
    if ((LocalMode == 1 || LocalMode == 2) && !HoldsAnyLot()) DrawOldestFirst();
    MarkTotalRow(lotcol::kBalance, 'E');
    g.SetAutoCalc(true);
    RecalcAdjusted(lotcol::kQty);
}

bool LotRules::HoldsAnyLot() const {
    for (int row = 1; row < LastRow(); ++row)
        if (!IsZero(Number(lotcol::kQty, row))) return true;
    return false;
}

// Works on the grid alone; the collections change at Close. For a wanted 10 and balances of 4, 0
// and 8 it writes 4, passes over the empty lot, and writes 6. When the lots do not suffice, each
// is drawn fully and the sum stays below txtTotal.
void LotRules::DrawOldestFirst() {
    GridModel& g = *ssLot_;
    double wanted = Val(txtTotal);
    for (int row = 1; row < g.MaxRows() && Above(wanted, 0); ++row) {
        const double balance = g.Value(lotcol::kBalance, row);
        if (!Above(balance, 0)) continue;
        const double drawn = Above(balance, wanted) ? wanted : balance;
        g.SetValue(lotcol::kQty, row, drawn, GridModel::Notify::No);
        wanted -= drawn;
    }
}

// Splits the line without the user. The sum is compared here, before Close, so that a shortage
// returns false without the mismatch message and with the line's links as they were. A total of
// zero is also refused. Where the line already holds lots, Load proposes nothing and the held
// split is what gets tested.
bool LotRules::DrawOldestFirstAndClose() {
    if (StockItemOrMfgrItem != kIssueLots) return false;
    Load();
    RecalcAdjusted(lotcol::kQty);
    if (!QuantitiesEqual(Val(txtAdjust), Val(txtTotal)) || IsZero(Val(txtTotal))) return false;
    return Close();
}

bool LotRules::CloseIssueLots() {
    if (!TotalsMatch(kLotsMismatch)) return false;
    if (!AdjustedWithinBalance()) return false;
    if (!xclsStockItem) return true;
    clsStockItem& line = *xclsStockItem;
    clsStockOut2Ins& links = line.clsStockOut2Ins();
    // The links and the line's status are copied before the first change, because the loop alters
    // them row by row. If an Error comes halfway, both are put back and the dialog stays open.
    const clsStockOut2Ins before = links;
    const std::int32_t lineBefore = line.AEDStatus;
    GridModel& g = *ssLot_;
    try {
        for (int row = 1; row < g.MaxRows(); ++row) {
            const double q = g.Value(lotcol::kQty, row);
            const std::string inLine = g.Text(lotcol::kInLine, row);
            const std::string lotId = g.Text(lotcol::kLotId, row);
            // Rows are two-level: the inward line finds the link, and the lot id finds the lot
            // inside it. Several rows may share one link. A link is created only for a quantity
            // above zero, so untouched rows leave no trace.
            clsStockOut2In* link = links.Find(inLine);
            if (!link) {
                if (!Above(q, 0)) continue;
                link = &links.Add(inLine);
                link->StockItemInId = inLine;
                link->AEDStatus = kToAdd;
            }
            auto& lots = link->clsStockOutItemLots();
            clsStockOutItemLot* lot = lots.Find(lotId);
            // A new lot does not touch the status of an existing link here; the second loop
            // notices it when the link's total differs from QtyBeforeAdjustment.
            if (!lot) {
                if (Above(q, 0)) {
                    auto& added = lots.Add(lotId);
                    added.StockLotID = lotId;
                    added.Quantity = q;
                    added.AEDStatus = kToAdd;
                }
                continue;
            }
            // A lot that was only going to be added disappears, while any other is marked for
            // deletion and its link counts as edited.
            if (IsZero(q)) {
                if (lot->AEDStatus == kToAdd) {
                    lots.Remove(lotId);
                } else {
                    lot->AEDStatus = kToDelete;
                    link->AEDStatus = kToEdit;
                }
                continue;
            }
            lot->Quantity = q;
            // The status follows from the stored quantity, not from what was typed in between.
            // With 3 stored, entering 3 gives unchanged even if the lot was marked deleted before,
            // and 5 gives edited. A lot still to be added stays so.
            if (QuantitiesEqual(q, lot->QtyBeforeAdjustment)) {
                lot->AEDStatus = kUnchanged;
            } else if (lot->AEDStatus != kToAdd) {
                lot->AEDStatus = kToEdit;
                link->AEDStatus = kToEdit;
            }
        }
        // The second loop derives each link from its lots, so it can run only when all rows are
        // in. New links that end up empty are just noted by position, since removing one inside
        // the loop would shift those still to be visited.
        std::vector<std::size_t> emptyNew;
        for (std::int32_t i = 1; i <= links.Count(); ++i) {
            clsStockOut2In& link = links.Item(static_cast<std::size_t>(i));
            const double total = link.clsStockOutItemLots().TotalQuantity();
            if (IsZero(total)) {
                if (link.AEDStatus == kToAdd) {
                    emptyNew.push_back(static_cast<std::size_t>(i));
                } else {
                    link.AEDStatus = kToDelete;
                    line.AEDStatus = kToEdit;
                }
                continue;
            }
            link.Quantity = total;
            // The test for a deleted link is needed besides the comparison: a link marked deleted
            // earlier may be drawn again to its old total, and without the test it would keep the
            // mark although its lots are wanted.
            if (!QuantitiesEqual(total, link.QtyBeforeAdjustment) || link.AEDStatus == kToDelete) {
                if (link.AEDStatus == kToAdd) {
                    if (line.AEDStatus != kToAdd) line.AEDStatus = kToEdit;
                } else {
                    link.AEDStatus = kToEdit;
                    line.AEDStatus = kToEdit;
                }
            }
        }
        // Positions were gathered in rising order and are removed from the highest down, so the
        // smaller ones stay valid. Removing 2 before 5 would make 5 point at another link.
        for (auto at = emptyNew.rbegin(); at != emptyNew.rend(); ++at) links.Remove(*at);
    } catch (const Error& e) {
        links = before;
        line.AEDStatus = lineBefore;
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::Critical);
        return false;
    }
    return true;
}

// ---- modes 4 and 6 ----------------------------------------------------------------------

void LotRules::SetUpSetoffGrid(const char* idHeading, const char* noHeading) {
    // One layout serves PO and SO; only the two headings differ. The hidden first column carries
    // the order line's id, by which rows and links are matched, and the quantity is the only
    // unlocked column.
    GridModel& g = *ssLot_;
    g.SetMaxRows(0);
    g.SetMaxCols(4);
    g.SetMaxRows(1);
    g.SetHeading(lotcol::kOrderLine, idHeading);
    g.SetHeading(lotcol::kOrderNo, noHeading);
    g.SetHeading(lotcol::kOrderBalance, "Bal. Qty");
    g.SetHeading(lotcol::kOrderQty, "Qty.");
    g.SetCellKind(lotcol::kOrderLine, kGridAll, GridCellKind::Text(16));
    g.SetColumnHidden(lotcol::kOrderLine, true);
    g.SetCellKind(lotcol::kOrderNo, kGridAll, GridCellKind::Text(20));
    g.SetColumnWidth(lotcol::kOrderNo, 15.63);
    g.SetCellKind(lotcol::kOrderBalance, kGridAll, GridCellKind::Number(2, 0, 999999.99));
    g.SetColumnWidth(lotcol::kOrderBalance, 9.875);
    g.SetCellKind(lotcol::kOrderQty, kGridAll, GridCellKind::Number(2, 0, 999999.99));
    for (int col = 1; col <= 4; ++col) g.SetLocked(col, kGridAll, col != lotcol::kOrderQty);
}

void LotRules::SetUpPOSetoffGrid() { SetUpSetoffGrid("POItemId", "PO No."); }
void LotRules::SetUpSOSetoffGrid() { SetUpSetoffGrid("SOItemId", "SO No."); }

namespace {
// These overloads give the PO and SO links one set of names, so that FillSetoff and CloseSetoff
// can be written once although the member names differ.
const std::string& OrderLineOf(const clsStockItemPOItem& l) { return l.POItemId; }
const std::string& OrderLineOf(const clsStockItemSOItem& l) { return l.SOItemId; }
const std::string& OrderNoOf(const clsStockItemPOItem& l) { return l.PONo; }
const std::string& OrderNoOf(const clsStockItemSOItem& l) { return l.SONo; }
void SetOrderLine(clsStockItemPOItem& l, const std::string& id) { l.POItemId = id; }
void SetOrderLine(clsStockItemSOItem& l, const std::string& id) { l.SOItemId = id; }

// The order lines of the item still open, with what the stored set-offs
// took from each. `side` names the tables: PO / POItem / StockItemPOItem.
std::string SetoffQuery(const char* orders, const char* lines, const char* links, const char* id, const char* orderId,
                        const char* no, const std::string& partyCondition) {
    // For an order line of 20 with set-offs of 5 and 8 the open part is 7. A line without set-offs
    // has a NULL sum, which COALESCE turns into 0; otherwise the comparison would be NULL and the
    // untouched line would drop out. The item code is the first placeholder, so the values for
    // partyCondition have to follow it.
    return "SELECT * FROM (SELECT " + Dialect::QuoteColumn("o", no) + " AS " + Dialect::QuoteIdentifier("OrderNo") +
           ", " + Dialect::QuoteColumn("oi", id) + " AS " + Dialect::QuoteIdentifier("OrderLine") + ", " +
           Dialect::QuoteColumn("oi", "Quantity") + ", (SELECT SUM(" + Dialect::QuoteColumn("s", "Quantity") +
           ") FROM " + Dialect::QuoteIdentifier(links) + " " + Dialect::QuoteIdentifier("s") + " WHERE " +
           Dialect::QuoteColumn("s", id) + " = " + Dialect::QuoteColumn("oi", id) + ") AS " +
           Dialect::QuoteIdentifier("SumOfQuantity") + " FROM " + Dialect::QuoteIdentifier(lines) + " " +
           Dialect::QuoteIdentifier("oi") + " INNER JOIN " + Dialect::QuoteIdentifier(orders) + " " +
           Dialect::QuoteIdentifier("o") + " ON " + Dialect::QuoteColumn("oi", orderId) + " = " +
           Dialect::QuoteColumn("o", orderId) + " INNER JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " " +
           Dialect::QuoteIdentifier("op") + " ON " + Dialect::QuoteColumn("o", "PartyCode") + " = " +
           Dialect::QuoteColumn("op", "PartyCode") + " WHERE " + Dialect::QuoteColumn("oi", "ItemCode") + " = ? AND " +
           partyCondition + ") " + Dialect::QuoteIdentifier("x") + " WHERE " + Dialect::QuoteColumn("x", "Quantity") +
           " - COALESCE(" + Dialect::QuoteColumn("x", "SumOfQuantity") + ", 0) >= " + kQuantityToleranceText + " ORDER BY " +
           Dialect::QuoteColumn("x", "OrderLine");
}
}  // namespace

// The recordset may be one that was never opened, when there is no connection; the rows then come
// from the links alone.
template <typename Links>
void LotRules::FillSetoff(Links& links, Recordset rs) {
    GridModel& g = *ssLot_;
    g.SetAutoCalc(false);
    g.SetMaxRows(1);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        const int row = g.MaxRows();
        g.SetMaxRows(row + 1);
        g.SetText(lotcol::kOrderLine, row, ReadTextOr(rs["OrderLine"], ""), GridModel::Notify::No);
        g.SetText(lotcol::kOrderNo, row, ReadTextOr(rs["OrderNo"], ""), GridModel::Notify::No);
        g.SetValue(lotcol::kOrderBalance, row, NumberOrZero(rs["Quantity"]) - NumberOrZero(rs["SumOfQuantity"]),
                   GridModel::Notify::No);
        g.SetValue(lotcol::kOrderQty, row, 0, GridModel::Notify::No);
    }
    // The query's sum includes what this line has stored, so that part goes back onto the balance.
    // With an order line of 20, 13 set off in all and 3 of it by this line, the balance shown is 7
    // + 3 = 10. An order line with nothing open is not in the query and is appended from the link.
    // Links marked deleted are passed over here and get no quantity back.
    for (const auto& link : links) {
        if (link.AEDStatus == kToDelete) continue;
        int found = 0;
        for (int r = 1; r < g.MaxRows() && !found; ++r)
            if (g.Text(lotcol::kOrderLine, r) == OrderLineOf(link)) found = r;
        if (found) {
            g.SetValue(lotcol::kOrderQty, found, link.Quantity, GridModel::Notify::No);
            g.SetValue(lotcol::kOrderBalance, found, g.Value(lotcol::kOrderBalance, found) + link.QtyBeforeAdjustment,
                       GridModel::Notify::No);
            continue;
        }
        const int at = g.MaxRows();
        g.SetMaxRows(at + 1);
        g.SetText(lotcol::kOrderLine, at, OrderLineOf(link), GridModel::Notify::No);
        g.SetText(lotcol::kOrderNo, at, OrderNoOf(link), GridModel::Notify::No);
        g.SetValue(lotcol::kOrderBalance, at, link.QtyBeforeAdjustment, GridModel::Notify::No);
        g.SetValue(lotcol::kOrderQty, at, link.Quantity, GridModel::Notify::No);
    }
    MarkTotalRow(lotcol::kOrderBalance, 'C');
    g.SetAutoCalc(true);
    RecalcAdjusted(lotcol::kOrderQty);
}

void LotRules::FillPOSetoff() {
    if (!xclsStockItemPOItems) return;
    Recordset rs;
    if (db_) {
        // Orders placed on any party that shares the consignor's account.
        rs = db_->Query(
            SetoffQuery("PO", "POItem", "StockItemPOItem", "POItemId", "POId", "PONo",
                        "EXISTS (SELECT 1 FROM " + Dialect::QuoteIdentifier("PartyMaster") + " " +
                            Dialect::QuoteIdentifier("c") + " WHERE " + Dialect::QuoteColumn("c", "PartyCode") +
                            " = ? AND " + Dialect::QuoteColumn("c", "AccountCode") + " = " +
                            Dialect::QuoteColumn("op", "AccountCode") + ")"),
            {ItemCode, Consignor});
    }
    FillSetoff(*xclsStockItemPOItems, std::move(rs));
}

void LotRules::FillSOSetoff() {
    if (!xclsStockItemSOItems) return;
    Recordset rs;
    if (db_) {
        // Orders for the given consignee count, and so do those that name no dispatch party at
        // all. The brackets around the OR parts matter, because AND binds tighter and the account
        // condition would otherwise apply to the last part only. The three values follow the order
        // of the placeholders.
        rs = db_->Query(SetoffQuery("SO", "SOItem", "StockItemSOItem", "SOItemId", "SOId", "SONo",
                                    "(" + Dialect::QuoteColumn("o", "DispatchToCode") + " = ? OR " +
                                        Dialect::QuoteColumn("o", "DispatchToCode") + " IS NULL OR " +
                                        Dialect::QuoteColumn("o", "DispatchToCode") + " = '') AND " +
                                        Dialect::QuoteColumn("op", "AccountCode") + " = ?"),
                        {ItemCode, Consignee, Accountcode});
    }
    FillSetoff(*xclsStockItemSOItems, std::move(rs));
}

template <typename Links>
bool LotRules::CloseSetoff(Links& links, const char* message, bool dropUnkeyed) {
    // Only too much is refused. With a total of 10, a set-off of 6 closes and one of 12 does not,
    // since part of a line may stay without an order.
    if (Above(Val(txtAdjust), Val(txtTotal))) {
        Say(message);
        ssLot_->SetActiveCell(lotcol::kOrderQty, 1);
        return false;
    }
    if (!AdjustedWithinBalance()) return false;
    const Links before = links;
    GridModel& g = *ssLot_;
    try {
        if (dropUnkeyed) {
            // A link held without a key (taken over from an order) is
            // always replaced: its row adds a keyed link when its quantity
            // stays, and nothing when the user zeroed it.
            for (std::int32_t i = links.Count(); i >= 1; --i)
                if (links.KeyAt(static_cast<std::size_t>(i)).empty()) links.Remove(static_cast<std::size_t>(i));
        }
        for (int row = 1; row < g.MaxRows(); ++row) {
            const double q = g.Value(lotcol::kOrderQty, row);
            const std::string id = g.Text(lotcol::kOrderLine, row);
            // A row without an order line id is never looked up, so it cannot hit a link held
            // under an empty key.
            auto* link = id.empty() ? nullptr : links.Find(id);
            if (link) {
                if (IsZero(q)) {
                    if (link->AEDStatus == kToAdd) {
                        links.Remove(id);
                    } else {
                        link->AEDStatus = kToDelete;
                    }
                    continue;
                }
                link->Quantity = q;
                // As with issue lots, returning to the stored quantity clears an earlier edit or
                // deletion mark, and a link still to be added keeps its status.
                if (QuantitiesEqual(q, link->QtyBeforeAdjustment)) {
                    link->AEDStatus = kUnchanged;
                } else if (link->AEDStatus != kToAdd) {
                    link->AEDStatus = kToEdit;
                }
                continue;
            }
            // A new link needs a quantity and an id, because the id becomes both the collection
            // key and the link's order line. An unkeyed link dropped above comes back here when
            // its row shows an order line id, this time under that key.
            if (!Above(q, 0) || id.empty()) continue;
            auto& added = links.Add(id);
            SetOrderLine(added, id);
            added.Quantity = q;
            added.AEDStatus = kToAdd;
        }
    } catch (const Error& e) {
        links = before;
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::Critical);
        return false;
    }
    return true;
}

bool LotRules::ClosePOSetoff() {
    // Without a collection there is nothing to write, so closing succeeds. PO links held without a
    // key are left in place, unlike those on the SO side.
    if (!xclsStockItemPOItems) return true;
    return CloseSetoff(*xclsStockItemPOItems, "PO-wise Breakup Quantity doesn't match with Total Item Quantity",
                       false);
}

bool LotRules::CloseSOSetoff() {
    if (!xclsStockItemSOItems) return true;
    return CloseSetoff(*xclsStockItemSOItems, "SO-wise Breakup Quantity doesn't match with Total Item Quantity",
                       true);
}

}  // namespace veltrano

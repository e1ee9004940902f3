/*
 * Splits part of a stored lot into new lots on the same receipt line. LotLookup builds the query
 * that OpenLots also runs, and ChooseLot keeps the picked lot's ids and balance. Grid edits
 * rebuild `rows`, and the break-up total is summed from those. OK checks the figures held in
 * memory, then WriteBreak locks the lot, reads it again and repeats the balance test, since draws
 * may have been stored after the lot was chosen. A lot must be chosen before OK, and Clear returns
 * to the state where none is.
 */
#include "app/stock/BreakLotRules.h"

#include <algorithm>
#include <optional>

#include "app/core/CompanyDbAccess.h"
#include "app/stock/StockModel.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/StoredSerials.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockItemMfgDocLot.h"
#include "data/stock/StockDraws.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Shared by the check on the screen's balance and the one on the stored balance, so both refusals
// read the same.
constexpr const char* kBreakupNotBelowBalance = "Break-up Quantity cannot be greater than or equal to Balance Qty";
// Quantities are compared as the boxes show them.
double Shown(double v) { return Val(FormatNumber(v, "0.00")); }
// `from` less `taken`, worked out at their decimal values, so that what a
// lot keeps and what it gave add up to what it held without binary noise.
double Less(double from, double taken) {
    // In plain doubles 0.3 - 0.1 gives 0.19999999999999998; summed as decimals it gives 0.2, which
    // is what gets stored.
    DecimalSum left;
    left.Add(from);
    left.Add(-taken);
    return left.Total();
}
// A null reads as zero. WriteBreak needs this, as SUM over a lot without draws returns null.
double Number(const Value& v) { return v.IsNull() ? 0.0 : ReadDouble(v); }

}  // namespace

GridCellKind BreakQtyCell() {
    GridCellKind kind = GridCellKind::Number(kBreakQtyDecimals, 0, 99999999.99);
    // ReadGrid depends on this: a refused text and an empty cell both yield no number, and only
    // the text left in the cell tells them apart.
    kind.keepsRefusedText = true;
    return kind;
}

// The cell's own rounding (GridModel rounds a typed number the same way).
double BreakQty(double quantity) { return RoundHalfAway(quantity, kBreakQtyDecimals); }

// The change handler is attached after the first set-up, so that set-up cannot reach GridChanged.
// The handler captures `this` and is therefore tied to this object's address.
BreakLotRules::BreakLotRules(ZRGBL& g) : g_(g), db_(CompanyDbOf(g)), holder_(CompanyHolder(g)) {
    SetUpGrid();
    grid_.Events().change = [this](int col, int row) { GridChanged(col, row); };
}

void BreakLotRules::SetUpGrid() {
    // Going down to no rows first drops the old rows with their contents, so that Clear, which
    // runs this again, ends with one empty entry row.
    grid_.SetMaxRows(0);
    grid_.SetMaxCols(2);
    grid_.SetMaxRows(1);
    grid_.SetHeading(breakcol::kLotNo, "New Lot");
    grid_.SetHeading(breakcol::kQty, "Qty");
    grid_.SetColumnWidth(breakcol::kLotNo, 14.75);
    grid_.SetCellKind(breakcol::kLotNo, kGridAll, GridCellKind::Text(50));
    grid_.SetCellKind(breakcol::kQty, kGridAll, BreakQtyCell());
    grid_.SetActiveCell(breakcol::kLotNo, 1);
}

void BreakLotRules::GridChanged(int col, int row) {
    // A lot number typed into the entry row makes it a row and adds a fresh
    // entry row below it; a quantity alone leaves it the entry row.
    if (col == breakcol::kLotNo && row == grid_.MaxRows()) grid_.SetMaxRows(row + 1);
    // Must follow the growth above: ReadGrid stops before the last row, so a lot number just typed
    // into row 1 of a one-row grid is read only once the grid has two rows.
    ReadGrid();
}

// Rebuilds `rows` from nothing, so entries put there directly are lost at the next grid change.
void BreakLotRules::ReadGrid() {
    rows.clear();
    // The last row is the entry row and is left out; a quantity typed there does not count until
    // its lot number is given.
    for (int r = 1; r < grid_.MaxRows(); ++r) {
        NewLotRow row;
        row.lotNo = grid_.Text(breakcol::kLotNo, r);
        const std::optional<double> quantity = grid_.ShownNumber(breakcol::kQty, r);
        row.quantity = quantity.value_or(0);
        // An empty Qty cell becomes quantity 0 with no unread text and is refused later as not
        // above zero. "5x00" also becomes 0, but its text is kept so that the refusal can quote
        // it.
        if (!quantity && !TrimBlanks(grid_.Text(breakcol::kQty, r)).empty())
            row.unreadQty = grid_.Text(breakcol::kQty, r);
        rows.push_back(std::move(row));
    }
}

void BreakLotRules::AddRow() {
    int row = grid_.ActiveRow();
    // With no usable active row, the new row goes in just above the entry row.
    if (row < 1 || row > grid_.MaxRows()) row = grid_.MaxRows();
    // Grow before inserting, so the row pushed down at the end has a place. With three rows and
    // row 2 active, the count becomes 4, row 2 is empty, the old row 2 is row 3 and the entry row
    // is row 4.
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    grid_.InsertRows(row, 1);
    grid_.SetActiveCell(breakcol::kLotNo, row);
    ReadGrid();
}

void BreakLotRules::DeleteRow() {
    const int row = grid_.ActiveRow();
    // The entry row is never deleted, so at least one row remains, which the clamp below needs for
    // its bounds to be valid.
    if (row >= 1 && row < grid_.MaxRows()) {
        grid_.DeleteRows(row, 1);
        // Deleting moves the later rows up, so the spare row at the bottom is trimmed to leave the
        // entry row last again.
        grid_.SetMaxRows(grid_.MaxRows() - 1);
    }
    grid_.SetActiveCell(breakcol::kLotNo, std::clamp(row, 1, grid_.MaxRows()));
    ReadGrid();
}

void BreakLotRules::ChooseGodown(const std::string& code, const std::string& name) {
    Godown = code;
    txtGodown = code + " - " + name;
}

void BreakLotRules::ChooseItem(const std::string& code, const std::string& name) {
    ItemCode = code;
    txtItem = code + " - " + name;
}

ExtLookupRequest BreakLotRules::LotLookup() const {
    // The item's open lots through their index, what was drawn on each from
    // its stored figure (data/stock/StockFigures.h); the tax head is taken
    // once per line before it meets the other joins, so a line with several
    // valuation rows lists each lot once.
    LookupRequest q;
    q.table = "StockItemLot";
    q.joins = {LookupJoin{"StockItem", "StockItemId", "StockItemLot", "StockItemId"},
               LookupJoin{"Stock", "StockID", "StockItem", "StockId"},
               LookupJoin{"StockInward", "StockID", "Stock", "StockID"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignor"}};
    // Left joins, as an undrawn lot or a line without valuation has no row.
    const auto joinTotal = [&q](LookupJoin j, const char* alias, LookupAggregate total, const char* field,
                                const char* as) {
        j.alias = alias;
        j.left = true;
        j.total = total;
        j.totalField = field;
        j.totalAs = as;
        q.joins.push_back(std::move(j));
    };
    joinTotal({"StockItemValue", "StockItemId", "StockItem", "StockItemId"}, "LineTax", LookupAggregate::Min,
              "SalesTaxID", "TaxID");
    // Also a left join: a line without valuation has no LineTax row to match, and an inner join
    // here would drop its lots after all.
    LookupJoin taxName{"SalesTaxMaster", "TaxID", "LineTax", "TaxID"};
    taxName.left = true;
    q.joins.push_back(std::move(taxName));

    auto column = [](const char* table, const char* field, const char* alias, bool hidden = false) {
        LookupColumn c = LookupColumn::Of(table, field);
        c.alias = alias;
        c.hidden = hidden;
        return c;
    };
    // Sold is worked out as Quantity less QtyLeft: a lot of 100 with 40 left shows 60.
    LookupColumn sold = column("StockItemLot", "Quantity", "SoldQty");
    sold.less = LookupField{"StockItemLot", "QtyLeft"};
    // The order is a contract: OpenLots reads fields 0 to 8 and ChooseLot reads the picked slots
    // by these positions. A column added or moved here must be changed in both.
    q.columns = {column("StockItemLot", "LotNo", "LotNo"), column("StockItemLot", "Quantity", "Quantity"),
                 sold, column("PartyMaster", "PartyName", "PartyName"),
                 column("StockInward", "ChallanNo", "ChallanNo"), column("StockInward", "ChallanDate", "ChallanDate"),
                 column("SalesTaxMaster", "SalesTax", "SalesTax"),
                 column("StockItemLot", "StockLotId", "StockLotId", true),
                 column("StockItemLot", "StockItemId", "StockItemId", true)};
    // Open: something is left of it. The first test is the index's own.
    q.where = {LookupCondition{"StockItemLot", "LeftItem", LookupOp::Eq, Value(ItemCode)},
               LookupCondition{"StockItemLot", "QtyLeft", LookupOp::IsNotZero, Value()},
               LookupCondition{"StockItemLot", "QtyLeft", LookupOp::Gt, Value(0)},
               LookupCondition{"Stock", "DocType", LookupOp::StartsWith, Value("1")}};
    if (!Godown.empty() && Godown != "GD0000")
        q.where.push_back(LookupCondition{"Stock", "Consignee", LookupOp::Eq, Value(Godown)});
    // The id settles ties, so lots sharing a number keep a fixed order.
    q.sortBy = {LookupField{"StockItemLot", "LotNo"}, LookupField{"StockItemLot", "StockLotId"}};
    ExtLookupRequest request;
    request.query = std::move(q);
    return request;
}

std::vector<OpenLot> BreakLotRules::OpenLots() {
    const LookupQuery query = BuildLookupQuery(LotLookup().query, db_.Kind(), 0, "");
    std::vector<OpenLot> lots;
    Recordset rs = db_.Query(query.sql, query.params);
    for (; !rs.Eof(); rs.MoveNext()) {
        OpenLot lot;
        lot.lotNo = ReadTextOr(rs.Field(0), "");
        lot.quantity = Number(rs.Field(1));
        lot.sold = Number(rs.Field(2));
        lot.supplier = ReadTextOr(rs.Field(3), "");
        lot.challanNo = ReadTextOr(rs.Field(4), "");
        // A missing challan date becomes an empty text instead of being read as a date.
        lot.challanDate = rs.Field(5).IsNull() ? std::string() : FormatDate(ReadDate(rs.Field(5)), kDatePattern);
        lot.salesTax = ReadTextOr(rs.Field(6), "");
        lot.stockLotId = ReadTextOr(rs.Field(7), "");
        lot.stockItemId = ReadTextOr(rs.Field(8), "");
        lots.push_back(std::move(lot));
    }
    return lots;
}

void BreakLotRules::ChooseLot(const std::array<std::string, kExtLookupSlots>& picked) {
    // Slot 7 is the hidden StockLotId; without it there is no lot to break, so the earlier choice
    // stands.
    if (picked[7].empty()) return;
    OpenLot lot;
    lot.lotNo = picked[0];
    lot.quantity = Val(picked[1]);
    lot.sold = Val(picked[2]);
    lot.stockLotId = picked[7];
    lot.stockItemId = picked[8];
    // Only the fields the other overload uses are filled; supplier, challan and tax head stay
    // empty.
    ChooseLot(lot);
}

void BreakLotRules::ChooseLot(const OpenLot& lot) {
    txtLotNo = lot.lotNo;
    // A private copy, so the same-number check does not depend on the public box text.
    sourceLotNo_ = lot.lotNo;
    sourceLotId_ = lot.stockLotId;
    sourceLineId_ = lot.stockItemId;
    lotQty_ = Shown(lot.quantity);
    // Rounded after subtracting: 100.3 - 100 in doubles is slightly under 0.3, and the balance
    // must be a clean two-decimal figure to be compared with the break-up.
    balance_ = Shown(lot.quantity - lot.sold);
}

double BreakLotRules::BreakupQty() const {
    DecimalSum sum;
    // Each row is rounded before it is added, as WriteBreak stores it. Two rows of 0.005 count
    // 0.01 each and total 0.02, whereas rounding their sum would give 0.01.
    for (const auto& r : rows) sum.Add(BreakQty(r.quantity));
    return sum.Total();
}

std::string BreakLotRules::LotQtyText() const { return FormatNumber(lotQty_, "0.00"); }
std::string BreakLotRules::BalanceText() const { return FormatNumber(balance_, "0.00"); }
std::string BreakLotRules::BreakupQtyText() const { return FormatNumber(BreakupQty(), "0.00"); }

bool BreakLotRules::ValidateBreakup() {
    // Equality is refused too, so the source lot keeps something: a balance of 100 allows 99.99
    // but not 100. With no lot chosen the balance is 0, and this test then refuses even an empty
    // grid, which keeps WriteBreak from running without a lot id.
    if (BreakupQty() >= balance_) {
        ShowMessage(kBreakupNotBelowBalance, Icon::None);
        return false;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string_view lotNo = TrimBlanks(rows[i].lotNo);
        if (lotNo.empty()) {
            ShowMessage("New Lot No in Row " + n + " is blank. Please give a valid Lot No.", Icon::None);
            return false;
        }
        if (lotNo == sourceLotNo_) {
            ShowMessage("New Lot No in Row " + n + " and the existing Lot No are same. Pls give a different Lot No.",
                        Icon::None);
            return false;
        }
        // Comes before the zero test, because an unread text has quantity 0 and would otherwise
        // get the less exact message.
        if (!rows[i].unreadQty.empty()) {
            ShowMessage("Qty in Row " + n + " (" + rows[i].unreadQty + ") is not a number. Please give a valid Qty.",
                        Icon::None);
            return false;
        }
        // Tested after rounding: 0.004 becomes 0 and is refused, while 0.005 becomes 0.01 and
        // passes. The negated form also refuses a value that is not a number.
        if (!(BreakQty(rows[i].quantity) > 0)) {
            ShowMessage("Qty in in Row " + n + " should be greater than zero.", Icon::None);
            return false;
        }
    }
    return true;
}

bool BreakLotRules::OK() {
    if (!ValidateBreakup()) return false;
    try {
        // The guard lives inside the try block, so an Error ends the transaction before the
        // handler shows its message, and no locks are held while the box is open.
        TransactionGuard guard(db_);
        WriteBreak();
        guard.Commit();
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Critical, "Error Number : " + std::to_string(e.Number()));
        return false;
    }
    // Reached only after the commit; a refusal or failure returns earlier with the entries
    // untouched.
    Clear();
    return true;
}

// Must run inside OK's transaction. It writes as it goes and throws on a refusal, relying on the
// rollback to undo rows already changed.
void BreakLotRules::WriteBreak() {
    const double breakup = BreakupQty();
    const Dialect dialect(db_);
    // The receipt line first (the order every draw re-check locks in), then
    // the lot as it is stored now.
    db_.Query("SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockItemId\" = ?" + std::string(dialect.ForUpdate()),
              {Value(sourceLineId_)});
    Recordset lot = db_.Query("SELECT \"StockItemId\", \"LotNo\", \"Quantity\" FROM \"StockItemLot\" WHERE \"StockLotId\" = ?" +
                                  std::string(dialect.ForUpdate()),
                              {Value(sourceLotId_)});
    if (lot.Eof()) throw Error(kErrLotGone, "frmBreakLot", "The lot no longer exists.");
    daStockItemLot source;
    source.StockLotId = sourceLotId_;
    source.StockItemId = ReadTextOr(lot.Field(0), "");
    source.LotNo = ReadTextOr(lot.Field(1), "");
    const double stored = Number(lot.Field(2));
    // Draws are summed from their own rows under the lock, not taken from the balance seen when
    // the lot was chosen.
    const double drawn = Number(db_.Scalar("SELECT SUM(\"Quantity\") FROM \"StockOutItemLot\" WHERE \"StockLotID\" = ?",
                                           {Value(sourceLotId_)}));
    if (CompareQuantities(breakup, stored - drawn) >= 0)
        throw Error(kErrStockOverDrawn, "frmBreakLot", kBreakupNotBelowBalance);
    // Taken off the whole stored quantity, not the balance, as the draws stay on the source lot.
    // With 100 stored, 30 drawn and 50 broken off, 50 is below 70 and passes; the source becomes
    // 50, of which 20 is left.
    source.Quantity = Less(stored, breakup);
    UpdateRow(holder_.get(), source);

    // Only the first listing moves: the new lots are listed under the same
    // document, and the document's own quantity stays as it was.
    std::string document;
    Recordset listing = db_.Query("SELECT \"StockMfgDocId\", \"Quantity\" FROM \"StockItemMfgDocLot\" WHERE \"StockLotId\" = ?"
                                  " ORDER BY \"StockMfgDocId\"",
                                  {Value(sourceLotId_)});
    // A lot without a listing leaves `document` empty, and its new lots then get no listings
    // either.
    if (!listing.Eof()) {
        daStockItemMfgDocLot first;
        first.StockMfgDocId = ReadTextOr(listing.Field(0), "");
        first.StockLotId = sourceLotId_;
        const double listed = Number(listing.Field(1));
        // Covering the break-up exactly is allowed and leaves a listing of 0. The source lot is
        // already updated here, so this refusal counts on the rollback.
        if (CompareQuantities(listed, breakup) < 0)
            throw Error(kErrListingShort, "frmBreakLot",
                        "The lot's manufacturer's document covers less than the break-up quantity.");
        first.Quantity = Less(listed, breakup);
        UpdateRow(holder_.get(), first);
        document = first.StockMfgDocId;
    }

    // The lot's own counter is its last three characters.
    const std::string prefix = sourceLotId_.substr(0, sourceLotId_.size() - 3);
    // Numbering continues from the largest serial under the prefix, not from the source lot's own,
    // which may have later lots after it.
    const std::int64_t base = LargestStoredSerial(db_, "StockItemLot", "StockLotId", NumberStyle{prefix, 3, ""});
    // Checked for all rows before the first insert, since the counter has three digits. From 997,
    // two rows take 998 and 999; three are refused.
    if (base + static_cast<std::int64_t>(rows.size()) > 999)
        throw Error(kErrOverflow, "frmBreakLot", "This receipt has 999 lots; no more lots can be added.");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        daStockItemLot added;
        added.StockLotId = prefix + FormatNumber(static_cast<double>(base + static_cast<std::int64_t>(i) + 1), "000");
        added.StockItemId = source.StockItemId;
        added.LotNo = rows[i].lotNo;
        // Same rounding as BreakupQty, so the new lots add up to what the source lot gave.
        added.Quantity = BreakQty(rows[i].quantity);
        InsertRow(holder_.get(), added);
        if (!document.empty()) {
            daStockItemMfgDocLot listed;
            listed.StockMfgDocId = document;
            listed.StockLotId = added.StockLotId;
            listed.Quantity = added.Quantity;
            InsertRow(holder_.get(), listed);
        }
    }
    const std::string line = source.StockItemId;
    // Runs after all the lots are written, so it sees their final quantities, and before the
    // commit, so an error from it undoes the break. The span points at `line`, which must outlive
    // the call.
    RecheckStockDraws(db_, std::span<const std::string>(&line, 1));
}

void BreakLotRules::Clear() {
    Godown.clear();
    ItemCode.clear();
    txtGodown.clear();
    txtItem.clear();
    txtLotNo.clear();
    sourceLotId_.clear();
    sourceLineId_.clear();
    sourceLotNo_.clear();
    // A zero balance is what makes ValidateBreakup refuse until another lot is chosen.
    lotQty_ = balance_ = 0;
    rows.clear();
    SetUpGrid();
}

}  // namespace veltrano

/*
 * Carries the rates and order quantities of one item class from ItemMaster into an editable grid
 * and back. ReadBulkRows supplies the rows, ShowBulkRows fills the grid, BulkRowsOfGrid merges the
 * edited figures into the rows shown, and SaveBulkRows writes them. Position ties these steps
 * together: grid row 1 is the first row read, and skipped rows are reported by the same numbering.
 * Each row also carries the change count it was read with, which the save hands back so that a row
 * can be refused singly.
 */
#include "app/items/ItemBulkRules.h"

#include "common/Numbers.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

namespace {

// Figures travel as text between the steps. NULL becomes "0", so saving such a row unedited writes
// 0 in place of the NULL.
std::string NumberCell(const Value& v) { return v.IsNull() ? std::string("0") : NumberText(v.AsDouble()); }

// Grid columns count from 1. The order must match the `cells` array in ShowBulkRows, which is
// indexed by column less one.
enum BulkColumn { kCode = 1, kName, kUom, kPrice, kPerUom, kPurchasePrice, kPurchasePerUom, kReorder, kMinOrd };

constexpr double kRateMax = 99999999.99;
constexpr double kCountMax = 99999999;

}  // namespace

// Fields are read by position below, so the SELECT list and the indexes 0 to 9 must change
// together. The order by ItemCode becomes the grid's row order.
std::vector<BulkRow> ReadBulkRows(Connection& db, std::int32_t classNo) {
    Recordset rs =
        db.Query("SELECT " + Dialect::QuoteIdentifier("ItemCode") + ", " + Dialect::QuoteIdentifier("ItemDesc") + ", " +
                     Dialect::QuoteIdentifier("UOM") + ", " + Dialect::QuoteIdentifier("Price") + ", " +
                     Dialect::QuoteIdentifier("PerUOM") + ", " + Dialect::QuoteIdentifier("PurchasePrice") + ", " +
                     Dialect::QuoteIdentifier("PurchasePricePerUOM") + ", " + Dialect::QuoteIdentifier("ReorderLevel") +
                     ", " + Dialect::QuoteIdentifier("MinOrdQty") + ", " + Dialect::QuoteIdentifier("ChangeCount") +
                     " FROM " + Dialect::QuoteIdentifier("ItemMaster") + " WHERE " + Dialect::QuoteIdentifier("ICNo") +
                     " = ? ORDER BY " + Dialect::QuoteIdentifier("ItemCode"),
                 {Value(static_cast<long long>(classNo))});
    std::vector<BulkRow> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        BulkRow row;
        row.code = rs.Field(0).TextOr("");
        row.name = rs.Field(1).TextOr("");
        row.uom = rs.Field(2).TextOr("");
        row.price = NumberCell(rs.Field(3));
        row.perUom = NumberCell(rs.Field(4));
        row.purchasePrice = NumberCell(rs.Field(5));
        row.purchasePerUom = NumberCell(rs.Field(6));
        row.reorderLevel = NumberCell(rs.Field(7));
        row.minOrdQty = NumberCell(rs.Field(8));
        row.changeCount = rs.Field(9).IsNull() ? 0 : static_cast<std::int64_t>(rs.Field(9).AsDouble());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Writes the six editable figures of each row in one transaction, committed once after the last
// row. A refused row does not stop the others: with three rows and the second refused, `updated`
// is 2 and `skippedRows` holds 2.
BulkSaveResult SaveBulkRows(Connection& db, std::int32_t classNo, std::span<const BulkRow> rows) {
    BulkSaveResult result;
    const Value classValue(static_cast<long long>(classNo));
    TransactionGuard save(db);
    int rowNo = 0;
    for (const auto& row : rows) {
        // Counted before the write, so refused rows take a number too and later ones still match
        // their grid rows.
        ++rowNo;
        // The class is part of the key, so a row is looked for only in the class it was listed
        // under.
        const std::vector<ColumnValue> key = {{"ItemCode", Value(row.code)}, {"ICNo", classValue}};
        // The counter's step writes the values too: one statement a row.
        const std::vector<ColumnValue> values = {
            {"Price", Value(Val(row.price))},
            {"PerUOM", Value(Val(row.perUom))},
            {"PurchasePrice", Value(Val(row.purchasePrice))},
            {"PurchasePricePerUOM", Value(Val(row.purchasePerUom))},
            {"ReorderLevel", Value(Val(row.reorderLevel))},
            {"MinOrdQty", Value(Val(row.minOrdQty))},
        };
        if (!StepChangeCount(db, "ItemMaster", key, row.changeCount, values)) {
            result.skippedRows.push_back(rowNo);
            continue;
        }
        ++result.updated;
    }
    save.Commit();
    return result;
}

// Defines columns only and leaves the grid without rows; ShowBulkRows adds them.
void SetUpBulkGrid(GridModel& grid) {
    grid.SetMaxCols(kBulkColumns);
    grid.SetMaxRows(0);
    const struct {
        int col;
        const char* heading;
        double width;
    } columns[] = {
        {kCode, "Code", 10.375},           {kName, "Name", 18.625},           {kUom, "UOM", 3.875},
        {kPrice, "Selling Rate", 6.625},   {kPerUom, "Per Unit", 3.5},        {kPurchasePrice, "Purchase Rate", 6.625},
        {kPurchasePerUom, "Per Unit", 3.5}, {kReorder, "Reorder Qty.", 5.5}, {kMinOrd, "Min. Ord. Qty.", 6.125},
    };
    for (const auto& c : columns) {
        grid.SetHeading(c.col, c.heading);
        grid.SetColumnWidth(c.col, c.width);
    }
    // The locked columns are the ones SaveBulkRows does not write.
    for (int col : {kCode, kName, kUom}) grid.SetLocked(col, kGridAll, true);
    for (int col : {kPrice, kPurchasePrice}) grid.SetCellKind(col, kGridAll, GridCellKind::Number(2, 0, kRateMax));
    for (int col : {kPerUom, kPurchasePerUom, kReorder, kMinOrd})
        grid.SetCellKind(col, kGridAll, GridCellKind::Integer(0, kCountMax));
}

// Gives the width of hidden optional columns to the name, or to the code when the name is hidden
// too, so the visible total stays 64.75. With both optional columns hidden, 11.625 is spare and
// the name becomes 30.25 wide. The widths repeat those in SetUpBulkGrid and must change with them.
void ApplyBulkColumnLayout(GridModel& grid, bool showName, bool showReorder, bool showMinOrd) {
    double spare = 0;
    const auto optional = [&](int col, bool show, double width) {
        grid.SetColumnHidden(col, !show);
        if (show) grid.SetColumnWidth(col, width);
        else spare += width;
    };
    optional(kReorder, showReorder, 5.5);
    optional(kMinOrd, showMinOrd, 6.125);
    grid.SetColumnHidden(kName, !showName);
    if (showName) {
        grid.SetColumnWidth(kName, 18.625 + spare);
        // Set back explicitly, because an earlier call with the name hidden may have widened it.
        grid.SetColumnWidth(kCode, 10.375);
    } else {
        // 29 is the code's 10.375 plus the name's 18.625.
        grid.SetColumnWidth(kCode, 29 + spare);
    }
}

void ShowBulkRows(GridModel& grid, std::span<const BulkRow> rows) {
    // Dropping to no rows first clears what an earlier class left in the grid.
    grid.SetMaxRows(0);
    grid.SetMaxRows(static_cast<int>(rows.size()));
    int r = 0;
    for (const auto& row : rows) {
        ++r;
        // Must hold at least kBulkColumns entries, in BulkColumn order, since the loop below
        // indexes it up to that count.
        const std::string* cells[] = {&row.code,          &row.name,           &row.uom,
                                      &row.price,         &row.perUom,         &row.purchasePrice,
                                      &row.purchasePerUom, &row.reorderLevel, &row.minOrdQty};
        for (int col = 1; col <= kBulkColumns; ++col)
            grid.SetText(col, r, *cells[col - 1], GridModel::Notify::No);
    }
}

// `shown` must be the rows last given to ShowBulkRows, in the same order; otherwise figures would
// land on another item. Code, name, unit and change count come from `shown`, as the count is not
// in the grid at all.
std::vector<BulkRow> BulkRowsOfGrid(const GridModel& grid, std::span<const BulkRow> shown) {
    std::vector<BulkRow> rows(shown.begin(), shown.end());
    int r = 0;
    for (auto& row : rows) {
        ++r;
        // Value() is the number the cell holds (0 when empty), not its
        // two-decimal display.
        const auto cell = [&](int col) { return NumberText(grid.Value(col, r)); };
        row.price = cell(kPrice);
        row.perUom = cell(kPerUom);
        row.purchasePrice = cell(kPurchasePrice);
        row.purchasePerUom = cell(kPurchasePerUom);
        row.reorderLevel = cell(kReorder);
        row.minOrdQty = cell(kMinOrd);
    }
    return rows;
}

std::string BulkSummary(const BulkSaveResult& result) {
    return "Bulk update successful. Total Update: " + std::to_string(result.updated) +
           "; Total Skip: " + std::to_string(result.skippedRows.size());
}

// The numbers count from 1 and so name the rows as the grid shows them.
std::vector<std::string> BulkSkippedMessages(const BulkSaveResult& result) {
    std::vector<std::string> messages;
    for (int row : result.skippedRows) messages.push_back("Item in Row No. " + std::to_string(row) + " is not present.");
    return messages;
}

}  // namespace veltrano

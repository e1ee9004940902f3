// The rules of the bulk product update: the rates, per-unit counts, reorder
// level and minimum order quantity of every product filed directly under one
// class, read into rows and saved back as one transaction. A row whose
// product has left the class (deleted or moved) is skipped and told by its
// own message after the save; a product changed by another user since the grid
// was filled stops the save (its change counter moved), and any failure
// leaves every row as it was. The dialog's grid (nine columns, three of them
// optional) is laid out and read here too.
// Read next: data/core/ChangeCounter.h, frmItemBulk.h (the dialog).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltrano {

class Connection;
class GridModel;

// Where the dialog remembers which optional columns it shows ("0" or "1").
inline constexpr const char* kItemBulkKey = "SOFTWARE\\VELTRANO\\Item Bulk";

struct BulkRow {
    std::string code;
    std::string name;
    std::string uom;
    // Cell texts; each saves as its leading number, an empty cell as 0.
    std::string price, perUom, purchasePrice, purchasePerUom, reorderLevel, minOrdQty;
    std::int64_t changeCount = 0;  // as read, for the save's check
};

struct BulkSaveResult {
    int updated = 0;
    std::vector<int> skippedRows;  // 1-based grid rows whose product is gone
};

// The products of class `classNo` (not of its sub-classes), by code.
std::vector<BulkRow> ReadBulkRows(Connection& db, std::int32_t classNo);

// Writes every row whose product is still in the class, in one transaction.
BulkSaveResult SaveBulkRows(Connection& db, std::int32_t classNo, std::span<const BulkRow> rows);

// "Bulk update successful. Total Update: 3; Total Skip: 0"
std::string BulkSummary(const BulkSaveResult& result);

// One "Item in Row No. 2 is not present." per skipped row, in row order;
// shown after the save has committed, so no message waits with rows locked.
std::vector<std::string> BulkSkippedMessages(const BulkSaveResult& result);

// The grid: Code, Name, UOM (locked), Selling Rate, Per Unit, Purchase Rate,
// Per Unit, Reorder Qty., Min. Ord. Qty., with their cell limits.
inline constexpr int kBulkColumns = 9;
void SetUpBulkGrid(GridModel& grid);

// Shows or hides Name, Reorder Qty. and Min. Ord. Qty. while Code, Name and
// the two quantities keep 40.625 characters between them: a hidden column's
// width goes to Name, or to Code when Name is hidden.
void ApplyBulkColumnLayout(GridModel& grid, bool showName, bool showReorder, bool showMinOrd);

// One grid row per product, in the order given.
void ShowBulkRows(GridModel& grid, std::span<const BulkRow> rows);

// `shown` (what ShowBulkRows put in) with the six numbers the grid holds now.
// The numbers are taken at full precision, so a rate of 12.345 that the grid
// shows as 12.35 is written back unchanged unless the user typed over it.
std::vector<BulkRow> BulkRowsOfGrid(const GridModel& grid, std::span<const BulkRow> shown);

}  // namespace veltrano

// The rules of the bulk product update: the rates, per-unit counts, reorder
// level and minimum order quantity of every product filed directly under one
// class, read into rows and saved back as one transaction. A row whose
// product has left the class (deleted or moved) is skipped and listed in one
// message after the save; a product changed by another user since the grid
// was filled stops the save (its change counter moved), and any failure
// leaves every row as it was.
// Read next: data/core/ChangeCounter.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltrano {

class Connection;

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

// "Item in Row No. 2, 5 is not present." or "" when no row was skipped.
std::string BulkSkippedMessage(const BulkSaveResult& result);

}  // namespace veltrano

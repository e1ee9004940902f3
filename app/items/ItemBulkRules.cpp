#include "app/items/ItemBulkRules.h"

#include "common/Numbers.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

std::string Q(std::string_view name) { return Dialect::QuoteIdentifier(name); }

std::string NumberCell(const Value& v) { return v.IsNull() ? std::string("0") : NumberText(v.AsDouble()); }

}  // namespace

std::vector<BulkRow> ReadBulkRows(Connection& db, std::int32_t classNo) {
    Recordset rs = db.Query("SELECT " + Q("ItemCode") + ", " + Q("ItemDesc") + ", " + Q("UOM") + ", " + Q("Price") +
                                ", " + Q("PerUOM") + ", " + Q("PurchasePrice") + ", " + Q("PurchasePricePerUOM") + ", " +
                                Q("ReorderLevel") + ", " + Q("MinOrdQty") + ", " + Q("ChangeCount") + " FROM " +
                                Q("ItemMaster") + " WHERE " + Q("ICNo") + " = ? ORDER BY " + Q("ItemCode"),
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

BulkSaveResult SaveBulkRows(Connection& db, std::int32_t classNo, std::span<const BulkRow> rows) {
    BulkSaveResult result;
    const Value classValue(static_cast<long long>(classNo));
    TransactionGuard save(db);
    int rowNo = 0;
    for (const auto& row : rows) {
        ++rowNo;
        const std::vector<ColumnValue> key = {{"ItemCode", Value(row.code)}, {"ICNo", classValue}};
        if (!StepChangeCount(db, "ItemMaster", key, row.changeCount)) {
            result.skippedRows.push_back(rowNo);
            continue;
        }
        ExecuteOneRow(db,
                      "UPDATE " + Q("ItemMaster") + " SET " + Q("Price") + " = ?, " + Q("PerUOM") + " = ?, " +
                          Q("PurchasePrice") + " = ?, " + Q("PurchasePricePerUOM") + " = ?, " + Q("ReorderLevel") +
                          " = ?, " + Q("MinOrdQty") + " = ? WHERE " + Q("ItemCode") + " = ? AND " + Q("ICNo") + " = ?",
                      {Value(Val(row.price)), Value(Val(row.perUom)), Value(Val(row.purchasePrice)),
                       Value(Val(row.purchasePerUom)), Value(Val(row.reorderLevel)), Value(Val(row.minOrdQty)),
                       Value(row.code), classValue});
        ++result.updated;
    }
    save.Commit();
    return result;
}

std::string BulkSummary(const BulkSaveResult& result) {
    return "Bulk update successful. Total Update: " + std::to_string(result.updated) +
           "; Total Skip: " + std::to_string(result.skippedRows.size());
}

std::string BulkSkippedMessage(const BulkSaveResult& result) {
    if (result.skippedRows.empty()) return {};
    std::string rows;
    for (int row : result.skippedRows) rows += (rows.empty() ? "" : ", ") + std::to_string(row);
    return "Item in Row No. " + rows + " is not present.";
}

}  // namespace veltrano

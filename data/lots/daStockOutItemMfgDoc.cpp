/*
 * Ties a draw under a manufacturer's document to its StockOutItemMfgDoc row and writes it through
 * the shared writers, with the holder kept by Initial.
 */
#include "data/lots/daStockOutItemMfgDoc.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockOutItemMfgDoc . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockOutItemMfgDoc. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockOutItemMfgDoc. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockOutItemMfgDoc>> daStockOutItemMfgDoc::Columns() {
    using C = daColumn<daStockOutItemMfgDoc>;
    // Here StockMfgDocId is part of the key, whereas in daStockOutItemLot it is a plain value
    // fixed at insert. All three ids must match for an update or delete to find its row, and
    // Quantity is all that an update changes. The supplier members are left out of this list,
    // which is what keeps them from being written.
    static const C columns[] = {
        {"StockItemOutId", ColumnType::Text, &daStockOutItemMfgDoc::StockItemOutId, InsertRule::Value, UpdateRule::Key},
        {"StockMfgDocId", ColumnType::Text, &daStockOutItemMfgDoc::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockItemInId", ColumnType::Text, &daStockOutItemMfgDoc::StockItemInId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockOutItemMfgDoc::Quantity},
    };
    return columns;
}

void daStockOutItemMfgDoc::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockOutItemMfgDoc::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockOutItemMfgDoc::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockOutItemMfgDoc::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano

/*
 * Ties the quantity of a lot under a document to its StockItemMfgDocLot row. Columns() describes
 * the row, Initial keeps the holder, and the three record methods pass both to the shared writers
 * with their own location text.
 */
#include "data/lots/daStockItemMfgDocLot.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItemMfgDocLot . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItemMfgDocLot. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItemMfgDocLot. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItemMfgDocLot>> daStockItemMfgDocLot::Columns() {
    using C = daColumn<daStockItemMfgDocLot>;
    // Both ids are Key, so an update can change Quantity alone; putting the quantity under another
    // document takes a delete and an insert. Lot L1 with 6 under D1 and 4 under D2 is two rows.
    static const C columns[] = {
        {"StockMfgDocId", ColumnType::Text, &daStockItemMfgDocLot::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockLotId", ColumnType::Text, &daStockItemMfgDocLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemMfgDocLot::Quantity},
    };
    return columns;
}

void daStockItemMfgDocLot::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockItemMfgDocLot::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockItemMfgDocLot::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockItemMfgDocLot::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano

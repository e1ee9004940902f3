/*
 * Ties a lot object to its StockItemLot row and hands each write to the shared writers of
 * daWriter.h. Columns() lists names, types, member pointers and rules for the row, and the three
 * record methods differ only in the writer they call and the location text they pass. Initial has
 * to supply the holder before a write can succeed.
 */
#include "data/lots/daStockItemLot.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItemLot . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItemLot. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItemLot . Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItemLot>> daStockItemLot::Columns() {
    using C = daColumn<daStockItemLot>;
    // Built once, on the first call, and kept until the program ends, so the returned span stays
    // valid.
    static const C columns[] = {
        {"StockLotId", ColumnType::Text, &daStockItemLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        // A lot never moves to another line.
        {"StockItemId", ColumnType::Text, &daStockItemLot::StockItemId, InsertRule::Value, UpdateRule::Never},
        {"LotNo", ColumnType::Text, &daStockItemLot::LotNo},
        {"Quantity", ColumnType::Double, &daStockItemLot::Quantity},
    };
    return columns;
}

void daStockItemLot::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockItemLot::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

// The row is found by StockLotId, the one Key column, so that member must still hold the stored
// id.
bool daStockItemLot::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockItemLot::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano

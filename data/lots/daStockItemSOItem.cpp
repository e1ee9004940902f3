/*
 * Ties a stock line's share in a sales-order line to its StockItemSOItem row. The record methods
 * add nothing of their own: they pass the holder kept by Initial, the object and a location text
 * to the shared writers, which work from Columns().
 */
#include "data/lots/daStockItemSOItem.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItemSOItem. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItemSOItem. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItemSOItem. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItemSOItem>> daStockItemSOItem::Columns() {
    using C = daColumn<daStockItemSOItem>;
    // Neither id can be changed by an update, because both serve to find the row. To link the
    // stock line to another order line, delete under the old pair and insert under the new one.
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItemSOItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"SOItemId", ColumnType::Text, &daStockItemSOItem::SOItemId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemSOItem::Quantity},
    };
    return columns;
}

void daStockItemSOItem::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockItemSOItem::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockItemSOItem::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockItemSOItem::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano

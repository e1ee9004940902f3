/*
 * Stores the item lines of a stock document by describing their columns once and leaving the row
 * work to the shared writers. Lines given the same holder as their header through Initial write on
 * the same connection, so one transaction of the caller covers both.
 */
#include "data/stock/daStockItem.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItem . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItem . Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItem . Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItem>> daStockItem::Columns() {
    using C = daColumn<daStockItem>;
    // StockId is never updated, so a line stays with the document it was inserted under.
    // ReceivedCost is not listed: these writers do not set it, and RecordReceivedCosts fills it
    // once the receipt lines are written.
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"StockId", ColumnType::Text, &daStockItem::StockID, InsertRule::Value, UpdateRule::Never},
        {"ItemCode", ColumnType::Text, &daStockItem::ItemCode},
        {"Narration", ColumnType::Text, &daStockItem::Narration},
        {"Quantity", ColumnType::Double, &daStockItem::Quantity},
    };
    return columns;
}

void daStockItem::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockItem::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockItem::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockItem::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano

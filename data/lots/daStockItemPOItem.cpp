/*
 * Describes the StockItemPOItem row to the shared writers, tying each column to a member, a type
 * and its insert and update rules.
 */
#include "data/lots/daStockItemPOItem.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItemPOItem. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItemPOItem. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItemPOItem. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItemPOItem>> daStockItemPOItem::Columns() {
    using C = daColumn<daStockItemPOItem>;
    // The two ids form the key together: one stock line may fill several order lines and one order
    // line may be filled by several stock lines, but a pair occurs once. Stock line S1 with 6 for
    // P1 and 4 for P2 is two rows. Quantity is the one column an update rewrites.
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItemPOItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"POItemId", ColumnType::Text, &daStockItemPOItem::POItemId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemPOItem::Quantity},
    };
    // The array is static, so the span outlives the call.
    return columns;
}

void daStockItemPOItem::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockItemPOItem::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockItemPOItem::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockItemPOItem::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano

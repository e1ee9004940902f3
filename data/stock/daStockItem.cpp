#include "data/stock/daStockItem.h"

namespace veltrano {

std::span<const daColumn<daStockItem>> daStockItem::Columns() {
    using C = daColumn<daStockItem>;
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"StockId", ColumnType::Text, &daStockItem::StockID},
        {"ItemCode", ColumnType::Text, &daStockItem::ItemCode},
        {"Narration", ColumnType::Text, &daStockItem::Narration},
        {"Quantity", ColumnType::Double, &daStockItem::Quantity},
    };
    return columns;
}

}  // namespace veltrano

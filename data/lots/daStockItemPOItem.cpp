#include "data/lots/daStockItemPOItem.h"

namespace veltrano {

std::span<const daColumn<daStockItemPOItem>> daStockItemPOItem::Columns() {
    using C = daColumn<daStockItemPOItem>;
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItemPOItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"POItemId", ColumnType::Text, &daStockItemPOItem::POItemId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemPOItem::Quantity},
    };
    return columns;
}

}  // namespace veltrano

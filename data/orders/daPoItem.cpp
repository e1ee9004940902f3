#include "data/orders/daPoItem.h"

namespace veltrano {

std::span<const daColumn<daPoItem>> daPoItem::Columns() {
    using C = daColumn<daPoItem>;
    static const C columns[] = {
        {"POItemId", ColumnType::Text, &daPoItem::POItemId, InsertRule::Value, UpdateRule::Key},
        {"POId", ColumnType::Text, &daPoItem::POId},
        {"ItemCode", ColumnType::Text, &daPoItem::ItemCode},
        {"Narration", ColumnType::Text, &daPoItem::Narration},
        {"Quantity", ColumnType::Double, &daPoItem::Quantity},
        {"Rate", ColumnType::Double, &daPoItem::Rate},
        {"DiscPercent", ColumnType::Integer, &daPoItem::DiscPercent},
        {"SalesTaxID", ColumnType::Text, &daPoItem::SalesTaxId},
        {"SalesTax", ColumnType::Double, &daPoItem::SalesTax},
        {"ConfirmationNo", ColumnType::Text, &daPoItem::ConfirmationNo},
        {"AgreedRate", ColumnType::Double, &daPoItem::AgreedRate},
        {"DeliveryDate", ColumnType::Text, &daPoItem::DeliveryDate},
    };
    return columns;
}

}  // namespace veltrano

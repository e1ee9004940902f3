#include "data/stock/daStockItemValue.h"

namespace veltrano {

std::span<const daColumn<daStockItemValue>> daStockItemValue::Columns() {
    using C = daColumn<daStockItemValue>;
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItemValue::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"InvItemID", ColumnType::Text, &daStockItemValue::InvItemID, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemValue::Quantity},
        {"BaseRate", ColumnType::Double, &daStockItemValue::BaseRate},
        {"AfterDiscRate", ColumnType::Double, &daStockItemValue::AfterDiscRate},
        {"BeforeTaxRate", ColumnType::Double, &daStockItemValue::BeforeTaxRate},
        {"AfterTaxRate", ColumnType::Double, &daStockItemValue::AfterTaxRate},
        {"NetRate", ColumnType::Double, &daStockItemValue::NetRate},
        {"SalesTaxID", ColumnType::Text, &daStockItemValue::SalesTaxId},
        {"SalesTax", ColumnType::Double, &daStockItemValue::SalesTax},
    };
    return columns;
}

}  // namespace veltrano

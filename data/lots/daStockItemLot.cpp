#include "data/lots/daStockItemLot.h"

#include "common/Numbers.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

// The quantity is carried as text and stored as the number it holds; a text
// that is no number fails the write instead of reaching the column.
void ReadQuantity(daStockItemLot& lot, const Value& value) { lot.Quantity = NumberText(value.AsDouble()); }

Value WrittenQuantity(const daStockItemLot& lot) {
    const auto number = PlainNumber(lot.Quantity);
    if (!number) throw Error(kErrTypeMismatch, "Veltrano", "Type mismatch");
    return Value(*number);
}

}  // namespace

std::span<const daColumn<daStockItemLot>> daStockItemLot::Columns() {
    using C = daColumn<daStockItemLot>;
    static const C columns[] = {
        {"StockLotId", ColumnType::Text, &daStockItemLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", ColumnType::Text, &daStockItemLot::StockItemId, InsertRule::Value, UpdateRule::Never},
        {"LotNo", ColumnType::Text, &daStockItemLot::LotNo},
        {"Quantity", ColumnType::Double, &ReadQuantity, InsertRule::Value, UpdateRule::Value, &WrittenQuantity},
    };
    return columns;
}

}  // namespace veltrano

/*
 * Lays out how an item is stored in ItemMaster and forwards its three writes to the generic
 * writers, which follow the column list. There is no number proposal here: ItemCode is text that
 * the caller sets before inserting. Initial comes before any write.
 */
#include "data/items/daItem.h"

#include <utility>

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daItem>> daItem::Columns() {
    using C = daColumn<daItem>;
    // UOM and Make hold an attribute's text while AttributeNo holds a number, and
    // AttributeValueInUse searches these columns in just that form. Changing how one is stored
    // means changing the lookup too.
    static const C columns[] = {
        {"ItemCode", ColumnType::Text, &daItem::ItemCode, InsertRule::Value, UpdateRule::Key},
        {"ICNo", ColumnType::Long, &daItem::ICNo},
        {"AttributeNo", ColumnType::Long, &daItem::AttributeNo},
        {"ItemDesc", ColumnType::Text, &daItem::ItemDesc},
        {"BasicSpecs", ColumnType::Text, &daItem::BasicSpecs},
        {"UOM", ColumnType::Text, &daItem::UOM},
        {"AddlSpecs", ColumnType::Text, &daItem::AddlSpecs},
        {"Price", ColumnType::Double, &daItem::Price},
        {"PerUOM", ColumnType::Integer, &daItem::PerUOM},
        {"Discount", ColumnType::Text, &daItem::Discount},
        {"UnitAssVal", ColumnType::Double, &daItem::UnitAssVal},
        {"PurchasePrice", ColumnType::Double, &daItem::PurchasePrice},
        {"PurchasePricePerUOM", ColumnType::Integer, &daItem::PurchasePricePerUOM},
        {"ReorderLevel", ColumnType::Double, &daItem::ReorderLevel},
        {"MinOrdQty", ColumnType::Double, &daItem::MinOrdQty},
        {"Make", ColumnType::Text, &daItem::Make, InsertRule::NullWhenEmpty, UpdateRule::Value},
        {"ListPrice", ColumnType::Double, &daItem::ListPrice},
        {"ListPricePerUOM", ColumnType::Integer, &daItem::ListPricePerUOM},
    };
    return columns;
}

// Shares ownership of the holder, so it stays alive as long as this item keeps it.
void daItem::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daItem::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daItem. Function: DeleteRecodrs.");
}

bool daItem::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daItem. Function: UpdateRecodrs.");
}

// Make is the one column whose insert rule differs from its update rule, so inserting and then
// updating an item with an empty Make turns Null into "".
bool daItem::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daItem. Function: InsertRecodrs.");
}

}  // namespace veltrano

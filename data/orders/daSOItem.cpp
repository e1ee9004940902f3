/*
 * Stores the lines of a sales order in SOItem through the shared writers, on the holder that
 * Initial keeps. The column list decides what is written and how a row is found, and each writer
 * adds its own location text to an error.
 */
#include "data/orders/daSOItem.h"

#include "data/core/daWriter.h"

namespace veltrano {

// The column SalesTax is held in SalesTaxRate, a number, while SalesTaxID is the text of the tax
// head; the two are easily confused. Insert stores both key columns as given, so SOItemId and SOId
// must be filled by then.
std::span<const daColumn<daSOItem>> daSOItem::Columns() {
    using C = daColumn<daSOItem>;
    static const C columns[] = {
        {"SOItemId", ColumnType::Text, &daSOItem::SOItemId, InsertRule::Value, UpdateRule::Key},
        // A line is its order's: an update or delete names both, so no call
        // moves a line to another order or touches another order's line.
        {"SOId", ColumnType::Text, &daSOItem::SOId, InsertRule::Value, UpdateRule::Key},
        {"ItemCode", ColumnType::Text, &daSOItem::ItemCode},
        {"Narration", ColumnType::Text, &daSOItem::Narration},
        {"Quantity", ColumnType::Double, &daSOItem::Quantity},
        {"Rate", ColumnType::Double, &daSOItem::Rate},
        {"DiscPercent", ColumnType::Double, &daSOItem::DiscPercent},
        {"SalesTaxID", ColumnType::Text, &daSOItem::SalesTaxId},
        {"SalesTax", ColumnType::Double, &daSOItem::SalesTaxRate},
        {"ConfirmationNo", ColumnType::Text, &daSOItem::ConfirmationNo},
        {"AgreedRate", ColumnType::Double, &daSOItem::AgreedRate},
    };
    return columns;
}

void daSOItem::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSOItem::DeleteRecords() {
    // A line id paired with another order's SOId matches no row, which raises instead of passing
    // as an empty delete.
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSOItem. Function: DeleteRecodrs.");
}

bool daSOItem::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daSOItem . Function: UpdateRecodrs.");
}

bool daSOItem::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daSOItem . Function: InsertRecodrs.");
}

}  // namespace veltrano

/*
 * Stores the lines of a purchase order in POItem through the shared writers, which get the holder
 * kept by Initial, the record itself and a location text for errors. A line is addressed by its
 * own id together with its order's id, so both must be set before an update or delete.
 */
#include "data/orders/daPoItem.h"

#include "data/core/daWriter.h"

namespace veltrano {

// Two columns carry the key rule, so an update uses POId to find the row and never changes it: a
// line can't be moved to another order this way. An empty DeliveryDate becomes Null, while an
// empty text column stays a text.
std::span<const daColumn<daPoItem>> daPoItem::Columns() {
    using C = daColumn<daPoItem>;
    static const C columns[] = {
        {"POItemId", ColumnType::Text, &daPoItem::POItemId, InsertRule::Value, UpdateRule::Key},
        {"POId", ColumnType::Text, &daPoItem::POId, InsertRule::Value, UpdateRule::Key},
        {"ItemCode", ColumnType::Text, &daPoItem::ItemCode},
        {"Narration", ColumnType::Text, &daPoItem::Narration},
        {"Quantity", ColumnType::Double, &daPoItem::Quantity},
        {"Rate", ColumnType::Double, &daPoItem::Rate},
        {"DiscPercent", ColumnType::Double, &daPoItem::DiscPercent},
        {"SalesTaxID", ColumnType::Text, &daPoItem::SalesTaxId},
        {"SalesTax", ColumnType::Double, &daPoItem::SalesTax},
        {"ConfirmationNo", ColumnType::Text, &daPoItem::ConfirmationNo},
        {"AgreedRate", ColumnType::Double, &daPoItem::AgreedRate},
        {"DeliveryDate", ColumnType::Date, &daPoItem::DeliveryDate},
    };
    return columns;
}

void daPoItem::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPoItem::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPoItem. Function: DeleteRecodrs.");
}

bool daPoItem::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPOItem . Function: UpdateRecodrs.");
}

bool daPoItem::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPOItem . Function: InsertRecodrs.");
}

}  // namespace veltrano

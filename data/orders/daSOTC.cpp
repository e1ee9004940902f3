/*
 * Stores the terms of a sales order, one row of SOTC each, through the shared writers on the
 * holder that Initial keeps.
 */
#include "data/orders/daSOTC.h"

#include "data/core/daWriter.h"

namespace veltrano {

// SOTCId alone finds the row. SOId is written like the text columns, so an update needs the owning
// order filled in as well as the changed Narration.
std::span<const daColumn<daSOTC>> daSOTC::Columns() {
    using C = daColumn<daSOTC>;
    static const C columns[] = {
        {"SOTCId", ColumnType::Text, &daSOTC::SOTCId, InsertRule::Value, UpdateRule::Key},
        {"SOId", ColumnType::Text, &daSOTC::SOId},
        {"AttributeType", ColumnType::Text, &daSOTC::AttributeType},
        {"Narration", ColumnType::Text, &daSOTC::Narration},
    };
    return columns;
}

void daSOTC::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSOTC::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSOTC . Function: DeleteRecodrs.");
}

bool daSOTC::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daSOTC . Function: UpdateRecodrs.");
}

bool daSOTC::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daSOTC . Function: InsertRecodrs.");
}

}  // namespace veltrano

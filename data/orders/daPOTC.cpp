/*
 * Stores the terms of a purchase order, one row of POTC each, by handing the record and a location
 * text to the shared writers on the holder given to Initial.
 */
#include "data/orders/daPOTC.h"

#include "data/core/daWriter.h"

namespace veltrano {

// Only POTCId is a key. POId is an ordinary column, so an update writes it too and it must hold
// the owning order.
std::span<const daColumn<daPOTC>> daPOTC::Columns() {
    using C = daColumn<daPOTC>;
    static const C columns[] = {
        {"POTCId", ColumnType::Text, &daPOTC::POTCId, InsertRule::Value, UpdateRule::Key},
        {"POId", ColumnType::Text, &daPOTC::POId},
        {"AttributeType", ColumnType::Text, &daPOTC::AttributeType},
        {"Narration", ColumnType::Text, &daPOTC::Narration},
    };
    return columns;
}

void daPOTC::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPOTC::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPOTC. Function: DeleteRecodrs.");
}

bool daPOTC::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPOTC . Function: UpdateRecodrs.");
}

bool daPOTC::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPOTC . Function: InsertRecodrs.");
}

}  // namespace veltrano

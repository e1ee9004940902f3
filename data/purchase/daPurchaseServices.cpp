/*
 * Describes a bill's service line as a table row and sends its insert, update and delete to the
 * shared writers, using the holder given to Initial. Bill number, year and line id together select
 * the row, so the same line id under another bill or year is a different row.
 */
#include "data/purchase/daPurchaseServices.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daPurchaseServices>> daPurchaseServices::Columns() {
    using C = daColumn<daPurchaseServices>;
    using T = ColumnType;
    using S = daPurchaseServices;
    // Static storage matters because the returned span only points at this array. DiscPercent is a
    // double in the object but a Single in the table, so count on about seven significant digits
    // once it is stored.
    static const C columns[] = {
        {"PNumber", T::Text, &S::PNumber, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &S::Year, InsertRule::Value, UpdateRule::Key},
        {"ServicesID", T::Text, &S::ServicesID, InsertRule::Value, UpdateRule::Key},
        {"Particulars", T::Text, &S::Particulars},
        {"Quantity", T::Double, &S::Quantity},
        {"Rate", T::Double, &S::Rate},
        {"DiscPercent", T::Single, &S::DiscPercent},
    };
    return columns;
}

void daPurchaseServices::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPurchaseServices::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPurchaseServices. Function: DeleteRecodrs.");
}

bool daPurchaseServices::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPurchaseServices. Function: UpdateRecodrs.");
}

bool daPurchaseServices::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPurchaseSevices. Function: InsertRecodrs.");
}

}  // namespace veltrano

#include "data/purchase/daPurchaseDetail.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daPurchaseDetail>> daPurchaseDetail::Columns() {
    using C = daColumn<daPurchaseDetail>;
    using T = ColumnType;
    using D = daPurchaseDetail;
    static const C columns[] = {
        {"PNumber", T::Text, &D::PNumber, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Double, &D::Year, InsertRule::Value, UpdateRule::Key},
        {"PInvItemID", T::Text, &D::PInvItemID, InsertRule::Value, UpdateRule::Never},
        {"StockItemID", T::Text, &D::StockItemId},
        {"EntryNo", T::Integer, &D::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"Quantity", T::Double, &D::Quantity},
        {"Rate", T::Double, &D::Rate},
        {"PerUnitOfMeasure", T::Double, &D::PerUnitOfMeasure},
        {"DiscPercent", T::Single, &D::DiscPercent},
    };
    return columns;
}

void daPurchaseDetail::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPurchaseDetail::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPurchaseDetails . Function: DeleteRecodrs.");
}

bool daPurchaseDetail::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPurchaseDetails . Function: UpdateRecodrs.");
}

bool daPurchaseDetail::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPurchaseDetails . Function: InsertRecords .");
}

}  // namespace veltrano

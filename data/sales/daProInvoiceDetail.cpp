#include "data/sales/daProInvoiceDetail.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daProInvoiceDetail>> daProInvoiceDetail::Columns() {
    using C = daColumn<daProInvoiceDetail>;
    using T = ColumnType;
    using D = daProInvoiceDetail;
    static const C columns[] = {
        {"InvoiceNo", T::Text, &D::InvoiceNo, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &D::Year, InsertRule::Value, UpdateRule::Key},
        {"EntryNo", T::Integer, &D::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"ItemCode", T::Text, &D::ItemCode},
        {"Quantity", T::Double, &D::Quantity},
        {"Rate", T::Double, &D::Rate},
        {"PerUnitOfMeasure", T::Double, &D::PerUnitOfMeasure},
        {"DiscPercent", T::Single, &D::DiscPercent},
        {"Surcharge", T::Single, &D::Surcharge},
        {"Narration", T::Text, &D::Narration},
        {"ED", T::Single, &D::ED},
    };
    return columns;
}

void daProInvoiceDetail::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daProInvoiceDetail::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daProInvoiceDetail. Function: DeleteRecodrs.");
}

bool daProInvoiceDetail::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daProInvoiceDetail. Function: UpdateRecodrs.");
}

bool daProInvoiceDetail::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daProInvoiceDetail. Function: InsertRecodrs.");
}

}  // namespace veltrano

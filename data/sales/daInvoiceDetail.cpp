/*
 * Maps one invoice line to its table row and passes the object to the shared writers for insert,
 * update and delete. The column table names the key and the storage types, and Initial provides
 * the connection holder the writers run on.
 */
#include "data/sales/daInvoiceDetail.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daInvoiceDetail>> daInvoiceDetail::Columns() {
    using C = daColumn<daInvoiceDetail>;
    using T = ColumnType;
    using D = daInvoiceDetail;
    // The key is InvoiceNo, Year and EntryNo, marked by rule and not by position: the two item ids
    // standing before EntryNo are ordinary values that an update rewrites.
    static const C columns[] = {
        {"InvoiceNo", T::Text, &D::InvoiceNo, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &D::Year, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", T::Text, &D::StockItemId},
        {"SInvItemID", T::Text, &D::SInvItemID},
        {"EntryNo", T::Integer, &D::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"Quantity", T::Double, &D::Quantity},
        {"Rate", T::Double, &D::Rate},
        {"PerUnitOfMeasure", T::Double, &D::PerUnitOfMeasure},
        {"DiscPercent", T::Single, &D::DiscPercent},
        {"Surcharge", T::Single, &D::Surcharge},
        {"ED", T::Single, &D::ED},
        {"GrossRate", T::Double, &D::GrossRate},
        {"GrossDisc", T::Double, &D::GrossDisc},
    };
    return columns;
}

void daInvoiceDetail::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daInvoiceDetail::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daInvoiceDetail . Function: DeleteRecodrs.");
}

bool daInvoiceDetail::UpdateRecords() {
    // To correct only the Rate of entry 2, load its other values first, since the remaining
    // non-key columns are written from this object as well.
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daInvoiceDetail . Function: UpdateRecodrs.");
}

bool daInvoiceDetail::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daInvoiceDetail . Function: InsertRecodrs.");
}

}  // namespace veltrano

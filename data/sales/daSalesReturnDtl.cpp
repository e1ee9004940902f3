/*
 * Describes a return line as a table of columns and passes the row to the shared writers together
 * with the held connection holder. Initial has to come first: each writer hands on whatever
 * common_ holds, which is null until then.
 */
#include "data/sales/daSalesReturnDtl.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daSalesReturnDtl>> daSalesReturnDtl::Columns() {
    using C = daColumn<daSalesReturnDtl>;
    using T = ColumnType;
    using D = daSalesReturnDtl;
    // Static because the returned span only points at this array; a plain local would be gone when
    // the caller reads it. Year and EntryNo are the invoice's and stay outside the key.
    static const C columns[] = {
        {"ReturnNo", T::Text, &D::ReturnNo, InsertRule::Value, UpdateRule::Key},
        {"ReturnYear", T::Integer, &D::ReturnYear, InsertRule::Value, UpdateRule::Key},
        {"ReturnEntryNo", T::Integer, &D::ReturnEntryNo, InsertRule::Value, UpdateRule::Key},
        {"ReturnDate", T::Date, &D::ReturnDate},
        {"InvoiceNo", T::Text, &D::InvoiceNo},
        {"Year", T::Integer, &D::Year},
        {"EntryNo", T::Integer, &D::EntryNo},
        {"InvoiceDate", T::Date, &D::InvoiceDate},
        {"Description", T::Text, &D::Description},
        {"PurchaseInvoiceNo", T::Text, &D::PurchaseInvoiceNo},
        {"PurchaseNumber", T::Text, &D::PurchaseNumber},
        {"PurchaseEntryNo", T::Integer, &D::PurchaseEntryNo},
        {"PurchaseYear", T::Integer, &D::PurchaseYear},
        {"MachineNo", T::Text, &D::MachineNo},
        {"Quantity", T::Double, &D::Quantity},
        {"Rate", T::Double, &D::Rate},
        {"UnitOfMeasure", T::Text, &D::UnitOfMeasure},
        {"PerUnitOfMeasure", T::Double, &D::PerUnitOfMeasure},
        {"ItemCode", T::Text, &D::ItemCode},
    };
    return columns;
}

void daSalesReturnDtl::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSalesReturnDtl::DeleteRecords() {
    // The veltrano:: is needed: unqualified, the name would find this member, which takes no
    // arguments.
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSalesReturnDtl. Function: DeleteRecodrs.");
}

bool daSalesReturnDtl::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daSalesReturnDtl. Function: UpdateRecodrs.");
}

bool daSalesReturnDtl::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daSalesReturnDtl. Function: InsertRecodrs.");
}

}  // namespace veltrano

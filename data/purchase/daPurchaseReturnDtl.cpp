/*
 * Maps one purchase return line to its table row and leaves insert, update and delete to the
 * shared writers. Columns() pairs each column name with a storage type and a pointer to the member
 * holding the value; the write methods pass that object along with the connection holder and a
 * location text for errors. Initial has to supply the holder first, since a write without one
 * fails.
 */
#include "data/purchase/daPurchaseReturnDtl.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daPurchaseReturnDtl>> daPurchaseReturnDtl::Columns() {
    using C = daColumn<daPurchaseReturnDtl>;
    using T = ColumnType;
    using D = daPurchaseReturnDtl;
    // Year and EntryNo belong to the bill line and are rewritten like ordinary values; only the
    // three Return columns marked Key find the row. Quantity and Qty are separate columns of one
    // type, so swapping their member pointers would still compile.
    static const C columns[] = {
        {"ReturnNo", T::Text, &D::ReturnNo, InsertRule::Value, UpdateRule::Key},
        {"ReturnYear", T::Integer, &D::ReturnYear, InsertRule::Value, UpdateRule::Key},
        {"ReturnEntryNo", T::Integer, &D::ReturnEntryNo, InsertRule::Value, UpdateRule::Key},
        {"ReturnDate", T::Date, &D::ReturnDate},
        {"PNumber", T::Text, &D::PNumber},
        {"PNumberDate", T::Date, &D::PNumberDate},
        {"InvoiceNo", T::Text, &D::InvoiceNo},
        {"Year", T::Integer, &D::Year},
        {"EntryNo", T::Integer, &D::EntryNo},
        {"InvoiceDate", T::Date, &D::InvoiceDate},
        {"Desc", T::Text, &D::Desc},
        {"MachineNo", T::Text, &D::MachineNo},
        {"Quantity", T::Double, &D::Quantity},
        {"Sold", T::Double, &D::Sold},
        {"Returned", T::Double, &D::Returned},
        {"UnitOfMeasure", T::Text, &D::UnitOfMeasure},
        {"Rate", T::Double, &D::Rate},
        {"ExciseInvoiceRef", T::Text, &D::ExciseInvoiceRef},
        {"ExciseInvoiceDate", T::Date, &D::ExciseInvoiceDate},
        {"ExciseAmount", T::Double, &D::ExciseAmount},
        {"DutyRate", T::Double, &D::DutyRate},
        {"RG23D", T::Text, &D::RG23D},
        {"Manufacturer", T::Text, &D::Manufacturer},
        {"Qty", T::Double, &D::Qty},
        {"AssessableValue", T::Double, &D::AssessableValue},
        {"MfgDutyPaid", T::Double, &D::MfgDutyPaid},
        {"ItemType", T::Text, &D::ItemType},
        {"PerUnitOfMeasure", T::Double, &D::PerUnitOfMeasure},
        {"ItemCode", T::Text, &D::ItemCode},
    };
    return columns;
}

void daPurchaseReturnDtl::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPurchaseReturnDtl::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPurchaseReturnDtl. Function: DeleteRecodrs.");
}

bool daPurchaseReturnDtl::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPurchaseReturnDtl. Function: UpdateRecodrs.");
}

bool daPurchaseReturnDtl::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPurchaseReturnDtl. Function: InsertRecodrs.");
}

}  // namespace veltrano

/*
 * Ties the header's members to their columns and sends the row through the shared insert, update
 * and delete functions, each with its own location text. Once Initial has supplied the holder, one
 * object can write several rows in turn, since each call reads the members as they then stand.
 */
#include "data/sales/daSalesReturnHdr.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daSalesReturnHdr>> daSalesReturnHdr::Columns() {
    using C = daColumn<daSalesReturnHdr>;
    using T = ColumnType;
    using H = daSalesReturnHdr;
    // Only the first two rows are marked Key. The two percentages are declared Single though their
    // members are double.
    static const C columns[] = {
        {"ReturnNo", T::Text, &H::ReturnNo, InsertRule::Value, UpdateRule::Key},
        {"ReturnYear", T::Integer, &H::ReturnYear, InsertRule::Value, UpdateRule::Key},
        {"ReturnDate", T::Date, &H::ReturnDate},
        {"InvoiceNo", T::Text, &H::InvoiceNo},
        {"Year", T::Integer, &H::Year},
        {"InvoiceDate", T::Date, &H::InvoiceDate},
        {"PartyCode", T::Text, &H::PartyCode},
        {"ChallanNo", T::Text, &H::ChallanNo},
        {"ChallanDate", T::Date, &H::ChallanDate},
        {"OrderNo", T::Text, &H::OrderNo},
        {"OrderDate", T::Date, &H::OrderDate},
        {"Credit", T::Double, &H::Credit},
        {"SubTotal", T::Double, &H::SubTotal},
        {"SalesTaxRate", T::Double, &H::SalesTaxRate},
        {"OtherCharges ", T::Double, &H::OtherCharges},
        {"SalesTaxDesc", T::Text, &H::SalesTaxDesc},
        {"SalesTax", T::Double, &H::SalesTax},
        {"Total", T::Double, &H::Total},
        {"ExciseInvoice", T::Boolean, &H::ExciseInvoice},
        {"ItemType", T::Text, &H::ItemType},
        {"calculatetax", T::Boolean, &H::calculatetax},
        {"totaxvalue", T::Double, &H::totaxvalue},
        {"totaxpercent", T::Single, &H::totaxpercent},
        {"surchargevalue", T::Double, &H::surchargevalue},
        {"surchargepercent", T::Single, &H::surchargepercent},
    };
    // The span takes its length from the array, so an added row needs no count changed here.
    return columns;
}

// Shares ownership of the holder, keeping it alive while this object does; a later call replaces
// it.
void daSalesReturnHdr::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSalesReturnHdr::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSalesReturnHdr. Function: DeleteRecodrs.");
}

// Changing ReturnNo or ReturnYear beforehand addresses another row; it does not renumber this one.
bool daSalesReturnHdr::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daSalesReturnHdr. Function: UpdateRecodrs.");
}

bool daSalesReturnHdr::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daSalesReturnHdr. Function: InsertRecodrs.");
}

}  // namespace veltrano

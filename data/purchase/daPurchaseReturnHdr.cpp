/*
 * Maps a purchase return's header to its table row and passes the writes to the shared writer
 * templates. The column table tells those writers which member feeds which column and which two
 * columns form the key. Data goes one way, from the properties to the row, through the holder that
 * Initial stores. The lines under the same return are written separately by their own class.
 */
#include "data/purchase/daPurchaseReturnHdr.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daPurchaseReturnHdr>> daPurchaseReturnHdr::Columns() {
    using C = daColumn<daPurchaseReturnHdr>;
    using T = ColumnType;
    using H = daPurchaseReturnHdr;
    // ReturnYear is part of the key, while Year is a plain value next to the bill's number and can
    // be changed by an update.
    static const C columns[] = {
        {"ReturnNo", T::Text, &H::ReturnNo, InsertRule::Value, UpdateRule::Key},
        {"ReturnYear", T::Integer, &H::ReturnYear, InsertRule::Value, UpdateRule::Key},
        {"ReturnDate", T::Date, &H::ReturnDate},
        {"PNumber", T::Text, &H::PNumber},
        {"PNumberDate", T::Date, &H::PNumberDate},
        {"PartyCode", T::Text, &H::PartyCode},
        {"InvoiceNo", T::Text, &H::InvoiceNo},
        {"Year", T::Integer, &H::Year},
        {"InvoiceDate", T::Date, &H::InvoiceDate},
        {"InvoiceTime", T::Text, &H::InvoiceTime},
        {"OrderNo", T::Text, &H::OrderNo},
        {"OrderDate", T::Date, &H::OrderDate},
        {"Credit", T::Double, &H::Credit},
        {"SubTotal", T::Double, &H::SubTotal},
        {"ForwardCharges", T::Double, &H::ForwardCharges},
        {"Excise", T::Double, &H::Excise},
        {"Octroi", T::Double, &H::Octroi},
        {"SalesTaxDesc", T::Text, &H::SalesTaxDesc},
        {"SalesTaxRate", T::Double, &H::SalesTaxRate},
        {"SalesTax", T::Double, &H::SalesTax},
        {"Total", T::Double, &H::Total},
        {"AmountPaid", T::Double, &H::AmountPaid},
        {"ExciseInvoiceNo", T::Text, &H::ExciseInvoiceNo},
        {"Supplier", T::Boolean, &H::Supplier},
        {"RG23DEntryNo", T::Text, &H::RG23DEntryNo},
        {"ItemType", T::Text, &H::ItemType},
        {"ExciseInvoiceDate", T::Date, &H::ExciseInvoiceDate},
        {"Discount", T::Double, &H::Discount},
        {"MiscDesc", T::Text, &H::MiscDesc},
        {"Misc", T::Double, &H::Misc},
        {"STSurcharge", T::Double, &H::STSurcharge},
        {"TurnOverTax", T::Double, &H::TurnOverTax},
    };
    return columns;
}

void daPurchaseReturnHdr::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPurchaseReturnHdr::DeleteRecords() {
    // The namespace qualifier is needed: inside the class the bare name finds this member, which
    // takes no arguments, and hides the writer template.
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPurchaseReturnHdr. Function: DeleteRecodrs.");
}

bool daPurchaseReturnHdr::UpdateRecords() {
    // Fill the whole object before calling this. A property left unset is written too, so an
    // AmountPaid never assigned replaces the stored figure with 0.
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPurchaseReturnHdr. Function: UpdateRecodrs.");
}

bool daPurchaseReturnHdr::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPurchaseReturnHdr. Function: InsertRecodrs.");
}

}  // namespace veltrano

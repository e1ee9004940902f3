/*
 * Maps a purchase order header onto its row of PO, and inserts, updates, deletes and numbers that
 * row through the shared record writers and reader. The column list ties each stored column to the
 * member holding its value. Insert and update both go through WritePurchaseOrderRow, so the order
 * date is checked before either write. Initial has to come first, because the writers and the id
 * draw all use the holder it keeps.
 */
#include "data/orders/daPO.h"

#include "data/accounts/StoredDate.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

namespace veltrano {

// Each entry binds by member pointer, so the order of the members in the class doesn't matter and
// spellings may differ (SalesTaxID is held in SalesTaxId). POId is the key: an update finds the
// row by it and rewrites the other columns, so a member left at its default, such as POValue 0,
// replaces the stored value.
std::span<const daColumn<daPO>> daPO::Columns() {
    using C = daColumn<daPO>;
    static const C columns[] = {
        {"POId", ColumnType::Text, &daPO::POId, InsertRule::Value, UpdateRule::Key},
        {"PONo", ColumnType::Text, &daPO::PONo},
        {"PODate", ColumnType::Date, &daPO::PODate},
        {"ContactPerson", ColumnType::Text, &daPO::contactperson},
        {"Designation", ColumnType::Text, &daPO::Designation},
        {"PrintHeader", ColumnType::Text, &daPO::PrintHeader},
        {"PrintFooter", ColumnType::Text, &daPO::PrintFooter},
        {"Enclosure", ColumnType::Text, &daPO::Enclosure},
        {"POValue", ColumnType::Double, &daPO::POValue},
        {"CommAmt", ColumnType::Double, &daPO::CommAmt},
        {"CommJVNo", ColumnType::Text, &daPO::CommJVNo},
        {"CommJVYear", ColumnType::Long, &daPO::CommJVYear},
        {"CommJVDate", ColumnType::Date, &daPO::CommJVDate},
        {"CommJVAmt", ColumnType::Double, &daPO::CommJVAmt},
        {"OrderType", ColumnType::Integer, &daPO::OrderType},
        {"RefSOID", ColumnType::Text, &daPO::RefSOID},
        {"ExDutyPercent", ColumnType::Double, &daPO::ExDutyPercent},
        {"DeliveryAt", ColumnType::Text, &daPO::DeliveryAt},
        {"CustomerPONo", ColumnType::Text, &daPO::CustomerPONo},
        {"CustomerPODate", ColumnType::Date, &daPO::CustomerPODate},
        {"EDGPReqd", ColumnType::Boolean, &daPO::EDGPReqd},
        {"PartyCode", ColumnType::Text, &daPO::PartyCode},
        {"Signatory", ColumnType::Long, &daPO::Signatory},
        {"EDGPPartyCode", ColumnType::Text, &daPO::EDGPPartyCode},
        {"BillToPartyCode", ColumnType::Text, &daPO::BillToPartyCode},
        {"SalesTaxID", ColumnType::Text, &daPO::SalesTaxId},
        {"Transporter", ColumnType::Text, &daPO::Transporter},
    };
    // The span only refers to the array, which is static so that it outlives the call.
    return columns;
}

void daPO::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPO::DeleteRecords() {
    // The qualifier is needed: inside the class the plain name would find this member, which takes
    // no arguments.
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPO. Function: DeleteRecodrs.");
}

// The order date is a date column that reports select by range: an empty
// text is refused as the engine refuses it, never stored as Null (an order
// without a date would drop out of every period). Only the two optional
// dates take Null for the empty text.
void WritePurchaseOrderRow(daCommon* holder, const daPO& row, bool adding) {
    // Stands before the branch so that a refused date raises with nothing written, for an insert
    // and an update alike.
    RequireDateText(row.PODate);
    if (adding) {
        InsertRow(holder, row);
    } else {
        UpdateRow(holder, row);
    }
}

bool daPO::UpdateRecords() {
    // The lambda returns only true; a failure leaves as an exception carrying this location text.
    return WithLocation("Data Acces:daPO. Function: UpdateRecodrs.", [&] {
        WritePurchaseOrderRow(common_.get(), *this, false);
        return true;
    });
}

bool daPO::InsertRecords() {
    return WithLocation("Data Acces:daPO . Function: InsertRecodrs.", [&] {
        WritePurchaseOrderRow(common_.get(), *this, true);
        return true;
    });
}

// With "55" and "2407" the serial is sought under "552407". Nothing is reserved, so two callers
// can draw the same id, and the key then refuses the second insert.
std::string daPO::GetMaxPOrderId(std::string_view DocType, std::string_view DocDate) {
    return WithLocation("Data Acces:daPO. Function: GetMaxPOrderID.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxId(DocType, "PO", "POId", DocDate);
    });
}

}  // namespace veltrano

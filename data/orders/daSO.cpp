/*
 * Maps a sales order header onto its row of SO, and inserts, updates, deletes and numbers that
 * row. Insert and update share WriteSalesOrderRow, which other savers can call directly, while the
 * members add their location text to whatever it raises. The holder given to Initial serves the
 * writers and the id draw, so it must be set before them.
 */
#include "data/orders/daSO.h"

#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

namespace veltrano {

// SOId alone picks the row and the other columns are rewritten on update, so a record should be
// filled from the stored row before a few members are changed; otherwise defaults such as CommRate
// 0 are stored.
std::span<const daColumn<daSO>> daSO::Columns() {
    using C = daColumn<daSO>;
    static const C columns[] = {
        {"SOId", ColumnType::Text, &daSO::SOId, InsertRule::Value, UpdateRule::Key},
        {"SONo", ColumnType::Text, &daSO::SONo},
        {"SODate", ColumnType::Date, &daSO::SODate},
        {"OrderType", ColumnType::Integer, &daSO::OrderType},
        {"PartyCode", ColumnType::Text, &daSO::PartyCode},
        {"PartyPONo", ColumnType::Text, &daSO::PartyPONo},
        {"PartyPODate", ColumnType::Date, &daSO::PartyPODate},
        {"DeliveryDate", ColumnType::Date, &daSO::DeliveryDate},
        {"SalesTaxID", ColumnType::Text, &daSO::SalesTaxId},
        {"DispatchToCode", ColumnType::Text, &daSO::DispatchToCode},
        {"Transporter", ColumnType::Text, &daSO::Transporter},
        {"SalesManCode", ColumnType::Text, &daSO::SalesManCode},
        {"BrokerCode", ColumnType::Text, &daSO::BrokerCode},
        {"CommAgentCode", ColumnType::Text, &daSO::CommAgentCode},
        {"CommBasis", ColumnType::Text, &daSO::CommBasis},
        {"CommRate", ColumnType::Double, &daSO::CommRate},
        {"RateDifference", ColumnType::Double, &daSO::RateDifference},
        {"CommAmt", ColumnType::Double, &daSO::CommAmt},
        {"EDGPReqd", ColumnType::Boolean, &daSO::EDGPReqd},
        {"DeliveryAt", ColumnType::Text, &daSO::DeliveryAt},
        {"VendorCode", ColumnType::Text, &daSO::VendorCode},
    };
    return columns;
}

void daSO::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSO::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSO. Function: DeleteRecodrs.");
}

// Unlike the purchase twin, no date is checked beforehand: an empty SODate goes to the writer like
// the two optional dates and is stored as Null.
void WriteSalesOrderRow(daCommon* holder, const daSO& row, bool adding) {
    if (adding) {
        InsertRow(holder, row);
    } else {
        UpdateRow(holder, row);
    }
}

bool daSO::UpdateRecords() {
    // Success is the only value returned; errors pass through WithLocation as exceptions.
    return WithLocation("Data Acces:daSO . Function: UpdateRecodrs.", [&] {
        WriteSalesOrderRow(common_.get(), *this, false);
        return true;
    });
}

bool daSO::InsertRecords() {
    return WithLocation("Data Acces:daSO . Function: InsertRecodrs.", [&] {
        WriteSalesOrderRow(common_.get(), *this, true);
        return true;
    });
}

// The reader works on this record's own holder. For "65" and "2407" it looks under "652407" and
// gives the serial after the largest stored one, so the id should be drawn and inserted in one
// transaction.
std::string daSO::GetMaxSOrderID(std::string_view DocType, std::string_view DocDate) {
    return WithLocation("Data Acces:daSO . Function: GetMaxSOrderID.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxId(DocType, "SO", "SOId", DocDate);
    });
}

}  // namespace veltrano

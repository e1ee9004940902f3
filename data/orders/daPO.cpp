#include "data/orders/daPO.h"

namespace veltrano {

std::span<const daColumn<daPO>> daPO::Columns() {
    using C = daColumn<daPO>;
    static const C columns[] = {
        {"POId", ColumnType::Text, &daPO::POId, InsertRule::Value, UpdateRule::Key},
        {"PONo", ColumnType::Text, &daPO::PONo},
        {"PODate", ColumnType::Text, &daPO::PODate},
        {"ContactPerson", ColumnType::Text, &daPO::contactperson},
        {"Designation", ColumnType::Text, &daPO::Designation},
        {"PrintHeader", ColumnType::Text, &daPO::PrintHeader},
        {"PrintFooter", ColumnType::Text, &daPO::PrintFooter},
        {"Enclosure", ColumnType::Text, &daPO::Enclosure},
        {"POValue", ColumnType::Double, &daPO::POValue},
        {"CommAmt", ColumnType::Double, &daPO::CommAmt},
        {"CommJVNo", ColumnType::Text, &daPO::CommJVNo},
        {"CommJVYear", ColumnType::Long, &daPO::CommJVYear},
        {"CommJVDate", ColumnType::Text, &daPO::CommJVDate},
        {"CommJVAmt", ColumnType::Double, &daPO::CommJVAmt},
        {"OrderType", ColumnType::Integer, &daPO::OrderType},
        {"RefSOID", ColumnType::Text, &daPO::RefSOID},
        {"ExDutyPercent", ColumnType::Double, &daPO::ExDutyPercent},
        {"DeliveryAt", ColumnType::Text, &daPO::DeliveryAt},
        {"CustomerPONo", ColumnType::Text, &daPO::CustomerPONo},
        {"CustomerPODate", ColumnType::Text, &daPO::CustomerPODate},
        {"EDGPReqd", ColumnType::Boolean, &daPO::EDGPReqd},
        {"PartyCode", ColumnType::Text, &daPO::PartyCode},
        {"Signatory", ColumnType::Long, &daPO::Signatory},
        {"EDGPPartyCode", ColumnType::Text, &daPO::EDGPPartyCode},
        {"BillToPartyCode", ColumnType::Text, &daPO::BillToPartyCode},
        {"SalesTaxID", ColumnType::Text, &daPO::SalesTaxId},
        {"Transporter", ColumnType::Text, &daPO::Transporter},
    };
    return columns;
}

}  // namespace veltrano

#include "data/orders/daSO.h"

namespace veltrano {

std::span<const daColumn<daSO>> daSO::Columns() {
    using C = daColumn<daSO>;
    static const C columns[] = {
        {"SOId", ColumnType::Text, &daSO::SOId, InsertRule::Value, UpdateRule::Key},
        {"SONo", ColumnType::Text, &daSO::SONo},
        {"SODate", ColumnType::Text, &daSO::SODate},
        {"OrderType", ColumnType::Integer, &daSO::OrderType},
        {"PartyCode", ColumnType::Text, &daSO::PartyCode},
        {"PartyPONo", ColumnType::Text, &daSO::PartyPONo},
        {"PartyPODate", ColumnType::Text, &daSO::PartyPODate},
        {"DeliveryDate", ColumnType::Text, &daSO::DeliveryDate},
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

}  // namespace veltrano

// A sales order header (table SO): the order's row id SOId, its number SONo,
// the customer and the customer's own order (PartyPONo, PartyPODate), the
// delivery date, tax head, dispatch party, transporter, salesman, broker and
// commission agent with the commission terms. Dates are carried as text; an
// empty PartyPODate or DeliveryDate is stored as Null. Filled by
// daReadAll::GetSO; the writers come with the sales order issue.
// Read next: daSOItem.h (its lines), daSOTC.h (its terms).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daSO {
public:
    static constexpr std::string_view kTable = "SO";
    // The columns of SO in table order, with their insert and update rules.
    static std::span<const daColumn<daSO>> Columns();

    std::string SOId;
    std::string SONo;
    std::string SODate;
    std::string PartyCode;
    std::int32_t OrderType = 0;
    std::string PartyPONo;
    std::string PartyPODate;
    std::string DeliveryDate;
    std::string SalesTaxId;
    std::string DispatchToCode;
    std::string Transporter;
    std::string SalesManCode;
    std::string BrokerCode;
    std::string CommAgentCode;
    std::string CommBasis;
    double CommRate = 0;
    double RateDifference = 0;
    double CommAmt = 0;
    bool EDGPReqd = false;
    std::string DeliveryAt;
    std::string VendorCode;
};

}  // namespace veltrano

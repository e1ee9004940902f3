// A purchase order header (table PO): the order's row id POId ("55", the
// order's "YYMM" and a serial), its number PONo as shown and printed, the
// supplier and the parties for gate pass and billing, the commission voucher
// and the excise and delivery particulars. Dates are carried as text; an
// empty CommJVDate or CustomerPODate is stored as Null. Filled by
// daReadAll::GetPO; the writers come with the purchase order issue.
// Read next: daPoItem.h (its lines), daPOTC.h (its terms).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daPO {
public:
    static constexpr std::string_view kTable = "PO";
    // The columns of PO in table order, with their insert and update rules.
    static std::span<const daColumn<daPO>> Columns();

    std::string POId;
    std::string PONo;
    std::string PODate;
    std::string PartyCode;
    std::string contactperson;
    std::string Designation;
    std::string PrintHeader;
    std::string PrintFooter;
    std::int32_t Signatory = 0;
    std::string Enclosure;
    double POValue = 0;
    std::string EDGPPartyCode;
    std::string BillToPartyCode;
    double CommAmt = 0;
    std::string CommJVNo;
    std::int32_t CommJVYear = 0;
    std::string CommJVDate;
    double CommJVAmt = 0;
    std::int32_t OrderType = 0;
    std::string RefSOID;
    std::string SalesTaxId;
    double ExDutyPercent = 0;
    std::string DeliveryAt;
    std::string CustomerPONo;
    bool EDGPReqd = false;
    std::string Transporter;
    std::string CustomerPODate;
};

}  // namespace veltrano

// A quotation's header (table Quotation): the internal id QuotationID (type
// "60", "YYMM" of the date and a serial), the visible number, the date, the
// status (0 Open, 1 Awarded, 2 Lost, 3 Terminated), the customer and the
// names of who brings the business, the drafting texts and the typed value.
// The change counter is left to ChangeCounter.h. Written by the quotation
// screen; read whole through QuotationReader.h.
// Read next: daQuotationItem.h, daQuotationTC.h, QuotationReader.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"

namespace veltrano {

// The stored statuses, in the order of the screen's list.
inline constexpr std::int32_t kQuotationOpen = 0;
inline constexpr std::int32_t kQuotationAwarded = 1;

class daQuotation {
public:
    static constexpr std::string_view kTable = "Quotation";
    static std::span<const daColumn<daQuotation>> Columns();

    std::string QuotationID;
    std::string QuotationNo;
    Date QuotationDate;
    std::int32_t Status = 0;
    std::string RefNo;
    Date RefDate;  // the zero date: none (stored as Null)
    Date DueDate;  // the zero date: none
    std::string PartyCode;
    double QuotationValue = 0;
    std::string ContactPerson;
    std::string Designation;
    std::string PrintHeader;
    std::string PrintFooter;
    std::string Enclosure;
    std::int32_t Signatory = 0;
    std::string UnRegPartyName;
    std::string UnRegPartyAddr;
    std::string Remarks;
    std::string SalesManCode;
    std::string BrokerCode;
    std::string CommAgentCode;
    std::int32_t InqMode = 0;  // 0: none chosen
};

}  // namespace veltrano

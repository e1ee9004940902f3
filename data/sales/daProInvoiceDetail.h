// One line of a pro forma invoice (table ProInvDtl), keyed by InvoiceNo, Year
// and EntryNo; the first two name its daProInvHeader. The item, quantity,
// rate for PerUnitOfMeasure units, and the line's discount, surcharge and
// excise percentages, with a free narration.
// The class only writes and checks neither the key's uniqueness beyond the
// table's own nor the header.
// Read next: daProInvHeader.h, data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daProInvoiceDetail {
public:
    static constexpr std::string_view kTable = "ProInvDtl";
    // The 11 columns in the order they are written, the key first.
    static std::span<const daColumn<daProInvoiceDetail>> Columns();

    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::string ItemCode;
    double Quantity = 0;
    double Rate = 0;
    double PerUnitOfMeasure = 0;
    double DiscPercent = 0;
    double Surcharge = 0;
    std::string Narration;
    double ED = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daProInvHeader's writers, on the three-column key.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

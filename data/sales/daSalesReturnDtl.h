// One line of a sales return (table SaleReturnDtl), keyed by ReturnNo,
// ReturnYear and ReturnEntryNo; the first two name its daSalesReturnHdr. The
// goods coming back (item, description, machine number, quantity, unit and
// rate per PerUnitOfMeasure units), the sales invoice line they come back
// against (InvoiceNo, Year, EntryNo) and the purchase they came from.
// The class only writes and checks none of these references. The two date
// columns are properties of text stored as dates: empty text is stored as
// Null and a text that is no date fails the write.
// Read next: daSalesReturnHdr.h, data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daSalesReturnDtl {
public:
    static constexpr std::string_view kTable = "SaleReturnDtl";
    // The 19 columns in the order they are written, the key first.
    static std::span<const daColumn<daSalesReturnDtl>> Columns();

    std::string ReturnNo;
    std::int32_t ReturnYear = 0;
    std::int32_t ReturnEntryNo = 0;
    std::string ReturnDate;
    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::string InvoiceDate;
    std::string Description;
    std::string PurchaseInvoiceNo;
    std::string PurchaseNumber;
    std::int32_t PurchaseEntryNo = 0;
    std::int32_t PurchaseYear = 0;
    std::string MachineNo;
    double Quantity = 0;
    double Rate = 0;
    std::string UnitOfMeasure;
    double PerUnitOfMeasure = 0;
    std::string ItemCode;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daSalesReturnHdr's writers, on the three-column key.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

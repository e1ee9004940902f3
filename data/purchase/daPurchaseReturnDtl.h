// One line of a purchase return (table PurchaseReturnDtl), keyed by ReturnNo,
// ReturnYear and ReturnEntryNo; the first two name its daPurchaseReturnHdr.
// The goods returned (item, description, machine number, quantities, unit and
// rate per PerUnitOfMeasure units), the bill line it came from, and the
// excise particulars of the RG23D register.
//
// The class only writes; neither class checks the other, and a return's
// header and lines are one unit only inside the caller's transaction. The
// four date columns are properties of text stored as dates: empty text is
// stored as Null and a text that is no date fails the write. `Desc` is also
// an SQL keyword; the writers quote every column name.
// Read next: daPurchaseReturnHdr.h, data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPurchaseReturnDtl {
public:
    static constexpr std::string_view kTable = "PurchaseReturnDtl";
    // The 29 columns in table order, the key first.
    static std::span<const daColumn<daPurchaseReturnDtl>> Columns();

    std::string ReturnNo;
    std::int32_t ReturnYear = 0;
    std::int32_t ReturnEntryNo = 0;
    std::string ReturnDate;
    std::string PNumber;
    std::string PNumberDate;
    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::string InvoiceDate;
    std::string Desc;
    std::string MachineNo;
    double Quantity = 0;
    double Sold = 0;
    double Returned = 0;
    std::string UnitOfMeasure;
    double Rate = 0;
    std::string ExciseInvoiceRef;
    std::string ExciseInvoiceDate;
    double ExciseAmount = 0;
    double DutyRate = 0;
    std::string RG23D;
    std::string Manufacturer;
    double Qty = 0;
    double AssessableValue = 0;
    double MfgDutyPaid = 0;
    std::string ItemType;
    double PerUnitOfMeasure = 0;
    std::string ItemCode;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daPurchaseReturnHdr's writers, addressed by the three key columns.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

// A sales return (table SaleReturnHdr), keyed by ReturnNo and ReturnYear:
// the sales invoice the goods come back against, the customer, challan and
// order, the credit days, the sub-total, sales tax (rate in SalesTax, amount
// in SalesTaxRate), surcharge and turnover tax, other charges and the total.
// Its lines are daSalesReturnDtl rows under the same key.
//
// The class only writes; nothing reads these rows back. The other charges
// live in the column "OtherCharges " (its trailing blank is part of the
// name); OtherChargesDesc is carried but has no column and is never stored.
// The four date columns are properties of text stored as dates: an empty
// text is stored as Null and a text that is no date fails the write.
// Read next: daSalesReturnDtl.h (the lines), data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daSalesReturnHdr {
public:
    static constexpr std::string_view kTable = "SaleReturnHdr";
    // The 25 columns in the order they are written, the key first.
    static std::span<const daColumn<daSalesReturnHdr>> Columns();

    std::string ReturnNo;
    std::int32_t ReturnYear = 0;
    std::string ReturnDate;
    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::string InvoiceDate;
    std::string PartyCode;
    std::string ChallanNo;
    std::string ChallanDate;
    std::string OrderNo;
    std::string OrderDate;
    double Credit = 0;
    double SubTotal = 0;
    double SalesTaxRate = 0;
    double OtherCharges = 0;
    std::string OtherChargesDesc;  // not stored
    std::string SalesTaxDesc;
    double SalesTax = 0;
    double Total = 0;
    bool ExciseInvoice = false;
    std::string ItemType;
    bool calculatetax = false;
    double totaxvalue = 0;
    double totaxpercent = 0;
    double surchargevalue = 0;
    double surchargepercent = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the one row of ReturnNo and ReturnYear. A failure (no holder,
    // closed connection, a refused value, a key already held, or for update
    // and delete a key no row has) raises the 5555 chain with the member's
    // location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

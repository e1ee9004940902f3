// A purchase return (table PurchaseReturnHdr), keyed by ReturnNo and
// ReturnYear: the bill and the supplier's invoice it returns against, the
// order, the charges and taxes between the sub-total and the total, what has
// been paid, and the excise invoice and RG23D entry of returned excisable
// goods. Its lines are daPurchaseReturnDtl rows under the same key.
//
// The class only writes; nothing reads these rows back into it. The five
// date columns are properties of text ("dd/MM/yyyy" or ISO) stored as dates:
// an empty text is stored as Null and a text that is no date fails the write.
// InvoiceTime stays text. ChangeCount is left to the engine.
// Read next: daPurchaseReturnDtl.h (the lines), data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPurchaseReturnHdr {
public:
    static constexpr std::string_view kTable = "PurchaseReturnHdr";
    // The 32 columns in table order, the key first.
    static std::span<const daColumn<daPurchaseReturnHdr>> Columns();

    std::string ReturnNo;
    std::int32_t ReturnYear = 0;
    std::string ReturnDate;
    std::string PNumber;
    std::string PNumberDate;
    std::string PartyCode;
    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::string InvoiceDate;
    std::string InvoiceTime;
    std::string OrderNo;
    std::string OrderDate;
    double Credit = 0;
    double SubTotal = 0;
    double ForwardCharges = 0;
    double Excise = 0;
    double Octroi = 0;
    std::string SalesTaxDesc;
    double SalesTaxRate = 0;
    double SalesTax = 0;
    double Total = 0;
    double AmountPaid = 0;
    std::string ExciseInvoiceNo;
    bool Supplier = false;
    std::string RG23DEntryNo;
    std::string ItemType;
    std::string ExciseInvoiceDate;
    double Discount = 0;
    std::string MiscDesc;
    double Misc = 0;
    double STSurcharge = 0;
    double TurnOverTax = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the one row of ReturnNo and ReturnYear; update rewrites every
    // other column from the properties. A failure (no holder, closed
    // connection, a refused value, a key already held, or for update and
    // delete a key no row has) raises the 5555 chain with the member's
    // location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

// A pro forma invoice's header (table ProInvHdr), keyed by InvoiceNo and
// Year: the customer, the challan and order it refers to, the credit days,
// the charges and taxes between the sub-total and the total (the tax head's
// rate in SalesTax, its amount in SalesTaxRate), the declaration form, what
// has been received, the broker and salesman, and an unregistered party's
// name and address. Its lines are daProInvoiceDetail rows under the same key.
//
// The class only writes. The four date columns are properties of text
// ("dd/MM/yyyy" or ISO) stored as dates: an empty text is stored as Null and
// a text that is no date fails the write. SalesTaxID and ChangeCount are left
// to the pro forma screen and the engine.
// Read next: daProInvoiceDetail.h (the lines), data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "data/sales/CommercialTermValues.h"

namespace veltrano {

class daCommon;

class daProInvHeader : public CommercialTermValues {
public:
    static constexpr std::string_view kTable = "ProInvHdr";
    // The 37 columns in the order they are written, the key first.
    static std::span<const daColumn<daProInvHeader>> Columns();

    // The order, the charges and taxes, the remarks, the broker and the
    // salesman are CommercialTermValues' properties; these are its own.
    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::string InvoiceDate;
    std::string PartyCode;
    std::string ChallanNo;
    std::string ChallanDate;
    double AmountReceived = 0;
    std::string UnRegPartyName;
    std::string UnRegPartyAddr;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the one row of InvoiceNo and Year; update rewrites every other
    // column from the properties. A failure (no holder, closed connection, a
    // refused value, a key already held, or for update and delete a key no
    // row has) raises the 5555 chain with the member's location text and
    // writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

// A line of a services or free-description invoice (table InvoiceServices):
// the owning invoice (InvoiceNo, Year), the line's own id ServicesID (the
// invoice's SInvID, "-02" and the line number), the service's text with its
// quantity, rate, discount and unit. Every column is stored as held: an
// empty text stays empty, never Null or a blank.
// Read next: daInvoiceHeader.h (the invoice), daInvoiceDetail.h (the goods
// lines' twin).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daInvoiceServices {
public:
    static constexpr std::string_view kTable = "InvoiceServices";
    // The columns of InvoiceServices in table order, the key first.
    static std::span<const daColumn<daInvoiceServices>> Columns();

    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::string ServicesID;
    std::string Particulars;
    double Quantity = 0;
    double Rate = 0;
    double DiscPercent = 0;
    std::string UOM;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the line by InvoiceNo, Year and ServicesID. A failure (no
    // holder, closed connection, a refused value, a key already held, or for
    // update and delete a key no row has) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool UpdateRecords();
    bool InsertRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano

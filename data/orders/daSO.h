// A sales order header (table SO): the order's row id SOId, its number SONo,
// the customer and the customer's own order (PartyPONo, PartyPODate), the
// delivery date, tax head, dispatch party, transporter, salesman, broker and
// commission agent with the commission terms. Dates are carried as text; an
// empty PartyPODate or DeliveryDate is stored as Null. Filled by
// daReadAll::GetSO. Every sales order save (the order screen, the order
// business object and with it the order file's import) writes the row
// through WriteSalesOrderRow below, so an order's row has one shape however
// it was made; the business object draws the id with GetMaxSOrderID first.
// Read next: daSOItem.h (its lines), daSOTC.h (its terms).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the one row of SOId; update rewrites every other column. A
    // failure (no holder, closed connection, a refused value, an id already
    // held, or for update and delete an id no row has) raises the 5555 chain
    // with the member's location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

    // The next order id of DocType followed by DocDate ("65", "YYMM"): the
    // serial after the largest stored one of that prefix, nothing reserved.
    std::string GetMaxSOrderID(std::string_view DocType, std::string_view DocDate);

private:
    std::shared_ptr<daCommon> common_;
};

// The one writer of a sales order's header row: texts as given, an empty
// date Null. `adding` inserts, else rewrites the row of SOId. Runs on the
// holder's connection inside the caller's transaction; raises unwrapped.
void WriteSalesOrderRow(daCommon* holder, const daSO& row, bool adding);

}  // namespace veltrano

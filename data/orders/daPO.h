// A purchase order header (table PO): the order's row id POId ("55", the
// order's "YYMM" and a serial), its number PONo as shown and printed, the
// supplier and the parties for gate pass and billing, the commission voucher
// and the excise and delivery particulars. Dates are carried as text
// ("dd/MM/yyyy" or ISO) and stored as dates; an empty one is stored as Null
// and a text that is no date fails the writer. Filled by daReadAll::GetPO.
// The writers address the one row of POId; update rewrites every other
// column. Every purchase order save (the order screens, the order business
// object and with it the order file's import) writes the row through
// WritePurchaseOrderRow below, so an order's row has one shape however it
// was made. GetMaxPOrderId draws the next id of a "55"+"YYMM" stem.
// Read next: daPoItem.h (its lines), daPOTC.h (its terms).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // Run on the holder's open connection inside the caller's transaction;
    // true when done, else the 5555 chain with the member's location text
    // (nothing written): no holder, a refused value, a key already held, or
    // for update and delete a POId no row has.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();
    // The next free id for DocType followed by DocDate (daReadAll::GetMaxId);
    // reads only.
    std::string GetMaxPOrderId(std::string_view DocType, std::string_view DocDate);

private:
    std::shared_ptr<daCommon> common_;
};

// The one writer of a purchase order's header row: texts as given, an empty
// order date refused as the engine refuses it ("Type mismatch"; an order
// without a date would drop out of every period), the optional dates Null
// when empty. `adding` inserts, else rewrites the row of POId. Runs on the
// holder's connection inside the caller's transaction; raises unwrapped.
void WritePurchaseOrderRow(daCommon* holder, const daPO& row, bool adding);

}  // namespace veltrano

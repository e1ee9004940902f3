// A purchase bill header (table PurchaseHeader), identified by PNumber (the
// bill's entry number) and Year together; PInvID is its internal id. The
// supplier and the supplier's own invoice (InvoiceNo, InvoiceDate, received
// on InvRDate at InvoiceTime), the purchase account, the charges and taxes
// between the sub-total and the total (discounts, forwarding, excise, octroi,
// sales tax with its form, surcharge, turnover tax, education cess,
// miscellaneous, round-off), what is to be paid and what has been paid so
// far (AmountPaid, kept up by payments). Dates and the time are carried as
// text; the year is a Double as the bill screens carry it.
// Filled by daReadAll::GetPurchaseHeaders. Every bill save (the purchase
// voucher screen, the stock receipt's bills, the bill business object and
// with it the wizard's opening bills) writes its row through
// WritePurchaseHeaderRow below, so a bill's row has one shape however it was
// made. The four dates are texts ("dd/MM/yyyy" or ISO) stored as dates: Null
// when empty, and a text that is no date fails the writer. The class's own
// insert stores one blank for an empty InvoiceTime, SalesTaxId,
// SalesTaxDesc, STFormno, MiscDesc, Remarks, ForwardChargesDesc or
// TaxAccount. Update and delete address the one row of PNumber and Year
// together (a number alone may be another year's bill); PInvID is written by
// the insert only, so a stale id cannot orphan the bill's lines. ChangeCount
// is left to the engine.
// Read next: daPurchaseDetail.h (its lines), data/core/daRecord.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "data/purchase/PurchaseHeaderValues.h"

namespace veltrano {

class daCommon;

// The bill's other values are the members of PurchaseHeaderValues.
class daPurchaseHeader : public PurchaseHeaderValues {
public:
    static constexpr std::string_view kTable = "PurchaseHeader";
    // The columns of PurchaseHeader in table order, with their insert and update rules.
    static std::span<const daColumn<daPurchaseHeader>> Columns();

    std::string PNumber;
    double Year = 0;
    std::string PartyCode;
    std::string PurchaseAccount;
    std::string SalesTaxId;
    std::string TaxAccount;
    // Secondary and higher education cess and additional duty.
    double SHECess = 0;
    double AddlDuty = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // Run on the holder's open connection inside the caller's transaction;
    // true when done, else the 5555 chain with the member's location text
    // (nothing written): no holder, a refused value, a key already held, or
    // for update and delete a number and year no row has.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();
    // The next free PInvID for DocType followed by DocDate ("YYMM"); reads
    // only (daReadAll::GetMaxId).
    std::string GetMaxPInvId(std::string_view DocType, std::string_view DocDate);

private:
    std::shared_ptr<daCommon> common_;
};

// The one writer of a bill's header row: texts as given (an empty text stays
// empty) but an empty InvoiceTime as one blank, an empty date as Null.
// `adding` inserts, else rewrites every column of the row of PNumber and
// Year but PInvID. Runs on the holder's connection inside the caller's
// transaction; raises unwrapped.
void WritePurchaseHeaderRow(daCommon* holder, const daPurchaseHeader& h, bool adding);

// Money paid against a bill, counted in whole paise either way
// (ledger::AnythingSettled), refuses its change or delete with this text.
inline constexpr const char* kCannotChangePaidBill = "You cannot modify/delete this Invoice.";
bool HasPaidMoney(double amountPaid);

}  // namespace veltrano

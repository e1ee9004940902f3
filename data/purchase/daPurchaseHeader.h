// A purchase bill header (table PurchaseHeader), identified by PNumber (the
// bill's entry number) and Year together; PInvID is its internal id. The
// supplier and the supplier's own invoice (InvoiceNo, InvoiceDate, received
// on InvRDate at InvoiceTime), the purchase account, the charges and taxes
// between the sub-total and the total (discounts, forwarding, excise, octroi,
// sales tax with its form, surcharge, turnover tax, education cess,
// miscellaneous, round-off), what is to be paid and what has been paid so
// far (AmountPaid, kept up by payments). Dates and the time are carried as
// text; the year is a Double as the bill screens carry it.
// Filled by daReadAll::GetPurchaseHeaders. The four dates are texts
// ("dd/MM/yyyy" or ISO) stored as dates: Null when empty, and a text that is
// no date fails the writer. The insert stores one blank for an empty
// InvoiceTime, SalesTaxId, SalesTaxDesc, STFormno, MiscDesc, Remarks,
// ForwardChargesDesc or TaxAccount. Update and delete address the one row of
// PNumber and Year together (a number alone may be another year's bill);
// PInvID is written by the insert only, so a stale id cannot orphan the
// bill's lines. ChangeCount is left to the engine.
// Read next: daPurchaseDetail.h (its lines), data/core/daRecord.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPurchaseHeader {
public:
    static constexpr std::string_view kTable = "PurchaseHeader";
    // The columns of PurchaseHeader in table order, with their insert and update rules.
    static std::span<const daColumn<daPurchaseHeader>> Columns();

    std::string PNumber;
    double Year = 0;
    std::string PInvID;
    std::string InvoiceType;
    std::string PNumberDate;
    std::string PartyCode;
    std::string PurchaseAccount;
    std::string InvoiceNo;
    std::string InvoiceDate;
    std::string InvRDate;
    std::string InvoiceTime;
    // Days of credit.
    double Credit = 0;
    double SubTotal = 0;
    double DiscPercent = 0;
    double Discount = 0;
    double FwdChrgPercent = 0;
    double ForwardCharges = 0;
    double Excise = 0;
    double OctroiPercent = 0;
    double Octroi = 0;
    std::string SalesTaxId;
    std::string SalesTaxDesc;
    double SalesTax = 0;
    double SalesTaxRate = 0;
    std::string STFormno;
    std::string STFormdated;
    double STSurchargePercent = 0;
    double STSurcharge = 0;
    double TurnOverTaxPercent = 0;
    double TurnOverTax = 0;
    std::string MiscDesc;
    double Misc = 0;
    double RoundOff = 0;
    double Total = 0;
    double AmtToPay = 0;
    double AmountPaid = 0;
    std::string Remarks;
    double EduCess = 0;
    std::string ForwardChargesDesc;
    double DiscPercent1 = 0;
    double DiscPercent2 = 0;
    double DiscPercent3 = 0;
    double DiscAmt1 = 0;
    double DiscAmt2 = 0;
    double DiscAmt3 = 0;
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

}  // namespace veltrano

/*
 * Checks and saves the invoice's own row. Add, Edit and Delete each run inside Guarded, take the
 * connection from the object's holder, and make their checks before the row is written or deleted.
 * Add and Edit copy the object into the row through Fill, while Delete passes only the identifying
 * fields. ChangeCount ties the calls together: it must match the stored row for Edit and Delete,
 * and it moves on after a successful save so the same object can be saved again.
 */
#include "business/sales/boInvoiceHeader.h"

#include "business/accounts/boAccount.h"
#include "business/accounts/boTransactions.h"
#include "business/core/BillFigures.h"
#include "business/items/boSalesTax.h"
#include "business/parties/boParty.h"
#include "business/sales/boInvoiceDetails.h"
#include "business/stock/boStocks.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/sales/daInvoiceHeader.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// Accepts only text that parses by kDatePattern and throws for the rest, empty text included. Edit
// calls it for the check alone and drops the date.
Date InvoiceDateOf(const std::string& text) {
    if (auto date = ParseDate(text, kDatePattern)) return *date;
    throw Error(kErrInvalidArgument, kBusinessSource, "Invoice date \"" + text + "\" is not a date (dd/MM/yyyy).");
}

// Tells the shared bill checks which row to look at, by table, number and year, and names the
// columns for the money received and the form number and date.
BillRow RowOf(const boInvoiceHeader& h) {
    return {daInvoiceHeader::kTable, "InvoiceNo", h.InvoiceNo, h.year, "AmountReceived", "STFormNo", "STFormDated"};
}

// The header is not const because its accessors are not. Codes come from the nested objects as
// they stand at the save, and an unset object gives its empty code, so a caller must set each
// account, party and tax head it wants stored.
void Fill(boInvoiceHeader& h, daInvoiceHeader& row) {
    row.InvoiceNo = h.InvoiceNo;
    row.Year = h.year;
    row.InvoiceType = h.InvoiceType;
    row.SInvID = h.SInvID;
    row.InvoiceDate = h.InvoiceDate;
    row.SalesAccount = h.SalesAccount()->Account;
    // The customer is a ledger account, so the code is its Account; broker, salesman, transporter
    // and bank are parties and give PartyCode.
    row.PartyCode = h.Party()->Account;
    row.ChallanNo = h.ChallanNo;
    row.ChallanDate = h.ChallanDate;
    row.OrderNo = h.OrderNo;
    row.OrderDate = h.OrderDate;
    row.Credit = h.Credit;
    row.SubTotal = h.SubTotal;
    row.DiscPercent = h.DiscPercent;
    row.Discount = h.Discount;
    row.FwdChrgPercent = h.FwdChrgPercent;
    row.ForwardCharges = h.ForwardCharges;
    row.OctroiPercent = h.OctroiPercent;
    row.Octroi = h.Octroi;
    row.SalesTaxId = h.SalesTaxId()->TaxID;
    row.SalesTaxDesc = h.SalesTaxDesc;
    row.SalesTax = h.SalesTax;
    row.SalesTaxRate = h.SalesTaxRate;
    row.STFormno = h.STFormno;
    row.STFormdated = h.STFormdated;
    row.STFormAttached = h.STFormAttached;
    row.surchargepercent = h.SurchargePercent;
    row.surchargevalue = h.SurchargeValue;
    row.totaxpercent = h.TotaxPercent;
    row.totaxvalue = h.TotaxValue;
    row.OtherChargesDesc = h.OtherChargesDesc;
    row.OtherCharges = h.OtherCharges;
    row.RoundOff = h.RoundOff;
    row.Total = h.Total;
    row.AmountReceived = h.AmountReceived;
    row.Remarks = h.Remarks;
    row.BrokerCode = h.Broker()->PartyCode;
    row.SalesManCode = h.SalesMan()->PartyCode;
    row.Transporter = h.Transporter()->PartyCode;
    row.LRno = h.LRno;
    row.LRDate = h.LRDate;
    row.ForwardChargesDesc = h.ForwardChargesDesc;
    row.Freight = h.Freight;
    row.DiscPercent1 = h.DiscPercent1;
    row.DiscPercent2 = h.DiscPercent2;
    row.DiscPercent3 = h.DiscPercent3;
    row.DiscAmt1 = h.DiscAmt1;
    row.DiscAmt2 = h.DiscAmt2;
    row.DiscAmt3 = h.DiscAmt3;
    row.PreTaxDesc1 = h.PreTaxDesc1;
    row.PreTaxAmt1 = h.PreTaxAmt1;
    row.Bank = h.Bank()->PartyCode;
    row.PaymentTerms = h.PaymentTerms;
    row.TaxAccount = h.TaxAccount()->Account;
    row.Status = h.Status;
}

}  // namespace

const std::shared_ptr<boAccount>& boInvoiceHeader::TaxAccount() { return HeldObject(taxAccount_); }
const std::shared_ptr<boAccount>& boInvoiceHeader::SalesAccount() { return HeldObject(salesAccount_); }
const std::shared_ptr<boAccount>& boInvoiceHeader::Party() { return HeldObject(party_); }
const std::shared_ptr<boParty>& boInvoiceHeader::Bank() { return HeldObject(bank_); }
const std::shared_ptr<boParty>& boInvoiceHeader::Transporter() { return HeldObject(transporter_); }
const std::shared_ptr<boParty>& boInvoiceHeader::SalesMan() { return HeldObject(salesMan_); }
const std::shared_ptr<boParty>& boInvoiceHeader::Broker() { return HeldObject(broker_); }
const std::shared_ptr<boSalesTax>& boInvoiceHeader::SalesTaxId() { return HeldObject(salesTax_); }
const std::shared_ptr<boStocks>& boInvoiceHeader::Stocks() { return HeldObject(stocks_); }
const std::shared_ptr<boTransactions>& boInvoiceHeader::Transactions() { return HeldObject(transactions_); }
const std::shared_ptr<boInvoiceDetails>& boInvoiceHeader::InvoiceDetails() { return HeldObject(details_); }

bool boInvoiceHeader::Add() {
    return Guarded("Business Object: boInvoiceHeader. Method: Add", [&] {
        // Date and number are checked before an id is drawn, so a refused invoice leaves SInvID as
        // it was.
        const Date date = InvoiceDateOf(InvoiceDate);
        if (TrimBlanks(InvoiceNo).empty()) throw Error(kErrValueRequired, kBusinessSource, "The invoice has no number.");
        daInvoiceHeader row;
        row.Initial(Holder());
        // Must come before Fill, which copies SInvID into the row. For type "42" dated 05/04/2024
        // the id is drawn for "42" and "2404".
        SInvID = row.GetMaxSInvId(InvoiceType, YearMonthCode(date));
        Fill(*this, row);
        WriteInvoiceHeaderRow(Holder().get(), row, true);
        // A newly added row counts from 0, so the object can go on to Edit or Delete without being
        // read again.
        ChangeCount = 0;
    });
}

bool boInvoiceHeader::Edit() {
    return Guarded("Business Object: boInvoiceHeader. Method: Edit", [&] {
        // Edit draws no id, so a bill without a date is rewritten as it is
        // (the date stays empty); a date given must still be a date.
        if (!InvoiceDate.empty()) InvoiceDateOf(InvoiceDate);
        Connection& db = *Holder()->Connection();
        // Comes before any write, so an object read before another workstation's save is refused
        // here.
        RequireBillCounter(db, RowOf(*this), ChangeCount);
        daInvoiceHeader row;
        row.Initial(Holder());
        Fill(*this, row);
        // Has to follow Fill, which has just put the object's possibly old figures into the row.
        // Both the row and the object are passed: if the object was read with 0 received and 500
        // has been stored since, the 500 is what gets written and what the object shows
        // afterwards.
        KeepStoredFigures(db, RowOf(*this), {{row.AmountReceived, row.STFormno, row.STFormdated},
                                             {AmountReceived, STFormno, STFormdated}});
        WriteInvoiceHeaderRow(Holder().get(), row, false);
        // Keeps the object level with the stored counter: read at 4, it stands at 5 after one
        // Edit, and a second Edit matches. A throw above leaves it unchanged.
        ++ChangeCount;
    });
}

bool boInvoiceHeader::Delete() {
    return Guarded("Business Object: boInvoiceHeader. Method: Delete", [&] {
        Connection& db = *Holder()->Connection();
        // Refused before the counter steps: a refusal changes nothing, even
        // for a caller that goes on in its transaction. The read takes the
        // row's lock, so no payment slips in between.
        RefuseSettledBill(db, RowOf(*this), kErrInvoiceHasReceipts, kCannotDeleteInvoice);
        RequireBillCounter(db, RowOf(*this), ChangeCount);
        daInvoiceHeader row;
        row.Initial(Holder());
        // Fill is not used, so a wrong date or an unset account cannot stop a delete. Lines, stock
        // and postings are left to the caller.
        row.InvoiceNo = InvoiceNo;
        row.Year = year;
        row.SInvID = SInvID;
        row.DeleteRecords();
    });
}

}  // namespace veltrano

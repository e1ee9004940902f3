// A sales invoice header (table InvoiceHeader), identified by InvoiceNo and
// Year together; SInvID is its internal id. The customer, the challan and
// order it follows, the sales account, the charges and taxes between the
// sub-total and the total (discounts, forwarding, octroi, sales tax with its
// form, surcharge, turnover tax, other charges, freight, round-off), what has
// been received so far (AmountReceived, kept up by receipts), the broker,
// salesman and transport, and Status. Dates are carried as text.
// Filled by daReadAll::GetInvoiceHeader. Every invoice save (the screens,
// the invoice business object and with it the wizard's opening bills)
// writes its row through WriteInvoiceHeaderRow below, so an invoice's row
// has one shape however it was made. The class's own writers store Null
// for an empty ChallanDate, OrderDate, STFormDated or LRDate, and one blank
// for an empty OrderNo, SalesTaxId, SalesTaxDesc, STFormNo,
// OtherChargesDesc, Remarks, BrokerCode, SalesManCode, Transporter, LRno,
// ForwardChargesDesc, PreTaxDesc1, Bank, PaymentTerms or TaxAccount.
// Read next: daInvoiceDetail.h (its lines), data/core/daRecord.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "data/sales/DespatchTermValues.h"

namespace veltrano {

class daCommon;

class daInvoiceHeader : public DespatchTermValues {
public:
    static constexpr std::string_view kTable = "InvoiceHeader";
    // The columns of InvoiceHeader in table order, with their insert and update rules.
    static std::span<const daColumn<daInvoiceHeader>> Columns();

    // The order, the charges and taxes, the transport and the terms are
    // DespatchTermValues' properties; these are the invoice's own.
    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::string SInvID;
    std::string InvoiceDate;
    std::string InvoiceType;
    std::string SalesAccount;
    std::string PartyCode;
    std::string ChallanNo;
    std::string ChallanDate;
    double AmountReceived = 0;
    std::string TaxAccount;
    std::string Status;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the invoice by InvoiceNo and Year; update rewrites every other
    // column by the insert's rules (one blank, Null), so that both writes
    // store an empty text alike. A failure (no
    // holder, closed connection, a refused value, a key already held, or for
    // update and delete a key no row has) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

    // The next internal id of DocType followed by DocDate (the invoice type
    // and "YYMM"): the serial after the largest stored one of that prefix,
    // "001" to "999", then "A01"; nothing reserved.
    std::string GetMaxSInvId(std::string_view DocType, std::string_view DocDate);

private:
    std::shared_ptr<daCommon> common_;
};

// The one writer of an invoice's header row: texts as given, an empty date
// or Status as Null. `adding` inserts, else rewrites the row of InvoiceNo
// and Year. Runs on the holder's connection inside the caller's
// transaction; raises unwrapped.
void WriteInvoiceHeaderRow(daCommon* holder, const daInvoiceHeader& h, bool adding);

// The one delete of an invoice's header row: the row of `invoiceNo` and
// `year` (a number alone may be another year's invoice); its lines, values
// and postings are the caller's. No such row raises "No current record."
// (3021) and deletes nothing. Inside the caller's transaction; raises
// unwrapped.
void DeleteInvoiceHeaderRow(daCommon* holder, const std::string& invoiceNo, std::int32_t year);

// What "Remarks" says of an invoice `userId` cancelled.
std::string CancelledInvoiceRemarks(std::string_view userId);

// A cancelled invoice keeps its row, so that its number and id stay used
// and the bill stays on record with its party, dates and transport: its
// stored row of `invoiceNo` and `year` is read and rewritten through
// WriteInvoiceHeaderRow with every charge, tax, discount, total and the
// amount received at 0, no sales-tax head, form or other-charges text, no
// pre-tax charge text, no tax account, no Status, the form not attached and
// `remarks` in Remarks; every other column as stored. So a cancelled row
// has the shape of every other, whatever columns the table gains. No such
// row raises "No current record." (3021) and writes nothing. Inside the
// caller's transaction, whose lock on the row the caller holds; raises
// unwrapped.
void CancelInvoiceHeaderRow(daCommon* holder, const std::string& invoiceNo, std::int32_t year,
                            const std::string& remarks);

// Money received against an invoice, counted in whole paise either way
// (ledger::AnythingSettled), refuses its delete with this text.
inline constexpr const char* kCannotDeleteInvoice = "You cannot delete this Invoice.";
bool HasReceivedMoney(double amountReceived);

}  // namespace veltrano

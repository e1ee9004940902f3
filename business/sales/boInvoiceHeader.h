// A sales invoice header (table InvoiceHeader), the row that is also the
// receivable bill; the new-company wizard stores opening bills through it.
// It saves its own row only: a caller that stores a whole invoice saves the
// lines (boInvoiceDetail), stock and postings in the same transaction. The
// row goes through the invoices' one writer (WriteInvoiceHeaderRow), so an
// opening bill is stored as the invoice screens store theirs.
//
// Add draws SInvID (the invoice type, the "YYMM" of InvoiceDate read
// "dd/MM/yyyy", and the next serial by the one document-id rule); a date
// of another shape or an empty InvoiceNo fails it before anything is
// written. Edit takes an empty date as no date but refuses another shape.
// Percentages, RoundOff and DiscAmt3 keep every digit.
// Edit and Delete address the invoice by InvoiceNo and year and require the
// change counter the readers copied (a second workstation's save in between
// refuses them). Edit keeps the stored AmountReceived, STFormNo and
// STFormDated, which receipts and the form register keep up while the
// invoice is shown; Delete refuses, inside the transaction, an invoice
// against which money has been received (in whole paise), with the text
// the invoice screens give.
// Read next: boInvoiceDetail.h, data/sales/daInvoiceHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"
#include "business/sales/DespatchTermProperties.h"

namespace veltrano {

class boAccount;
class boInvoiceDetails;
class boParty;
class boSalesTax;
class boStocks;
class boTransactions;

// Delete of an invoice against which money has been received.
inline constexpr long kErrInvoiceHasReceipts = 3200;

class boInvoiceHeader : public boObject, public DespatchTermProperties {
public:
    bool Add();
    bool Edit();
    bool Delete();

    // The order, charges, taxes and terms are DespatchTermProperties';
    // these are the invoice's own.
    std::string Status;
    double AmountReceived = 0;
    std::string ChallanDate;
    std::string ChallanNo;
    std::string InvoiceDate;
    std::string InvoiceType;
    std::int32_t year = 0;
    std::string InvoiceNo;
    std::string SInvID;
    // The counter the invoice's row held when it was read.
    std::int64_t ChangeCount = 0;

    const std::shared_ptr<boAccount>& TaxAccount();
    void SetTaxAccount(std::shared_ptr<boAccount> value) { taxAccount_ = std::move(value); }
    const std::shared_ptr<boAccount>& SalesAccount();
    void SetSalesAccount(std::shared_ptr<boAccount> value) { salesAccount_ = std::move(value); }
    // The customer's ledger account (its code goes into PartyCode).
    const std::shared_ptr<boAccount>& Party();
    void SetParty(std::shared_ptr<boAccount> value) { party_ = std::move(value); }
    const std::shared_ptr<boParty>& Bank();
    void SetBank(std::shared_ptr<boParty> value) { bank_ = std::move(value); }
    const std::shared_ptr<boParty>& Transporter();
    void SetTransporter(std::shared_ptr<boParty> value) { transporter_ = std::move(value); }
    const std::shared_ptr<boParty>& SalesMan();
    void SetSalesMan(std::shared_ptr<boParty> value) { salesMan_ = std::move(value); }
    const std::shared_ptr<boParty>& Broker();
    void SetBroker(std::shared_ptr<boParty> value) { broker_ = std::move(value); }
    const std::shared_ptr<boSalesTax>& SalesTaxId();
    void SetSalesTaxId(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }
    // Held in memory only; no save writes them.
    const std::shared_ptr<boStocks>& Stocks();
    void SetStocks(std::shared_ptr<boStocks> value) { stocks_ = std::move(value); }
    const std::shared_ptr<boTransactions>& Transactions();
    void SetTransactions(std::shared_ptr<boTransactions> value) { transactions_ = std::move(value); }
    const std::shared_ptr<boInvoiceDetails>& InvoiceDetails();
    void SetInvoiceDetails(std::shared_ptr<boInvoiceDetails> value) { details_ = std::move(value); }

private:
    std::shared_ptr<boAccount> taxAccount_, salesAccount_, party_;
    std::shared_ptr<boParty> bank_, transporter_, salesMan_, broker_;
    std::shared_ptr<boSalesTax> salesTax_;
    std::shared_ptr<boStocks> stocks_;
    std::shared_ptr<boTransactions> transactions_;
    std::shared_ptr<boInvoiceDetails> details_;
};

}  // namespace veltrano

// A purchase bill header (table PurchaseHeader): the supplier's ledger
// account, the purchase account, the supplier's invoice, the charges and
// taxes between the sub-total and the total, and what has been paid. The
// new-company wizard stores a supplier's opening bills through it (type
// "21", header rows only). It saves its own row only: a caller that stores a
// whole bill saves the lines (boPurchaseDetail), stock and postings in the
// same transaction.
//
// Add draws PInvID (the invoice type, the "YYMM" of PNumberDate read
// "dd/MM/yyyy", and the next serial by the one document-id rule), so two
// Adds in one transaction number on from each other; a date of another
// shape or an empty PurchaseNumber fails it before anything is written.
// Edit and Delete address the bill by PurchaseNumber and year and require
// the change counter the readers copied (a second workstation's save in
// between refuses them). Edit keeps the stored AmountPaid, STFormno and
// STFormdated, which payments and the form register keep up while the bill
// is shown; Delete refuses, inside the transaction, a bill against which
// money has been paid (in whole paise), with the text the bill screens give.
// The row goes through the bills' one writer (WritePurchaseHeaderRow), so an
// opening bill is stored as the purchase screens store theirs.
// Read next: boPurchaseDetail.h, boPurchaseHeaders.h, data/purchase/daPurchaseHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"
#include "data/purchase/PurchaseHeaderValues.h"

namespace veltrano {

class boAccount;
class boPurchaseDetails;
class boSalesTax;

// Delete of a bill against which money has been paid.
inline constexpr long kErrBillHasPayments = 3209;

// Its value properties are the members of PurchaseHeaderValues, named and
// held as the row holds them.
class boPurchaseHeader : public boObject, public PurchaseHeaderValues {
public:
    bool Edit();
    bool Delete();
    bool Add();

    // The financial-year code (708 for 2007-08).
    double year = 0;
    std::string PurchaseNumber;
    // The counter the bill's row held when it was read.
    std::int64_t ChangeCount = 0;

    const std::shared_ptr<boAccount>& TaxAccount();
    void SetTaxAccount(std::shared_ptr<boAccount> value) { taxAccount_ = std::move(value); }
    // Held in memory only; no save writes them.
    const std::shared_ptr<boPurchaseDetails>& PurchaseDetails();
    void SetPurchaseDetails(std::shared_ptr<boPurchaseDetails> value) { details_ = std::move(value); }
    const std::shared_ptr<boSalesTax>& SalesTaxId();
    void SetSalesTaxId(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }
    const std::shared_ptr<boAccount>& PurchaseAccount();
    void SetPurchaseAccount(std::shared_ptr<boAccount> value) { purchaseAccount_ = std::move(value); }
    // The supplier's ledger account (its code goes into PartyCode).
    const std::shared_ptr<boAccount>& PartyCode();
    void SetPartyCode(std::shared_ptr<boAccount> value) { party_ = std::move(value); }

private:
    std::shared_ptr<boAccount> taxAccount_, purchaseAccount_, party_;
    std::shared_ptr<boSalesTax> salesTax_;
    std::shared_ptr<boPurchaseDetails> details_;
};

}  // namespace veltrano

#include "business/purchase/boPurchaseHeader.h"

#include "business/accounts/boAccount.h"
#include "business/core/BillFigures.h"
#include "business/items/boSalesTax.h"
#include "business/purchase/boPurchaseDetails.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/purchase/daPurchaseHeader.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

Date EntryDateOf(const std::string& text) {
    if (auto date = ParseDate(text, kDatePattern)) return *date;
    throw Error(kErrInvalidArgument, kBusinessSource, "Purchase date \"" + text + "\" is not a date (dd/MM/yyyy).");
}

void RequireNumber(const boPurchaseHeader& h) {
    if (TrimBlanks(h.PurchaseNumber).empty()) {
        throw Error(kErrValueRequired, kBusinessSource, "The purchase bill has no number.");
    }
}

BillRow RowOf(const boPurchaseHeader& h) {
    return {daPurchaseHeader::kTable, "PNumber", h.PurchaseNumber, static_cast<long long>(h.year),
            "AmountPaid", "STFormno", "STFormdated"};
}

void Fill(boPurchaseHeader& h, daPurchaseHeader& row) {
    static_cast<PurchaseHeaderValues&>(row) = h;
    row.PNumber = h.PurchaseNumber;
    row.Year = h.year;
    row.PartyCode = h.PartyCode()->Account;
    row.PurchaseAccount = h.PurchaseAccount()->Account;
    row.SalesTaxId = h.SalesTaxId()->TaxID;
    row.TaxAccount = h.TaxAccount()->Account;
}

}  // namespace

const std::shared_ptr<boAccount>& boPurchaseHeader::TaxAccount() { return HeldObject(taxAccount_); }
const std::shared_ptr<boPurchaseDetails>& boPurchaseHeader::PurchaseDetails() { return HeldObject(details_); }
const std::shared_ptr<boSalesTax>& boPurchaseHeader::SalesTaxId() { return HeldObject(salesTax_); }
const std::shared_ptr<boAccount>& boPurchaseHeader::PurchaseAccount() { return HeldObject(purchaseAccount_); }
const std::shared_ptr<boAccount>& boPurchaseHeader::PartyCode() { return HeldObject(party_); }

bool boPurchaseHeader::Add() {
    return Guarded("Business Object: boPurchaseHeader. Method: ADD", [&] {
        const Date date = EntryDateOf(PNumberDate);
        RequireNumber(*this);
        daPurchaseHeader row;
        row.Initial(Holder());
        PInvID = row.GetMaxPInvId(InvoiceType, YearMonthCode(date));
        Fill(*this, row);
        WritePurchaseHeaderRow(Holder().get(), row, true);
        ChangeCount = 0;
    });
}

bool boPurchaseHeader::Edit() {
    return Guarded("Business Object: boPurchaseHeader. Method: Edit", [&] {
        EntryDateOf(PNumberDate);
        RequireNumber(*this);
        Connection& db = *Holder()->Connection();
        RequireBillCounter(db, RowOf(*this), ChangeCount);
        daPurchaseHeader row;
        row.Initial(Holder());
        Fill(*this, row);
        KeepStoredFigures(db, RowOf(*this),
                          {{row.AmountPaid, row.STFormno, row.STFormdated}, {AmountPaid, STFormno, STFormdated}});
        WritePurchaseHeaderRow(Holder().get(), row, false);
        ++ChangeCount;
    });
}

bool boPurchaseHeader::Delete() {
    return Guarded("Business Object: boPurchaseHeader. Method: Delete", [&] {
        RequireNumber(*this);
        Connection& db = *Holder()->Connection();
        // Refused before the counter steps: a refusal changes nothing, even
        // for a caller that goes on in its transaction. The read takes the
        // row's lock, so no payment slips in between.
        RefuseSettledBill(db, RowOf(*this), kErrBillHasPayments, kCannotChangePaidBill);
        RequireBillCounter(db, RowOf(*this), ChangeCount);
        daPurchaseHeader row;
        row.Initial(Holder());
        row.PNumber = PurchaseNumber;
        row.Year = year;
        row.PInvID = PInvID;
        row.InvoiceType = InvoiceType;
        row.DeleteRecords();
    });
}

}  // namespace veltrano

// The rules of the purchase voucher screens without widgets, for the three
// kinds: "21" the goods voucher over received challans (PurchaseDetail lines
// with their StockItemValue rows), "22" services and "23" free description
// (PurchaseServices lines). Here: the header fields, the purchase account
// list and the registry defaults, the number preview, the grids
// (PurchaseGrids), the tax head, the party check, the lookups, the challan
// pick and take-over, the display of a stored voucher, the payment details,
// the checks before a save, and the saves.
//
// A save is one transaction on the company database: the monthly number
// ("P", month, serial) and the internal id drawn inside it, the header row,
// the lines (a goods save then checks again that no received line is billed
// beyond its quantity), the bill's three postings (ZRTRANS_BillEntries:
// entry 1 Cr party, entry 2 Dr purchase account, entry 3 Dr the tax head's
// own account when it posts apart) and one EventLog row. A modify or delete
// steps the voucher's change counter first and reads the amount paid again
// under the row's lock (a voucher paid meanwhile is refused); in Modify a
// corrected voucher date, inside the year, moves the header and every
// posting of the bill with it, so ledger and bill keep one date. A new goods
// voucher is copied into the next year's database after its commit.
// Messages and questions go through the installed Prompt.
// Read next: PurchaseGrids.h, app/core/ZRTRANS_BillEntries.h,
// app/accounts/VoucherSaving.h (the shared save frame).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/ZRGBL_Fillers.h"
#include "app/purchase/PurchaseGrids.h"
#include "common/Date.h"
#include "common/FormMode.h"

namespace veltrano {

class ZRGBL;
class clsTax;
class clsTaxs;
struct ExtLookupRequest;

// Where a refused check leaves the focus.
enum class PurchaseFocus { None, Number, Date, PurchaseAccount, Party, InvoiceNo, InvoiceDate, AmtToPay, Grid, TaxHead };

// The header and payable fields as the screen shows them.
struct PurchaseHeaderFields {
    std::string voucherNo;
    std::optional<Date> date;
    std::string party;
    std::string partyName;
    std::string partyBalance;
    std::string invoiceNo;
    std::optional<Date> invoiceDate;
    std::optional<Date> receivedOn;  // date and time; none allowed
    std::string credit = "0";
    std::string dueDate;
    std::string amtToPay;  // empty: no fixed amount to pay (PurchaseBill.h)
    std::string amtPaid = "0.00";
    std::string remarks;
    std::string stForm;
};

class PurchaseRules {
public:
    // `kind`: "21", "22" or "23".
    PurchaseRules(ZRGBL& g, std::string kind);
    ~PurchaseRules();
    PurchaseRules(const PurchaseRules&) = delete;
    PurchaseRules& operator=(const PurchaseRules&) = delete;

    const std::string& Kind() const { return kind_; }
    bool Goods() const { return kind_ == "21"; }
    // "Purchase  Invoice", "Services Purchase Invoice ", "Free Description
    // Purchase Invoice ": the title without the mode's suffix.
    std::string Title() const;
    std::string ProgramId() const;

    FormMode mode = FormMode::Inquiry;
    PurchaseHeaderFields header;
    PurchaseGrids& Grids() { return grids_; }
    const PurchaseGrids& Grids() const { return grids_; }

    // The purchase accounts (title padded to 50, then the code).
    ComboList& Accounts() { return accounts_; }
    const std::string& PurchaseAccount() const { return purchaseAccount_; }
    // The entry chosen in the list (-1: none).
    void AccountChosen(int index);
    // Chooses the first entry of the code; none found leaves the choice.
    void SelectPurchaseAccount(std::string_view code);
    // The purchase accounts read again (one made since on the account
    // screen); the account chosen stays chosen.
    void ReloadAccounts();

    // The load's steps: the account list, Par.PerUOMReqd, the line grid's
    // layout, a blank voucher.
    void Load();
    bool PerUomReqd() const { return perUomReqd_; }
    // A blank voucher: today's dates (the year's last day after it), the
    // registry's purchase account (only while none is chosen) and tax head.
    void ClearVoucherScreen();

    // Leaving the voucher date in New: the next number proposed (not taken)
    // and the supplier's invoice date set to the voucher date.
    void DateLeft();
    // The payable page: whole credit days and the due date; the amount to
    // pay as "#0.00".
    void CreditLeft();
    void InvoiceDateLeft();
    void AmtToPayLeft();

    // The tax head of the voucher (none when no head was read).
    const clsTax* TaxHead() const { return tax_; }
    const std::string& SalesTaxId() const { return salesTaxId_; }
    // The tax head lookup's pick: the head read, its description, rate,
    // surcharge and turnover percents into the tax rows, its form shown.
    void TaxHeadChosen(std::string_view taxId);

    // Leaving the party code: an open supplier account (creditor-side sundry
    // or cash); its name with the address and its balance. False after
    // "Party Code Not Valid", the party fields emptied.
    bool PartyLeft();
    // The party lookup's pick: code, title and closing balance.
    void PartyChosen(const std::string& code, const std::string& title, double closing);

    // Lookups as the shared lookup dialog runs them.
    ExtLookupRequest VoucherLookup() const;
    ExtLookupRequest PartyLookup() const;
    ExtLookupRequest TaxHeadLookup() const;
    ExtLookupRequest RemarksLookup() const;
    // Goods: the pending challans of the party (or of every supplier), and
    // the open lines of one challan, with what is billed of each.
    ExtLookupRequest ChallanLookup() const;
    ExtLookupRequest ChallanItemLookup(std::string_view stockId) const;

    // The challan list's pick (its seven columns) for line `row`: the
    // challan into the row, the party taken when none is entered (false
    // after its refusal), a new entry row when `row` was the entry row.
    // The question whether to take all its lines is the screen's.
    bool ChallanChosen(int row, const std::array<std::string, 7>& picked);
    // Every open line of the receipt from `row` on, each with its pending
    // quantity; the number of lines written.
    int FillChallanItems(int row, std::string_view stockId);
    // The open-lines pick (item, received, billed, line id) into `row`.
    void ChallanItemChosen(int row, const std::array<std::string, 4>& picked);
    // The item's details from the item master and the receipt line; false
    // after "Please Enter A Valid Item Code." (the details emptied).
    bool FillItemDetails(int col, int row, std::string_view itemCode, std::string_view stockItemId);

    // Shows the stored voucher of this number (or the number already in the
    // field) of this kind in the open year. False after "Invoice No. Not
    // Present", or for another kind (the screen cleared).
    bool DisplayRecord(std::string_view voucherNo = {});
    bool OkEnabled() const { return okEnabled_; }
    const std::string& PInvID() const { return pinvId_; }

    // The settlements of the voucher as the payment details window lists
    // them; empty when there are none.
    std::string PaymentDetails() const;
    // Shows PaymentDetails() in the message board when there is any.
    void ShowPaymentDetails() const;

    // OK by the mode; true when committed. The totals and (goods) the
    // valuation rates are computed first.
    bool Ok();
    // The checks before a save, with their messages; true when all pass.
    bool ValidateVoucher();
    bool SaveNewVoucher();
    bool SaveVoucherChanges();
    bool DeleteVoucher();

    PurchaseFocus LastFocus() const { return focus_; }
    // The number of the last committed voucher.
    const std::string& SavedVoucherNo() const { return savedNo_; }

private:
    struct Shown {
        std::string voucherNo;
        Date date;
        std::int64_t changeCount = 0;
    };
    bool Refuse(const std::string& text, PurchaseFocus focus);
    bool RefuseNotShown() const;
    void ReadDefaultTaxHead();
    void ReadTaxHead(std::string_view taxId);
    void ShowParty(const std::string& title, const std::string& address, double closing);
    std::string DoneText(const char* what) const;

    ZRGBL& g_;
    std::string kind_;
    PurchaseGrids grids_;
    ComboList accounts_;
    std::string purchaseAccount_;
    bool perUomReqd_ = false;
    std::unique_ptr<clsTaxs> taxes_;
    const clsTax* tax_ = nullptr;
    std::string salesTaxId_;
    std::string pinvId_ = "0";
    std::string taxAccount_;
    bool okEnabled_ = true;
    PurchaseFocus focus_ = PurchaseFocus::None;
    std::optional<Shown> shown_;
    std::string savedNo_;
};

}  // namespace veltrano

// The rules of the cash and bank voucher screen without widgets: a receipt
// (TxnType 1, program "T0003", the header account debited) or a payment
// (TxnType 2, "T0004", credited) through one cash account (code beginning
// "CA": the "C" series of numbers) or bank account ("B" series), with rows of
// other accounts in a VoucherGrid. Here: the header fields and the account
// checks, the number preview, the row totals and the unadjusted amount, the
// grid's events, the display of a stored voucher, the checks before a save,
// and the three saves.
//
// A save is one transaction: the number drawn (New), the change counter of
// the voucher as displayed stepped first (Modify, Delete: a voucher changed
// since it was displayed is refused with the DESIGN text), the accounts
// checked again, the CashHeader row, the postings of type "B" (header entry
// 1 / detail 0, row r entry r + 1 / detail r, amounts at paise), the
// CashDetail rows with their bills settled (BillSettlement.h), one EventLog
// row, and the postings' balance checked before the commit. A refusal or a
// failure rolls all of it back before anything is shown.
// Messages and questions go through the installed Prompt.
// Read next: VoucherSaving.h (VoucherRules), VoucherGrid.h, BillSettlement.h, CashBankPrinting.h,
// zrcashbank.h (the screen).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/accounts/VoucherSaving.h"
#include "app/core/ZRGBL_Fillers.h"
#include "common/Date.h"
#include "common/FormMode.h"

namespace veltrano {

class ZRGBL;
struct CodeNameRequest;
struct ExtLookupRequest;

inline constexpr int kReceipt = 1;
inline constexpr int kPayment = 2;
// zrcashbank.AccountKind
inline constexpr int kBankAccountKind = 0;
inline constexpr int kCashAccountKind = 4;

// The header fields as the screen shows them.
struct CashBankHeader : VoucherHeader {
    std::string clearingNo;  // the combo's text
    std::string amount = "0.00";
    bool credit = false;  // the header side: "Cr" (a payment) or "Dr"
    std::string narration;
};

// What ComputeTotals writes: the net of the rows and the unadjusted amount,
// each unsigned with its side.
struct CashBankTotals {
    std::string total = "0.00";
    std::string totalSide;
    std::string unadjusted = "0.00";
    std::string unadjustedSide;
};

class CashBankRules : public VoucherRules {
public:
    CashBankRules(ZRGBL& g, int txnType);

    int TxnType() const { return txnType_; }
    const char* ProgramId() const { return txnType_ == kPayment ? "T0004" : "T0003"; }
    const char* Tag() const { return txnType_ == kPayment ? "Cash/Bank Payment" : "Cash/Bank Receipt"; }

    CashBankHeader header;
    int accountKind = kBankAccountKind;
    // The clearing numbers of the voucher date, filled in New.
    ComboList clearingNumbers;

    const CashBankTotals& Totals() const { return totals_; }
    // "Bank Withdrawal", "Bank Deposit", "Cash Payment", "Cash Receipt".
    std::string Nature() const;
    // The side a new row takes: the opposite of the header's.
    std::string RowSide() const override { return header.credit ? "Dr" : "Cr"; }
    // The number the last New save drew.
    const std::string& SavedVoucherNo() const { return savedNo_; }

    // Every field but the header account, its kind, the side and the
    // narration column back to a new voucher: one entry row, the default date.
    void ClearForm() override;
    void ComputeTotals() override;
    // The header side was set: a grid of one row takes the opposite side.
    void HeaderSideChanged();
    // Leaving the amount: a number is written "#0.00", any other text is
    // kept as typed (the save refuses it); then the totals.
    void AmountLeft();

    // Leaving the account field: upper case, and the account must be an open
    // account whose category is of type bank or cash; then title, balance
    // (sign turned), kind and, in New, the date step. False after "Account
    // No. Not Valid" (code and title emptied). An empty field is left alone.
    bool AccountLeft() override;
    // The account lookup's choice: code, title, kind and the date step.
    void AccountChosen(const std::string& code, const std::string& title);
    // In New only: the clearing numbers of the date and the number preview.
    void DateStep();

    // Lookups: the stored vouchers of this kind in the open year; header
    // accounts (open, bank or cash).
    ExtLookupRequest VoucherLookup() const override;
    CodeNameRequest HeaderAccountLookup() const override;

    // Shows the stored voucher of this number in the open year with its rows.
    // False after "Voucher Number Not Present." or the other kind's message
    // (the form cleared, holding the number).
    bool DisplayHeader(std::string_view voucherNo) override;

    bool ValidateVoucher() override;
    bool AddVoucher() override;
    bool ModifyVoucher() override;
    bool DeleteVoucher() override;

protected:
    VoucherHeader& Header() override { return header; }
    const VoucherHeader& Header() const override { return header; }

private:
    struct Shown {
        std::string voucherNo;
        std::int64_t changeCount = 0;
    };
    void DisplayDetail(std::string_view voucherNo);
    bool IsShown() const;
    double HeaderAmount() const;

    int txnType_;
    CashBankTotals totals_;
    std::optional<Shown> shown_;
    std::string savedNo_;
};

}  // namespace veltrano

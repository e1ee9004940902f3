// The rules of the bill adjustment dialog, without any window: the open bills
// of one party (sales invoices "S", purchase invoices "P", credit notes "C",
// debit notes "D") with the calling voucher's own earlier adjustments added
// back, the tick column and its running total, the automatic adjustment, and
// the three ways OK ends: one bill handed back through the session context,
// the ticked bills written as lines into the calling screen's grid, or - from
// the account master - the ticked bills marked as settled.
//
// Reads InvoiceHeader, PurchaseHeader, CrDrNoteHdr and the calling voucher's
// rows (BillTables.h names the tables); the settlement writes
// InvoiceHeader.AmountReceived or PurchaseHeader.AmountPaid and one EventLog
// row, all in one transaction.
// Read next: zrcblookup.h (the dialog over these rules), BillTables.h,
// ExtLookup.h (the bank list it opens).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/BillTables.h"
#include "common/Error.h"
#include "common/Date.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class ZRGBL;

// The program whose modify right the settlement needs (the account master).
inline constexpr const char* kBillSettlementProgramId = "M0003";

// One row of the listing.
struct PendingBill {
    std::string billNo;
    int year = 0;
    // Empty for a bill the calling voucher settled in full.
    std::optional<Date> date;
    double total = 0;
    // Rounded to paise; for a bill the voucher adjusted, what was pending
    // before the voucher.
    double pending = 0;
    // The supplier's own invoice number (purchase invoices only).
    std::string supplierInvoiceNo;
};

// The open bills of `account` of `kind`, with the adjustments that the
// voucher `voucherNo` of year `yearCode` made against them added back, in the
// order of year, bill date and bill number. The voucher's adjustments are its
// own rows of kind `kind` in the table of its screen (`source`: cash and
// bank, journal, note or advance rows), so a voucher of another screen that
// shares its number adds nothing back. A bill is open when its pending amount
// rounded to paise is above zero; a bill the voucher settled in full is
// listed too, without a date. Another kind lists nothing. Raises the
// database's errors; a purchase adjustment whose bill does not exist raises
// "Invalid use of Null" (94), or, given `failure`, is put there and the bills
// that come before it (year code and bill number, as text) are returned.
std::vector<PendingBill> ListPendingBills(Connection& db, std::string_view kind, std::string_view account,
                                          std::string_view voucherNo, int yearCode,
                                          BillLookupType source = BillLookupType::CashBank,
                                          std::optional<Error>* failure = nullptr);

// "250.50Cr" for a credit (zero or positive) balance, "10.00Dr" for a debit.
std::string AccountBalanceText(double closingBalance);

// The cheque fields handed on with a multiple selection.
struct ChequeDetails {
    std::string number;
    std::optional<Date> date;
    std::string bank;
    std::string branch;
};

class BillAdjustment {
public:
    // Grid columns of the dialog's list.
    static constexpr int kColTick = 1;
    static constexpr int kColBillNo = 2;
    static constexpr int kColTotal = 3;
    static constexpr int kColPending = 4;
    static constexpr int kColDate = 5;

    BillAdjustment();

    // SSCBLookup: 6 columns (7 for purchase invoices), one empty row until a
    // listing runs. A user's change of a tick updates "Adjust Now"; ticks the
    // rules set do not.
    GridModel& Sheet() { return sheet_; }
    const GridModel& Sheet() const { return sheet_; }

    BillLookupType lookupType = BillLookupType::CashBank;
    // The year of the calling voucher, when it is not the open year (an
    // advance belongs to the year it was paid in).
    std::optional<int> voucherYear;

    // The listing (for the modes add and modify of the caller only), the
    // balance texts and the party's closing balance, from the session's
    // arguments gBillLookup*. A failing listing shows its description with
    // the error number as title and keeps what was listed before it.
    void Load(const ZRGBL& g);

    const std::string& BalanceAmountText() const { return balanceAmount_; }
    const std::string& AdjustNowText() const { return adjustNow_; }
    const std::string& AccountBalance() const { return accountBalance_; }
    // 6, or 7 for purchase invoices.
    int YearColumn() const { return yearColumn_; }
    // Listed rows (0 when nothing was listed).
    int BillCount() const { return billCount_; }

    // Brings the first bill whose number begins with the trimmed text
    // (ignoring case) to the top and makes it active; false when none does or
    // the text is empty.
    bool Search(std::string_view text);

    // The tick of `row` was changed by the user.
    void TickChanged(int row);
    bool IsTicked(int row) const;

    // Ticks bills from the top while each fits whole into what remains of
    // `amount`; stops at the first that does not fit or when nothing remains.
    // Amounts compare at paise. Nothing happens for 0 or less.
    void AutoAdjust(double amount);
    // The input box's answer as an amount: the number it holds, blanks inside
    // it ignored; 0 for Cancel, empty, text or a text only partly a number.
    static double AmountFromAnswer(bool cancelled, std::string_view answer);

    // Single selection: the active row's bill into gBillLookupBillNo,
    // gBillLookupAmount and gBillLookupBillYear.
    void SelectSingle(ZRGBL& g) const;

    // Multiple selection: the ticked bills into `caller` from `callerRow` on,
    // inserting a copy of the first line below it for each further bill.
    // Returns the number of bills written.
    int WriteIntoCaller(GridModel& caller, int callerRow, const ChequeDetails& cheque) const;

    // Settlement: every ticked bill of the party gBillLookupAccount gets its
    // received (S) or paid (P) amount set to its total, with one EventLog row,
    // in one transaction. Refused without the modify right, and as a whole
    // when a ticked bill does not belong to the party. Failures are shown;
    // returns false after any of them and then nothing was written.
    bool Settle(const ZRGBL& g, bool hasModifyRight) const;

private:
    // Writes `bill` into the sheet's row `row` (within its rows).
    void AddRow(int row, const PendingBill& bill);

    GridModel sheet_;
    std::string kind_;
    int yearColumn_ = 6;
    int billCount_ = 0;
    double runningTotal_ = 0;
    double adjustNowValue_ = 0;
    std::string balanceAmount_ = "0.00";
    std::string adjustNow_ = "0.00";
    std::string accountBalance_;
};

}  // namespace veltrano

// The rules of the bank reconciliation screen (program "T0086") without
// widgets: the book lines of one bank account in a period (CashDetail lines
// of the vouchers posted against it), their signed totals per cheque, the
// ticking of a cheque's block of adjacent lines, the save of the ticks, the
// book balance as on the period's end and the reconciliation report.
//
// Money paid into the bank (a line that credits the party) counts positive,
// money paid out negative. A save is one transaction over the lines changed
// since the Display; each is rewritten only while it still has the account,
// amount and cheque shown, so another user's ticks on other lines survive and
// a line that was changed or deleted meanwhile is reported, not overwritten.
//
// A line marked cleared always carries the day the bank cleared it, inside
// the period displayed: a tick takes the Clearing Date box (kept inside the
// period), a typed date ticks its line, and a save that would store a
// cleared line without such a day is refused in words, writing nothing.
// Read next: BankStatement.h (matching a bank statement), frmBankReconciliation.h.
#pragma once

#include <functional>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;
class ReportRequest;

inline constexpr const char* kBankRecoProgramId = "T0086";
inline constexpr const char* kBankRecoCaption = "Bank Reconciliation";

// One book line as displayed.
struct BookRow {
    Date date;
    std::string voucherNo;
    int year = 0;
    int entryNo = 0;
    std::string accountNo;
    std::string title;
    std::string cheque;  // as stored
    std::string txnType;
    bool credit = false;  // credits the party: paid into the bank
    double amount = 0;
    double total = 0;  // signed total of the voucher's lines with this cheque
    bool cleared = false;
    std::optional<Date> clearingDate;

    // As read by the Display, to find what changed and the line still meant.
    bool shownCleared = false;
    std::optional<Date> shownClearingDate;
    bool chequeIsNull = false;
    bool accountIsNull = false;

    // Marks of the last statement Run.
    bool marked = false;
    std::string markDateText;

    bool HasCheque() const;
    bool Changed() const { return cleared != shownCleared || clearingDate != shownClearingDate; }
};

enum class BankTxnFilter { ChequePayment = 0, ChequeReceipt = 1, Both = 2 };
enum class BankClearFilter { All = 0, Cleared = 1, Uncleared = 2 };

class BankRecoRules {
public:
    // From the first to the last day of the month before `today`; the
    // clearing date starts at From.
    BankRecoRules(ZRGBL& g, const Date& today);

    // After From or To moved: a clearing date outside the new period is
    // brought to its nearer end, so the box never proposes a day the period
    // does not hold. True when it moved.
    bool KeepClearingDateInPeriod();

    std::string account;
    std::string accountName;
    std::string balance = "0.00";
    Date from;
    Date to;
    Date clearingDate;
    BankTxnFilter txnFilter = BankTxnFilter::Both;
    BankClearFilter clearFilter = BankClearFilter::All;

    std::vector<BookRow>& Rows() { return rows_; }
    const std::vector<BookRow>& Rows() const { return rows_; }

    // Leaving the account box: a blank one empties the account, name,
    // balance (to "") and rows; otherwise the code is upper-cased and must be
    // an open bank account, else "Account No. Not Valid" and the same
    // emptying. True when a valid account is shown.
    bool AccountLeft();

    // The lines of the account from From to the end of To, by the two
    // lists, in date, voucher, year and line order, with their totals; then
    // the balance as on To.
    void Display();

    // Spreads a tick (or untick) of row `row` (0-based) over its block: the
    // adjacent rows with the same trimmed cheque number. A tick takes
    // `date`; an untick clears the date. A row without a cheque is left as
    // it is.
    void ApplyClearingToBlock(int row, bool cleared, std::optional<Date> date);
    // The user's own edit of row `row`'s Clr or Clr Date cell: a tick takes
    // the picker's `clearingDay` (a row without a cheque keeps a date it
    // already had), a typed date ticks the row with that date, an emptied
    // date or an untick clears both; a row with a cheque spreads the result
    // over its block.
    void ClearedEdited(int row, bool ticked, std::optional<Date> clearingDay);
    void ClearingDateEdited(int row, std::optional<Date> typed);

    // The changed rows marked cleared without a clearing date inside the
    // period displayed, as one message naming each; empty when none.
    std::string ClearingDateProblems() const;

    // Writes the changed rows in one transaction; refused first, with the
    // message of ClearingDateProblems and nothing written, while any changed
    // row lacks its clearing date. Rows no longer found as
    // shown are listed in one message after the commit, then "Changes
    // Saved." and the rows are emptied. A failure rolls everything back, is
    // shown, and the rows stay. True after a commit. `status` hears
    // "Row Number : " i " of " n for every row, changed or not, and "Ready"
    // once the rows are emptied.
    bool Save(const std::function<void(const std::string&)>& status = {});

    // The book balance of `accountCode` at the end of `asOn`, "0.00" form:
    // positive when the account holds money by the books.
    std::string BookBalanceAsOn(std::string_view accountCode, const Date& asOn) const;

    // The reconciliation statement as on To for the account shown: the
    // balance is computed afresh for that account and date. False after
    // "Account No. Not Valid" for a blank or unknown account.
    bool PrepareReport(ReportRequest& report, bool printDate, bool printPage);

private:
    void ClearAccount();

    ZRGBL& g_;
    std::vector<BookRow> rows_;
    // The period of the last Display: the one the rows belong to, whatever
    // the boxes were changed to since.
    Date shownFrom_;
    Date shownTo_;
};

// The two balance formulas of the statement: "CrBalance=<balance text>" and
// "DrBalance=0" for a balance of 0 or more; "CrBalance=0" and
// "DrBalance=<absolute value, plain>" below 0.
std::string CrBalanceFormula(std::string_view balanceText);
std::string DrBalanceFormula(std::string_view balanceText);

// The block of row `row` (from 0): the adjacent rows with the same trimmed
// cheque number, or the row alone when it has none; first and last row.
std::pair<std::size_t, std::size_t> ChequeBlock(const std::vector<BookRow>& rows, std::size_t row);

// A date cell's text, "dd/MM/yy"; empty for none.
std::string ShortDateText(const std::optional<Date>& date);

}  // namespace veltrano

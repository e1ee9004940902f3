// The rules of the journal voucher screen without widgets: a voucher of any
// number of rows, each an account on the debit or the credit side, where a
// row of kind "S", "P", "C" or "D" settles the bill it names, and rows 10 to
// 15 carry tax-deduction particulars. Here: the header fields, the totals,
// the number preview, the display of a stored voucher, the checks before a
// save, and the three saves.
//
// A save is one transaction: the number drawn (New, the "J" series), the
// change counter of the voucher as displayed stepped first (Modify,
// Delete), every row's account checked again as leaving its cell checks it
// (open, neither bank nor cash), the JournalHeader row, the JournalDetail rows with their bills
// settled (BillSettlement.h; both rows through the journals' one writers of
// data/accounts, which the voucher business object uses too), one posting of type "J" per row (entry and
// detail entry r, the row's kind as sub-type) through the one posting
// routine, one EventLog row, and the postings' balance checked before the
// commit. Modify takes every old posting and settlement out before it
// writes the voucher anew, so an account dropped from the voucher goes
// back to where it was. A refusal or a failure rolls all of it back.
// Messages and questions go through the installed Prompt.
// Read next: VoucherSaving.h, BillSettlement.h, CashBankRules.h (the
// sibling screen).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/accounts/VoucherGrid.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class ZRGBL;
struct CodeNameRequest;

namespace jcol {
inline constexpr int kAccount = 1;
inline constexpr int kName = 2;
inline constexpr int kKind = 3;
inline constexpr int kBillNo = 4;
inline constexpr int kBillYear = 5;
inline constexpr int kPending = 6;
inline constexpr int kNarration = 7;
inline constexpr int kAmount = 8;
inline constexpr int kCrDr = 9;
inline constexpr int kTdsRate = 10;
inline constexpr int kChallan = 11;
inline constexpr int kBankBranch = 12;
inline constexpr int kSurcharge = 13;
inline constexpr int kEduCess = 14;
inline constexpr int kHigherEduCess = 15;
}  // namespace jcol

// The header fields as the screen shows them.
struct JournalHeaderFields {
    std::string voucherNo;
    std::optional<Date> date;
    std::string narration;
    bool tds = false;  // "This JV has TDS Transaction"
};

class JournalRules {
public:
    explicit JournalRules(ZRGBL& g);

    static constexpr const char* kProgramId = "T0005";

    FormMode mode = FormMode::Inquiry;
    JournalHeaderFields header;

    GridModel& Model() { return grid_; }
    const GridModel& Model() const { return grid_; }
    std::string Text(int col, int row) const { return grid_.Text(col, row); }
    void Write(int col, int row, std::string_view text) { grid_.SetText(col, row, text, GridModel::Notify::No); }
    // Voucher rows are 1 to LastVoucherRow(); the row after it is the entry row.
    int LastVoucherRow() const { return grid_.MaxRows() - 1; }
    // The voucher's lines are 1 to LastLine(): empty rows after the last
    // line (a cell opened and left, an account typed and taken out again)
    // are entry rows, which the totals, the checks and the save pass over.
    int LastLine() const;
    // Nothing typed in the row: the kind, amount ("0.00") and side the grid
    // fills in and the account's name aside, every cell blank.
    bool RowIsEmpty(int row) const;
    // Appends a voucher row before the entry row and returns its number.
    int AppendRow();
    // The entry row becomes a line: a new entry row follows with kind "N",
    // amount "0.00" and the side of the row above.
    void AppendEntryRow();
    static constexpr std::string_view kEntryAmount = "0.00";
    // The user changed a cell of `row`: a change that leaves something in
    // the entry row makes it a voucher row (kind "N" and side "Dr" where
    // empty) and a new entry row follows; then the totals.
    void CellChanged(int col, int row);
    // A cell left (by the column left): the account must name an open
    // account other than a bank or cash one (false, "Please Enter A Valid
    // Account No.", keeps the cell);
    // a kind naming a bill asks for the bill pick, any other kind forgets
    // the row's bill; the amount updates the totals.
    CellLeaveOutcome CellLeft(int col, int row);
    // A row with kind "N" inserted before `row` (a voucher
    // row or the entry row), on the debit side while the debit total is the
    // smaller, else on the credit side; a voucher row removed. Nothing for a row
    // outside those.
    void AddRowAt(int row);
    void DeleteRowAt(int row);
    // Ctrl+Insert: a blank row with no defaults before `row` (it counts in
    // neither total until it gets a side).
    void InsertBlankRowAt(int row);

    // The accounts Insert in the account column offers: those a row may name.
    CodeNameRequest RowAccountLookup() const;
    // The vouchers of the open year by number and date.
    CodeNameRequest VoucherLookup() const;

    // The bill pick for `row`: sets the session's gBillLookup* arguments;
    // false (nothing set) unless the row's kind names a bill.
    bool PrepareBillPick(int row);
    // After the dialog: a single pick goes into the row (bill number,
    // pending and amount, year), true; then the arguments are cleared.
    bool TakeBillPick(int row);

    // The totals as the screen shows them, "#0.00".
    const std::string& DebitTotal() const { return debitTotal_; }
    const std::string& CreditTotal() const { return creditTotal_; }
    void ComputeTotals();

    CheckFocus LastFocus() const { return focus_; }
    const std::string& SavedVoucherNo() const { return savedNo_; }

    // Every field back to a new voucher: one entry row; the date kept in New,
    // else the default document date.
    void ClearForm();
    // The number the next save of this date would draw (the counter kept).
    std::string PreviewNumber() const;

    // Shows the stored voucher of this number in the open year with its rows.
    // False after "Voucher Number Not Present." (the form cleared).
    bool DisplayHeader(std::string_view voucherNo);

    // OK by the mode; true when a voucher was committed. Then `afterSave`
    // runs with the number (by default a New save shows "The Voucher No. Is
    // : " and the number) and the form is cleared.
    bool Ok();
    std::function<void(const std::string& voucherNo)> afterSave;

    // The checks before a save, with their messages; true when all pass.
    bool ValidateJournal();
    bool AddJournal();
    bool ModifyJournal();
    bool DeleteJournal();

private:
    // A row whose account changed drops a bill of another account it named.
    void DropOtherAccountsBill(int row);
    struct Shown {
        std::string voucherNo;
        std::int64_t changeCount = 0;
    };
    bool IsShown() const;
    bool RefuseNotShown() const;

    ZRGBL& g_;
    GridModel grid_;
    std::string debitTotal_ = "0.00";
    std::string creditTotal_ = "0.00";
    double debitSum_ = 0;
    double creditSum_ = 0;
    CheckFocus focus_ = CheckFocus::None;
    std::optional<Shown> shown_;
    std::string savedNo_;
};

}  // namespace veltrano

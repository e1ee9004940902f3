// The row grid the cash and bank voucher screen and the advances screen
// share, without any window: the columns at fixed positions (the bill
// adjustment dialog writes into 5 to 9 and 11 to 15 by number), the empty
// entry row that always stands last and is never a voucher row, the
// defaults of a new row, the entry row a change appends, the next cheque
// number, inserting and deleting rows, the Cr and Dr sums, and the row
// checks both screens run before a save. The cash and bank grid has 17
// columns; the advances grid 15 (no cleared flag and clearing date).
// Cells the rules write raise no change event.
// Read next: CashBankRules.h, AdvanceRules.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class ZRGBL;
struct CodeNameRequest;
struct ExtLookupRequest;

// The "Tr." letters as the cell's tip reads them.
inline constexpr const char* kKindMeanings =
    "S: settles a sales invoice, P: a purchase bill, C: a credit note, D: a debit note; "
    "N: on account, no bill (a new line's kind); T, I, M, R: settle no bill either";

namespace vcol {
inline constexpr int kAccount = 1;
inline constexpr int kName = 2;
inline constexpr int kNarration = 3;
inline constexpr int kKind = 4;
inline constexpr int kBillNo = 5;
inline constexpr int kPending = 6;
inline constexpr int kAmount = 7;
inline constexpr int kCrDr = 8;
inline constexpr int kInstrumentNo = 9;
inline constexpr int kOM = 10;
inline constexpr int kBillYear = 11;
inline constexpr int kSavedAmount = 12;
inline constexpr int kChqDate = 13;
inline constexpr int kBank = 14;
inline constexpr int kBranch = 15;
inline constexpr int kCleared = 16;
inline constexpr int kClearingDate = 17;
}  // namespace vcol

// The width the narration column takes when it is shown.
inline constexpr double kNarrationWidth = 14.95;

// A row check that failed: its message and the cell to make active.
struct RowProblem {
    std::string message;
    int col = 0;
    int row = 0;
};

// Where a refused check leaves the focus.
enum class CheckFocus { None, VoucherNo, Date, Party, Against, Grid };

// What leaving a grid cell asks of the screen.
struct CellLeaveOutcome {
    bool cancel = false;    // keep the cell (an account that is not valid)
    bool pickBill = false;  // open the bill adjustment dialog for the row
};

// Sums of the voucher rows, each row's amount rounded to paise first.
struct RowSides {
    double credit = 0;
    double debit = 0;
};

class VoucherGrid {
public:
    // 17 columns (cash and bank) or 15 (advances); one entry row.
    explicit VoucherGrid(int columns);

    GridModel& Model() { return model_; }
    const GridModel& Model() const { return model_; }
    std::string Text(int col, int row) const { return model_.Text(col, row); }
    void Write(int col, int row, std::string_view text) { model_.SetText(col, row, text, GridModel::Notify::No); }

    // Voucher rows are 1 to LastVoucherRow(); the row after it is the entry row.
    int LastVoucherRow() const { return model_.MaxRows() - 1; }
    bool IsEntryRow(int row) const { return row == model_.MaxRows(); }

    // No rows but one entry row, with the defaults of a new row (side `side`)
    // or, without a side, empty.
    void Reset(std::optional<std::string_view> side);
    // Kind "N", amount "0.00", the side, "M", and cleared "0" where the grid
    // has that column.
    void WriteDefaults(int row, std::string_view side);
    // Appends a row after the last: the grid grows by one, the new row empty.
    int AppendRow();

    // The user changed a cell of `row`: when it is the entry row, a new entry
    // row follows, taking the kind, side and O/M of the changed row, "0.00",
    // cleared "0" and the next cheque number. True when a row was appended.
    bool EntryRowChanged(int row);
    // The cheque cell of `row` was left: for the last voucher row, the entry
    // row takes the next cheque number.
    void ChequeCellLeft(int row);
    // The cheque number after `text`: a number above zero (rounded to a whole
    // number) plus one, else empty ("123456" 123457, "000123" 124, "0", "-5"
    // and "A12" none).
    static std::string NextChequeNumber(std::string_view text);

    // Inserts a row with the defaults before `row` (a voucher row or the
    // entry row); false, nothing done, for a row outside the grid.
    bool InsertRowAt(int row, std::string_view side);
    // Removes voucher row `row`; false, nothing done, for the entry row or a
    // row outside the grid.
    bool DeleteRowAt(int row);

    // A row that names no bill (kind other than "S", "P", "C", "D") forgets
    // its bill number, pending amount and bill year; its amount stays.
    void ForgetBill(int row);
    // A single bill picked for `row`: bill number, pending and amount, year.
    void WriteBill(int row, std::string_view billNo, double pending, int billYear);

    RowSides Sides() const;

    // The checks of the voucher rows, in row order, against the header
    // account: account, not the header's, kind, bill number of a settling
    // row, and the side ("Cr" for "S" and "D", "Dr" for "P" and "C", and
    // one of the two for every other row). The first failure, or none.
    std::optional<RowProblem> CheckRows(std::string_view headerAccount) const;

    // A cell's number for totals and for cells the screen itself writes: 0
    // for an empty cell and for a text that is not wholly a number (never
    // its leading digits).
    static double CellNumber(std::string_view text);
    // The amount a save stores for `text`: the whole text must be a number
    // (blanks around it aside), rounded to paise; "Type mismatch" (13)
    // otherwise.
    static double StrictAmount(std::string_view text);
    // "S", "P", "C" or "D".
    static bool NamesBill(std::string_view kind);

private:
    GridModel model_;
};

// What the two screens do with their rows on the company database.
namespace voucher {

// The accounts a voucher's rows may name: any open account, or any open
// account but a bank or a cash one (a journal's rows: money that moves
// through a bank or the cash box is entered on the cash and bank voucher).
enum class RowAccounts { AnyOpen, NotCashOrBank };

// Leaving an account cell: the code upper-cased, and it must name an open
// account of any type; its title goes into the name cell. False after
// "Please Enter A Valid Account No." (the code stays).
bool CheckRowAccount(const ZRGBL& g, VoucherGrid& grid, int row);
// The same check on any grid whose account code and title sit in `codeCol`
// and `nameCol`, for the accounts `accounts` allows.
bool CheckAccountCell(const ZRGBL& g, GridModel& grid, int row, int codeCol, int nameCol,
                      RowAccounts accounts = RowAccounts::AnyOpen);
// Every voucher row's account still an open account: the check again
// inside a save; the first row that fails, or 0.
int FirstClosedRowAccount(Connection& db, const VoucherGrid& grid);
// The same over rows 1 to `lastRow` of any grid, for the accounts
// `accounts` allows.
int FirstRefusedRowAccount(Connection& db, const GridModel& grid, int lastRow, int codeCol, RowAccounts accounts);

// Whether a row of `account` names a bill of another account: a bill of
// kind `kind` ("S", "P", "C", "D") whose stored party is not `account` (case
// and blanks aside). A row that names no bill, or a bill not stored, does
// not. A row whose account changed after its bill was picked drops the bill
// when this holds; the save refuses such a row in any case.
bool NamesOtherAccountsBill(const ZRGBL& g, std::string_view account, std::string_view kind, std::string_view billNo,
                            std::string_view billYearText);

// Before the bill adjustment dialog opens for `row`: the session's
// gBillLookup* arguments (the caller's mode, the row's kind and account, the
// voucher number). False, nothing set, unless the row's kind names a bill.
bool PrepareBillPick(ZRGBL& g, const VoucherGrid& grid, int row, FormMode mode, std::string_view voucherNo);
// The same from a row's kind and account, whatever grid holds them.
bool PrepareBillPick(ZRGBL& g, std::string_view kind, std::string_view account, FormMode mode,
                     std::string_view voucherNo);
// After the dialog: a single bill picked goes into `row` (true); then the
// arguments are cleared.
bool TakeBillPick(ZRGBL& g, VoucherGrid& grid, int row);
// The single bill the dialog picked, if any; the arguments are cleared.
struct PickedBill {
    std::string billNo;
    double pending = 0;
    int billYear = 0;
};
std::optional<PickedBill> TakePickedBill(ZRGBL& g);

// The row account lookup: open accounts other than the header's, of those
// `accounts` allows.
CodeNameRequest RowAccountLookup(std::string_view headerAccount, RowAccounts accounts = RowAccounts::AnyOpen);
// A list of the general attributes: narrations ("CB"), bank names ("BK").
ExtLookupRequest AttributeLookup(std::string_view type, std::string_view caption);

}  // namespace voucher
}  // namespace veltrano

// What the voucher screens share around a save: the refusal of a change to
// a user of level 0, the reason asked before a delete, and the two ways a
// failure is shown (inside a save's transaction, after its roll-back; and in
// OK's own handler, with the texts of a duplicate or a blank voucher number).
// Questions are asked before a transaction begins. VoucherRules is the
// part of a voucher screen's rules every such screen has: the mode, the grid
// and its events, the bill pick, the refused check's focus and OK by the mode.
// Read next: CashBankRules.h, AdvanceRules.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/accounts/BillSettlement.h"
#include "app/accounts/VoucherGrid.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/SaveFrame.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "common/Error.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "common/Prompt.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

class Recordset;
class Value;
class ZRGBL;
struct CodeNameRequest;
struct ExtLookupRequest;

namespace voucher {

inline constexpr const char* kNotAuthorised = "You are not authorised to change the transaction.";
// A voucher number another voucher of the year already holds (the engine's
// 3022, met inside or outside the save's transaction).
inline constexpr const char* kAlreadyPresent = "Voucher Already Present. Use Another Voucher No.";

// Whether a user of this level may change or delete a voucher: any level
// but 0. Shows kNotAuthorised (exclamation icon) when not.
bool MayChange(const ZRGBL& g);

// The delete's questions: the level (MayChange), then the reason in an input
// box. The reason as typed, or nullopt after a refusal, a Cancel (nothing
// shown) or a blank reason ("Please Specify Reason to Delete the Record").
std::optional<std::string> AskDeleteReason(const ZRGBL& g);

// A stored date as the grid shows it; empty for none.
std::string DateText(const Value& v);

// A failure inside a save, its transaction rolled back: "Error Number : ",
// the number, a line feed and the description, OK only and no icon. A
// document changed since it was displayed shows that text alone; so do a
// number another voucher holds (kAlreadyPresent) and a lock another user
// holds (kTextRecordInUse), whose chain of locations would tell the clerk
// nothing.
void ShowSaveFailure(const Error& e);
// The same with the number as signed text, a blank in place of the sign
// ("Error Number :  3021"): the journal and note screens tell it so.
void ShowSignedSaveFailure(const Error& e);

// OK's own handler: a duplicate key shows "Voucher Already Present. Use
// Another Voucher No.", a missing key value "Voucher No. Cannot Be Blank. Use
// A Valid Voucher No." (information icon), a lock kTextRecordInUse; any other
// failure the screens' error box.
void ShowOkFailure(const Error& e);

// A save refused inside its transaction (a bill over-settled, the voucher
// gone): the text shown once the transaction has rolled back.
struct Refusal {
    std::string text;
    Icon icon = Icon::None;
};

// A voucher row as a save stores it, read from the grid: the amount must be
// a number (StrictAmount), the cheque date a date or nothing.
struct RowValues {
    std::string account;
    std::string narration;
    std::string kind;
    std::string billNo;
    double pending = 0;
    double amount = 0;
    bool credit = false;
    std::string instrumentNo;
    std::int32_t billYear = 0;
    std::string chqDate;
    std::string bank;
    std::string branch;
};
RowValues ReadRow(const VoucherGrid& grid, int row);

// Stores the grid's rows as rows 1 to n of the voucher: `store` writes one,
// then its bill is settled; the first refused row stops the save.
std::optional<Refusal> StoreRows(Connection& db, const VoucherGrid& grid,
                                 const std::function<void(const RowValues&, int row)>& store);

// A stored voucher as a delete takes it out.
struct StoredVoucher {
    std::string_view headerTable;  // keyed by VoucherNo and Year
    std::string_view voucherNo;
    int year = 0;
    std::int64_t changeCount = 0;  // as read when it was displayed
    Date date;
    const char* postingType;     // its postings' voucher type
    BillLookupType bills;        // whose settlement rows it left on bills
    const char* programId;
    SettlingKinds kinds = SettlingKinds::AllBills;  // which of its rows settled a bill
};

// Inside a delete's transaction: the change counter stepped first (refused
// with `notPresent` when the voucher is gone or changed), `deleteHeader`
// removes the header row (its rows go with it), its postings leave the books,
// its bills get back what it settled, and one EventLog row with the reason.
std::optional<Refusal> DeleteStoredVoucher(const ZRGBL& g, Connection& db, const StoredVoucher& v,
                                           const std::function<void()>& deleteHeader, const std::string& reason,
                                           const char* notPresent);

// OK by the mode, whatever the voucher: New runs `add`, Modify `modify`,
// Delete `remove`, each true when a voucher was committed. Then `afterSave`
// runs with `number()` (by default a New save shows "The Voucher No. Is : "
// and the number) and `clear` empties the form. A failure before the commit
// is shown as OK's own handler shows it (ShowOkFailure); one after it (the
// number, `afterSave`'s print, the clearing) is told as one after the save,
// and OK still returns true with the form moved on.
struct OkSteps {
    std::function<bool()> add, modify, remove;
    std::function<std::string()> number;
    std::function<void()> clear;
};
bool RunOk(FormMode mode, const OkSteps& steps, const std::function<void(const std::string&)>& afterSave);

// The same for a voucher: the refusal's text under its icon; an empty text
// when the refusing step has shown its own message.
template <typename Body>
bool RunSave(const ZRGBL& g, Body&& body, void (*showFailure)(const Error&) = ShowSaveFailure) {
    return RunSave(
        g, std::forward<Body>(body),
        [](const Refusal& refused) {
            if (!refused.text.empty()) ShowMessage(refused.text, refused.icon);
        },
        SaveFrame{showFailure});
}

}  // namespace voucher

// The header fields every voucher screen has, as the screen shows them.
struct VoucherHeader {
    std::string voucherNo;
    std::optional<Date> date;
    std::string account;
    std::string accountName;
    std::string balance = "0.00";
};

// The rules a voucher screen has whatever it stores: the header lives in the
// derived class, which hands it over through Header().
class VoucherRules {
public:
    virtual ~VoucherRules() = default;
    VoucherRules(const VoucherRules&) = delete;
    VoucherRules& operator=(const VoucherRules&) = delete;

    ZRGBL& Context() const { return g_; }
    FormMode mode = FormMode::Inquiry;

    VoucherGrid& Grid() { return grid_; }
    const VoucherGrid& Grid() const { return grid_; }
    // Where the last refused check left the focus.
    CheckFocus LastFocus() const { return focus_; }

    // The form back to a new voucher of this kind.
    virtual void ClearForm() = 0;
    virtual void ComputeTotals() = 0;
    // The side a new row takes.
    virtual std::string RowSide() const { return "Cr"; }

    // Grid events: a cell the user changed; a cell left (by the column left).
    void CellChanged(int col, int row);
    CellLeaveOutcome CellLeft(int col, int row);
    // The row account check of leaving column 1: an open account of any
    // type. False after "Please Enter A Valid Account No." (the code stays,
    // upper-cased).
    bool CheckRowAccount(int row);
    // The row's account was typed over or chosen from the lookup: a bill
    // the row names that is another account's is dropped (bill number,
    // pending amount and bill year; the kind and amount stay, so the save
    // asks for a bill of the new account or another kind).
    void RowAccountChanged(int row);
    void AddRowAt(int row);
    void DeleteRowAt(int row);

    // The bill pick for `row`: sets the session's gBillLookup* arguments;
    // false (nothing set) unless the row's kind names a bill.
    bool PrepareBillPick(int row);
    // After the dialog: a single pick goes into the row (true); then the
    // arguments are cleared.
    bool TakeBillPick(int row);

    // Leaving the header account field: false after its refusal.
    virtual bool AccountLeft() = 0;

    // Lookups: the stored vouchers of this kind; the header accounts; row
    // accounts (open, not the header's).
    virtual ExtLookupRequest VoucherLookup() const = 0;
    virtual CodeNameRequest HeaderAccountLookup() const = 0;
    CodeNameRequest RowAccountLookup() const;

    // Shows the stored voucher of this number with its rows; false after a
    // refusal (the form cleared, holding the number).
    virtual bool DisplayHeader(std::string_view voucherNo) = 0;

    // OK by the mode: New adds, Modify rewrites, Delete asks the reason and
    // deletes; true when a voucher was committed. Then `afterSave` runs with
    // the voucher number and the form is cleared. Failures outside a save's
    // transaction are shown as OK's own handler shows them.
    bool Ok();
    // Runs after a committed save, before the form is cleared; by default a
    // New save shows "The Voucher No. Is : " and the number.
    std::function<void(const std::string& voucherNo)> afterSave;

    // The checks before a save, with their messages; true when all pass.
    virtual bool ValidateVoucher() = 0;
    virtual bool AddVoucher() = 0;
    virtual bool ModifyVoucher() = 0;
    virtual bool DeleteVoucher() = 0;

protected:
    VoucherRules(ZRGBL& g, int columns);

    virtual VoucherHeader& Header() = 0;
    virtual const VoucherHeader& Header() const = 0;

    // Leaving the account field with the account read by `found` (title and
    // closing balance): its title and balance (sign turned); false after
    // "Account No. Not Valid", the account emptied.
    bool TakeHeaderAccount(Recordset& found);
    // A stored voucher's number, date, account (from `accountField`), title
    // and balance (on its own side) from the display's query.
    void ShowStoredHeader(const Recordset& rs, const char* accountField);
    // The stored rows read by `rs` into the grid (an empty voucher keeps one
    // entry row), then the totals. `ownCells` writes the cells only this
    // screen stores.
    void ShowStoredRows(Recordset& rs, const std::function<void(const Recordset&, int row)>& ownCells = {});

    // A check refused: its message (information icon) and where the focus goes.
    bool Refuse(const std::string& text, CheckFocus focus = CheckFocus::None);
    // The row checks against the header account: false after the first
    // problem, its cell made active.
    bool CheckGridRows();
    // The net of the rows (Cr less Dr, at paise) as an unsigned amount and its side.
    double NetOfRows(std::string& total, std::string& side) const;
    void StartChecks() { focus_ = CheckFocus::None; }

    ZRGBL& g_;
    VoucherGrid grid_;

private:
    CheckFocus focus_ = CheckFocus::None;
};

}  // namespace veltrano

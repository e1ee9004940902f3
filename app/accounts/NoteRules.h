// The rules of the credit and debit note screen without widgets, for the
// four kinds of note (NoteKinds.h): a note against a party's account, its
// against account and tax head, and rows that are amounts on account ("N")
// or settle one sales invoice ("S") or purchase bill ("P") of the party.
// Here: the header and tax fields, the row kinds the party allows, the grid
// events, the totals and tax split (NoteTax.h), the number series, the
// display of a stored note of this kind, the checks before a save, and the
// three saves.
//
// A save is one transaction: the number drawn again (New: an accepted
// automatic number taken meanwhile moves on, a typed number already held is
// refused), the change counter of the note as displayed stepped first and
// its adjusted amount read again under the row's lock (Modify, Delete: a
// note that later vouchers have settled against is refused), the
// CrDrNoteHdr row (the adjusted amount left as stored), the party posted on
// the note's side as entry 1, the against account (less the tax a head
// posts on its own) as entry 2 and that tax as entry 3, all of the note's
// letter with sub-type "-", the CrDrNoteDtl rows with their bills settled,
// and one EventLog row. A refusal or a failure rolls all of it back.
// Messages and questions go through the installed Prompt.
// Read next: NoteKinds.h, NoteTax.h, BillSettlement.h, JournalRules.h (the
// sibling rules).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/accounts/NoteKinds.h"
#include "app/accounts/NoteTax.h"
#include "app/accounts/VoucherGrid.h"
#include "common/Date.h"
#include "common/FormMode.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class ZRGBL;
class clsTax;
class clsTaxs;
struct CodeNameRequest;
struct ExtLookupRequest;

namespace ncol {
inline constexpr int kType = 1;
inline constexpr int kBillNo = 2;
inline constexpr int kBillYear = 3;
inline constexpr int kPending = 4;
inline constexpr int kRefNo = 5;
inline constexpr int kParticulars = 6;
inline constexpr int kAmount = 7;
}  // namespace ncol

// The header fields as the screen shows them.
struct NoteHeaderFields {
    std::string voucherNo;
    std::optional<Date> date;
    std::string party;
    std::string partyName;
    std::string against;
    std::string againstName;
    std::string refNo;
    std::optional<Date> refDate;
    std::string narration;
};

// The tax head's fields shown beside its code.
struct NoteTaxHeadText {
    std::string description;
    std::string form;
};

class NoteRules {
public:
    NoteRules(ZRGBL& g, NoteKind kind);
    ~NoteRules();
    NoteRules(const NoteRules&) = delete;
    NoteRules& operator=(const NoteRules&) = delete;

    const NoteKind& Kind() const { return kind_; }
    FormMode mode = FormMode::Inquiry;
    NoteHeaderFields header;
    NoteTaxFields tax;
    NoteTaxHeadText taxHead;

    GridModel& Model() { return grid_; }
    const GridModel& Model() const { return grid_; }
    std::string Text(int col, int row) const { return grid_.Text(col, row); }
    void Write(int col, int row, std::string_view text) { grid_.SetText(col, row, text, GridModel::Notify::No); }
    // Note rows are 1 to LastNoteRow(); the row after it is the entry row.
    int LastNoteRow() const { return grid_.MaxRows() - 1; }
    // Appends a note row before the entry row and returns its number.
    int AppendRow();

    // The user changed a cell: a change in the entry row makes it a note row
    // and a new entry row ("N", 0) follows; an amount updates the totals.
    void CellChanged(int col, int row);
    // The Type cell of `row` was left: "S" or "P" asks for the bill pick;
    // any other kind forgets the row's bill and updates the totals.
    CellLeaveOutcome CellLeft(int col, int row);
    // A blank row inserted before `row` (a note row or the entry row); a
    // note row removed. Nothing for a row outside those. Totals follow.
    void InsertRowAt(int row);
    void DeleteRowAt(int row);

    // The bill pick for `row`: sets the session's gBillLookup* arguments;
    // false (nothing set) unless the row's kind is "S" or "P".
    bool PrepareBillPick(int row);
    // After the dialog: a single pick goes into the row (bill number, year,
    // pending and amount), true; then the arguments are cleared and the
    // totals follow whatever was picked.
    bool TakeBillPick(int row);

    // The Type choices for the party shown, tab-separated (the credit kinds
    // offer "S" for a debtor, the debit kinds "P" for a creditor); set on
    // every row of the grid.
    const std::string& RowKinds() const { return rowKinds_; }
    void SetRowKinds();

    // The totals of the rows with the tax split (with `recalculateTax`).
    void CalculateTotals(bool recalculateTax);
    double AdjustableAmt() const { return adjustable_; }
    double AdjustedAmt() const { return adjusted_; }

    // Tax head: chosen by its code (the rates fill the percent fields and the
    // totals follow); removed (amounts and percents "0.00", total kept); the
    // sales-tax amount left (rewritten "#0.00", the total re-added).
    void ChooseTaxHead(std::string_view taxId);
    void RemoveTaxHead();
    void SalesTaxLeft();
    const clsTax* TaxHead() const { return head_; }

    // Leaving the party or against field: an open sundry account (party) or
    // any open account (against); its title shown, and for the party the row
    // kinds. False after "Account No. Not Valid", code and name emptied.
    bool PartyLeft();
    bool AgainstLeft();
    void PartyChosen(const std::string& code, const std::string& title);

    // Lookups: the stored notes of this kind in the open year; the open
    // sundry accounts; any open account; the tax heads in use.
    ExtLookupRequest NoteLookup() const;
    CodeNameRequest PartyLookup() const;
    CodeNameRequest AgainstLookup() const;
    ExtLookupRequest TaxHeadLookup() const;

    // The next number of this kind's series (reserves nothing).
    std::string NextNoteNumber() const;
    // Leaving the date in New: an empty number takes the next one.
    void DateLeft();

    // Every field back to a new note: one entry row, no tax head; the row
    // kinds stay.
    void ClearForm();
    // Shows the stored note of this number and kind in the open year with
    // its rows. New: a number that exists is refused and emptied. Other
    // modes: false after "Voucher Number Not Present."; a note adjusted by
    // later vouchers shows, with OK off in Modify and Delete.
    bool DisplayHeader(std::string_view voucherNo);
    bool OkEnabled() const { return okEnabled_; }

    // OK by the mode; true when a note was committed. Then `afterSave` runs
    // with the number (by default a New save shows "The Voucher No. Is : "
    // and the number) and the form is cleared.
    bool Ok();
    std::function<void(const std::string& voucherNo)> afterSave;

    CheckFocus LastFocus() const { return focus_; }
    const std::string& SavedVoucherNo() const { return savedNo_; }

    // The checks before a save, with their messages; true when all pass.
    bool ValidateNote();
    bool AddNote();
    bool ModifyNote();
    bool DeleteNote();

private:
    // The party changed: every row drops a bill of another account it named.
    void DropOtherAccountsBills();
    struct Shown {
        std::string voucherNo;
        std::int64_t changeCount = 0;
    };
    bool RefuseNotShown() const;
    std::string AdjustedText() const;

    ZRGBL& g_;
    NoteKind kind_;
    GridModel grid_;
    std::unique_ptr<clsTaxs> heads_;
    const clsTax* head_ = nullptr;
    std::string rowKinds_;
    double adjustable_ = 0;
    double adjusted_ = 0;
    bool okEnabled_ = true;
    CheckFocus focus_ = CheckFocus::None;
    std::optional<Shown> shown_;
    std::string savedNo_;
};

}  // namespace veltrano

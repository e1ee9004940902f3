/*
 * Carries a voucher between the screen's grid and the company database, and holds the screen
 * behaviour that voucher types have in common. Typing goes through CellChanged and CellLeft, which
 * keep the entry row, the bill cells and the totals in step. OK goes through RunOk into the
 * derived class's add, modify or delete step, for which StoreRows and DeleteStoredVoucher do the
 * database work. Both of these report a refusal as a value and leave undoing earlier writes to the
 * caller's transaction. Display runs the other way: ShowStoredHeader and ShowStoredRows fill the
 * header and grid from a query.
 */
#include "app/accounts/VoucherSaving.h"

#include <cmath>

#include "app/accounts/BillSettlement.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "common/AsciiText.h"
#include "app/shell/CodeNameLookup.h"
#include "common/Error.h"
#include "common/FormMode.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {
namespace voucher {

bool MayChange(const ZRGBL& g) {
    if (g.gUserLevel != 0) return true;
    ShowMessage(kNotAuthorised, Icon::Exclamation);
    return false;
}

std::optional<std::string> AskDeleteReason(const ZRGBL& g) {
    // The level is tested first, so a user who may not delete is not asked for a reason.
    if (!MayChange(g)) return std::nullopt;
    return AskDeletionReason();
}

std::string DateText(const Value& v) { return v.IsNull() ? std::string() : FormatDate(ReadDate(v), kDatePattern); }

RowValues ReadRow(const VoucherGrid& grid, int r) {
    auto cell = [&](int col) { return grid.Text(col, r); };
    RowValues v;
    v.account = cell(vcol::kAccount);
    v.narration = cell(vcol::kNarration);
    v.kind = cell(vcol::kKind);
    v.billNo = cell(vcol::kBillNo);
    // The pending amount is read leniently and the amount strictly: "12x" gives 0 here but raises
    // a type mismatch in the amount cell, which abandons the save.
    v.pending = RoundPaiseHalfAway(VoucherGrid::CellNumber(cell(vcol::kPending)));
    v.amount = VoucherGrid::StrictAmount(cell(vcol::kAmount));
    // Any text other than exactly "Cr" is stored as a debit, so the side must have passed
    // CheckRows before a row is read.
    v.credit = cell(vcol::kCrDr) == "Cr";
    v.instrumentNo = cell(vcol::kInstrumentNo);
    // An empty year cell becomes 0.
    v.billYear = static_cast<std::int32_t>(VoucherGrid::CellNumber(cell(vcol::kBillYear)));
    // A date that does not parse is stored as empty text without a message; one that parses keeps
    // the text of the cell.
    v.chqDate = ParseDate(cell(vcol::kChqDate), kDatePattern) ? cell(vcol::kChqDate) : "";
    v.bank = cell(vcol::kBank);
    v.branch = cell(vcol::kBranch);
    return v;
}

std::optional<Refusal> StoreRows(Connection& db, const VoucherGrid& grid,
                                 const std::function<void(const RowValues&, int)>& store) {
    // The loop stops before the entry row, so a grid holding just that row stores nothing and
    // succeeds.
    for (int r = 1; r <= grid.LastVoucherRow(); ++r) {
        const RowValues v = ReadRow(grid, r);
        store(v, r);
        // The row number that goes to `store` is also handed to the settlement as text, which ties
        // the settlement to its row.
        const SettlementResult settled =
            BillSettlement::Apply(db, {v.kind, v.billNo, v.billYear, v.amount, v.account}, std::to_string(r),
                                  SettlingKinds::AllBills);
        // This row and those before it are already written at this point, so the caller must roll
        // back when it gets a Refusal.
        if (settled.Refused()) return Refusal{settled.message};
    }
    return std::nullopt;
}

std::optional<Refusal> DeleteStoredVoucher(const ZRGBL& g, Connection& db, const StoredVoucher& v,
                                           const std::function<void()>& deleteHeader, const std::string& reason,
                                           const char* notPresent) {
    const std::vector<ColumnValue> key = {{"VoucherNo", Value(v.voucherNo)}, {"Year", Value(v.year)}};
    // The counter must still match the one read at display. Stepping it before anything is removed
    // means that a voucher changed or deleted in the meantime is refused with its postings and
    // bills untouched.
    if (!StepChangeCount(db, v.headerTable, key, v.changeCount)) return Refusal{notPresent};
    deleteHeader();
    const std::string number(v.voucherNo);
    ZRTRANS::DeleteVoucherPostings(g, number, v.date, 1, v.postingType);
    ZRTRANS::DeletePostingsAfterEntry(g, number, v.date, 1, v.postingType);
    BillSettlement::ReverseVoucherRows(db, v.bills, number, v.year, v.kinds);
    ZRTRANS::WriteEventLog(g, v.programId, number, "1", "D", reason, ZRTRANS::kRecordDeleted);
    return std::nullopt;
}

bool RunOk(FormMode mode, const OkSteps& steps, const std::function<void(const std::string&)>& afterSave) {
    try {
        bool saved = false;
        switch (mode) {
            case FormMode::New: saved = steps.add(); break;
            case FormMode::Modify: saved = steps.modify(); break;
            case FormMode::Delete: saved = steps.remove(); break;
            // Any other mode, such as Inquiry, does nothing and leaves the form as it is.
            default: return false;
        }
        // A step that returns false has committed nothing, so the form keeps its contents for
        // another try.
        if (!saved) return false;
    } catch (const Error& e) {
        ShowOkFailure(e);
        return false;
    }
    // Committed: whatever fails from here on, the voucher is stored and the
    // form moves on to the next one.
    const char* verb = mode == FormMode::Delete ? " was deleted" : " was saved";
    std::string number;
    // The number is read before `clear` empties the form. If reading it fails, the printing is
    // skipped, but the clearing below still runs.
    if (RunAfterCommit(std::string("The voucher") + verb, "reading its number back", [&] { number = steps.number(); })) {
        const std::string shownNumber = mode == FormMode::New ? "The Voucher No. Is : " + number : std::string();
        RunAfterCommit(
            "Voucher No. " + number + verb, "its printing",
            [&] {
                // A caller's `afterSave` replaces the default message. Without one, New shows the
                // number, while Modify and Delete show nothing.
                if (afterSave)
                    afterSave(number);
                else if (!shownNumber.empty())
                    ShowMessage(shownNumber, Icon::Information);
            },
            shownNumber);
    }
    RunAfterCommit(std::string("The voucher") + verb, "clearing the screen for the next voucher", steps.clear);
    return true;
}

namespace {

// Shared by the two public forms, which differ just in how the number is written. The expected
// conflicts are tested first, so the number and description appear for the remaining failures.
void TellSaveFailure(const Error& e, const std::string& numberText) {
    if (e.Number() == kErrChangedSinceDisplay) {
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
        return;
    }
    if (auto text = ConflictText(e, kAlreadyPresent)) {
        ShowMessage(*text, Icon::Information);
        return;
    }
    ShowMessage("Error Number : " + numberText + "\n" + FailureText(e), Icon::None);
}

}  // namespace

void ShowSaveFailure(const Error& e) { TellSaveFailure(e, std::to_string(e.Number())); }

void ShowSignedSaveFailure(const Error& e) { TellSaveFailure(e, SignedNumberText(e.Number())); }

void ShowOkFailure(const Error& e) {
    if (auto text = ConflictText(e, kAlreadyPresent))
        ShowMessage(*text, Icon::Information);
    else if (e.Number() == kErrValueRequired)
        ShowMessage("Voucher No. Cannot Be Blank. Use A Valid Voucher No.", Icon::Information);
    else if (e.Number() == kErrChangedSinceDisplay)
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
    else
        ShowHandlerError(e);
}

}  // namespace voucher

VoucherRules::VoucherRules(ZRGBL& g, int columns) : g_(g), grid_(columns) {}

void VoucherRules::CellChanged(int col, int row) {
    // This must come first: it turns a typed-in entry row into a voucher row. In a new grid
    // LastVoucherRow() is 0; after typing in row 1 it is 1, and RowAccountChanged then accepts
    // that row.
    grid_.EntryRowChanged(row);
    if (col == vcol::kAccount) RowAccountChanged(row);
    // A changed side moves the totals at once; a changed amount waits until its cell is left.
    if (col == vcol::kCrDr) ComputeTotals();
}

void VoucherRules::RowAccountChanged(int row) {
    if (row < 1 || row > grid_.LastVoucherRow()) return;
    if (voucher::NamesOtherAccountsBill(g_, grid_.Text(vcol::kAccount, row), grid_.Text(vcol::kKind, row),
                                        grid_.Text(vcol::kBillNo, row), grid_.Text(vcol::kBillYear, row)))
        grid_.ForgetBill(row);
}

CellLeaveOutcome VoucherRules::CellLeft(int col, int row) {
    CellLeaveOutcome out;
    switch (col) {
        case vcol::kAccount: out.cancel = !CheckRowAccount(row); break;
        case vcol::kKind:
            // A settling kind asks the screen to open the bill dialog; any other kind clears a
            // bill left over from the earlier kind.
            if (VoucherGrid::NamesBill(grid_.Text(vcol::kKind, row)))
                out.pickBill = true;
            else
                grid_.ForgetBill(row);
            break;
        case vcol::kAmount: ComputeTotals(); break;
        case vcol::kInstrumentNo: grid_.ChequeCellLeft(row); break;
        default: break;
    }
    return out;
}

bool VoucherRules::CheckRowAccount(int row) {
    if (!voucher::CheckRowAccount(g_, grid_, row)) return false;
    // The cells written by the check raise no change event, so the bill is tested against the
    // account here.
    RowAccountChanged(row);
    return true;
}

// The totals need no update, since an inserted row starts with the amount "0.00".
void VoucherRules::AddRowAt(int row) { grid_.InsertRowAt(row, RowSide()); }

void VoucherRules::DeleteRowAt(int row) {
    if (grid_.DeleteRowAt(row)) ComputeTotals();
}

bool VoucherRules::PrepareBillPick(int row) {
    return voucher::PrepareBillPick(g_, grid_, row, mode, Header().voucherNo);
}

bool VoucherRules::TakeBillPick(int row) { return voucher::TakeBillPick(g_, grid_, row); }

CodeNameRequest VoucherRules::RowAccountLookup() const { return voucher::RowAccountLookup(Header().account); }

bool VoucherRules::Ok() {
    // Totals are computed again before an add or modify, so the save does not depend on the amount
    // cell having been left. The number is fetched after the step has run, so one assigned during
    // the add is the one shown.
    return voucher::RunOk(mode,
                          {[&] {
                               ComputeTotals();
                               return AddVoucher();
                           },
                           [&] {
                               ComputeTotals();
                               return ModifyVoucher();
                           },
                           [&] { return DeleteVoucher(); }, [&] { return Header().voucherNo; },
                           [&] { ClearForm(); }},
                          afterSave);
}

// Returns false in every case, so a check can end with `return Refuse(...)`.
bool VoucherRules::Refuse(const std::string& text, CheckFocus focus) {
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    return false;
}

bool VoucherRules::CheckGridRows() {
    auto problem = grid_.CheckRows(Header().account);
    if (!problem) return true;
    grid_.Model().SetActiveCell(problem->col, problem->row);
    return Refuse(problem->message, CheckFocus::Grid);
}

bool VoucherRules::TakeHeaderAccount(Recordset& found) {
    VoucherHeader& h = Header();
    if (found.Eof()) {
        ShowMessage("Account No. Not Valid", Icon::None);
        h.account.clear();
        h.accountName.clear();
        h.balance = "0.00";
        return false;
    }
    h.accountName = found["Accounttitle"].TextOr("");
    // The sign is turned: a closing balance of 250 shows as "-250.00", and a null one counts as 0.
    h.balance = FormatNumber(-found["Closingbal"].DoubleOr(0), "#0.00");
    return true;
}

void VoucherRules::ShowStoredHeader(const Recordset& rs, const char* accountField) {
    VoucherHeader& h = Header();
    h.voucherNo = rs["VoucherNo"].TextOr("");
    h.date = rs["VoucherDate"].IsNull() ? std::nullopt : std::optional<Date>(ReadDate(rs["VoucherDate"]));
    h.account = rs[accountField].TextOr("");
    h.accountName = rs["Accounttitle"].TextOr("");
    const double closing = rs["Closingbal"].DoubleOr(0);
    // The sign here depends on the voucher's own side: a closing balance of 500 shows as "500.00"
    // when Cbcrdr is true and "-500.00" when it is false or null.
    h.balance = FormatNumber(rs["Cbcrdr"].BoolOr(false) ? closing : -closing, "#0.00");
}

void VoucherRules::ShowStoredRows(Recordset& rs, const std::function<void(const Recordset&, int)>& ownCells) {
    auto amount = [](const Value& v) { return FormatNumber(v.DoubleOr(0), "#0.00"); };
    GridModel& m = grid_.Model();
    m.SetRedraw(false);
    grid_.Reset(std::nullopt);
    if (rs.Eof()) grid_.WriteDefaults(1, "Cr");
    // Each record fills the last row and then a new one is appended, so three records take rows 1
    // to 3 and row 4 is left as the empty entry row.
    for (int row = 1; !rs.Eof(); rs.MoveNext(), row = grid_.AppendRow()) {
        grid_.Write(vcol::kAccount, row, rs["AccountNo"].TextOr(""));
        grid_.Write(vcol::kName, row, rs["Accounttitle"].TextOr(""));
        grid_.Write(vcol::kNarration, row, rs["Narration"].TextOr(""));
        grid_.Write(vcol::kKind, row, rs["TransType"].TextOr(""));
        grid_.Write(vcol::kBillNo, row, rs["PendingVoucherNo"].TextOr(""));
        grid_.Write(vcol::kPending, row, amount(rs["PAmount"]));
        grid_.Write(vcol::kAmount, row, amount(rs["Amount"]));
        grid_.Write(vcol::kCrDr, row, rs["CrDr"].BoolOr(false) ? "Cr" : "Dr");
        grid_.Write(vcol::kInstrumentNo, row, rs["InstrumentNo"].TextOr(""));
        grid_.Write(vcol::kBillYear, row, rs["PVoucherYear"].IsNull() ? "" : rs["PVoucherYear"].AsText());
        // A second copy of the stored amount, which stays as it was when the user edits the amount
        // cell.
        grid_.Write(vcol::kSavedAmount, row, amount(rs["Amount"]));
        grid_.Write(vcol::kChqDate, row, voucher::DateText(rs["ChqDate"]));
        grid_.Write(vcol::kBank, row, rs["Bank"].TextOr(""));
        grid_.Write(vcol::kBranch, row, rs["Branch"].TextOr(""));
        if (ownCells) ownCells(rs, row);
    }
    m.SetRedraw(true);
    // Needed because the writes above raise no change events that would update the totals.
    ComputeTotals();
}

double VoucherRules::NetOfRows(std::string& total, std::string& side) const {
    const RowSides sides = grid_.Sides();
    // Rounding the difference removes floating-point residue, so equal sides give exactly 0.
    // Credits of 100.00 and debits of 250.50 give "150.50" and "Dr", with -150.50 returned; a net
    // of 0 counts as "Cr".
    const double net = RoundPaiseHalfAway(sides.credit - sides.debit);
    total = FormatNumber(std::fabs(net), "#0.00");
    side = net >= 0 ? "Cr" : "Dr";
    return net;
}

}  // namespace veltrano

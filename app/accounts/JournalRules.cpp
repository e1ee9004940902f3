/*
 * Holds a journal voucher as header fields and a grid, and carries it between the form and the
 * database. Cell events enter through CellChanged and CellLeft, which add entry rows, drop bill
 * references that no longer fit and refresh the totals. OK picks the save for the current mode;
 * adding and modifying validate first, then write header, lines, bill settlements and ledger
 * postings within one RunSave call, which a returned refusal ends. DisplayHeader must have loaded
 * a voucher before it can be modified or deleted, because both pass on the change count read
 * there.
 */
#include "app/accounts/JournalRules.h"

#include "app/accounts/BillSettlement.h"
#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/shell/CodeNameLookup.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/PostingBalance.h"
#include "data/accounts/daJournalDetail.h"
#include "data/accounts/daJournalHeader.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

constexpr const char* kNotPresent = kJournalNotPresent;
constexpr const char* kPostingType = "J";
// The last column's number doubles as the column count: the grid is made with it and RowIsEmpty
// walks from 1 up to it. A column added after this one must take its place here.
constexpr int kColumns = jcol::kHigherEduCess;
// Shared by the cell check, the account lookup and the check before writing, so that the three
// agree on which accounts a row may name.
constexpr voucher::RowAccounts kRowAccounts = voucher::RowAccounts::NotCashOrBank;
constexpr std::uint32_t kGrey = 0xC0C0C0;

// Fixed two decimals, so 12.5 gives "12.50" and nothing gives "0.00". ValidateJournal compares the
// totals as these texts and relies on that form.
std::string Amount(double value) { return FormatNumber(value, "#0.00"); }

// A cell's number; an empty cell, or a text that is not wholly a number
// (written there other than by typing, which the cell refuses), is none.
double CellNumber(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }

// Rounded row by row, before any adding up. ComputeTotals and WriteRows both take the amount from
// here, so the totals that were checked are the sums of the amounts stored and posted.
double RowAmount(const GridModel& grid, int row) { return RoundPaiseHalfAway(CellNumber(grid, jcol::kAmount, row)); }

std::vector<ColumnValue> HeaderKey(std::string_view voucherNo, int year) {
    return {{"VoucherNo", Value(voucherNo)}, {"Year", Value(year)}};
}

// A number cell as the grid shows a stored value: empty for none.
std::string NumberCell(const Value& v) { return v.IsNull() ? std::string() : NumberText(v.AsDouble()); }

}  // namespace

JournalRules::JournalRules(ZRGBL& g) : g_(g), grid_(kColumns, 1) {
    // The columns a clerk types numbers into take a number or nothing: a
    // typed "5x00" is refused by the cell, never stored as its leading
    // digits. The bill's year and pending amount are written by the bill
    // dialog only.
    // The kind and the side are chosen from their lists.
    const struct {
        int col;
        GridCellKind kind;
        double width;  // 0: the column's own (hidden, or the TDS columns)
    } cells[] = {
        {jcol::kAccount, GridCellKind::Text(7), 6.25},
        {jcol::kName, GridCellKind::Text(25), 13.12},
        {jcol::kKind, GridCellKind::ComboBox("N\tI\tY\tT\tS\tD\tP\tC\tX"), 3.87},
        {jcol::kBillNo, GridCellKind::Text(20), 7.25},
        {jcol::kBillYear, GridCellKind::Integer(0, 9999), 0},
        {jcol::kPending, GridCellKind::Number(2, 0, 99999999.99), 8.75},
        {jcol::kNarration, GridCellKind::Text(100), 14.87},
        {jcol::kAmount, GridCellKind::Number(2, 0, 99999999), 7.5},
        {jcol::kCrDr, GridCellKind::ComboBox("Cr\tDr"), 4.37},
        {jcol::kTdsRate, GridCellKind::Number(2, 0, 100), 0},
        {jcol::kChallan, GridCellKind::Text(50), 0},
        {jcol::kBankBranch, GridCellKind::Text(50), 0},
        {jcol::kSurcharge, GridCellKind::Number(2, 0, 100), 0},
        {jcol::kEduCess, GridCellKind::Number(2, 0, 100), 0},
        {jcol::kHigherEduCess, GridCellKind::Number(2, 0, 100), 0},
    };
    for (const auto& c : cells) {
        grid_.SetCellKind(c.col, kGridAll, c.kind);
        if (c.width > 0) grid_.SetColumnWidth(c.col, c.width);
    }
    // The account's name and the bill a row settles are the screen's to
    // fill (the account's code, the bill dialog): no stop of Tab, grey. The
    // bill's year is kept out of sight.
    for (int col : {jcol::kName, jcol::kBillNo, jcol::kBillYear, jcol::kPending}) {
        grid_.SetLocked(col, kGridAll, true);
        grid_.SetColors(col, kGridAll, std::nullopt, kGrey);
    }
    grid_.SetColumnHidden(jcol::kBillYear, true);
    // Leaves a new object like a cleared form, with its first entry row in place; AppendEntryRow
    // reads the last row and needs one to exist.
    ClearForm();
}

// Returns the row that was last before the grid grew, not the new one: with 1 row it returns 1 and
// leaves 2. DisplayHeader fills the returned row and so keeps a spare one below; AppendEntryRow
// adds 1 to reach the new row.
int JournalRules::AppendRow() {
    const int row = grid_.MaxRows();
    grid_.SetMaxRows(row + 1);
    return row;
}

// Drops only the empty rows at the end, and gives 0 when no row is filled. An empty row between
// filled ones still counts, and ValidateJournal then refuses it for its missing account.
int JournalRules::LastLine() const {
    int last = LastVoucherRow();
    while (last > 0 && RowIsEmpty(last)) --last;
    return last;
}

bool JournalRules::RowIsEmpty(int row) const {
    for (int col = 1; col <= kColumns; ++col) {
        // Kind and side are filled in beforehand on entry rows, and the name follows from the
        // account, so none of them shows that a clerk has begun the row.
        if (col == jcol::kName || col == jcol::kKind || col == jcol::kCrDr) continue;
        // Text() gives a copy: the trimmed view must look into one that lives.
        const std::string cell = grid_.Text(col, row);
        const std::string_view text = TrimBlanks(cell);
        if (col == jcol::kAmount && text == kEntryAmount) continue;
        if (!text.empty()) return false;
    }
    return true;
}

// The side is read before the row is added, because afterwards MaxRows names the new, still blank
// row.
void JournalRules::AppendEntryRow() {
    // The next line is most likely on the side of the one just begun.
    const std::string side = grid_.Text(jcol::kCrDr, grid_.MaxRows());
    const int row = AppendRow() + 1;
    Write(jcol::kKind, row, "N");
    Write(jcol::kAmount, row, kEntryAmount);
    Write(jcol::kCrDr, row, side);
}

void JournalRules::CellChanged(int col, int row) {
    if (col == jcol::kAccount) DropOtherAccountsBill(row);
    // Content in the last row is what makes the grid grow; a change in an earlier row adds
    // nothing.
    if (row == grid_.MaxRows() && !RowIsEmpty(row)) {
        if (TrimBlanks(grid_.Text(jcol::kKind, row)).empty()) Write(jcol::kKind, row, "N");
        // Rows prepared by AppendEntryRow already have a kind and a side, but the spare row
        // DisplayHeader leaves has neither. The side must be set before AppendEntryRow runs, since
        // that copies it to the next row.
        if (grid_.Text(jcol::kCrDr, row).empty()) Write(jcol::kCrDr, row, "Dr");
        AppendEntryRow();
    }
    ComputeTotals();
}

CellLeaveOutcome JournalRules::CellLeft(int col, int row) {
    CellLeaveOutcome out;
    switch (col) {
        case jcol::kAccount:
            // A refused account sets cancel and leaves the row's bill alone; the bill is compared
            // with the account only once the account is accepted.
            out.cancel = !voucher::CheckAccountCell(g_, grid_, row, jcol::kAccount, jcol::kName, kRowAccounts);
            if (!out.cancel) DropOtherAccountsBill(row);
            break;
        case jcol::kKind:
            if (VoucherGrid::NamesBill(grid_.Text(jcol::kKind, row))) {
                out.pickBill = true;
            } else {
                // A kind that settles no bill must not keep an earlier pick, because WriteRows
                // copies these cells into the stored line and passes the bill's number and year to
                // the settlement.
                for (int c : {jcol::kBillNo, jcol::kBillYear, jcol::kPending}) Write(c, row, "");
            }
            break;
        case jcol::kAmount: ComputeTotals(); break;
        default: break;
    }
    return out;
}

// Clears the bill's number, year and pending amount together, so no part of the old reference is
// left. The kind and the amount stay as they were.
void JournalRules::DropOtherAccountsBill(int row) {
    if (row < 1 || row > grid_.MaxRows()) return;
    if (voucher::NamesOtherAccountsBill(g_, grid_.Text(jcol::kAccount, row), TrimBlanks(grid_.Text(jcol::kKind, row)),
                                        grid_.Text(jcol::kBillNo, row), grid_.Text(jcol::kBillYear, row)))
        for (int c : {jcol::kBillNo, jcol::kBillYear, jcol::kPending}) Write(c, row, "");
}

void JournalRules::AddRowAt(int row) {
    if (row < 1 || row > grid_.MaxRows()) return;
    // The grid grows first, to give the rows that the insert pushes down a place to go.
    // DeleteRowAt works the other way round and shrinks it after the rows have moved up.
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    grid_.InsertRows(row, 1);
    Write(jcol::kKind, row, "N");
    Write(jcol::kAmount, row, kEntryAmount);
    // The side that brings the totals as shown nearer to each other.
    Write(jcol::kCrDr, row, CompareAmounts(debitSum_, creditSum_) < 0 ? "Dr" : "Cr");
}

// Unlike AddRowAt this fills in no kind, amount or side. If a filled row follows, the new one must
// be completed or deleted before OK, as ValidateJournal refuses a row without an account.
void JournalRules::InsertBlankRowAt(int row) {
    if (row < 1 || row > grid_.MaxRows()) return;
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    grid_.InsertRows(row, 1);
}

void JournalRules::DeleteRowAt(int row) {
    // The limit is the last voucher row, not the grid's last row, so a row beyond the voucher's
    // own cannot be deleted.
    if (row < 1 || row > LastVoucherRow()) return;
    grid_.DeleteRows(row, 1);
    grid_.SetMaxRows(grid_.MaxRows() - 1);
    ComputeTotals();
}

CodeNameRequest JournalRules::RowAccountLookup() const { return voucher::RowAccountLookup("", kRowAccounts); }

CodeNameRequest JournalRules::VoucherLookup() const {
    CodeNameRequest r;
    r.table = "JournalHeader";
    r.code = LookupField{"JournalHeader", "VoucherNo"};
    r.name = LookupField{"JournalHeader", "VoucherDate"};
    // A voucher is identified by number and year together, and DisplayHeader searches the current
    // year only, so the list is held to the same year.
    r.criteria = {LookupCondition{"JournalHeader", "Year", LookupOp::Eq, Value(g_.gYearCode)}};
    r.listAtOpen = true;
    return r;
}

// The pick travels through the shared ZRGBL object: this call readies the dialog for the row, and
// TakeBillPick collects the result afterwards. Both must be given the same row.
bool JournalRules::PrepareBillPick(int row) {
    return voucher::PrepareBillPick(g_, grid_.Text(jcol::kKind, row), grid_.Text(jcol::kAccount, row), mode,
                                    header.voucherNo);
}

bool JournalRules::TakeBillPick(int row) {
    const std::optional<voucher::PickedBill> picked = voucher::TakePickedBill(g_);
    // Without a pick the row keeps what it had, including a bill chosen earlier.
    if (!picked) return false;
    const std::string amount = Amount(picked->pending);
    Write(jcol::kBillNo, row, picked->billNo);
    Write(jcol::kPending, row, amount);
    // The whole pending amount is proposed as the row's amount: a bill with 1250.5 pending puts
    // "1250.50" in both cells. The pending cell is locked, while the amount can still be changed.
    Write(jcol::kAmount, row, amount);
    Write(jcol::kBillYear, row, std::to_string(picked->billYear));
    ComputeTotals();
    return true;
}

// Empties the form for the next voucher. In New mode a date already present is kept, so it carries
// over from one voucher to the next; in the other modes, or with no date, the default document
// date is read.
void JournalRules::ClearForm() {
    header.voucherNo.clear();
    header.narration.clear();
    // The TDS box, and with it the TDS columns, stay as they are.
    grid_.SetMaxRows(0);
    // Going through zero rows discards the old cells; setting one row directly would leave the
    // first row's contents in place.
    grid_.SetMaxRows(1);
    Write(jcol::kKind, 1, "N");
    Write(jcol::kAmount, 1, kEntryAmount);
    Write(jcol::kCrDr, 1, "Cr");
    debitTotal_ = creditTotal_ = "0.00";
    debitSum_ = creditSum_ = 0;
    // From here on RefuseNotShown turns down a modify or delete until DisplayHeader has loaded a
    // voucher again.
    shown_.reset();
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    if (mode != FormMode::New || !header.date)
        header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), kDatePattern);
}

void JournalRules::ComputeTotals() {
    double debit = 0;
    double credit = 0;
    for (int r = 1; r <= LastLine(); ++r) {
        const std::string side = grid_.Text(jcol::kCrDr, r);
        if (side == "Cr")
            credit += RowAmount(grid_, r);
        else if (side == "Dr")
            debit += RowAmount(grid_, r);
    }
    // Kept in two forms: AddRowAt compares the sums, and ValidateJournal compares the texts, where
    // tiny binary differences vanish. Rows of 0.10 and 0.20 against one of 0.30 give "0.30" on
    // both sides, though the doubles differ.
    debitSum_ = debit;
    creditSum_ = credit;
    debitTotal_ = Amount(debit);
    creditTotal_ = Amount(credit);
}

// The number is for display only. AddJournal asks again inside the save, with the last argument
// false, and overwrites the header's number with the answer.
std::string JournalRules::PreviewNumber() const {
    if (!header.date) return {};
    return ZRTRANS::GetNewVoucherNo(g_, *header.date, "J", true);
}

// Compares the number now in the header with the one loaded, ignoring case: "ab12" still matches a
// loaded "AB12", but a different number typed after loading does not count as shown.
bool JournalRules::IsShown() const { return shown_ && EqualsNoCase(shown_->voucherNo, header.voucherNo); }

// True means refused and the message has been shown, so callers stop on true.
bool JournalRules::RefuseNotShown() const {
    if (IsShown()) return false;
    ShowMessage(kNotPresent, Icon::None);
    return true;
}

bool JournalRules::DisplayHeader(std::string_view voucherNo) {
    if (voucherNo.empty()) return false;
    // Cleared before the search, so a number that is not found leaves an empty form with just that
    // number put back, and no earlier voucher's lines remain beneath it.
    ClearForm();
    Connection& db = CompanyDbOf(g_);
    Recordset rs = db.Query("SELECT * FROM \"JournalHeader\" WHERE \"VoucherNo\" = ? AND \"Year\" = ?",
                            {std::string(voucherNo), g_.gYearCode});
    if (rs.Eof()) {
        header.voucherNo = std::string(voucherNo);
        ShowMessage(kNotPresent, Icon::None);
        return false;
    }
    header.voucherNo = rs["VoucherNo"].TextOr("");
    header.date = rs["VoucherDate"].IsNull() ? std::nullopt : std::optional<Date>(ReadDate(rs["VoucherDate"]));
    header.narration = rs["Narration"].TextOr("");
    header.tds = rs["TrnType"].TextOr("") == "T";
    // The count as read here goes with a later modify or delete, which is how a change made by
    // someone else in the meantime is noticed.
    shown_ = Shown{header.voucherNo, rs["ChangeCount"].IntOr(0)};

    // The left join keeps a line whose account has no master record; it appears with an empty name
    // instead of dropping out of the voucher and its totals.
    Recordset lines = db.Query(
        "SELECT d.*, a.\"Accounttitle\" FROM \"JournalDetail\" d LEFT JOIN \"AccountMaster\" a"
        " ON a.\"Accountcode\" = d.\"accountNo\" WHERE d.\"VoucherNo\" = ? AND d.\"Year\" = ? ORDER BY d.\"EntryNo\"",
        {header.voucherNo, g_.gYearCode});
    for (; !lines.Eof(); lines.MoveNext()) {
        // The first line fills the row ClearForm left and each call adds one below, so a voucher
        // of 3 lines ends with 4 rows, the last one blank.
        const int r = AppendRow();
        auto text = [&](const char* column) { return std::string(TrimBlanks(lines[column].TextOr(""))); };
        Write(jcol::kAccount, r, text("accountNo"));
        Write(jcol::kName, r, lines["Accounttitle"].TextOr(""));
        Write(jcol::kKind, r, text("TrnType"));
        Write(jcol::kBillNo, r, text("PVoucherNo"));
        // WriteRows stores an empty year as 0, so the year is shown only for kinds that settle a
        // bill; other rows would otherwise display a 0.
        Write(jcol::kBillYear, r, VoucherGrid::NamesBill(text("TrnType")) ? lines["PVYear"].TextOr("") : "");
        Write(jcol::kPending, r, Amount(lines["PVAmount"].DoubleOr(0)));
        Write(jcol::kNarration, r, text("Narration"));
        Write(jcol::kAmount, r, Amount(lines["Amount"].DoubleOr(0)));
        // The side is stored as a flag, true for credit, and WriteRows writes it the same way. A
        // null reads as debit.
        Write(jcol::kCrDr, r, lines["Crdr"].BoolOr(false) ? "Cr" : "Dr");
        Write(jcol::kTdsRate, r, NumberCell(lines["TDSPercent"]));
        Write(jcol::kChallan, r, text("TDSChallan"));
        Write(jcol::kBankBranch, r, text("TDSBankBranch"));
        Write(jcol::kSurcharge, r, NumberCell(lines["TDSSCPercent"]));
        Write(jcol::kEduCess, r, NumberCell(lines["TDSEDCessPercent"]));
        Write(jcol::kHigherEduCess, r, NumberCell(lines["TDSSHEDCessPercent"]));
    }
    ComputeTotals();
    return true;
}

// ---- saving -----------------------------------------------------------------

bool JournalRules::Ok() {
    return voucher::RunOk(mode,
                          {[&] { return AddJournal(); }, [&] { return ModifyJournal(); },
                           [&] { return DeleteJournal(); }, [&] { return header.voucherNo; },
                           [&] {
                               // The order matters: ClearForm empties the voucher number, so a
                               // preview fetched earlier would be lost, and it also supplies the
                               // date PreviewNumber needs.
                               ClearForm();
                               if (mode == FormMode::New) header.voucherNo = PreviewNumber();
                           }},
                          afterSave);
}

bool JournalRules::ValidateJournal() {
    // Reset on every run, so that a refusal which names no field does not send the focus where an
    // earlier one pointed.
    focus_ = CheckFocus::None;
    auto refuse = [&](const std::string& text, CheckFocus focus = CheckFocus::None) {
        ShowMessage(text, Icon::Information);
        focus_ = focus;
        return false;
    };
    if (mode == FormMode::Modify && !voucher::MayChange(g_)) return false;
    if (!header.date) return refuse("Please Enter A Valid Date.", CheckFocus::Date);
    // Both ends of the year are allowed. Times of day are cut off, so a date on the last day is
    // accepted whatever its time.
    if (header.date->DateOnly() < g_.gFYFrom.DateOnly() || header.date->DateOnly() > g_.gFYTo.DateOnly())
        return refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText());
    // Computed afresh from the grid, so the checks below do not depend on the last cell event
    // having updated the totals.
    ComputeTotals();
    if (debitTotal_ != creditTotal_) return refuse(kJournalTotalsDiffer);
    // The two totals are already known to be equal, so testing the debit side covers both.
    if (debitTotal_ == "0.00") return refuse("Transaction With Zero (0.00) Amount Is Not Permitted");
    for (int r = 1; r <= LastLine(); ++r) {
        const std::string row = SignedNumberText(r);
        auto refuseCell = [&](const std::string& text, int col) {
            grid_.SetActiveCell(col, r);
            return refuse(text, CheckFocus::Grid);
        };
        if (TrimBlanks(grid_.Text(jcol::kAccount, r)).empty())
            return refuseCell("Please Enter A Valid Account No. In Row " + row, jcol::kAccount);
        if (TrimBlanks(grid_.Text(jcol::kKind, r)).empty())
            return refuseCell("Please Enter A Valid Txn Type In Row " + row, jcol::kKind);
        // A settling row whose bill was dropped (its account changed) would
        // otherwise reach the save and fail there on a bill of no number.
        if (VoucherGrid::NamesBill(TrimBlanks(grid_.Text(jcol::kKind, r))) &&
            TrimBlanks(grid_.Text(jcol::kBillNo, r)).empty())
            return refuseCell("Enter A Valid Voucher No. In Row " + row, jcol::kKind);
        // Tested after rounding: 0.004 becomes 0.00 and is refused, as is a cell that holds no
        // number.
        if (RowAmount(grid_, r) == 0)
            return refuseCell("Account No. In Row " + row + " Is Zero (0.00)", jcol::kAmount);
        // A row on neither side is in neither total; posting it on one side
        // would unbalance the books.
        const std::string side = grid_.Text(jcol::kCrDr, r);
        if (side != "Cr" && side != "Dr")
            return refuseCell("Please select 'Cr' or 'Dr' In Row " + row, jcol::kCrDr);
    }
    return true;
}

namespace {

// Reads the date without testing it, so it may be called only after ValidateJournal has passed.
// The "T" for a TDS journal is what DisplayHeader looks for when it sets the TDS box.
daJournalHeader HeaderRow(const JournalHeaderFields& h, int year) {
    daJournalHeader row;
    row.voucherno = h.voucherNo;
    row.Year = year;
    row.voucherdate = FormatDate(*h.date, kDatePattern);
    row.Narration = h.narration;
    row.TrnType = h.tds ? "T" : "N";
    return row;
}

// Stores, settles and posts the grid's rows as rows 1 to n of the voucher;
// the first refused row stops the save. The accounts are checked first, as
// their cells check them: one closed, or made a bank or cash account, since
// the clerk typed it refuses the voucher before anything is written.
std::optional<voucher::Refusal> WriteRows(const ZRGBL& g, Connection& db, const JournalHeaderFields& h,
                                          const GridModel& grid, int lastRow) {
    if (const int r = voucher::FirstRefusedRowAccount(db, grid, lastRow, jcol::kAccount, kRowAccounts))
        return voucher::Refusal{"Please Enter A Valid Account No. In Row " + SignedNumberText(r), Icon::Information};
    const Date date = *h.date;
    const auto holder = CompanyHolder(g);
    // One object serves all the rows. Number, year and date are set once; every other field must
    // be assigned in each turn of the loop, or it would carry the previous row's value.
    daJournalDetail row;
    row.voucherno = h.voucherNo;
    row.Year = g.gYearCode;
    row.voucherdate = FormatDate(date, kDatePattern);
    for (int r = 1; r <= lastRow; ++r) {
        auto cell = [&](int col) { return grid.Text(col, r); };
        auto number = [&](int col) { return CellNumber(grid, col, r); };
        // Numbered from 1 in grid order. DisplayHeader sorts by this number, and ModifyJournal
        // removes the postings after entry 0, which takes in the first row.
        row.EntryNo = r;
        row.AccountNo = TrimBlanks(cell(jcol::kAccount));
        row.TrnType = TrimBlanks(cell(jcol::kKind));
        // A row without a narration is stored with the header's. When shown again it holds that
        // text as its own, so a later change to the header's narration no longer reaches it.
        row.Narration = cell(jcol::kNarration).empty() ? h.narration : cell(jcol::kNarration);
        row.amount = RowAmount(grid, r);
        row.crdr = cell(jcol::kCrDr) == "Cr";
        row.PVoucherNo = cell(jcol::kBillNo);
        row.PVYear = static_cast<std::int32_t>(number(jcol::kBillYear));
        row.PVAmount = RoundPaiseHalfAway(number(jcol::kPending));
        // Settled before the line and its posting are written, so a refused bill adds neither for
        // this row. Earlier rows are already written by then, so the refusal has to be handed back
        // to RunSave.
        const SettlementResult settled =
            BillSettlement::Apply(db, {row.TrnType, row.PVoucherNo, row.PVYear, row.amount, row.AccountNo}, SignedNumberText(r),
                                  SettlingKinds::AllBills);
        if (settled.Refused()) return voucher::Refusal{settled.message};
        row.TDSPercent = number(jcol::kTdsRate);
        row.TDSChallan = cell(jcol::kChallan);
        row.TDSBankBranch = cell(jcol::kBankBranch);
        row.TDSSCPercent = number(jcol::kSurcharge);
        row.TDSEDCessPercent = number(jcol::kEduCess);
        row.TDSSHEDCessPercent = number(jcol::kHigherEduCess);
        WriteJournalLineRow(holder.get(), row);
        ZRTRANS::PostToLedger(g, h.voucherNo, date, r, r, row.amount, row.AccountNo, kPostingType, row.crdr,
                              row.TrnType);
    }
    return std::nullopt;
}

}  // namespace

bool JournalRules::AddJournal() {
    if (!ValidateJournal()) return false;
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        savedNo_ = ZRTRANS::GetNewVoucherNo(g_, *header.date, "J", false);
        // HeaderRow and WriteRows take the number from the header, so it must be replaced before
        // either is called, or they would use the previewed one.
        header.voucherNo = savedNo_;
        WriteJournalHeaderRow(CompanyHolder(g_).get(), HeaderRow(header, g_.gYearCode), true);
        if (auto refused = WriteRows(g_, db, header, grid_, LastLine())) return refused;
        ZRTRANS::WriteEventLog(g_, kProgramId, savedNo_, "1", "A", "", ZRTRANS::kRecordAdded);
        // Last, because it judges the postings WriteRows has just made, and still inside the save,
        // so that an unbalanced voucher makes the save itself fail.
        ledger::RequireBalancedVoucher(db, g_.gYearCode, savedNo_, kPostingType);
        return std::nullopt;
    }, voucher::ShowSignedSaveFailure);
}

bool JournalRules::ModifyJournal() {
    // RefuseNotShown also guarantees that shown_ holds a value, which the change count below reads
    // without a further test.
    if (!ValidateJournal() || RefuseNotShown()) return false;
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        // First: the voucher stays locked for the rest of the save, and a
        // second clerk's save of it waits and is then refused.
        if (!StepChangeCount(db, daJournalHeader::kTable, HeaderKey(header.voucherNo, g_.gYearCode),
                             shown_->changeCount))
            return voucher::Refusal{kNotPresent};
        WriteJournalHeaderRow(CompanyHolder(g_).get(), HeaderRow(header, g_.gYearCode), false);
        // Every old posting leaves the books through the posting routine,
        // turnovers and side included, before the voucher is written anew.
        ZRTRANS::DeletePostingsAfterEntry(g_, header.voucherNo, *header.date, 0, kPostingType);
        // Old settlements are taken back before WriteRows applies the new ones. A bill settled
        // here for 400 and now for 500 would otherwise count as settled for 900.
        BillSettlement::ReverseVoucherRows(db, BillLookupType::Journal, header.voucherNo, g_.gYearCode,
                                           SettlingKinds::AllBills);
        if (auto refused = WriteRows(g_, db, header, grid_, LastLine())) return refused;
        ZRTRANS::WriteEventLog(g_, kProgramId, header.voucherNo, "1", "M", "", "Data Modified");
        ledger::RequireBalancedVoucher(db, g_.gYearCode, header.voucherNo, kPostingType);
        return std::nullopt;
    }, voucher::ShowSignedSaveFailure);
}

bool JournalRules::DeleteJournal() {
    const std::optional<std::string> reason = voucher::AskDeleteReason(g_);
    // No reason means the clerk backed out, and nothing is touched. As in ModifyJournal, passing
    // RefuseNotShown is what allows shown_ to be read below.
    if (!reason || RefuseNotShown()) return false;
    // Failures here reach OK's own handler.
    return voucher::RunSave(
        g_,
        [&](Connection& db) {
            // ValidateJournal does not run for a delete, so the date may be missing; the default
            // Date stands in, and a voucher stored without a date can still be removed.
            const voucher::StoredVoucher stored{daJournalHeader::kTable, header.voucherNo, g_.gYearCode,
                                                shown_->changeCount, header.date.value_or(Date()), kPostingType,
                                                BillLookupType::Journal, kProgramId};
            return voucher::DeleteStoredVoucher(g_, db, stored, [&] {
                daJournalHeader row;
                row.voucherno = header.voucherNo;
                row.Year = g_.gYearCode;
                // Only the number and the year are set on the row, since these two identify the
                // header to delete.
                DeleteRow(CompanyHolder(g_).get(), row);
            }, *reason, kNotPresent);
        },
        voucher::ShowOkFailure);
}

}  // namespace veltrano

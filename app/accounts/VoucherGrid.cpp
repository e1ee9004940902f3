/*
 * Keeps a voucher's detail rows in a grid model and checks them, partly against the company
 * database. The last row is an entry row: once changed it counts as a voucher row and a fresh one
 * is appended below it, so totals and checks stop at the last voucher row. The functions in the
 * voucher namespace check row accounts, build the lookup requests and carry a bill pick through
 * session fields. There PrepareBillPick writes the question before the dialog opens, and
 * TakeBillPick or TakePickedBill reads the answer and empties the fields.
 */
#include "app/accounts/VoucherGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/accounts/AccountRules.h"
#include "app/accounts/BillSettlement.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

constexpr std::uint32_t kGrey = 0xC0C0C0;

// One column's setup. Its place in the table below gives the column number, so entries can't be
// reordered without changing what the vcol constants point at.
struct ColumnSpec {
    const char* heading;
    GridCellKind kind;
    double width;  // 0: hidden
    bool locked;
};

}  // namespace

// Starts with one row, the entry row. `columns` may be at most 17, the number of entries in the
// table; a smaller grid takes the leading ones.
VoucherGrid::VoucherGrid(int columns) : model_(columns, 1) {
    const ColumnSpec specs[] = {
        {"Account", GridCellKind::Text(7), 7.37, false},
        {"Name", GridCellKind::Text(columns >= vcol::kClearingDate ? 50 : 25), 23.12, true},
        {"Narration", GridCellKind::Text(100), 0, false},
        {"Tr.", GridCellKind::ComboBox("P\tT\tI\tS\tN\tM\tC\tD\tR"), 4.12, false},
        {"Voucher", GridCellKind::Text(20), 7.75, true},
        {"Pending", GridCellKind::Number(2, 0, 99999999), 9, true},
        {"Adjust", GridCellKind::Number(2, 0, 99999999), 10.5, false},
        {" ", GridCellKind::ComboBox("Cr\tDr"), 4.75, false},
        {"DD/Chq", GridCellKind::Text(10), 6.75, false},
        {"O/M", GridCellKind::ComboBox("O\tM"), 0, false},
        {"", GridCellKind::Text(60), 0, false},
        {"", GridCellKind::Number(2, 0, 99999999), 0, false},
        {"Dated", GridCellKind::Date("01/01/1990", "01/01/2050"), 8.58, false},
        {"Bank", GridCellKind::Text(60), 17.12, false},
        {"Branch", GridCellKind::Text(60), 17.12, false},
        {"Cleared", GridCellKind::Integer(-99999999, 99999999), 0, false},
        {"Clearing Date", GridCellKind::Date("01/01/1990", "31/12/2100"), 0, false},
    };
    // Grid columns count from 1 and the table from 0, so column 3 reads specs[2]. A width of 0
    // hides the column and leaves the model's own width untouched.
    for (int c = 1; c <= columns; ++c) {
        const ColumnSpec& s = specs[c - 1];
        model_.SetHeading(c, s.heading);
        model_.SetCellKind(c, kGridAll, s.kind);
        if (s.width > 0) model_.SetColumnWidth(c, s.width);
        model_.SetColumnHidden(c, s.width == 0);
        if (s.locked) {
            model_.SetLocked(c, kGridAll, true);
            model_.SetColors(c, kGridAll, std::nullopt, kGrey);
        }
    }
    model_.SetColumnTip(vcol::kKind, kKindMeanings);
    model_.SetLookupHint(vcol::kAccount, kInsertListsHint);
}

// Drops to no rows before going back to one, so nothing of the old voucher stays in row 1. Without
// a `side` the entry row is left blank. Redraw returns to the state it was in, so a caller that
// had it off keeps it off.
void VoucherGrid::Reset(std::optional<std::string_view> side) {
    const bool redraw = model_.Redraw();
    model_.SetRedraw(false);
    model_.SetMaxRows(0);
    model_.SetMaxRows(1);
    if (side) WriteDefaults(1, *side);
    model_.SetRedraw(redraw);
}

// The start values of a fresh or inserted row. Narrower grids lack the cleared column, hence the
// test before writing it.
void VoucherGrid::WriteDefaults(int row, std::string_view side) {
    Write(vcol::kKind, row, "N");
    Write(vcol::kAmount, row, "0.00");
    Write(vcol::kCrDr, row, side);
    Write(vcol::kOM, row, "M");
    if (model_.MaxCols() >= vcol::kCleared) Write(vcol::kCleared, row, "0");
}

int VoucherGrid::AppendRow() {
    model_.SetMaxRows(model_.MaxRows() + 1);
    return model_.MaxRows();
}

// Turns the entry row into a voucher row by appending a new entry row, which takes over kind, side
// and O/M so that similar rows need less typing. Account, narration and bill are not carried over.
// False when `row` was not the entry row, and nothing changes then.
bool VoucherGrid::EntryRowChanged(int row) {
    if (!IsEntryRow(row)) return false;
    const int entry = AppendRow();
    Write(vcol::kKind, entry, Text(vcol::kKind, row));
    Write(vcol::kCrDr, entry, Text(vcol::kCrDr, row));
    Write(vcol::kOM, entry, Text(vcol::kOM, row));
    Write(vcol::kAmount, entry, "0.00");
    if (model_.MaxCols() >= vcol::kCleared) Write(vcol::kCleared, entry, "0");
    // The cheque number runs on: after a row with 100245 the new entry row offers 100246.
    Write(vcol::kInstrumentNo, entry, NextChequeNumber(Text(vcol::kInstrumentNo, row)));
    return true;
}

// The entry row got its number when it was appended, perhaps before this cheque number was typed
// or corrected, so it is worked out again here. Leaving a cheque cell further up changes nothing,
// as does a grid with no voucher rows.
void VoucherGrid::ChequeCellLeft(int row) {
    if (row != LastVoucherRow() || row < 1) return;
    Write(vcol::kInstrumentNo, model_.MaxRows(), NextChequeNumber(Text(vcol::kInstrumentNo, row)));
}

// Empty when the text is no number, or rounds to zero or less. Halves round to even before one is
// added, so 2.5 gives 3. Below 9e15 a double still holds whole numbers exactly, so adding one is
// exact.
std::string VoucherGrid::NextChequeNumber(std::string_view text) {
    const std::optional<double> number = PlainNumber(text);
    if (!number) return {};
    const double value = RoundHalfEven(*number);
    if (value <= 0 || value >= 9e15) return {};
    return NumberText(value + 1);
}

// Accepts the entry row's own number too; the new row then stands just above it. The row count is
// raised first, so the rows pushed down have room and the entry row is not lost.
bool VoucherGrid::InsertRowAt(int row, std::string_view side) {
    if (row < 1 || row > model_.MaxRows()) return false;
    model_.SetMaxRows(model_.MaxRows() + 1);
    model_.InsertRows(row, 1);
    WriteDefaults(row, side);
    return true;
}

// Refuses the last row, so an entry row always remains. The count is lowered separately after the
// delete.
bool VoucherGrid::DeleteRowAt(int row) {
    if (row < 1 || row >= model_.MaxRows()) return false;
    model_.DeleteRows(row, 1);
    model_.SetMaxRows(model_.MaxRows() - 1);
    return true;
}

// Clears the number, pending amount and year together, since they describe one bill. The amount to
// adjust stays as typed.
void VoucherGrid::ForgetBill(int row) {
    Write(vcol::kBillNo, row, "");
    Write(vcol::kPending, row, "");
    Write(vcol::kBillYear, row, "");
}

// Proposes settling the whole bill: a pending 1250.5 is written as 1250.50 both as pending and as
// the amount to adjust, which the user can then lower.
void VoucherGrid::WriteBill(int row, std::string_view billNo, double pending, int billYear) {
    const std::string amount = FormatNumber(pending, "#0.00");
    Write(vcol::kBillNo, row, billNo);
    Write(vcol::kPending, row, amount);
    Write(vcol::kAmount, row, amount);
    Write(vcol::kBillYear, row, std::to_string(billYear));
}

// Adds up the voucher rows by side. A row with neither Cr nor Dr counts in neither total, and an
// unreadable amount counts as 0.
RowSides VoucherGrid::Sides() const {
    RowSides s;
    for (int r = 1; r <= LastVoucherRow(); ++r) {
        const std::string side = Text(vcol::kCrDr, r);
        const double amount = RoundPaiseHalfAway(CellNumber(Text(vcol::kAmount, r)));
        if (side == "Cr") s.credit += amount;
        else if (side == "Dr") s.debit += amount;
    }
    // Sums of paise in binary can drift by a tiny fraction, so the totals are rounded again before
    // anyone compares them.
    s.credit = RoundPaiseHalfAway(s.credit);
    s.debit = RoundPaiseHalfAway(s.debit);
    return s;
}

// Returns the first problem found, going down the rows, with the cell to send the user to; nullopt
// when all voucher rows pass. Amounts are not checked here, nor is whether the account exists.
std::optional<RowProblem> VoucherGrid::CheckRows(std::string_view headerAccount) const {
    for (int r = 1; r <= LastVoucherRow(); ++r) {
        const std::string n = std::to_string(r);
        const std::string account = Text(vcol::kAccount, r);
        if (account.empty()) return RowProblem{"Please Enter A Valid Account No. In Row " + n, vcol::kAccount, r};
        if (EqualsNoCase(account, headerAccount))
            return RowProblem{account + " Appears In Header As Well As Detail. This Transaction Is Not Permitted.",
                              vcol::kAccount, r};
        const std::string kind = Text(vcol::kKind, r);
        if (kind.empty()) return RowProblem{"Enter A Valid Transaction Type In Row " + n, vcol::kKind, r};
        const std::string side = Text(vcol::kCrDr, r);
        if (NamesBill(kind)) {
            if (Text(vcol::kBillNo, r).empty())
                return RowProblem{"Enter A Valid Voucher No. In Row " + n, vcol::kBillNo, r};
            // A row against a bill has a fixed side: S and D must be Cr, P and C must be Dr. Kind
            // P with Cr is refused with "Please select 'Dr'".
            const bool credit = kind == "S" || kind == "D";
            if (side != (credit ? "Cr" : "Dr"))
                return RowProblem{std::string("Please select '") + (credit ? "Cr" : "Dr") + "' In Row " + n,
                                  vcol::kCrDr, r};
        } else if (side != "Cr" && side != "Dr") {
            // Counted on neither side by the totals, it would post as a debit.
            return RowProblem{"Please select 'Cr' or 'Dr' In Row " + n, vcol::kCrDr, r};
        }
    }
    return std::nullopt;
}

// The lenient reading, for totals: text that is no number is 0. StrictAmount throws a type
// mismatch instead, so a bad amount can't pass as zero.
double VoucherGrid::CellNumber(std::string_view text) { return PlainNumber(text).value_or(0); }

double VoucherGrid::StrictAmount(std::string_view text) {
    const std::optional<double> amount = PlainNumber(text);
    if (!amount) throw Error(kErrTypeMismatch, kDbSource, "Type mismatch");
    return RoundPaiseHalfAway(*amount);
}

bool VoucherGrid::NamesBill(std::string_view kind) { return kind == "S" || kind == "P" || kind == "C" || kind == "D"; }

namespace voucher {

namespace {

// The row is there only if the account is open and, unless AnyOpen is asked, neither bank nor
// cash. The inner join also refuses an account whose category and subcategory pair has no row in
// CategoryMaster.
Recordset OpenAccount(Connection& db, const std::string& code, RowAccounts accounts) {
    if (accounts == RowAccounts::AnyOpen)
        return db.Query(
            "SELECT \"Accounttitle\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ? AND \"Closed\" = ?",
            {code, false});
    return db.Query(
        "SELECT a.\"Accounttitle\" FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c"
        " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
        " WHERE a.\"Accountcode\" = ? AND a.\"Closed\" = ? AND c.\"Accounttype\" <> ? AND c.\"Accounttype\" <> ?",
        {code, false, static_cast<int>(kBank), static_cast<int>(kCash)});
}

}  // namespace

bool CheckRowAccount(const ZRGBL& g, VoucherGrid& grid, int row) {
    return CheckAccountCell(g, grid.Model(), row, vcol::kAccount, vcol::kName);
}

// An empty code passes and leaves the name alone. The code is put in capitals in the cell before
// the query, so it stays that way even when refused; the name is written only once the account is
// found.
bool CheckAccountCell(const ZRGBL& g, GridModel& grid, int row, int codeCol, int nameCol, RowAccounts accounts) {
    std::string code = grid.Text(codeCol, row);
    if (code.empty()) return true;
    code = ToUpperAscii(code);
    grid.SetText(codeCol, row, code, GridModel::Notify::No);
    Recordset rs = OpenAccount(CompanyDbOf(g), code, accounts);
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Account No.", Icon::Information);
        return false;
    }
    grid.SetText(nameCol, row, rs["Accounttitle"].TextOr(""), GridModel::Notify::No);
    return true;
}

// An account code missing from AccountMaster is reported as well as a closed one, since neither
// gives a row.
int FirstClosedRowAccount(Connection& db, const VoucherGrid& grid) {
    return FirstRefusedRowAccount(db, grid.Model(), grid.LastVoucherRow(), vcol::kAccount, RowAccounts::AnyOpen);
}

// Returns the lowest refused row, or 0 when all pass or `lastRow` is below 1. Unlike
// CheckAccountCell, it has no pass for an empty code.
int FirstRefusedRowAccount(Connection& db, const GridModel& grid, int lastRow, int codeCol, RowAccounts accounts) {
    // The rows are asked together, each by the same test as its cell asks
    // (OpenAccount's, its code compared by the engine), a row's number
    // coming back where its account passes: one statement for a few rows
    // where one a row cost each save a statement's own work for every row.
    // A few dozen rows a statement keep it well within the engines' limits.
    constexpr int kRowsAsked = 40;
    const std::string probe =
        accounts == RowAccounts::AnyOpen
            ? "SELECT 1 FROM \"AccountMaster\" WHERE \"Accountcode\" = ? AND \"Closed\" = ?"
            : "SELECT 1 FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c"
              " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
              " WHERE a.\"Accountcode\" = ? AND a.\"Closed\" = ? AND c.\"Accounttype\" <> ? AND c.\"Accounttype\" <> ?";
    // With 95 rows the statements ask for rows 1 to 40, 41 to 80 and 81 to 95. A refusal in one
    // batch returns before the next is asked.
    for (int first = 1; first <= lastRow; first += kRowsAsked) {
        const int last = std::min(lastRow, first + kRowsAsked - 1);
        std::string sql;
        Params params;
        for (int r = first; r <= last; ++r) {
            if (r > first) sql += " UNION ALL ";
            sql += "SELECT " + std::to_string(r) + " WHERE EXISTS (" + probe + ")";
            // The values must follow the order of the question marks in `probe`: code, closed
            // flag, then the two account types when they are tested.
            params.emplace_back(grid.Text(codeCol, r));
            params.emplace_back(false);
            if (accounts != RowAccounts::AnyOpen) {
                params.emplace_back(static_cast<int>(kBank));
                params.emplace_back(static_cast<int>(kCash));
            }
        }
        // UNION ALL promises no order of rows, so passes are marked by row number and the gaps are
        // searched for afterwards.
        std::vector<bool> passed(static_cast<std::size_t>(last - first + 1), false);
        for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
            const std::int64_t r = rs.Field(0).IntOr(0);
            if (r >= first && r <= last) passed[static_cast<std::size_t>(r - first)] = true;
        }
        for (int r = first; r <= last; ++r)
            if (!passed[static_cast<std::size_t>(r - first)]) return r;
    }
    return 0;
}

// True only when the bill's party is found and differs from `account`, ignoring case and outer
// blanks. A bill whose party can't be found gives false, so this alone doesn't prove that the bill
// exists.
bool NamesOtherAccountsBill(const ZRGBL& g, std::string_view account, std::string_view kind, std::string_view billNo,
                            std::string_view billYearText) {
    if (!VoucherGrid::NamesBill(kind) || TrimBlanks(billNo).empty()) return false;
    const double year = VoucherGrid::CellNumber(billYearText);
    // Written as a negated range so that NaN fails too, and the cast to int below stays within
    // range. A blank year reads as 0 and goes on.
    if (!(year >= 0 && year < 1e6)) return false;
    const SettlingRow row{std::string(kind), std::string(billNo), static_cast<int>(year), 0, std::string(account)};
    const std::optional<std::string> party = BillSettlement::BillParty(CompanyDbOf(g), row);
    return party && !EqualsNoCase(TrimBlanks(*party), TrimBlanks(account));
}

bool PrepareBillPick(ZRGBL& g, const VoucherGrid& grid, int row, FormMode mode, std::string_view voucherNo) {
    return PrepareBillPick(g, grid.Text(vcol::kKind, row), grid.Text(vcol::kAccount, row), mode, voucherNo);
}

// Call before the bill dialog opens. For a kind that names no bill it returns false and leaves the
// session fields untouched, so the caller should open no dialog.
bool PrepareBillPick(ZRGBL& g, std::string_view kind, std::string_view account, FormMode mode,
                     std::string_view voucherNo) {
    if (!VoucherGrid::NamesBill(kind)) return false;
    g.gBillLookupVoucherType = std::to_string(static_cast<int>(mode));
    g.gBillLookupKind = std::string(kind);
    g.gBillLookupAccount = std::string(account);
    g.gBillLookupVoucherNo = std::string(voucherNo);
    return true;
}

// With no pick the row keeps the bill and amount it had, but the session fields are emptied all
// the same.
bool TakeBillPick(ZRGBL& g, VoucherGrid& grid, int row) {
    const std::optional<PickedBill> picked = TakePickedBill(g);
    if (picked) grid.WriteBill(row, picked->billNo, picked->pending, picked->billYear);
    return picked.has_value();
}

// A bill number that is not empty marks a pick. The answer is read first, then question and answer
// are both cleared, so a second call returns nothing and a later dialog can't be taken to have
// picked this bill.
std::optional<PickedBill> TakePickedBill(ZRGBL& g) {
    std::optional<PickedBill> picked;
    if (!g.gBillLookupBillNo.empty())
        picked = PickedBill{g.gBillLookupBillNo, g.gBillLookupAmount, g.gBillLookupBillYear};
    g.gBillLookupVoucherType.clear();
    g.gBillLookupKind.clear();
    g.gBillLookupAccount.clear();
    g.gBillLookupVoucherNo.clear();
    g.gBillLookupBillNo.clear();
    g.gBillLookupAmount = 0;
    g.gBillLookupBillYear = 0;
    return picked;
}

// Offers open accounts other than the header's, which CheckRows would refuse in a row. The
// conditions mirror OpenAccount's and must change with them, or the list would offer accounts that
// the cell check rejects.
CodeNameRequest RowAccountLookup(std::string_view headerAccount, RowAccounts accounts) {
    CodeNameRequest r;
    r.table = "AccountMaster";
    r.code = LookupField{"AccountMaster", "Accountcode"};
    r.name = LookupField{"AccountMaster", "Accounttitle"};
    r.criteria = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)},
                  LookupCondition{"AccountMaster", "Accountcode", LookupOp::Ne, Value(headerAccount)}};
    if (accounts == RowAccounts::NotCashOrBank) {
        // Joined on category and subcategory together, as the account type belongs to the pair.
        r.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                              {{"Subcategorycode", "Subcategorycode"}}}};
        for (AccountType type : {kBank, kCash})
            r.criteria.push_back(
                LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Ne, Value(static_cast<int>(type))});
    }
    return r;
}

// Lists the values stored under one attribute type in a single sorted column headed by `caption`,
// so narrations and banks can share one table and one lookup.
ExtLookupRequest AttributeLookup(std::string_view type, std::string_view caption) {
    ExtLookupRequest r;
    r.query.table = "AttributeDtls";
    r.query.columns = {LookupColumn{"", "AttributeValue", "", std::string(caption), 0, false}};
    r.query.where = {LookupCondition{"", "AttributeType", LookupOp::Eq, Value(type)}};
    r.query.sortBy = {LookupField{"", "AttributeValue"}};
    return r;
}

}  // namespace voucher
}  // namespace veltrano

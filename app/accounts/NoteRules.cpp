/*
 * Keeps one credit or debit note in memory, checks it and saves it for its screen. The header, tax
 * fields and grid hold what the user typed. Changes to rows, party or tax head run through
 * CalculateTotals, which refreshes the total and the adjustable amount. DisplayHeader loads a
 * stored note and remembers its number and change count in shown_, without which ModifyNote and
 * DeleteNote refuse. Ok leads to one of the three saves, and each calls ValidateNote before it
 * opens its transaction. Inside it the header, the postings, the rows with their bill settlements
 * and the event log are written together.
 */
#include "app/accounts/NoteRules.h"

#include <vector>

#include "app/accounts/BillSettlement.h"
#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/cashbank/daCrDrNoteDtl.h"
#include "data/cashbank/daCrDrtNoteHdr.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// Serves for a number that is not found and for a note that can no longer be changed as it was
// displayed.
constexpr const char* kNotPresent = "Voucher Number Not Present.";
// The amount is the last column, so its number is also the column count. The constructor's table
// needs one entry for each column up to it.
constexpr int kColumns = ncol::kAmount;
constexpr std::uint32_t kGrey = 0xC0C0C0;

// Two decimals at all times: 12.5 becomes "12.50" and zero "0.00", the form in which ValidateNote
// compares the total as text.
std::string Amount(double value) { return FormatNumber(value, "#0.00"); }
// A box's or cell's amount for the totals and the rows' store, at paise: 0
// for empty and for a text that is not wholly a number, which the checks
// refuse first.
double NumberIn(std::string_view text) { return RoundPaiseHalfAway(VoucherGrid::CellNumber(text)); }

// The note's tax amount: what entry 3 posts when the head posts it apart.
double NoteTaxAmount(const NoteTaxFields& tax) {
    // Each part is rounded to paise before they are combined, so the tax posted agrees with the
    // amounts HeaderRow stores.
    return ZRTRANS::BillTaxAmount(NumberIn(tax.salesTax), NumberIn(tax.surcharge), NumberIn(tax.turnoverTax));
}

// The kind is not part of the key: within a year a number belongs to one note, whichever kind it
// is.
std::vector<ColumnValue> HeaderKey(std::string_view voucherNo, int year) {
    return {{"VoucherNo", Value(voucherNo)}, {"Year", Value(year)}};
}

// The account with its category, when it is open; `sundryOnly` keeps to
// debtors and creditors (category type 3).
Recordset FindOpenAccount(Connection& db, const std::string& code, bool sundryOnly) {
    // The category is matched on code and subcategory together. An account without a matching
    // category row is not found at all, because the join is an inner one.
    std::string sql =
        "SELECT a.\"Accounttitle\", c.\"Crdr\", c.\"Accounttype\" FROM \"AccountMaster\" a INNER JOIN"
        " \"CategoryMaster\" c ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" ="
        " a.\"Subcategorycode\" WHERE a.\"Accountcode\" = ? AND a.\"Closed\" = ?";
    if (sundryOnly) sql += " AND c.\"Accounttype\" = 3";
    return db.Query(sql, {code, false});
}

// Mirrors the conditions of FindOpenAccount, so an account offered by the lookup is one that
// PartyLeft or AgainstLeft would also accept. A change to one belongs in the other.
CodeNameRequest AccountRequest(bool sundryOnly) {
    CodeNameRequest r;
    r.table = "AccountMaster";
    r.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}}};
    r.code = LookupField{"AccountMaster", "Accountcode"};
    r.name = LookupField{"AccountMaster", "Accounttitle"};
    r.criteria = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    if (sundryOnly) r.criteria.push_back(LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(3)});
    return r;
}

// A null column becomes an absent date, so a note stored without a reference date is shown with
// none.
std::optional<Date> DateOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    return ReadDate(v);
}

}  // namespace

// The kind is fixed for the life of the object. It decides the number series, the queries, the row
// kinds on offer and the side of the party's posting.
NoteRules::NoteRules(ZRGBL& g, NoteKind kind)
    : g_(g), kind_(kind), grid_(kColumns, 1), heads_(std::make_unique<clsTaxs>(g)), rowKinds_("N\tP\tS") {
    struct Spec {
        const char* heading;
        GridCellKind cell;
        double width;  // 0: hidden
        bool locked;
    };
    // In column order. The hidden Year column still carries data: the bill pick writes it, and the
    // checks and the save read it, because a bill number alone does not identify a bill.
    const Spec specs[] = {
        {"Type", GridCellKind::ComboBox(rowKinds_), 6, false},
        {"Voucher", GridCellKind::Text(60), 9.25, true},
        {"Year", GridCellKind::Integer(0, 999999999), 0, false},
        {"Pending", GridCellKind::Number(2, 0, 99999999), 8.38, true},
        {"Ref. No.", GridCellKind::Text(10), 9.87, false},
        {"Particulars", GridCellKind::Text(255), 23.25, false},
        {"Amount", GridCellKind::Number(2, 0, 99999999), 9.88, false},
    };
    // Grid columns count from 1 and the table from 0, hence c - 1.
    for (int c = 1; c <= kColumns; ++c) {
        const Spec& s = specs[c - 1];
        grid_.SetHeading(c, s.heading);
        grid_.SetCellKind(c, kGridAll, s.cell);
        if (s.width > 0) grid_.SetColumnWidth(c, s.width);
        grid_.SetColumnHidden(c, s.width == 0);
        // Locked cells are grey because code fills them, from the bill pick or from a stored note,
        // not the user's typing.
        if (s.locked) {
            grid_.SetLocked(c, kGridAll, true);
            grid_.SetColors(c, kGridAll, std::nullopt, kGrey);
        }
    }
    // Runs last, when the columns have their cell kinds, and puts the first entry row into the
    // grid.
    ClearForm();
}

// Defaulted here, where clsTaxs is a complete type, which destroying heads_ requires.
NoteRules::~NoteRules() = default;

// ---- the grid ----------------------------------------------------------------

int NoteRules::AppendRow() {
    // The present entry row becomes the row handed back, and a fresh one follows it. With 3 rows
    // in the grid the caller gets 3, and row 4 is the new entry row.
    const int row = grid_.MaxRows();
    grid_.SetMaxRows(row + 1);
    Write(ncol::kType, row + 1, "N");
    Write(ncol::kAmount, row + 1, "0");
    return row;
}

void NoteRules::CellChanged(int col, int row) {
    // A change in the last row turns it into a note row, so a new entry row must follow at once.
    // What was typed stays where it is.
    if (row == grid_.MaxRows()) {
        grid_.SetMaxRows(row + 1);
        Write(ncol::kType, row + 1, "N");
        Write(ncol::kAmount, row + 1, "0");
    }
    // Other columns do not move the total here; a changed kind is dealt with when its cell is
    // left.
    if (col == ncol::kAmount) CalculateTotals(true);
}

// Only the type column has consequences when left. For "S" or "P" the caller is told to open the
// bill pick, and the totals wait for TakeBillPick; any other kind is settled here.
CellLeaveOutcome NoteRules::CellLeft(int col, int row) {
    CellLeaveOutcome out;
    if (col != ncol::kType || row < 1 || row > grid_.MaxRows()) return out;
    const std::string kind = Text(ncol::kType, row);
    if (kind == "S" || kind == "P") {
        out.pickBill = true;
        return out;
    }
    // A row that no longer settles a bill must not keep the old one's number, year and pending
    // amount. Its own amount stays.
    for (int c : {ncol::kBillNo, ncol::kBillYear, ncol::kPending}) Write(c, row, "");
    CalculateTotals(true);
    return out;
}

void NoteRules::InsertRowAt(int row) {
    // A row number outside the grid means the end: the new row goes in just before the entry row.
    if (row < 1 || row > grid_.MaxRows()) row = grid_.MaxRows();
    // The row count is raised apart from the insert, just as DeleteRowAt lowers it apart from the
    // delete.
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    grid_.InsertRows(row, 1);
    // The defaults go to the last row, which is the entry row after the insert. The inserted row
    // is given no kind or amount here.
    const int entry = grid_.MaxRows();
    Write(ncol::kType, entry, "N");
    Write(ncol::kAmount, entry, "0");
    CalculateTotals(true);
}

void NoteRules::DeleteRowAt(int row) {
    // Rows beyond LastNoteRow() are left alone, so a call for the entry row does nothing.
    if (row < 1 || row > LastNoteRow()) return;
    grid_.DeleteRows(row, 1);
    grid_.SetMaxRows(grid_.MaxRows() - 1);
    CalculateTotals(true);
}

// Call this before the bill dialog and TakeBillPick after it. False for a row of kind "N" means
// that there is nothing to pick and the session's arguments were not touched.
bool NoteRules::PrepareBillPick(int row) {
    const std::string kind = Text(ncol::kType, row);
    if (kind != "S" && kind != "P") return false;
    return voucher::PrepareBillPick(g_, kind, header.party, mode, header.voucherNo);
}

bool NoteRules::TakeBillPick(int row) {
    const std::optional<voucher::PickedBill> picked = voucher::TakePickedBill(g_);
    // The whole pending amount is proposed as the row's amount: a bill with 1250.5 pending puts
    // "1250.50" in both cells. The amount cell is not locked, so a part settlement can be typed
    // over it.
    if (picked) {
        const std::string amount = Amount(picked->pending);
        Write(ncol::kBillNo, row, picked->billNo);
        Write(ncol::kBillYear, row, std::to_string(picked->billYear));
        Write(ncol::kPending, row, amount);
        Write(ncol::kAmount, row, amount);
    }
    // Runs without a pick too, because CellLeft left the totals alone when it asked for the
    // dialog.
    CalculateTotals(true);
    return picked.has_value();
}

// "N" is on offer for every party. "S" is added for a debtor on a credit note and "P" for a
// creditor on a debit note, so a debtor on a debit note gets "N" alone. Reads header.party, which
// must be set first.
void NoteRules::SetRowKinds() {
    std::string kinds = "N";
    // A closed party keeps its kinds: a stored note may name one.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT c.\"Crdr\", c.\"Accounttype\" FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c"
        " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
        " WHERE a.\"Accountcode\" = ?",
        {header.party});
    // An unknown or empty party, or one outside category type 3, keeps the plain list.
    if (!rs.Eof() && rs["Accounttype"].IntOr(0) == 3) {
        const bool debtor = rs["Crdr"].IntOr(0) != 0;
        if (kind_.credit && debtor) kinds = "N\tS";
        if (!kind_.credit && !debtor) kinds = "N\tP";
    }
    rowKinds_ = kinds;
    grid_.SetComboList(ncol::kType, kGridAll, rowKinds_);
}

// ---- totals and tax -------------------------------------------------------------

void NoteRules::CalculateTotals(bool recalculateTax) {
    // Rows go over as text, kind and amount together, since the kind bears on the adjustable
    // amount. Pass true after a change to the rows or the tax head, and false where tax amounts
    // typed by hand are to stand.
    std::vector<NoteRow> rows;
    for (int r = 1; r <= LastNoteRow(); ++r) rows.push_back({Text(ncol::kType, r), Text(ncol::kAmount, r)});
    adjustable_ = CalculateNoteTotals(rows, tax, recalculateTax);
}

void NoteRules::ChooseTaxHead(std::string_view taxId) {
    heads_->Clear();
    // head_ points into heads_, so it is dropped along with the contents and set again only after
    // the new read.
    head_ = nullptr;
    heads_->ReadAll(taxId, -2);
    // An id that finds no head has the same effect as removing the head, so no percentages of an
    // earlier one stay behind.
    if (heads_->Count() == 0) {
        RemoveTaxHead();
        return;
    }
    head_ = &heads_->Item(std::size_t{1});
    // The head supplies the percentages; the amounts follow from the recalculation at the end.
    tax.taxCode = head_->TaxID;
    tax.taxPercent = NumberText(head_->TaxRate);
    tax.surchargePercent = NumberText(head_->Surcharge);
    tax.turnoverPercent = NumberText(head_->TurnoverTax);
    taxHead = {head_->TaxDescription, head_->TaxForm};
    CalculateTotals(true);
}

void NoteRules::RemoveTaxHead() {
    heads_->Clear();
    head_ = nullptr;
    // The total comes from the rows, not from the head, so it outlives the reset of the tax
    // fields.
    const std::string total = tax.total;
    tax = NoteTaxFields{};
    tax.total = total;
    taxHead = {};
}

void NoteRules::SalesTaxLeft() {
    // A plain number is tidied, "12.5" to "12.50". Any other text stays as typed, so that
    // ValidateNote can refuse it instead of it turning into zero unseen.
    if (const std::optional<double> amount = PlainNumber(tax.salesTax)) tax.salesTax = Amount(*amount);
    // False keeps the sales tax just typed; a recalculation from the percentage would overwrite
    // it.
    CalculateTotals(false);
}

// ---- accounts and lookups ---------------------------------------------------------

bool NoteRules::PartyLeft() {
    // An empty box may be left. That a party is required is checked only at the save, by
    // ValidateNote.
    if (header.party.empty()) {
        header.partyName.clear();
        return true;
    }
    // The upper-case code is both searched for and kept, so the note stores the code in that form.
    header.party = ToUpperAscii(header.party);
    Recordset rs = FindOpenAccount(CompanyDbOf(g_), header.party, true);
    if (rs.Eof()) {
        ShowMessage("Account No. Not Valid", Icon::None);
        header.party.clear();
        header.partyName.clear();
        // The code is already cleared here, so the rows' bills are compared with no party at all.
        DropOtherAccountsBills();
        return false;
    }
    header.partyName = rs["Accounttitle"].TextOr("");
    // Both calls read header.party, so they come after it has been accepted.
    SetRowKinds();
    DropOtherAccountsBills();
    return true;
}

// Takes over a pick from the lookup without a query of its own: PartyLookup offers only open
// debtors and creditors, the same as PartyLeft accepts.
void NoteRules::PartyChosen(const std::string& code, const std::string& title) {
    header.party = code;
    header.partyName = title;
    SetRowKinds();
    DropOtherAccountsBills();
}

void NoteRules::DropOtherAccountsBills() {
    // Kind and amount stay in the row. A row of kind "S" or "P" emptied in this way is then
    // refused by ValidateNote until a bill of the new party is picked.
    for (int r = 1; r <= LastNoteRow(); ++r)
        if (voucher::NamesOtherAccountsBill(g_, header.party, Text(ncol::kType, r), Text(ncol::kBillNo, r),
                                            Text(ncol::kBillYear, r)))
            for (int c : {ncol::kBillNo, ncol::kBillYear, ncol::kPending}) Write(c, r, "");
}

bool NoteRules::AgainstLeft() {
    if (header.against.empty()) {
        header.againstName.clear();
        return true;
    }
    header.against = ToUpperAscii(header.against);
    // Any open account will do here, unlike the party, and it has no influence on the row kinds.
    Recordset rs = FindOpenAccount(CompanyDbOf(g_), header.against, false);
    if (rs.Eof()) {
        ShowMessage("Account No. Not Valid", Icon::None);
        header.against.clear();
        header.againstName.clear();
        return false;
    }
    header.againstName = rs["Accounttitle"].TextOr("");
    return true;
}

ExtLookupRequest NoteRules::NoteLookup() const {
    ExtLookupRequest r;
    r.query.table = "CrDrNoteHdr";
    r.query.joins = {LookupJoin{"AccountMaster", "Accountcode", "CrDrNoteHdr", "AccountCode"}};
    r.query.columns = {LookupColumn{"CrDrNoteHdr", "VoucherNo", "VoucherNo", "VoucherNo", 0, false},
                       LookupColumn{"CrDrNoteHdr", "VoucherDate", "VoucherDate", "VoucherDate", 0, false},
                       LookupColumn{"CrDrNoteHdr", "RefNo", "RefNo", "RefNo", 0, false},
                       LookupColumn{"CrDrNoteHdr", "RefDate", "RefDate", "RefDate", 0, false},
                       LookupColumn{"AccountMaster", "Accounttitle", "AccountTitle", "AccountTitle", 0, false}};
    // The same limits as in DisplayHeader, year, credit flag and inward flag, so that a note
    // picked here can also be shown.
    r.query.where = {LookupCondition{"CrDrNoteHdr", "Year", LookupOp::Eq, Value(g_.gYearCode)},
                     LookupCondition{"CrDrNoteHdr", "CrDr", LookupOp::Eq, Value(kind_.credit)},
                     LookupCondition{"CrDrNoteHdr", "Inward", LookupOp::Eq, Value(kind_.inward)}};
    r.query.sortBy = {LookupField{"CrDrNoteHdr", g_.gDocSortOn != 0 ? "VoucherDate" : "VoucherNo"}};
    // One filter kind for each column, in the order of the columns above; a column added there
    // needs its kind here.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date,
                     ExtFilterKind::Text};
    return r;
}

CodeNameRequest NoteRules::PartyLookup() const { return AccountRequest(true); }
CodeNameRequest NoteRules::AgainstLookup() const { return AccountRequest(false); }

ExtLookupRequest NoteRules::TaxHeadLookup() const {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    r.query.columns = {LookupColumn{"SalesTaxMaster", "SalesTax", "SalesTax", "SalesTax", 0, false},
                       LookupColumn{"SalesTaxMaster", "Rate", "Rate", "Rate", 0, false},
                       LookupColumn{"SalesTaxMaster", "Form", "Form", "Form", 0, false},
                       LookupColumn{"SalesTaxMaster", "Surcharge", "Surcharge", "Surcharge", 0, false},
                       LookupColumn{"SalesTaxMaster", "TurnoverTax", "TurnoverTax", "TurnoverTax", 0, false},
                       LookupColumn{"SalesTaxMaster", "TaxID", "TaxID", "TaxID", 0, false}};
    // Only heads with status "Y" can be newly chosen. A stored note's head is read by its id in
    // DisplayHeader, without this condition.
    r.query.where = {LookupCondition{"SalesTaxMaster", "Status", LookupOp::Eq, Value("Y")}};
    r.query.sortBy = {LookupField{"SalesTaxMaster", "SalesTax"}};
    r.filterKinds = {ExtFilterKind::Text,   ExtFilterKind::Number, ExtFilterKind::Text,
                     ExtFilterKind::Number, ExtFilterKind::Number, ExtFilterKind::Text};
    return r;
}

// ---- numbers and display ----------------------------------------------------------

std::string NoteRules::NextNoteNumber() const { return veltrano::NextNoteNumber(CompanyDbOf(g_), kind_, g_.gYearCode); }

void NoteRules::DateLeft() {
    // Only an empty box is filled, so a number typed by the user survives leaving the date. The
    // number is a preview: AddNote draws it again inside its transaction.
    if (mode == FormMode::New && TrimBlanks(header.voucherNo).empty()) header.voucherNo = NextNoteNumber();
}

void NoteRules::ClearForm() {
    header = NoteHeaderFields{};
    // RemoveTaxHead keeps the total, which is why the total is set to zero separately afterwards.
    RemoveTaxHead();
    tax.total = "0.00";
    // Going down to no rows first discards the old cells; going straight to one row would keep the
    // contents of row 1.
    grid_.SetMaxRows(0);
    grid_.SetMaxRows(1);
    Write(ncol::kType, 1, "N");
    Write(ncol::kAmount, 1, "0");
    adjustable_ = adjusted_ = 0;
    okEnabled_ = true;
    // Without a shown note, Modify and Delete are refused until DisplayHeader has succeeded again.
    shown_.reset();
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), kDatePattern);
}

bool NoteRules::RefuseNotShown() const {
    // The box must still hold the number that was displayed. If CR/0003/07-08 was shown and
    // CR/0004/07-08 is typed over it, a save would otherwise put the first note's contents under
    // the second number.
    if (shown_ && shown_->voucherNo == header.voucherNo) return false;
    ShowMessage(kNotPresent, Icon::None);
    return true;
}

std::string NoteRules::AdjustedText() const {
    return std::string(kind_.Title()) + " is adjusted. You are not allowed to modify/delete.";
}

// Has two uses. In New it only tests whether the typed number is taken, and returns false either
// way; in the other modes it loads the note and returns true once it is shown.
bool NoteRules::DisplayHeader(std::string_view voucherNo) {
    if (voucherNo.empty()) return false;
    // A new note's number box left again (after the party, the lines) only
    // checks the number: clearing the screen first dropped all that was typed.
    if (mode != FormMode::New) ClearForm();
    header.voucherNo = std::string(voucherNo);
    Connection& db = CompanyDbOf(g_);
    // Only this screen's own kind: a note of another kind is not this
    // screen's to change.
    Recordset rs = db.Query(
        "SELECT h.*, a.\"Accounttitle\" AS partyname, b.\"Accounttitle\" AS againstname,"
        " s.\"SalesTax\" AS salestaxname, s.\"Form\" AS taxform FROM \"CrDrNoteHdr\" h"
        " INNER JOIN \"AccountMaster\" a ON a.\"Accountcode\" = h.\"AccountCode\""
        " INNER JOIN \"AccountMaster\" b ON b.\"Accountcode\" = h.\"againstcode\""
        " LEFT JOIN \"SalesTaxMaster\" s ON s.\"TaxID\" = h.\"SalesTaxID\""
        " WHERE h.\"VoucherNo\" = ? AND h.\"Year\" = ? AND h.\"CrDr\" = ? AND h.\"Inward\" = ?",
        {header.voucherNo, g_.gYearCode, kind_.credit, kind_.inward});
    // In New, finding nothing is the good outcome, a free number, so there is no message.
    if (rs.Eof()) {
        if (mode != FormMode::New) ShowMessage(kNotPresent, Icon::None);
        // The party was cleared above, so this puts the row kinds back to "N" alone.
        if (mode != FormMode::New) SetRowKinds();
        return false;
    }
    if (mode == FormMode::New) {
        ShowMessage("Voucher Number already present. Please enter valid Voucher Number", Icon::Information);
        header.voucherNo.clear();
        focus_ = CheckFocus::VoucherNo;
        return false;
    }
    // From here on the stored spelling of the number is used, also for shown_ and for reading the
    // rows.
    header.voucherNo = rs["VoucherNo"].TextOr("");
    header.date = DateOf(rs["VoucherDate"]);
    header.party = rs["AccountCode"].TextOr("");
    header.partyName = rs["partyname"].TextOr("");
    header.against = rs["againstcode"].TextOr("");
    header.againstName = rs["againstname"].TextOr("");
    header.refNo = rs["RefNo"].TextOr("");
    header.refDate = DateOf(rs["RefDate"]);
    header.narration = rs["Narration"].TextOr("");
    tax.total = Amount(rs["Total"].DoubleOr(0));
    tax.taxCode = rs["SalesTaxID"].TextOr("");
    // The head is needed again if the note is modified, for its posting account and flag. If it no
    // longer exists, head_ stays null.
    if (!tax.taxCode.empty()) {
        heads_->ReadAll(tax.taxCode, -2);
        if (heads_->Count() > 0) head_ = &heads_->Item(std::size_t{1});
    }
    taxHead = {tax.taxCode.empty() ? std::string() : rs["salestaxname"].TextOr(""), rs["taxform"].TextOr("")};
    // Percentages and amounts come from the note's own row and nothing is recalculated, so the
    // note appears as it was stored even if the head's rates have changed since. SalesTax holds
    // the percentage and SalesTaxRate the amount.
    tax.taxPercent = NumberText(rs["SalesTax"].DoubleOr(0));
    tax.salesTax = NumberText(rs["SalesTaxRate"].DoubleOr(0));
    tax.surchargePercent = Amount(rs["SurchargePercent"].DoubleOr(0));
    tax.surcharge = Amount(rs["SurchargeValue"].DoubleOr(0));
    tax.turnoverPercent = Amount(rs["TotaxPercent"].DoubleOr(0));
    tax.turnoverTax = Amount(rs["TotaxValue"].DoubleOr(0));
    adjustable_ = rs["AdjustableAmt"].DoubleOr(0);
    adjusted_ = rs["AdjustedAmt"].DoubleOr(0);
    // The change count read with the note goes into the later Modify or Delete, which uses it to
    // notice that someone else has saved the note in between.
    shown_ = Shown{header.voucherNo, rs["ChangeCount"].IntOr(0)};

    Recordset rows = db.Query(
        "SELECT * FROM \"CrDrNoteDtl\" WHERE \"VoucherNo\" = ? AND \"Year\" = ? ORDER BY \"EntryNo\"",
        {header.voucherNo, g_.gYearCode});
    // The former redraw state is put back at the end, so a caller that had already switched
    // drawing off keeps it off.
    const bool redraw = grid_.Redraw();
    grid_.SetRedraw(false);
    grid_.SetMaxRows(0);
    for (int r = 1; !rows.Eof(); rows.MoveNext(), ++r) {
        grid_.SetMaxRows(r);
        // A null year is left blank; read as a number it would show 0 as if it were a year.
        auto number = [&](const char* column) {
            return rows[column].IsNull() ? std::string() : NumberText(rows[column].AsDouble());
        };
        Write(ncol::kType, r, rows["SorP"].TextOr(""));
        Write(ncol::kBillNo, r, rows["PVoucherNo"].TextOr(""));
        Write(ncol::kBillYear, r, number("PVYear"));
        Write(ncol::kPending, r, rows["PVAmount"].IsNull() ? std::string() : Amount(rows["PVAmount"].AsDouble()));
        Write(ncol::kRefNo, r, rows["RefNo"].TextOr(""));
        Write(ncol::kParticulars, r, rows["Particulars"].TextOr(""));
        Write(ncol::kAmount, r, rows["Amount"].IsNull() ? std::string() : Amount(rows["Amount"].AsDouble()));
    }
    const int entry = grid_.MaxRows() + 1;
    grid_.SetMaxRows(entry);
    Write(ncol::kType, entry, "N");
    Write(ncol::kAmount, entry, "0");
    grid_.SetRedraw(redraw);

    if (mode == FormMode::Modify || mode == FormMode::Delete) {
        // A note that later vouchers have settled against is shown but cannot be confirmed: with
        // 200.00 of 500.00 adjusted, OK is disabled. The saves repeat the check on the stored
        // amount.
        okEnabled_ = CompareAmounts(adjusted_, 0) <= 0;
        if (!okEnabled_) ShowMessage(AdjustedText(), Icon::Information);
    }
    SetRowKinds();
    return true;
}

// ---- saving -------------------------------------------------------------------

bool NoteRules::Ok() {
    // The number is handed over as a function because savedNo_ gets its value only during the
    // save.
    return voucher::RunOk(mode,
                          {[&] { return AddNote(); }, [&] { return ModifyNote(); }, [&] { return DeleteNote(); },
                           [&] { return savedNo_; }, [&] { ClearForm(); }},
                          afterSave);
}

bool NoteRules::ValidateNote() {
    focus_ = CheckFocus::None;
    // Returns false in every case, so that a check can show its message, set the focus and leave
    // in one statement.
    auto refuse = [&](const std::string& text, CheckFocus focus) {
        ShowMessage(text, Icon::Information);
        focus_ = focus;
        return false;
    };
    if (mode == FormMode::Modify && !voucher::MayChange(g_)) return false;
    if (TrimBlanks(header.voucherNo).empty()) return refuse("Please Enter A Valid Voucher No.", CheckFocus::VoucherNo);
    if (!header.date) return refuse("Please Enter A Valid Date.", CheckFocus::Date);
    // Only the days are compared, so a time of day does not matter, and both the first and the
    // last day of the year are allowed.
    if (header.date->DateOnly() < g_.gFYFrom.DateOnly() || header.date->DateOnly() > g_.gFYTo.DateOnly())
        return refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText(), CheckFocus::Date);
    if (header.party.empty()) return refuse("Please Enter A Valid Party", CheckFocus::Party);
    if (header.against.empty()) return refuse("Please Enter A Valid Against Code", CheckFocus::Against);
    // False keeps typed tax amounts, so the checks below see what the user sees. It must precede
    // the test of the total, which it brings up to date.
    CalculateTotals(false);
    if (tax.total == "0.00") return refuse("Cannot Create Transactions With Zero (0.00) Amount !", CheckFocus::Grid);
    // The tax is taken out of the note's total (entry 2 is the total less the
    // tax): typed surcharge or turnover-tax amounts that are negative or
    // exceed it would post an amount below zero.
    // A tax box that is typed in must hold a number and nothing else; empty
    // is none.
    const double noteTotal = RoundPaiseHalfAway(NumberIn(tax.total));
    for (const std::string* typed : {&tax.surchargePercent, &tax.turnoverPercent, &tax.salesTax, &tax.surcharge,
                                     &tax.turnoverTax}) {
        // "12abc" gives no number and is refused, as is "-1". NumberIn alone would read the first
        // as 0 and store it without a word.
        const std::optional<double> amount =
            TrimAsciiSpace(*typed).empty() ? std::optional<double>(0) : PlainNumber(*typed);
        if (!amount || CompareAmounts(*amount, 0) < 0)
            return refuse("Please Enter Tax Amounts Of 0.00 Or More", CheckFocus::None);
    }
    // Tax equal to the total passes and leaves entry 2 at zero: 100.00 on a total of 100.00 is
    // accepted, 100.01 is refused.
    if (CompareAmounts(NoteTaxAmount(tax), noteTotal) > 0)
        return refuse("Sales Tax, Surcharge And Turnover Tax Together Cannot Exceed The Total Of " + Amount(noteTotal),
                      CheckFocus::None);

    // The party's bills, read once.
    struct Bill {
        std::string kind, number;
        std::int64_t year;
    };
    std::vector<Bill> bills;
    Connection& db = CompanyDbOf(g_);
    // Not limited to the open year, because a note may settle a bill of an earlier one; the row's
    // own year tells them apart.
    for (Recordset rs = db.Query("SELECT \"InvoiceNo\", \"Year\" FROM \"InvoiceHeader\" WHERE \"PartyCode\" = ?",
                                 {header.party});
         !rs.Eof(); rs.MoveNext())
        bills.push_back({"S", rs.Field(0).TextOr(""), rs.Field(1).IntOr(0)});
    for (Recordset rs = db.Query("SELECT \"PNumber\", \"Year\" FROM \"PurchaseHeader\" WHERE \"PartyCode\" = ?",
                                 {header.party});
         !rs.Eof(); rs.MoveNext())
        bills.push_back({"P", rs.Field(0).TextOr(""), rs.Field(1).IntOr(0)});

    for (int r = 1; r <= LastNoteRow(); ++r) {
        const std::string kind = Text(ncol::kType, r);
        if (kind == "S" || kind == "P") {
            const std::string number = Text(ncol::kBillNo, r);
            const auto year = static_cast<std::int64_t>(NumberIn(Text(ncol::kBillYear, r)));
            bool found = false;
            // Kind, number and year must all agree, so an invoice and a purchase bill with the
            // same number are not taken for each other.
            for (const Bill& b : bills) found = found || (b.kind == kind && b.number == number && b.year == year);
            if (!found) {
                grid_.SetActiveCell(ncol::kType, r);
                return refuse("Voucher Number In Row " + SignedNumberText(r) + " Does Not Belong To Party : " +
                                  header.party,
                              CheckFocus::Grid);
            }
        }
        // The rounded amount counts: 0.004 becomes 0.00 and is refused, and so are an empty cell
        // and text that is not a number.
        if (CompareAmounts(RoundPaiseHalfAway(NumberIn(Text(ncol::kAmount, r))), 0) == 0) {
            grid_.SetActiveCell(ncol::kAmount, r);
            return refuse("Please Enter Amount > 0.00 In Row " + SignedNumberText(r), CheckFocus::Grid);
        }
    }
    return true;
}

namespace {

// Figured once from the tax fields before the transaction opens, since none of it depends on the
// number drawn there.
struct NoteAmounts {
    double total = 0;
    double tax = 0;
    bool taxPosted = false;  // the head posts its tax as entry 3
    std::string taxAccount;
};

NoteAmounts AmountsOf(const NoteTaxFields& tax, const clsTax* head) {
    NoteAmounts a;
    a.total = RoundPaiseHalfAway(NumberIn(tax.total));
    a.tax = NoteTaxAmount(tax);
    // The tax amount is filled in even when the head does not post it apart; this flag decides
    // whether it gets an entry of its own.
    a.taxPosted = head && head->PostTxn == "Y";
    if (head) a.taxAccount = head->PostTxnAccCode;
    return a;
}

ZRTRANS::BillEntries EntriesOf(const std::string& number, const Date& date, const NoteHeaderFields& h,
                               const NoteAmounts& a, const NoteKind& kind) {
    // AddNote and ModifyNote both build their postings here, so a modified note is posted in the
    // same form as a new one.
    ZRTRANS::BillEntries e;
    e.voucherNo = number;
    e.voucherDate = date;
    e.voucherType = kind.Letter();
    e.partyCredit = kind.credit;
    e.partyAccount = h.party;
    e.againstAccount = h.against;
    e.total = a.total;
    e.tax = a.tax;
    e.taxPostedApart = a.taxPosted;
    e.taxAccount = a.taxAccount;
    return e;
}

// Needs a header that has passed ValidateNote, since the date is used without a test. `adjusted`
// is 0 for a new note and the amount just read from the table for a modified one.
daCrDrtNoteHdr HeaderRow(const NoteRules& n, const NoteHeaderFields& h, const NoteTaxFields& tax, int year,
                         double adjusted) {
    const clsTax* head = n.TaxHead();
    daCrDrtNoteHdr row;
    row.voucherno = h.voucherNo;
    row.Year = year;
    row.voucherdate = FormatDate(*h.date, kDatePattern);
    row.accountcode = h.party;
    row.againstcode = h.against;
    row.Inward = n.Kind().inward;
    row.crdr = n.Kind().credit;
    row.RefNo = h.refNo;
    row.RefDate = h.refDate ? FormatDate(*h.refDate, kDatePattern) : std::string();
    row.Total = RoundPaiseHalfAway(NumberIn(tax.total));
    row.SalesTaxId = head ? head->TaxID : std::string();
    // The percentages are taken from the head, not from the boxes, and are 0 without a head. The
    // column names are easily confused: SalesTax takes the rate, and SalesTaxRate below takes the
    // amount, as DisplayHeader reads them.
    row.SalesTax = head ? head->TaxRate : 0;
    row.SalesTaxDesc = head ? head->TaxDescription : std::string("0");
    row.surchargepercent = head ? head->Surcharge : 0;
    row.totaxpercent = head ? head->TurnoverTax : 0;
    row.SalesTaxRate = NumberIn(tax.salesTax);
    row.surchargevalue = NumberIn(tax.surcharge);
    row.totaxvalue = NumberIn(tax.turnoverTax);
    row.TaxAccount = head ? head->PostTxnAccCode : std::string();
    row.Narration = h.narration;
    row.Adjustableamt = n.AdjustableAmt();
    row.Adjustedamt = adjusted;
    return row;
}

// Stores and settles the grid's rows as rows 1 to n of the note; the first
// refused row stops the save.
std::optional<voucher::Refusal> WriteRows(const ZRGBL& g, Connection& db, const NoteRules& n) {
    const auto holder = CompanyHolder(g);
    // One object serves all rows, so each field that differs between rows must be assigned on
    // every turn, or it would carry over from the row before.
    daCrDrNoteDtl row;
    row.voucherno = n.header.voucherNo;
    row.Year = g.gYearCode;
    row.voucherdate = FormatDate(*n.header.date, kDatePattern);
    row.crdr = n.Kind().credit;
    for (int r = 1; r <= n.LastNoteRow(); ++r) {
        // Rows are numbered from 1 in grid order, and DisplayHeader sorts by this number to show
        // them in the same order again.
        row.EntryNo = r;
        row.SorP = n.Text(ncol::kType, r);
        row.PVoucherNo = n.Text(ncol::kBillNo, r);
        row.PVYear = static_cast<std::int32_t>(NumberIn(n.Text(ncol::kBillYear, r)));
        row.PVAmount = RoundPaiseHalfAway(NumberIn(n.Text(ncol::kPending, r)));
        row.RefNo = n.Text(ncol::kRefNo, r);
        row.Particulars = n.Text(ncol::kParticulars, r);
        row.amount = RoundPaiseHalfAway(NumberIn(n.Text(ncol::kAmount, r)));
        InsertRow(holder.get(), row);
        // What is settled is the row's amount, not the bill's pending amount. The row number goes
        // along as text.
        const SettlementResult settled =
            BillSettlement::Apply(db, {row.SorP, row.PVoucherNo, row.PVYear, row.amount, n.header.party}, SignedNumberText(r),
                                  SettlingKinds::InvoicesAndBills);
        if (settled.Refused()) return voucher::Refusal{settled.message};
    }
    return std::nullopt;
}

// Inside a Modify or Delete: the note's adjusted amount read again under
// its row's lock; a note that later vouchers settled against is refused.
std::optional<voucher::Refusal> RefuseAdjusted(Connection& db, std::string_view voucherNo, int year,
                                               const std::string& text, double& adjusted) {
    // The lock clause comes from the dialect. It keeps the amount from changing between this check
    // and the rest of the save.
    Recordset rs = db.OpenRecordset(
        "SELECT \"AdjustedAmt\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = ? AND \"Year\" = ?" +
            std::string(Dialect(db).ForUpdate()),
        {std::string(voucherNo), year}, RecordsetType::Snapshot);
    if (rs.Eof()) return voucher::Refusal{kNotPresent};
    // Handed back so that ModifyNote writes the stored amount into the header, not the one read
    // when the note was displayed.
    adjusted = rs["AdjustedAmt"].DoubleOr(0);
    if (CompareAmounts(adjusted, 0) > 0) return voucher::Refusal{text, Icon::Information};
    return std::nullopt;
}

}  // namespace

bool NoteRules::AddNote() {
    if (!ValidateNote()) return false;
    // The question comes before the transaction; the number is drawn again
    // inside it.
    const std::string typed(TrimBlanks(header.voucherNo));
    // Compared with the box to see whether the user wants another number. If the box shows
    // CR/0005/07-08 and another clerk has saved that one meanwhile, next is CR/0006/07-08 and the
    // question appears. On No the typed number is kept, and the save then refuses it as present.
    const std::string next = NextNoteNumber();
    bool automatic = typed.empty() || typed == next;
    if (!automatic)
        automatic = Ask("Number displayed/entered in Voucher Number field is different from Auto Generated Number. "
                        "\nDisplayed/Entered No.: " +
                            header.voucherNo + "\nNew Document No.: " + next +
                            "\nDo you want to use Auto Generated Number?",
                        Buttons::YesNo, Answer::Yes, Icon::Question) == Answer::Yes;
    const NoteAmounts amounts = AmountsOf(tax, head_);
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        if (automatic) {
            // The number goes into the header because HeaderRow and WriteRows take it from there.
            header.voucherNo = veltrano::NextNoteNumber(db, kind_, g_.gYearCode);
        } else {
            header.voucherNo = typed;
            // A change count that can be read means that a note with this number and year exists,
            // of whatever kind.
            if (ReadChangeCount(db, daCrDrtNoteHdr::kTable, HeaderKey(typed, g_.gYearCode)))
                return voucher::Refusal{voucher::kAlreadyPresent, Icon::Information};
        }
        savedNo_ = header.voucherNo;
        const Date date = *header.date;
        InsertRow(CompanyHolder(g_).get(), HeaderRow(*this, header, tax, g_.gYearCode, 0));
        ZRTRANS::PostBillEntries(g_, EntriesOf(savedNo_, date, header, amounts, kind_));
        // The header and the postings are already written at this point, so a refused row has to
        // end the save through RunSave and not merely be skipped.
        if (auto refused = WriteRows(g_, db, *this)) return refused;
        ZRTRANS::WriteEventLog(g_, kind_.ProgramId(), savedNo_, "1", "A", "", ZRTRANS::kRecordAdded);
        return std::nullopt;
    }, voucher::ShowSignedSaveFailure);
}

bool NoteRules::ModifyNote() {
    // RefuseNotShown also guarantees that shown_ has a value, on which the use of its change count
    // below relies.
    if (!ValidateNote() || RefuseNotShown()) return false;
    const NoteAmounts amounts = AmountsOf(tax, head_);
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        // First: the note stays locked for the rest of the save, and a second
        // clerk's save of it waits and is then refused.
        if (!StepChangeCount(db, daCrDrtNoteHdr::kTable, HeaderKey(header.voucherNo, g_.gYearCode),
                             shown_->changeCount))
            return voucher::Refusal{kNotPresent};
        double adjusted = 0;
        // The disabled OK is not enough: another voucher may have settled against the note since
        // it was displayed.
        if (auto refused = RefuseAdjusted(db, header.voucherNo, g_.gYearCode, AdjustedText(), adjusted))
            return refused;
        savedNo_ = header.voucherNo;
        const Date date = *header.date;
        UpdateRow(CompanyHolder(g_).get(), HeaderRow(*this, header, tax, g_.gYearCode, adjusted));
        ZRTRANS::RewriteBillEntries(g_, EntriesOf(savedNo_, date, header, amounts, kind_));
        // The old rows' settlements are taken back before the new ones are applied, or a bill
        // would be settled twice. A row changed from 300.00 to 200.00 first returns 300.00 to the
        // bill and then takes 200.00.
        BillSettlement::ReverseVoucherRows(db, BillLookupType::Note, savedNo_, g_.gYearCode,
                                           SettlingKinds::InvoicesAndBills);
        if (auto refused = WriteRows(g_, db, *this)) return refused;
        ZRTRANS::WriteEventLog(g_, kind_.ProgramId(), savedNo_, "1", "M", "", ZRTRANS::kRecordModified);
        return std::nullopt;
    }, voucher::ShowSignedSaveFailure);
}

bool NoteRules::DeleteNote() {
    const std::optional<std::string> reason = voucher::AskDeleteReason(g_);
    // The reason is asked for first, and without one nothing is checked or deleted. The displayed
    // note then passes the same checks as before a Modify.
    if (!reason || !ValidateNote() || RefuseNotShown()) return false;
    // Failures here reach OK's own handler.
    return voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<voucher::Refusal> {
            double adjusted = 0;
            // The adjusted amount is only tested here; unlike in ModifyNote, its value is not
            // needed afterwards.
            if (auto refused = RefuseAdjusted(db, header.voucherNo, g_.gYearCode, AdjustedText(), adjusted))
                return refused;
            savedNo_ = header.voucherNo;
            // Carries the change count from the display, so DeleteStoredVoucher can tell a note
            // that was saved again in the meantime.
            const voucher::StoredVoucher stored{daCrDrtNoteHdr::kTable,      header.voucherNo,
                                                g_.gYearCode,                shown_->changeCount,
                                                header.date.value_or(Date()), kind_.Letter(),
                                                BillLookupType::Note,        kind_.ProgramId(),
                                                SettlingKinds::InvoicesAndBills};
            // The callback removes the header row when the shared routine calls for it, and fills
            // in only the number and year that identify the row.
            return voucher::DeleteStoredVoucher(g_, db, stored, [&] {
                daCrDrtNoteHdr row;
                row.voucherno = header.voucherNo;
                row.Year = g_.gYearCode;
                DeleteRow(CompanyHolder(g_).get(), row);
            }, *reason, kNotPresent);
        },
        voucher::ShowOkFailure);
}

}  // namespace veltrano

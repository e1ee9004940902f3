/*
 * Keeps the working state of a quotation being entered or shown (header fields, an item grid, two
 * terms grids, two pick lists) and carries it through editing, display, checking and storage. Load
 * comes first, because the column layout, the numbering and the checks lean on the settings and
 * lists it reads. An edited cell passes through ItemCellChanged to the line's figures and on to
 * the totals, while a display fills the same fields from the database and notes the id and change
 * count that a later change or deletion works on. The grids end in an entry row that is not part
 * of the quotation, so row loops stop before it. Ok picks adding, modifying or deleting by mode,
 * and the writes of each run as one unit inside voucher::RunSave.
 */
#include "app/sales/QuotationRules.h"

#include <algorithm>

#include "app/core/CompanyDbAccess.h"
#include "app/core/SaveFrame.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRTRANS.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/QuotationAmounts.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/DocumentIds.h"
#include "data/core/daWriter.h"
#include "data/sales/QuotationReader.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// Why a save of a quotation stopped short of its commit.
enum class SaveStop { Gone };

// A quotation moves no stock, balance or bill and no next year takes one,
// so a save in a year already carried forward is told that the next year
// takes nothing of it. A
// failure is OK's to show, as for every other failure of the screen: the
// frame hands it on once the save has rolled back and the screen is put
// back.
voucher::SaveFrame QuotationSaveFrame(std::function<void()> rolledBack) {
    return voucher::SaveFrame::HandingOnFailures(std::move(rolledBack), false);
}

constexpr const char* kNotFound = "Quotaion does not exists";
constexpr const char* kModifyGone = "Quotaion doesn't exist";
constexpr const char* kDeleteGone = "Quotation doesn't exist";
constexpr const char* kTooManyRows = "A quotation holds at most 999 lines and 999 terms.";
// These codes are stored in AttributeType of the term rows. When read back, "CT" goes to the
// commercial grid and any other value to the payment grid, so changing a code here would misplace
// terms already stored.
constexpr const char* kCommercial = "CT";
constexpr const char* kPayment = "PT";

// One entry of the constructor's column table. Entries are matched to columns by position, so
// their order has to follow the qcol numbers.
struct ItemColumn {
    const char* heading;
    GridCellKind kind;
    double width;
    bool hidden;
    bool locked;
};

// The grid's row numbers in messages keep the sign position: " 2".
std::string RowText(int row) { return " " + std::to_string(row); }

// The leading number of a cell's text; empty or other text gives 0.
double CellNumber(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }

// Appends a fresh entry row. The former last row then counts as a row of the quotation, because
// the loops run to MaxRows() - 1.
void Grow(GridModel& grid) { grid.SetMaxRows(grid.MaxRows() + 1); }

// Gives the zero-based position of the first entry with this itemData. The -1 for a missing value
// means nothing chosen: ValidateQuotation refuses that for the signatory, while HeaderRow stores
// it as 0 for the inquiry mode.
int IndexOfItemData(const ComboList& list, std::int32_t itemData) {
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].itemData == itemData) return static_cast<int>(i);
    return -1;
}

// A default Date in a stored row stands for no date. HeaderRow writes it the same way through
// value_or(Date()), so an empty reference or due date survives being saved and shown again.
std::optional<Date> StoredDate(const Date& d) {
    if (d == Date()) return std::nullopt;
    return d.DateOnly();
}

void SetupTerms(GridModel& grid, const char* heading, double width) {
    grid.SetHeading(1, heading);
    grid.SetCellKind(1, kGridAll, GridCellKind::Text(255));
    grid.SetColumnWidth(1, width);
}

}  // namespace

// The grids start with a single row, their entry row. Columns that depend on the company settings
// get their final visibility in Load, as no settings have been read yet.
QuotationRules::QuotationRules(ZRGBL& g) : g_(g), items_(qcol::kCount, 1), cterms_(1, 1), pterms_(1, 1) {
    const ItemColumn columns[qcol::kCount] = {
        {"Item Code", GridCellKind::Text(35), 11, false, false},
        {"Name", GridCellKind::Text(50), 20, true, true},
        {"Narration", GridCellKind::Text(255, true), 20, true, false},
        {"Basic Specs", GridCellKind::Text(255, true), 20, true, true},
        {"Addl. Specs", GridCellKind::Text(255, true), 20, true, true},
        // Sales ahead of receipts give a negative stock, shown as it is.
        {"Bal Qty", GridCellKind::Number(2, -99999999.99, 99999999.99), 9, false, true},
        {"Qty", GridCellKind::Number(2, 0, 999999.99), 7.12, false, false},
        {"Per", GridCellKind::Number(2, 0, 99999999.99), 5.875, false, false},
        {"Unit", GridCellKind::Text(10), 4.87, false, true},
        {"Rate", GridCellKind::Number(2, 0, 999999.99), 7.12, false, false},
        {"Disc%", GridCellKind::Number(2, 0, 100), 5, false, false},
        {"AfterDisc", GridCellKind::Number(2, 0, 99999999.99), 7, false, true},
        {"SC", GridCellKind::Number(2, 0, 100), 4, false, false},
        {"ED%", GridCellKind::Number(2, 0, 100), 4, false, false},
        {"Amount", GridCellKind::Number(2, -999999999999.99, 999999999999.99), 11, false, true},
    };
    // Grid columns count from 1 and the table from 0, so column 1 takes columns[0]. The locked,
    // grey columns are those the code fills itself from the item master, the stock or ComputeLine.
    for (int c = 1; c <= qcol::kCount; ++c) {
        const ItemColumn& col = columns[c - 1];
        items_.SetHeading(c, col.heading);
        items_.SetCellKind(c, kGridAll, col.kind);
        items_.SetColumnWidth(c, col.width);
        items_.SetColumnHidden(c, col.hidden);
        if (col.locked) {
            items_.SetLocked(c, kGridAll, true);
            items_.SetColors(c, kGridAll, std::nullopt, 0xC0C0C0u);
        }
    }
    SetupTerms(cterms_, "Commercial Terms", 65.5);
    SetupTerms(pterms_, "Payment Terms", 65.37);
    signatories.dropDownList = true;
    inqModes.dropDownList = true;
}

// ---- load, settings and clearing ----------------------------------------------

void QuotationRules::Load(bool showAfterDisc) {
    // The settings have to be read before SetItemColumns, which decides from them which columns to
    // show.
    GetQuotationParameters();
    FillAttributeCombo(g_, signatories, "SG");
    FillAttributeCombo(g_, inqModes, "IQ");
    SetItemColumns(showAfterDisc);
    header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
}

// Reads the settings again without touching the grid. After a change of the line-level settings,
// SetItemColumns has to run as well for the columns to follow.
void QuotationRules::GetQuotationParameters() { settings = ReadQuotationSettings(CompanyDbOf(g_)); }

// Hiding a column leaves its cells in place, and ComputeLine goes on reading them. Per, for one,
// is still filled from the item master and checked by ValidateQuotation while its column is
// hidden.
void QuotationRules::SetItemColumns(bool showAfterDisc) {
    auto show = [&](int col, bool on, double width) {
        items_.SetColumnHidden(col, !on);
        if (on) items_.SetColumnWidth(col, width);
    };
    show(qcol::kDisc, settings.lineLevelDisc, 5);
    show(qcol::kSurcharge, settings.lineLevelSurcharge, 4);
    show(qcol::kAfterDisc, showAfterDisc, 7);
    show(qcol::kPer, settings.perUOMReqd, 5.875);
}

// Going through zero rows is what drops the old text. Setting the new count directly would keep
// the contents of the rows that remain.
void QuotationRules::ResetGrid(GridModel& grid, int rows) {
    grid.SetMaxRows(0);
    grid.SetMaxRows(rows);
}

// Resets the fields for every mode, but the default terms, print texts and narration are taken
// over in New mode alone, since the other modes get their terms from a stored quotation.
void QuotationRules::ClearFields() {
    quotationId.clear();
    // Belongs to quotationId and is reset with it. With the id empty, a modification or deletion
    // stops as Gone before it writes anything.
    shownChangeCount_ = 0;
    header = QuotationHeaderFields{};
    header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
    ResetGrid(items_, 1);
    items_.SetText(qcol::kQty, 1, "0.00", GridModel::Notify::No);
    items_.SetText(qcol::kRate, 1, "0.00", GridModel::Notify::No);
    totalQty_ = totalAmt_ = "0.00";
    ResetGrid(cterms_, 1);
    ResetGrid(pterms_, 1);
    // Without a readDefaults callback the defaults are empty: no terms, and the first signatory in
    // the list.
    const QuotationDefaults defaults = readDefaults ? readDefaults() : QuotationDefaults{};
    // A stored position outside the list (signatories removed since) selects
    // nothing; the clearing goes on, so no field keeps the last quotation's.
    if (!signatories.entries.empty()) {
        // The default is a position in the list, not an itemData. With four entries, an empty text
        // selects 0, "3" the last one, and "4" or "-1" nothing. The range is tested on the double,
        // before the cast, because a huge stored number would not fit an int.
        const double position = defaults.signatory.empty() ? 0 : Val(defaults.signatory);
        const bool inside = position >= 0 && position < static_cast<double>(signatories.entries.size());
        signatories.selected = inside ? static_cast<int>(position) : -1;
    }
    inqModes.selected = -1;
    if (mode != FormMode::New) return;
    // The stored count takes in the entry row, whose text is not stored; a
    // grid always keeps at least its entry row.
    auto fill = [&](GridModel& grid, const std::vector<std::string>& rows) {
        // Stored rows "A", "B" and "" give three rows, the last being the entry row. An empty list
        // still gives one row, through the max.
        ResetGrid(grid, std::max<int>(1, static_cast<int>(rows.size())));
        for (std::size_t i = 0; i < rows.size(); ++i)
            grid.SetText(1, static_cast<int>(i) + 1, rows[i], GridModel::Notify::No);
    };
    fill(cterms_, defaults.commercialTerms);
    fill(pterms_, defaults.paymentTerms);
    header.printHeader = defaults.header;
    header.printFooter = defaults.footer;
    // FillItemRow puts this text into the narration of each newly entered item.
    defaultNarration = defaults.narration;
}

// The callback runs after the reset, so whatever it reads from this object is already the cleared
// state.
void QuotationRules::ClearScreen() {
    ClearFields();
    if (cleared) cleared();
}

// ---- the item grid ---------------------------------------------------------------

void QuotationRules::WriteNumber(int col, int row, double value) {
    items_.SetValue(col, row, value, GridModel::Notify::No);
}

// Entry point for an edit in the item grid. A code entered in the last row first adds a new entry
// row, so that the edited row counts as a line when the totals are taken. Columns that don't enter
// the figures, such as the narration, return early. The result of FillItemRow is not tested,
// because a refused code has zeroed the rate and the line must be computed again just the same.
void QuotationRules::ItemCellChanged(int col, int row) {
    if (filling_ || row < 1) return;
    if (col == qcol::kItemCode) {
        if (row == items_.MaxRows()) Grow(items_);
        FillItemRow(row, items_.Text(qcol::kItemCode, row));
    } else if (col != qcol::kQty && col != qcol::kPer && col != qcol::kRate && col != qcol::kDisc &&
               col != qcol::kSurcharge && col != qcol::kED) {
        return;
    }
    ComputeLine(row);
    CalculateTotals();
}

// Fills a row from the item master. An empty code returns true and leaves the other cells as they
// are; an unknown one shows a message, blanks the row's item data, points the focus at the code
// cell and returns false.
bool QuotationRules::FillItemRow(int row, std::string_view itemCode) {
    if (itemCode.empty()) return true;
    using N = GridModel::Notify;
    items_.SetText(qcol::kItemCode, row, ToUpperAscii(itemCode), N::No);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"ItemCode\", \"ItemDesc\", \"BasicSpecs\", \"AddlSpecs\", \"UOM\", \"Price\", \"PerUOM\""
        " FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
        {std::string(itemCode)});
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        for (int c : {qcol::kItemCode, qcol::kName, qcol::kNarration, qcol::kBasicSpecs, qcol::kAddlSpecs,
                      qcol::kUnit})
            items_.SetText(c, row, "", N::No);
        // Quantity, discount, surcharge and ED keep what was typed, so the clerk need only correct
        // the code.
        for (int c : {qcol::kBalQty, qcol::kRate, qcol::kPer}) items_.SetText(c, row, "0", N::No);
        focus_ = QuotationFocus::ItemGrid;
        focusCol_ = qcol::kItemCode;
        focusRow_ = row;
        return false;
    }
    // From here on the master's own spelling of the code is used, for the cell and for the stock
    // lookup, so the saved line carries the code as ItemMaster has it.
    const std::string code = rs["ItemCode"].TextOr("");
    items_.SetText(qcol::kItemCode, row, code, N::No);
    items_.SetText(qcol::kName, row, rs["ItemDesc"].TextOr(""), N::No);
    items_.SetText(qcol::kNarration, row, defaultNarration, N::No);
    items_.SetText(qcol::kBasicSpecs, row, rs["BasicSpecs"].TextOr(""), N::No);
    items_.SetText(qcol::kAddlSpecs, row, rs["AddlSpecs"].TextOr(""), N::No);
    WriteNumber(qcol::kBalQty, row, GetStockInHand(g_, code, 1, ""));
    items_.SetText(qcol::kUnit, row, rs["UOM"].TextOr(""), N::No);
    WriteNumber(qcol::kRate, row, rs["Price"].DoubleOr(0));
    WriteNumber(qcol::kPer, row, rs["PerUOM"].DoubleOr(0));
    return true;
}

// Writes the two derived cells of a row from its six entered figures. It does not touch the
// totals, so a caller has to run CalculateTotals afterwards.
void QuotationRules::ComputeLine(int row) {
    const auto figures = QuotationLineFigures(
        CellNumber(items_, qcol::kQty, row), CellNumber(items_, qcol::kPer, row),
        CellNumber(items_, qcol::kRate, row), CellNumber(items_, qcol::kDisc, row),
        CellNumber(items_, qcol::kSurcharge, row), CellNumber(items_, qcol::kED, row));
    // The derived cells are blanked rather than left with their former values. CellNumber reads a
    // blank as 0, so such a line adds nothing to the total amount.
    if (!figures) {
        items_.SetText(qcol::kAfterDisc, row, "", GridModel::Notify::No);
        items_.SetText(qcol::kAmount, row, "", GridModel::Notify::No);
        return;
    }
    WriteNumber(qcol::kAfterDisc, row, figures->afterDiscRate);
    WriteNumber(qcol::kAmount, row, figures->amount);
}

// Sums the cells as they are shown, so the totals agree with the figures on the screen. Amounts of
// 100.50, blank and 20.00 give "120.50". The result goes to totalQty_ and totalAmt_;
// header.quotationValue, which HeaderRow stores, is not changed here.
void QuotationRules::CalculateTotals() {
    double qty = 0;
    double amount = 0;
    for (int r = 1; r <= LastItemRow(); ++r) {
        qty += CellNumber(items_, qcol::kQty, r);
        amount += CellNumber(items_, qcol::kAmount, r);
    }
    totalQty_ = FormatNumber(qty, "0.00");
    totalAmt_ = FormatNumber(amount, "0.00");
}

// Opens an empty line above the given row. The grid grows first because the insertion pushes rows
// down within the row limit, and the last one would otherwise be lost. With three rows and an
// insertion at 2, the old rows 2 and 3 become 3 and 4. A row outside the grid is ignored.
void QuotationRules::AddItemRowAt(int row) {
    if (row < 1 || row > items_.MaxRows()) return;
    Grow(items_);
    items_.InsertRows(row, 1);
    items_.SetActiveCell(qcol::kItemCode, row);
}

// The totals are taken again when RemoveInvoiceLine reports that it removed the row; otherwise the
// lines are as they were.
void QuotationRules::DeleteItemRowAt(int row) {
    if (RemoveInvoiceLine(items_, row, qcol::kItemCode)) CalculateTotals();
}

void QuotationRules::CtrlDeleteItemRow(int row) {
    if (row < 1 || row > items_.MaxRows()) return;
    // DeleteRows moves the later rows up but leaves the row count, so the limit is lowered to drop
    // the spare row at the bottom. Deleting row 2 of 4 leaves old rows 3 and 4 as 2 and 3, with
    // the entry row still last.
    if (row < items_.MaxRows()) {
        items_.DeleteRows(row, 1);
        items_.SetMaxRows(items_.MaxRows() - 1);
    } else {
        // The entry row: deleting it leaves it empty in its place.
        items_.DeleteRows(row, 1);
    }
    CalculateTotals();
}

// On shows the narration and hides the other three text columns; off hides all four.
// ShowCompleteSpecs sets the same columns, so whichever of the two ran last decides what is seen.
void QuotationRules::ShowNarrationOnly(bool on) {
    for (int c : {qcol::kName, qcol::kNarration, qcol::kBasicSpecs, qcol::kAddlSpecs})
        items_.SetColumnHidden(c, !(on && c == qcol::kNarration));
    if (on) items_.SetColumnWidth(qcol::kNarration, 20);
}

void QuotationRules::ShowCompleteSpecs(bool on) {
    for (int c : {qcol::kName, qcol::kNarration, qcol::kBasicSpecs, qcol::kAddlSpecs}) {
        items_.SetColumnHidden(c, !on);
        if (on) items_.SetColumnWidth(c, 20);
    }
}

// ---- the terms grids ---------------------------------------------------------------

void QuotationRules::TermChanged(TermKind kind, int row) {
    GridModel& grid = Terms(kind);
    // Text in the entry row turns it into a term, so a new entry row has to follow. Without it the
    // loops that stop before the last row would leave the new term out.
    if (row == grid.MaxRows()) Grow(grid);
}

void QuotationRules::AddTermRowAt(TermKind kind, int row) {
    GridModel& grid = Terms(kind);
    if (row < 1 || row > grid.MaxRows()) return;
    Grow(grid);
    grid.InsertRows(row, 1);
    grid.SetActiveCell(1, row);
}

void QuotationRules::DeleteTermRowAt(TermKind kind, int row) { RemoveInvoiceLine(Terms(kind), row, 1); }

void QuotationRules::CtrlDeleteTermRow(TermKind kind, int row) {
    GridModel& grid = Terms(kind);
    // A row before the last is removed. The last row is emptied when it is also the first; an
    // entry row below other terms matches neither branch and stays as it is.
    if (row >= 1 && row < grid.MaxRows()) {
        DeleteTermRowAt(kind, row);
    } else if (row == 1) {
        ResetGrid(grid, 1);
    }
}

void QuotationRules::InsertTermAt(TermKind kind, int row, std::string_view text) {
    GridModel& grid = Terms(kind);
    // A row outside the grid means the entry row, so the text lands after the existing terms. With
    // three rows and row 0 given, the text goes into row 3 and the entry row becomes row 4.
    if (row < 1 || row > grid.MaxRows()) row = grid.MaxRows();
    Grow(grid);
    grid.InsertRows(row, 1);
    grid.SetText(1, row, text, GridModel::Notify::No);
}

// Replaces the text of the active row instead of inserting a new one. Rate "5" and name "VAT" give
// "Sales Tax @ 5% Extra (VAT)". The grid grows just when the entry row was the one written, to
// keep an empty row at the end.
void QuotationRules::ApplySalesTaxTerm(std::string_view rate, std::string_view name) {
    int row = cterms_.ActiveRow();
    if (row < 1 || row > cterms_.MaxRows()) row = cterms_.MaxRows();
    cterms_.SetText(1, row, "Sales Tax @ " + std::string(rate) + "% Extra (" + std::string(name) + ")",
                    GridModel::Notify::No);
    if (row == cterms_.MaxRows()) Grow(cterms_);
}

// The counterpart of ClearFields: what is gathered here must have the form that method reads, with
// the entry row counted among the terms.
QuotationDefaults QuotationRules::CurrentDefaults() const {
    QuotationDefaults d;
    auto rows = [](const GridModel& grid) {
        std::vector<std::string> texts;
        for (int r = 1; r < grid.MaxRows(); ++r) texts.push_back(grid.Text(1, r));
        texts.emplace_back();  // the entry row
        return texts;
    };
    d.commercialTerms = rows(cterms_);
    d.paymentTerms = rows(pterms_);
    d.header = header.printHeader;
    d.footer = header.printFooter;
    // Kept as the list position, as ClearFields expects it. With nobody chosen this is "-1", which
    // selects nothing when read back.
    d.signatory = std::to_string(signatories.selected);
    // No screen writes the default narration; a Set Default keeps it.
    if (readDefaults) d.narration = readDefaults().narration;
    return d;
}

// ---- party, channel and date fields ------------------------------------------------

void QuotationRules::PartyLeft() {
    const auto party = ReadPartyPlace(CompanyDbOf(g_), header.partyCode, "BY");
    // Refreshed together with the party because NewQuotationNo passes it to the numbering. An
    // unknown code leaves it empty.
    partyAbbr = party ? party->abbr : std::string();
    TakePartyPlace(party, header.partyCode, header.partyName);
}

void QuotationRules::PartyChosen(std::string_view code, std::string_view name, std::string_view abbr) {
    header.partyCode = std::string(code);
    partyAbbr = std::string(abbr);
    // The name and abbreviation picked in the list take precedence over the stored ones. If the
    // party can't be read, the block is built from the name alone and the chosen code is kept.
    auto party = ReadPartyPlace(CompanyDbOf(g_), code, "BY").value_or(PartyPlace{});
    party.name = std::string(name);
    header.partyName = PartyBlock(party);
}

namespace {

// A channel code left: the stored code and name of that type, or both empty.
void CheckChannel(Connection& db, std::string& code, std::string& name, const char* partyType,
                  bool emptyStops) {
    // With emptyStops an empty code just clears the name and saves the read; otherwise the empty
    // code is looked up like any other.
    if (emptyStops && code.empty()) {
        name.clear();
        return;
    }
    // A code that isn't found under this party type is erased along with its name, so a code never
    // stays beside the name of someone else.
    const auto party = ReadPartyPlace(db, code, partyType);
    code = party ? party->code : std::string();
    name = party ? party->name : std::string();
}

}  // namespace

void QuotationRules::SalesManLeft() {
    CheckChannel(CompanyDbOf(g_), header.salesManCode, header.salesManName, "SM", true);
}
void QuotationRules::BrokerLeft() {
    CheckChannel(CompanyDbOf(g_), header.brokerCode, header.brokerName, "BR", true);
}
void QuotationRules::AgentLeft() {
    CheckChannel(CompanyDbOf(g_), header.commAgentCode, header.commAgentName, "AG", false);
}

void QuotationRules::DateLeft() {
    // The number is drawn for the quotation's date, so a new date needs a new number. A stored
    // quotation keeps its own. What is shown here is provisional, as AddQuotation draws again when
    // it saves.
    if (mode == FormMode::New && settings.autoNumbering) header.quotationNo = NewQuotationNo();
}

// Returns the number without storing it. With manual numbering the typed number comes back
// unchanged, so AddQuotation can call this in either case; a missing date counts as today.
std::string QuotationRules::NewQuotationNo() const {
    if (!settings.autoNumbering) return header.quotationNo;
    return NextQuotationNumber(CompanyDbOf(g_), settings, g_.gYearCode, header.date.value_or(Date::Today()),
                               partyAbbr);
}

// ---- display -----------------------------------------------------------------------

bool QuotationRules::DisplayQuotation(std::string_view id, std::string_view number) {
    const auto stored = ReadQuotation(CompanyDbOf(g_), id, number);
    if (!stored) {
        ShowMessage(kNotFound, Icon::Information);
        // Clearing also drops the id of the quotation shown before, so that a following
        // modification or deletion can't hit that one by mistake.
        ClearScreen();
        return false;
    }
    ShowStored(*stored);
    return true;
}

void QuotationRules::ShowStored(const StoredQuotation& q) {
    const daQuotation& h = q.header;
    quotationId = h.QuotationID;
    // Has to come from the same read as the fields shown. ModifyQuotation and DeleteQuotation hand
    // it to StepChangeCount, which is how a change made by another clerk in the meantime is
    // noticed.
    shownChangeCount_ = q.changeCount;
    header.quotationNo = h.QuotationNo;
    header.date = StoredDate(h.QuotationDate);
    header.status = h.Status;
    header.partyCode = h.PartyCode;
    header.partyName = PartyBlock(q.party);
    header.refNo = h.RefNo;
    header.refDate = StoredDate(h.RefDate);
    header.dueDate = StoredDate(h.DueDate);
    partyAbbr = q.party.abbr;
    header.quotationValue = FormatNumber(h.QuotationValue, "0.00");
    header.contactPerson = h.ContactPerson;
    header.designation = h.Designation;
    header.printHeader = h.PrintHeader;
    header.printFooter = h.PrintFooter;
    header.enclosure = h.Enclosure;
    // A value missing from its list clears the list's choice, so a save
    // never stores what another quotation had chosen.
    signatories.selected = IndexOfItemData(signatories, h.Signatory);
    header.unRegPartyName = h.UnRegPartyName;
    header.unRegPartyAddr = h.UnRegPartyAddr;
    header.remarks = h.Remarks;
    header.salesManCode = h.SalesManCode;
    header.salesManName = q.salesManName;
    header.brokerCode = h.BrokerCode;
    header.brokerName = q.brokerName;
    header.commAgentCode = h.CommAgentCode;
    header.commAgentName = q.commAgentName;
    inqModes.selected = IndexOfItemData(inqModes, h.InqMode);

    // Makes ItemCellChanged return at once while the rows are filled. Handling a written item code
    // as an edit would fetch the master's present rate, per and narration over those stored with
    // the quotation.
    filling_ = true;
    ResetGrid(items_, 1);
    using N = GridModel::Notify;
    // Each line goes into the last row, which then gets a new entry row below it, so two lines
    // leave three rows. Bal Qty stays empty, because the stock is looked up when a code is entered
    // and not for a display.
    for (const QuotationLine& line : q.lines) {
        const int r = items_.MaxRows();
        const daQuotationItem& it = line.item;
        items_.SetText(qcol::kItemCode, r, it.ItemCode, N::No);
        items_.SetText(qcol::kName, r, line.itemDesc, N::No);
        items_.SetText(qcol::kNarration, r, it.Narration, N::No);
        items_.SetText(qcol::kBasicSpecs, r, line.basicSpecs, N::No);
        items_.SetText(qcol::kAddlSpecs, r, line.addlSpecs, N::No);
        WriteNumber(qcol::kQty, r, it.Quantity);
        items_.SetText(qcol::kUnit, r, line.uom, N::No);
        WriteNumber(qcol::kRate, r, it.Rate);
        WriteNumber(qcol::kPer, r, it.PerUnitOfMeasure);
        WriteNumber(qcol::kDisc, r, it.DiscPercent);
        WriteNumber(qcol::kSurcharge, r, it.Surcharge);
        WriteNumber(qcol::kED, r, it.ED);
        // SaveQuotationItems doesn't store the discounted rate or the amount, so both are worked
        // out again from the stored figures.
        ComputeLine(r);
        Grow(items_);
    }
    filling_ = false;
    CalculateTotals();
    ResetGrid(cterms_, 1);
    ResetGrid(pterms_, 1);
    // Terms keep the order in which they were read, each grid taking those of its own type.
    for (const daQuotationTC& term : q.terms) {
        GridModel& grid = term.AttributeType == kCommercial ? cterms_ : pterms_;
        grid.SetText(1, grid.MaxRows(), term.Narration, N::No);
        Grow(grid);
    }
}

// ---- OK --------------------------------------------------------------------------------

bool QuotationRules::Refuse(const std::string& text, QuotationFocus focus, int col, int row) {
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    focusCol_ = col;
    focusRow_ = row;
    return false;
}

// Stops at the first failing check and leaves the focus on its field. Later steps depend on a
// pass: HeaderRow uses the date and the chosen signatory without testing them, and drawing an id
// needs the date.
bool QuotationRules::ValidateQuotation() {
    focus_ = QuotationFocus::None;
    // With automatic numbering a blank number is fine, since AddQuotation draws one.
    if (!settings.autoNumbering && TrimBlanks(header.quotationNo).empty())
        return Refuse("Quotaion Number cannot be blank", QuotationFocus::Number);
    if (!header.date) return Refuse("Quotaion Date cannot be blank", QuotationFocus::Date);
    // Both ends of the financial year are allowed: with a year from 1 April to 31 March, either of
    // those days passes.
    const std::int64_t day = header.date->DayNumber();
    if (day < g_.gFYFrom.DayNumber() || day > g_.gFYTo.DayNumber())
        return Refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText(),
                      QuotationFocus::Date);
    if (header.partyCode.empty()) return Refuse("Party Code cannot be blank", QuotationFocus::Party);
    if (LastItemRow() < 1) return Refuse("Quotaion should contain at least one item.", QuotationFocus::ItemGrid);
    // Line and term ids carry a three-digit counter; a thousandth would sort
    // among the others and change their order when read back.
    if (LastItemRow() > kMaxQuotationRows ||
        cterms_.MaxRows() - 1 + pterms_.MaxRows() - 1 > kMaxQuotationRows)
        return Refuse(kTooManyRows, QuotationFocus::ItemGrid);
    // CellNumber gives 0 for an empty cell, so a missing figure and a typed zero are refused by
    // the same test. An empty row between two filled ones is refused for its missing code.
    for (int r = 1; r <= LastItemRow(); ++r) {
        if (items_.Text(qcol::kItemCode, r).empty())
            return Refuse("Please Enter A Valid Item Code In Row " + RowText(r), QuotationFocus::ItemGrid,
                          qcol::kItemCode, r);
        if (CellNumber(items_, qcol::kQty, r) <= 0)
            return Refuse("Quantity cannot be zero. Row No. :" + RowText(r), QuotationFocus::ItemGrid, qcol::kQty, r);
        if (CellNumber(items_, qcol::kPer, r) <= 0)
            return Refuse("Please enter Per Unit greater than zero in Row # " + RowText(r), QuotationFocus::ItemGrid,
                          qcol::kPer, r);
        if (CellNumber(items_, qcol::kRate, r) <= 0)
            return Refuse("Rate cannot be zero. Row No. :" + RowText(r), QuotationFocus::ItemGrid, qcol::kRate, r);
    }
    // Catches the -1 left when a stored signatory is no longer listed, and an empty list, where no
    // position can pass.
    if (signatories.selected < 0 || signatories.selected >= static_cast<int>(signatories.entries.size()))
        return Refuse("Please select a valid signatory", QuotationFocus::Signatory);
    return true;
}

namespace {

// To be called after ValidateQuotation has passed: the date is dereferenced unchecked, and the
// signatory lookup through at() throws when nothing is chosen.
daQuotation HeaderRow(const QuotationRules& rules, const std::string& id, const std::string& number) {
    const QuotationHeaderFields& h = rules.header;
    daQuotation row;
    row.QuotationID = id;
    row.QuotationNo = number;
    row.QuotationDate = h.date->DateOnly();
    row.Status = h.status;
    row.RefNo = h.refNo;
    row.RefDate = h.refDate.value_or(Date());
    row.DueDate = h.dueDate.value_or(Date());
    row.PartyCode = h.partyCode;
    // A value that doesn't read as a number is stored as 0.
    row.QuotationValue = RoundPaiseHalfAway(PlainNumber(h.quotationValue).value_or(0));
    row.ContactPerson = h.contactPerson;
    row.Designation = h.designation;
    row.PrintHeader = h.printHeader;
    row.PrintFooter = h.printFooter;
    row.Enclosure = h.enclosure;
    row.Signatory = rules.signatories.entries.at(static_cast<std::size_t>(rules.signatories.selected)).itemData;
    row.UnRegPartyName = h.unRegPartyName;
    row.UnRegPartyAddr = h.unRegPartyAddr;
    row.Remarks = h.remarks;
    row.SalesManCode = h.salesManCode;
    row.BrokerCode = h.brokerCode;
    row.CommAgentCode = h.commAgentCode;
    const ComboList& modes = rules.inqModes;
    // The inquiry mode is optional, unlike the signatory, so no choice is stored as 0 and not
    // refused.
    row.InqMode = modes.selected >= 0 && modes.selected < static_cast<int>(modes.entries.size())
                      ? modes.entries[static_cast<std::size_t>(modes.selected)].itemData
                      : 0;
    return row;
}

std::vector<ColumnValue> KeyOf(const std::string& id) { return {{"QuotationID", Value(id)}}; }

// A quotation is changed only while its stored customer is in the party
// master, as it is listed and loaded only then.
bool PartyStillThere(Connection& db, const std::string& id) {
    // The join yields no row when either the quotation or its party is gone. It looks at the
    // stored party code, so ModifyQuotation has to ask before UpdateRow writes the one now on the
    // screen.
    return !db.Query("SELECT q.\"QuotationID\" FROM \"Quotation\" q INNER JOIN \"PartyMaster\" p"
                     " ON q.\"PartyCode\" = p.\"PartyCode\" WHERE q.\"QuotationID\" = ?",
                     {id})
                .Eof();
}

}  // namespace

// Writes the lines afresh instead of matching them with the stored ones. The old rows must go
// first, because the ids are built from the row number and the same ones would come up again.
// Needs quotationId set, and belongs inside a save so that the deletion can roll back.
void QuotationRules::SaveQuotationItems(bool replacing) {
    auto holder = CompanyHolder(g_);
    if (replacing) DeleteRows(*holder, daQuotationItem::kTable, {{"QuotationId", Value(quotationId)}});
    for (int r = 1; r <= LastItemRow(); ++r) {
        daQuotationItem line;
        line.QuotationItemID = ChildId(quotationId, r);
        line.QuotationId = quotationId;
        line.ItemCode = items_.Text(qcol::kItemCode, r);
        line.Narration = items_.Text(qcol::kNarration, r);
        line.Quantity = CellNumber(items_, qcol::kQty, r);
        line.PerUnitOfMeasure = CellNumber(items_, qcol::kPer, r);
        line.Rate = CellNumber(items_, qcol::kRate, r);
        // With the company's line-level setting off, 0 is stored whatever the hidden cell holds.
        // ED has no such setting and is stored as entered.
        line.DiscPercent = settings.lineLevelDisc ? CellNumber(items_, qcol::kDisc, r) : 0;
        line.Surcharge = settings.lineLevelSurcharge ? CellNumber(items_, qcol::kSurcharge, r) : 0;
        line.ED = CellNumber(items_, qcol::kED, r);
        InsertRow(holder.get(), line);
    }
}

void QuotationRules::SaveQuotationTerms(bool replacing) {
    auto holder = CompanyHolder(g_);
    if (replacing) DeleteRows(*holder, daQuotationTC::kTable, {{"QuotationID", Value(quotationId)}});
    // One counter runs through both grids, as their terms share a table and its ids. Three
    // commercial terms take 1 to 3 and the first payment term 4, which is why ValidateQuotation
    // limits the two grids by their sum.
    int counter = 0;
    for (const auto& [grid, type] : {std::pair<const GridModel*, const char*>{&cterms_, kCommercial},
                                     std::pair<const GridModel*, const char*>{&pterms_, kPayment}}) {
        for (int r = 1; r < grid->MaxRows(); ++r) {
            daQuotationTC term;
            term.QuotationTCID = ChildId(quotationId, ++counter, "02");
            term.QuotationID = quotationId;
            term.AttributeType = type;
            // An empty row between terms is stored too, so the spacing comes back when the
            // quotation is shown.
            term.Narration = grid->Text(1, r);
            InsertRow(holder.get(), term);
        }
    }
}

// Stores a new quotation: number and id are drawn inside the save, then the header, lines and
// terms are written and the event logged. Returns false when a check refuses or the save fails.
bool QuotationRules::AddQuotation() {
    if (!ValidateQuotation()) return false;
    // The number and id drawn inside go back with a roll-back: a retry
    // draws them again from what is stored.
    const std::string shownNumber = header.quotationNo, shownId = quotationId;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection&) -> std::optional<SaveStop> {
            // Sets the fields themselves and not local copies, because SaveQuotationItems and
            // SaveQuotationTerms build their rows from quotationId.
            auto draw = [&] {
                header.quotationNo = NewQuotationNo();
                quotationId =
                    DocNoScheme::GetNewDocumentNo(g_, kDocType, daQuotation::kTable, "QuotationID", *header.date);
            };
            draw();
            // Runs between the draw and the insert, the gap in which another station can take the
            // same number.
            if (beforeHeaderInsert) beforeHeaderInsert();
            try {
                InsertRow(CompanyHolder(g_).get(), HeaderRow(*this, quotationId, header.quotationNo));
            } catch (const Error& e) {
                // Another station stored the number or the id first: both are
                // drawn again once, now past what it stored. A typed number is
                // the clerk's.
                if (e.Number() != kErrDuplicateKey || !settings.autoNumbering) throw;
                draw();
                // This second insert has no handler of its own: another duplicate fails the whole
                // save and rolls it back.
                InsertRow(CompanyHolder(g_).get(), HeaderRow(*this, quotationId, header.quotationNo));
            }
            // A new id has no lines or terms to replace yet.
            SaveQuotationItems(false);
            SaveQuotationTerms(false);
            ZRTRANS::WriteEventLog(g_, kProgramId, quotationId, "1", "A", "", ZRTRANS::kRecordAdded);
            return std::nullopt;
        },
        [](SaveStop) {},
        QuotationSaveFrame([&] {
            header.quotationNo = shownNumber;
            quotationId = shownId;
        }));
    if (!saved) return false;
    // After the commit the quotation is stored whatever becomes of its print
    // or the cleared screen.
    focus_ = settings.autoNumbering ? QuotationFocus::Date : QuotationFocus::Number;
    // Copied because ClearScreen empties the header field, while the messages and the print still
    // need the number.
    const std::string number = header.quotationNo;
    FinishCommittedSave("Quotation # " + number + " was saved", "Quotaion # " + number + " successfully created",
                        [&] { return printAfterSave && printAfterSave(number); }, [&] { ClearScreen(); });
    return true;
}

bool QuotationRules::ModifyQuotation() {
    if (!ValidateQuotation()) return false;
    // Asked before the save starts, so no row stays locked while the clerk types. Without a reason
    // nothing is written and the screen keeps its entries.
    const auto reason = AskReason("You are About to Modify Record !!!\r\n Please Give Reason For Modification !",
                                  "Please Specify Reason to Modify the Record");
    if (!reason) return false;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<SaveStop> {
            // First: the quotation stays locked for the rest of the save, and
            // a second clerk's save of it waits and is then refused.
            if (quotationId.empty() ||
                !StepChangeCount(db, daQuotation::kTable, KeyOf(quotationId), shownChangeCount_) ||
                !PartyStillThere(db, quotationId))
                return SaveStop::Gone;
            // The header row is updated under its existing id, while lines and terms are deleted
            // and written anew.
            UpdateRow(CompanyHolder(g_).get(), HeaderRow(*this, quotationId, header.quotationNo));
            SaveQuotationItems(true);
            SaveQuotationTerms(true);
            ZRTRANS::WriteEventLog(g_, kProgramId, quotationId, "1", "M", *reason, "Record Modified");
            return std::nullopt;
        },
        [&](SaveStop) {
            ShowMessage(kModifyGone, Icon::Information);
            focus_ = QuotationFocus::Number;
            // The screen holds a state that can no longer be saved, so it is cleared and the
            // quotation has to be loaded again.
            ClearScreen();
        },
        QuotationSaveFrame({}));
    if (!saved) return false;
    focus_ = QuotationFocus::Number;
    const std::string number = header.quotationNo;
    FinishCommittedSave("Quotation No. " + number + " was saved", "Quotation No. " + number + " successfully updated",
                        [&] { return printAfterSave && printAfterSave(number); }, [&] { ClearScreen(); });
    return true;
}

// Works from the id and change count of the quotation shown. Neither ValidateQuotation nor
// PartyStillThere is asked, so incomplete fields or a party since removed don't stand in the way
// of a deletion.
bool QuotationRules::DeleteQuotation(const std::string& reason) {
    return voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<SaveStop> {
            if (quotationId.empty() ||
                !StepChangeCount(db, daQuotation::kTable, KeyOf(quotationId), shownChangeCount_))
                return SaveStop::Gone;
            auto holder = CompanyHolder(g_);
            // Terms and lines go before the header they refer to, so no step leaves rows pointing
            // at a missing quotation. The key column is spelled QuotationID in one table and
            // QuotationId in the other, here as in the save methods.
            DeleteRows(*holder, daQuotationTC::kTable, {{"QuotationID", Value(quotationId)}});
            DeleteRows(*holder, daQuotationItem::kTable, {{"QuotationId", Value(quotationId)}});
            daQuotation row;
            row.QuotationID = quotationId;
            DeleteRow(holder.get(), row);
            ZRTRANS::WriteEventLog(g_, kProgramId, quotationId, "1", "D", reason, "Record Deleted");
            return std::nullopt;
        },
        [](SaveStop) { ShowMessage(kDeleteGone, Icon::Information); }, QuotationSaveFrame({}));
}

bool QuotationRules::Ok() {
    // Drops the position left by an earlier refusal; the path taken then sets its own.
    focus_ = QuotationFocus::None;
    return OkByMode(mode, {[this] { return AddQuotation(); }, [this] { return ModifyQuotation(); },
                           [this](const std::string& reason) { return DeleteQuotation(reason); },
                           [this] {
                               ClearScreen();
                               focus_ = QuotationFocus::Number;
                           }});
}

}  // namespace veltrano

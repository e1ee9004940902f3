/*
 * Runs an order screen, purchase or sales as OrderKind says, on grid models: it fills, computes,
 * checks and stores. Cell edits enter through ItemCellChanged and TermChanged, DisplayOrder loads
 * a stored order, and Ok saves by mode. Each grid ends in an entry row that is not stored. A
 * change or delete first steps the change counter read at display, then locks the stored lines,
 * then looks at the goods moved against them. orderId, shownChangeCount_, protectedRows and
 * shownRows_ describe the displayed order together, and ResetScreen clears them together.
 */
#include "app/orders/OrderRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/SaveFrame.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRTRANS.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/DocumentIds.h"
#include "data/core/daReadAll.h"
#include "data/orders/OrderRefusals.h"
#include "data/sales/QuotationReader.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// Why a save of an order stopped short of its commit: the order is gone or
// changed since it was shown, goods moved against it (a delete), or a check
// inside has told the clerk already.
enum class SaveStop { Gone, Moved, Told };

// An order moves no stock, balance or bill: New FY takes the pending
// purchase orders once and no transfer run again takes an order, so a save
// in a year already carried forward is told that the next year takes
// nothing of it. A failure is OK's
// to show, as for every other failure of the screen: the frame hands it on
// once the save has rolled back and the screen is put back.
voucher::SaveFrame OrderSaveFrame(std::function<void()> rolledBack) {
    return voucher::SaveFrame::HandingOnFailures(std::move(rolledBack), false);
}

// The kind's tables as the checks it shares with its business object read them.
OrderTables TablesOf(const OrderKind& k) {
    // The values are matched to the fields of OrderTables by position, so a change of that
    // struct's order has to be followed here.
    return {k.title, k.series, k.idColumn, k.itemTable, k.itemIdColumn, k.linkTable, k.movedVerb};
}

using N = GridModel::Notify;

// DisplayTerms reads these back from AttributeType, and AppendTerm puts whatever is not "CT" among
// the payment terms.
constexpr const char* kCommercial = "CT";
constexpr const char* kPayment = "PT";

// The serial a line id ends in ("...-01" and three digits).
int SerialOfLineId(const std::string& lineId) {
    // An id ending in "-01007" gives 7. An id too short to carry a serial gives 0, which never
    // raises the highest serial sought by LineIdsByRow.
    if (lineId.size() < 3) return 0;
    return static_cast<int>(Val(lineId.substr(lineId.size() - 3)));
}

// The active head of that code; no row when it is missing or inactive.
Recordset ActiveTaxHead(Connection& db, const std::string& code) {
    // FillTaxHead, ResetScreen and ValidateLineTax read these columns by position, and
    // ShowOrderTax repeats the same list in its own query; a changed order has to be changed in
    // all of them.
    return db.Query("SELECT \"TaxID\", \"SalesTax\", \"Rate\", \"Form\" FROM \"SalesTaxMaster\""
                    " WHERE \"TaxID\" = ? AND \"Status\" = 'Y'",
                    {code});
}

// The recordset has to stand on a row: both callers test Eof first.
void FillTaxHead(OrderTaxHead& head, const Recordset& rs) {
    head.id = rs.Field(0).TextOr("");
    head.desc = rs.Field(1).TextOr("");
    head.percent = NumberText(rs.Field(2).DoubleOr(0));
    head.form = rs.Field(3).TextOr("");
}

}  // namespace

// The number of the line id column doubles as the item grid's column count, so that column has to
// stay the last one. The table below describes each column once, and the loop after it applies the
// entries.
OrderRules::OrderRules(ZRGBL& g, const OrderKind& k)
    : kind(k), g_(g), items_(k.colLineId, 1), cterms_(1, 1), pterms_(1, 1) {
    struct ItemColumn {
        int col;
        const char* heading;
        GridCellKind cell;
        double width;
        bool hidden;
        bool locked;
    };
    // Typed quantities and rates end at 999999.99. Their largest product, about 999999980000,
    // still fits the wider range given to the Amount column.
    const GridCellKind quantity = GridCellKind::Number(2, 0, 999999.99);
    const GridCellKind total = GridCellKind::Number(2, -99999999.99, 99999999.99);
    const ItemColumn columns[] = {
        {ocol::kItemCode, "Item Code", GridCellKind::Text(35), 11, false, false},
        {ocol::kName, "Name", GridCellKind::Text(50), 20, true, true},
        {ocol::kNarration, "Narration", GridCellKind::Text(255, true), 20, true, false},
        {ocol::kBasicSpecs, "Basic Specs", GridCellKind::Text(255, true), 20, true, true},
        {ocol::kAddlSpecs, "Addl. Specs", GridCellKind::Text(255, true), 20, true, true},
        // Sales ahead of receipts give a negative stock, shown as it is.
        {ocol::kBalQty, "Bal Qty", total, 7.13, false, true},
        {ocol::kOrdQty, "Ord Qty", total, 7.13, false, true},
        {ocol::kQty, "Qty", quantity, 7.13, false, false},
        {ocol::kRcdQty, "Rcd Qty", total, 7.13, false, true},
        {ocol::kUnit, "Unit", GridCellKind::Text(10), 4.87, false, true},
        {ocol::kRate, "Billing Rate", quantity, 8.5, false, false},
        {ocol::kAgreedRate, "Agreed Rate", quantity, 9, true, false},
        {ocol::kDisc, "Disc %", GridCellKind::Number(2, 0, 100), 5, true, false},
        {ocol::kTaxPercent, "Tax %", GridCellKind::Number(2, 0, 100), 5.13, true, true},
        {ocol::kAmount, "Amount", GridCellKind::Number(2, -999999999999.99, 999999999999.99), 8, false, true},
        {ocol::kConfirmationNo, "Confirmation No.", GridCellKind::Text(50), 11.63, false, false},
        {k.colTaxButton, "Tax", GridCellKind::Button("..."), 4, true, false},
        {k.colTaxCode, "ST Code", GridCellKind::Text(10), 8, true, false},
        {k.colTaxDesc, "Tax Desc", GridCellKind::Text(50), 25.13, true, true},
        {k.colLineId, k.itemIdColumn, GridCellKind::Text(20), 8, true, true},
    };
    for (const ItemColumn& c : columns) {
        items_.SetHeading(c.col, c.heading);
        items_.SetCellKind(c.col, kGridAll, c.cell);
        items_.SetColumnWidth(c.col, c.width);
        items_.SetColumnHidden(c.col, c.hidden);
        // Locked columns get their text from the rules through SetText, as in DisplayItem and
        // ComputeLine; the grey ground shows the clerk which ones they are.
        if (c.locked) {
            items_.SetLocked(c.col, kGridAll, true);
            items_.SetColors(c.col, kGridAll, std::nullopt, 0xC0C0C0u);
        }
    }
    for (auto [grid, heading] : {std::pair{&cterms_, "Commercial Terms"}, std::pair{&pterms_, "Payment Terms"}}) {
        grid->SetHeading(1, heading);
        grid->SetCellKind(1, kGridAll, GridCellKind::Text(255));
        grid->SetColumnWidth(1, 65.5);
    }
}

void OrderRules::ShowCompleteSpecs(bool on) {
    for (int col : {ocol::kName, ocol::kNarration, ocol::kBasicSpecs, ocol::kAddlSpecs}) {
        items_.SetColumnHidden(col, !on);
        // Showing the columns puts their width back to 20; hiding leaves it as it is.
        if (on) items_.SetColumnWidth(col, 20);
    }
}

OrderRules::~OrderRules() = default;

// A cell that shows no number counts as 0, so the checks for a zero quantity or rate refuse a
// blank cell too.
double OrderRules::CellNumber(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }

std::string OrderRules::IsoOrEmpty(const std::optional<Date>& d) {
    return d ? ToIsoText(d->DateOnly()) : std::string();
}

// NULL stays "no date" instead of turning into some default day, and a time of day is cut off.
std::optional<Date> OrderRules::StoredDate(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    return ReadDate(v).DateOnly();
}

// An empty code skips the query. An unknown code gives the same empty name, so a caller cannot
// tell the two apart by the result.
std::string OrderRules::PartyNameOf(const std::string& code) const {
    if (code.empty()) return {};
    Recordset rs = CompanyDbOf(g_).Query("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {code});
    return rs.Eof() ? std::string() : rs.Field(0).TextOr("");
}

// An empty or unknown party gives the block of an empty PartyPlace, not an error.
std::string OrderRules::PartyBlockOf(const std::string& code) const {
    const std::optional<PartyPlace> p = code.empty() ? std::nullopt : ReadPartyPlace(CompanyDbOf(g_), code, "");
    return PartyBlock(p.value_or(PartyPlace{}));
}

// SetGridFormulas, ResetScreen, ComputeLine, ValidateHeader and NewNumber branch on these
// settings, so they have to be read before any of those runs.
void OrderRules::GetParameters() { settings = ReadOrderSettings(CompanyDbOf(g_), kind.series); }

// Works on a grid that may already hold lines: after showing or hiding the columns it recomputes
// every line, because a switched-off agreed rate makes ComputeLine copy the billing rate over it.
void OrderRules::SetGridFormulas() {
    items_.SetColumnHidden(ocol::kAgreedRate, !settings.agreedRate);
    items_.SetColumnHidden(ocol::kDisc, !settings.lineLevelDisc);
    for (int col : {ocol::kTaxPercent, kind.colTaxButton, kind.colTaxDesc})
        items_.SetColumnHidden(col, !settings.lineLevelSalesTax);
    // Code and line id stay hidden whatever the settings say, yet both are working data:
    // LineIdsByRow and FillMovedQty find a row's stored line by the id cell.
    items_.SetColumnHidden(kind.colTaxCode, true);
    items_.SetColumnHidden(kind.colLineId, true);
    for (int r = 1; r <= LastItemRow(); ++r) ComputeLine(r);
    CalculateTotals();
}

void OrderRules::ResetGrid(GridModel& grid) {
    // Going through zero rows drops the contents of the first row as well, which setting one row
    // directly would keep.
    grid.SetMaxRows(0);
    grid.SetMaxRows(1);
}

// The optional callback runs before the reset, while the screen still holds the old order.
// DisplayOrder starts with ResetScreen instead, so loading an order that is found does not call
// it.
void OrderRules::ClearScreen() {
    if (cleared) cleared();
    ResetScreen();
}

void OrderRules::ClearForPick() {
    // Number and date are copied out before the clear and written back after it, so they outlast
    // it while everything else starts afresh.
    const std::string number = NumberField();
    const std::optional<Date> date = std::as_const(*this).DateField();
    ClearScreen();
    NumberField() = number;
    DateField() = date;
}

// Puts the screen into the state of no order. With orderId empty, Modify and Delete stop as Gone
// before they touch a row. Defaults are laid in after the header and grids are cleared, or the
// clearing would wipe them.
void OrderRules::ResetScreen() {
    orderId.clear();
    protectedRows = 0;
    shownChangeCount_ = 0;
    ClearHeader();
    ResetGrid(items_);
    // The cleared entry row shows its figures as zero (the agreed rate where
    // the order proposes one).
    items_.SetText(ocol::kQty, 1, "0.00", N::No);
    items_.SetText(ocol::kRate, 1, "0.00", N::No);
    if (kind.proposesAgreedRate) items_.SetText(ocol::kAgreedRate, 1, "0.00", N::No);
    shownRows_.clear();
    ResetGrid(cterms_);
    ResetGrid(pterms_);
    if (mode == FormMode::New && readDefaults) {
        const OrderDefaults d = readDefaults();
        for (const auto& [grid, texts] : {std::pair{&cterms_, &d.commercialTerms}, std::pair{&pterms_, &d.paymentTerms}}) {
            // Stored lists end with the entry row's empty text; the entry
            // row stays whatever was stored.
            int rows = static_cast<int>(texts->size());
            // Stored texts "A", "B" and "" give two terms in a grid of three rows; an empty list
            // gives the entry row alone.
            if (rows > 0 && texts->back().empty()) --rows;
            grid->SetMaxRows(rows + 1);
            for (int i = 0; i < rows; ++i) grid->SetText(1, i + 1, (*texts)[static_cast<std::size_t>(i)], N::No);
        }
        defaultTaxId = settings.lineLevelSalesTax ? d.salesTaxId : std::string();
        ApplyDefaults(d);
    }
    // Outside a new order defaultTaxId keeps its earlier value; its name and rate are looked up
    // again at each reset, so a changed rate is picked up.
    defaultTaxName.clear();
    defaultTaxRate = 0;
    if (!defaultTaxId.empty()) {
        Recordset rs = ActiveTaxHead(CompanyDbOf(g_), defaultTaxId);
        // A default head that is missing or inactive is dropped, so new lines start without a tax
        // code instead of with one that ValidateLineTax would refuse.
        if (rs.Eof()) {
            defaultTaxId.clear();
        } else {
            defaultTaxName = rs.Field(1).TextOr("");
            defaultTaxRate = rs.Field(2).DoubleOr(0);
        }
    }
    CalculateTotals();
}

// ---- the item grid -----------------------------------------------------------------

void OrderRules::WriteAmount(int col, int row, double value) {
    // N::No writes without a change notice; a computed cell would otherwise come back through
    // ItemCellChanged and be computed again.
    items_.SetText(col, row, FormatNumber(value, "0.00"), N::No);
}

// Sums over all orders of the view with OrderType 0 that carry the item, not just the one shown:
// 100 ordered and 30 received leave 70. Without a matching row both sums are NULL and count as 0.
double OrderRules::GetPendingQty(std::string_view itemCode) const {
    Recordset rs = CompanyDbOf(g_).Query("SELECT SUM(\"OrderQty\"), SUM(\"RcdQty\") FROM " +
                                             Dialect::QuoteIdentifier(kind.statusView) +
                                             " WHERE \"ItemCode\" = ? AND \"OrderType\" = 0",
                                         {std::string(itemCode)});
    if (rs.Eof()) return 0;
    return rs.Field(0).DoubleOr(0) - rs.Field(1).DoubleOr(0);
}

// Fills a row from the item master. A negative qty leaves the quantity cell alone, while 0 or more
// overwrites it. The line is recomputed here, but the totals are the caller's to refresh.
void OrderRules::DisplayItem(int col, int row, std::string_view itemCode, double qty) {
    items_.SetActiveCell(col, row);
    if (itemCode.empty()) return;
    const std::string code = ToUpperAscii(itemCode);
    items_.SetText(ocol::kItemCode, row, code, N::No);
    Recordset rs = CompanyDbOf(g_).Query("SELECT \"ItemCode\", \"ItemDesc\", \"BasicSpecs\", \"AddlSpecs\", \"UOM\", " +
                                             Dialect::QuoteIdentifier(kind.priceColumn) +
                                             " FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
                                         {code});
    // An unknown code empties the item's texts and rates but keeps the row and its quantity. The
    // line is then recomputed, so its amount no longer rests on the former item's rate.
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        items_.SetText(ocol::kItemCode, row, "", N::No);
        for (int c : {ocol::kName, ocol::kBasicSpecs, ocol::kAddlSpecs, ocol::kUnit}) items_.SetText(c, row, "", N::No);
        items_.SetText(ocol::kBalQty, row, "0", N::No);
        items_.SetText(ocol::kRate, row, "0", N::No);
        if (kind.proposesAgreedRate) items_.SetText(ocol::kAgreedRate, row, "0", N::No);
        items_.SetActiveCell(ocol::kItemCode, row);
        ComputeLine(row);
        return;
    }
    const std::string stored = rs.Field(0).TextOr("");
    // The code is shown as the master spells it, replacing what was typed.
    items_.SetText(ocol::kItemCode, row, stored, N::No);
    items_.SetText(ocol::kName, row, rs.Field(1).TextOr(""), N::No);
    items_.SetText(ocol::kBasicSpecs, row, rs.Field(2).TextOr(""), N::No);
    items_.SetText(ocol::kAddlSpecs, row, rs.Field(3).TextOr(""), N::No);
    items_.SetText(ocol::kUnit, row, rs.Field(4).TextOr(""), N::No);
    const double price = rs.Field(5).DoubleOr(0);
    WriteAmount(ocol::kRate, row, price);
    if (kind.proposesAgreedRate) WriteAmount(ocol::kAgreedRate, row, price);
    WriteAmount(ocol::kBalQty, row, GetStockInHand(g_, code, 1, ""));
    WriteAmount(ocol::kOrdQty, row, GetPendingQty(code));
    // The row takes the default head found by ResetScreen, replacing a tax chosen on it for an
    // earlier item.
    items_.SetText(kind.colTaxCode, row, defaultTaxId, N::No);
    WriteAmount(ocol::kTaxPercent, row, defaultTaxRate);
    items_.SetText(kind.colTaxDesc, row, defaultTaxName, N::No);
    if (qty >= 0) WriteAmount(ocol::kQty, row, qty);
    ComputeLine(row);
}

// Leaves the totals alone, so that a loop over many lines sums them once at its end.
void OrderRules::ComputeLine(int row) {
    // Without the agreed-rate switch the agreed rate is the billing rate, so
    // a stored line never differs from what it bills.
    if (!settings.agreedRate) items_.SetText(ocol::kAgreedRate, row, items_.Text(ocol::kRate, row), N::No);
    WriteAmount(ocol::kAmount, row, LineAmount(row));
}

void OrderRules::ItemCellChanged(int col, int row) {
    // While DisplayOrder fills the grid, a change must not count as the clerk's: looking the item
    // up again would replace the order's stored rate by today's price.
    if (filling_) return;
    if (col == ocol::kItemCode) {
        // An item in the entry row turns it into a line, so the grid grows before the row is
        // filled.
        if (row == items_.MaxRows()) GrowItems();
        DisplayItem(ocol::kItemCode, row, items_.Text(ocol::kItemCode, row), kind.itemResetsQty ? 0 : -1);
        CalculateTotals();
        return;
    }
    if (col == kind.colTaxCode) {
        ValidateLineTax(row);
        return;
    }
    if (col == ocol::kQty || col == ocol::kRate || col == ocol::kAgreedRate || col == ocol::kDisc) {
        ComputeLine(row);
        CalculateTotals();
    }
}

// A refused code empties code, description and percentage together, so no rate stays behind
// without its head. An emptied code is looked up like any other, whereas OrderTaxLeft takes a
// blank one as no tax.
void OrderRules::ValidateLineTax(int row) {
    Recordset rs = ActiveTaxHead(CompanyDbOf(g_), items_.Text(kind.colTaxCode, row));
    if (rs.Eof()) {
        ShowMessage("Please select a valid sales tax", Icon::Information);
        items_.SetText(kind.colTaxDesc, row, "", N::No);
        items_.SetText(ocol::kTaxPercent, row, "0", N::No);
        items_.SetText(kind.colTaxCode, row, "", N::No);
        return;
    }
    items_.SetText(kind.colTaxCode, row, rs.Field(0).TextOr(""), N::No);
    items_.SetText(kind.colTaxDesc, row, rs.Field(1).TextOr(""), N::No);
    WriteAmount(ocol::kTaxPercent, row, rs.Field(2).DoubleOr(0));
}

// Replaces the whole head at once, so that description, rate and form cannot remain from another
// code. A blank code clears it without a message.
void OrderRules::OrderTaxLeft() {
    OrderTaxHead& head = OrderTax();
    const std::string code(TrimBlanks(head.id));
    if (code.empty()) {
        head = OrderTaxHead{};
        return;
    }
    Recordset rs = ActiveTaxHead(CompanyDbOf(g_), code);
    if (rs.Eof()) {
        ShowMessage("Please select a valid sales tax", Icon::Information);
        head = OrderTaxHead{};
        return;
    }
    FillTaxHead(head, rs);
}

// The query has no Status filter: a stored order goes on showing its tax head after the head was
// made inactive. If the head is gone, the id still stands, with the other fields empty.
void OrderRules::ShowOrderTax() {
    OrderTaxHead& head = OrderTax();
    const std::string code = head.id;
    head = OrderTaxHead{};
    head.id = code;
    if (code.empty()) return;
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"TaxID\", \"SalesTax\", \"Rate\", \"Form\" FROM \"SalesTaxMaster\" WHERE \"TaxID\" = ?", {code});
    if (!rs.Eof()) FillTaxHead(head, rs);
    // FillTaxHead wrote the id as the master spells it; the order's own text is put back so that
    // showing an order does not alter it.
    head.id = code;
}

// The entry row is included, so two terms give three texts, the last one empty; ResetScreen drops
// one such trailing text when it lays the defaults in.
void OrderRules::FillDefaults(OrderDefaults& d) const {
    for (auto [t, rows] : {std::pair{OrderTerms::Commercial, &d.commercialTerms},
                           std::pair{OrderTerms::Payment, &d.paymentTerms}}) {
        const GridModel& grid = Terms(t);
        for (int r = 1; r <= grid.MaxRows(); ++r) rows->push_back(grid.Text(1, r));
    }
}

void OrderRules::AddItemRowAt(int row) {
    // Rows of goods already moved keep their positions: their ids follow them.
    if (mode == FormMode::Modify && protectedRows > 0 && row <= protectedRows) return;
    if (row < 1 || row > items_.MaxRows()) return;
    // The grid keeps its row count on an insert: it grows first, so the
    // entry row is not pushed out.
    items_.SetMaxRows(items_.MaxRows() + 1);
    // With four rows and an insert at row 2, the grid first grows to five, and the old rows 2 to 4
    // become 3 to 5.
    items_.InsertRows(row, 1);
    items_.SetActiveCell(ocol::kItemCode, row);
}

void OrderRules::DeleteItemRowAt(int row) {
    if (row >= items_.MaxRows()) {
        // The entry row stays; the clerk is put at its start.
        items_.SetActiveCell(ocol::kItemCode, items_.MaxRows());
        return;
    }
    // protectedRows is set at loading, so lines added below the loaded ones since then can still
    // be deleted.
    if (mode == FormMode::Modify && protectedRows > 0 && row <= protectedRows) return;
    if (row < 1) return;
    // Deleting leaves a blank row at the end, which would stand as a line
    // without an item before the entry row.
    items_.DeleteRows(row, 1);
    // With five rows and row 2 deleted, the old rows 3 to 5 become 2 to 4, and the blank fifth is
    // cut off.
    items_.SetMaxRows(items_.MaxRows() - 1);
    items_.SetActiveCell(ocol::kItemCode, row);
    CalculateTotals();
}

// ---- terms -------------------------------------------------------------------------

void OrderRules::TermChanged(OrderTerms t, int row) {
    GridModel& grid = Terms(t);
    // Text in the entry row makes it a term and calls for a new entry row. Emptying an earlier row
    // does not remove it: SaveTerms still passes it on as an empty term.
    if (row == grid.MaxRows() && !grid.Text(1, row).empty()) grid.SetMaxRows(grid.MaxRows() + 1);
}

void OrderRules::InsertTermAt(OrderTerms t, int row, std::string_view text) {
    GridModel& grid = Terms(t);
    // A row outside the grid moves to the nearest one: of four rows, 0 becomes 1 and 9 becomes 4,
    // which puts the text just before the entry row.
    row = std::clamp(row, 1, std::max(1, grid.MaxRows()));
    grid.SetMaxRows(grid.MaxRows() + 1);
    grid.InsertRows(row, 1);
    grid.SetText(1, row, text, N::No);
    grid.SetActiveCell(1, row);
}

void OrderRules::DeleteTermRowAt(OrderTerms t, int row) {
    GridModel& grid = Terms(t);
    if (row < 1 || row >= grid.MaxRows()) return;
    grid.DeleteRows(row, 1);
    grid.SetMaxRows(grid.MaxRows() - 1);
    grid.SetActiveCell(1, row);
}

void OrderRules::TermCtrlDelete(OrderTerms t, int row) {
    GridModel& grid = Terms(t);
    // A single row is the entry row, which DeleteTermRowAt would leave untouched; here it is
    // emptied instead.
    if (row == 1 && grid.MaxRows() <= 1) {
        ResetGrid(grid);
        return;
    }
    DeleteTermRowAt(t, row);
}

// ---- OK ----------------------------------------------------------------------------

bool OrderRules::Refuse(const std::string& text, OrderFocus focus, int col, int row) {
    // The false result lets a check end with "return Refuse(...)". The place for the focus is
    // recorded, not applied, and stays until the next refusal or the next Ok.
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    focusCol_ = col;
    focusRow_ = row;
    return false;
}

// Stops at the first refusal, so one message is shown for one attempt. Commercial and payment
// terms share a single limit because SaveTerms numbers both grids through one counter.
bool OrderRules::ValidateLines(const std::string& typeTitle) {
    if (LastItemRow() < 1) return Refuse(typeTitle + " should contain at least one item.", OrderFocus::ItemGrid);
    // Line and term ids carry a three-digit counter.
    if (LastItemRow() > kMaxOrderRows || cterms_.MaxRows() - 1 + pterms_.MaxRows() - 1 > kMaxOrderRows)
        return Refuse("An order holds at most 999 lines and 999 terms.", OrderFocus::ItemGrid);
    const std::string moved(kind.movedHeading);
    for (int r = 1; r <= LastItemRow(); ++r) {
        const std::string n = std::to_string(r);
        if (items_.Text(ocol::kItemCode, r).empty())
            return Refuse("Please Enter A Valid Item Code In Row " + n, OrderFocus::ItemGrid, ocol::kItemCode, r);
        const double qty = CellNumber(items_, ocol::kQty, r);
        if (qty <= 0) return Refuse("Quantity cannot be zero. Row No. :" + n, OrderFocus::ItemGrid, ocol::kQty, r);
        // This tests the moved quantity read when the order was displayed. Goods moved since then
        // are caught by LinksStillHold inside the save.
        if (qty < CellNumber(items_, ocol::kRcdQty, r))
            return Refuse("Quantity cannot be less than " + moved + " Qty. Row No. :" + n, OrderFocus::ItemGrid,
                          ocol::kRcdQty, r);
        if (CellNumber(items_, ocol::kRate, r) <= 0)
            return Refuse("Rate cannot be zero. Row No. :" + n, OrderFocus::ItemGrid, ocol::kRate, r);
    }
    return true;
}

bool OrderRules::ValidateHeader() {
    const std::string title(kind.title);
    // With automatic numbering a blank number is in order, as Add draws it during the save.
    if (!settings.autoNumbering && NumberField().empty())
        return Refuse(title + " Number cannot be blank", OrderFocus::Number);
    const std::optional<Date>& date = DateField();
    if (!date) return Refuse(title + " Date cannot be blank", OrderFocus::Date);
    // Whole days are compared and both ends belong to the year, so a time of day cannot push its
    // last day out.
    const std::int64_t day = date->DayNumber();
    if (day < g_.gFYFrom.DayNumber() || day > g_.gFYTo.DayNumber())
        return Refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText(), OrderFocus::Date);
    if (PartyField().empty()) return Refuse("Party Code cannot be blank", OrderFocus::Party);
    return true;
}

std::string OrderRules::NewNumber() const {
    // The cast reaches the non-const NumberField and is used for reading alone.
    const std::string& typed = const_cast<OrderRules*>(this)->NumberField();
    if (!settings.autoNumbering) return typed;
    // The date is dereferenced without a test here: Add reaches this point after ValidateHeader
    // has refused an empty one.
    return NextScreenOrderNumber(CompanyDbOf(g_), kind.series, kind.noColumn, settings, g_.gYearCode, *DateField(),
                           partyAbbr);
}

// Built from orderId at the moment of the call. ShowHeader therefore has to set orderId before
// DisplayOrder reads the change count through this key.
std::vector<ColumnValue> OrderRules::KeyOf() const { return {{kind.idColumn, Value(orderId)}}; }

void OrderRules::DeleteHeader() {
    const std::vector<ColumnValue> key = KeyOf();
    writer_detail::DeleteRow(CompanyHolder(g_).get(), kind.series, key);
}

// Gives the stored line ids with their item codes. The row locks last as long as the transaction,
// so the call belongs inside RunSave. Sorting by id makes saves of the same order lock its lines
// in the same sequence, so neither holds a line the other is waiting for.
std::map<std::string, std::string> OrderRules::LockStoredLines() {
    Connection& db = CompanyDbOf(g_);
    std::map<std::string, std::string> lines;
    for (Recordset rs = db.Query("SELECT " + Dialect::QuoteIdentifier(kind.itemIdColumn) + ", \"ItemCode\" FROM " +
                                     Dialect::QuoteIdentifier(kind.itemTable) + " WHERE " +
                                     Dialect::QuoteIdentifier(kind.idColumn) + " = ? ORDER BY " +
                                     Dialect::QuoteIdentifier(kind.itemIdColumn) + std::string(Dialect(db).ForUpdate()),
                                 {orderId});
         !rs.Eof(); rs.MoveNext())
        lines.emplace(rs.Field(0).TextOr(""), rs.Field(1).TextOr(""));
    return lines;
}

// Entry 0 stays unused, so that an index is a grid row. Stored serials 1, 2 and 3 with rows
// showing 1, 3 and a new line give 1, 3 and 4: the removed 2 is not handed out again.
std::vector<std::string> OrderRules::LineIdsByRow(const std::map<std::string, std::string>& stored) const {
    std::vector<std::string> ids(static_cast<std::size_t>(LastItemRow()) + 1);
    int top = 0;
    for (const auto& [id, item] : stored) top = std::max(top, SerialOfLineId(id));
    std::set<int> taken;
    for (int r = 1; r <= LastItemRow(); ++r) {
        const std::string shown = items_.Text(kind.colLineId, r);
        // An id in the grid counts if it is still stored and no earlier row has claimed it; any
        // other row is numbered as a new line.
        if (stored.contains(shown) && !taken.contains(SerialOfLineId(shown))) {
            ids[r] = shown;
            taken.insert(SerialOfLineId(shown));
        }
    }
    // New lines go above every stored line, so none takes the id of a line
    // this save removes: a stock document shown against that line would
    // find another item under it. Only an order that has used up the three
    // digits fills the gaps.
    int next = top;
    for (int r = 1; r <= LastItemRow(); ++r) {
        if (!ids[r].empty()) continue;
        if (next < kMaxOrderRows) {
            ++next;
        } else {
            next = 1;
            while (taken.contains(next)) ++next;
        }
        taken.insert(next);
        ids[r] = ChildId(orderId, next);
    }
    return ids;
}

void OrderRules::SaveItems(bool replacing) {
    // A new order has no stored lines to respect, so each line's serial is its row number.
    if (!replacing) {
        for (int r = 1; r <= LastItemRow(); ++r) WriteLine(r, ChildId(orderId, r), false);
        return;
    }
    auto holder = CompanyHolder(g_);
    // storedLines_ was read under lock by LinksStillHold, which therefore has to run earlier in
    // the same transaction.
    const std::vector<std::string> ids = LineIdsByRow(storedLines_);
    // begin() + 1 leaves out the unused entry 0.
    const std::set<std::string> kept(ids.begin() + 1, ids.end());
    for (const auto& [id, item] : storedLines_)
        if (!kept.contains(id)) DeleteRows(*holder, kind.itemTable, {{kind.itemIdColumn, Value(id)}});
    // A line that is already stored is written over under its own id, not deleted and inserted
    // again, because the link table refers to lines by that id.
    for (int r = 1; r <= LastItemRow(); ++r) WriteLine(r, ids[r], storedLines_.contains(ids[r]));
}

void OrderRules::SaveTerms(bool replacing) {
    auto holder = CompanyHolder(g_);
    // Terms are replaced as a whole, unlike lines, whose ids other documents hold.
    if (replacing) DeleteRows(*holder, kind.termTable, {{kind.idColumn, Value(orderId)}});
    // The counter runs on across both grids: two commercial terms and one payment term get 1, 2
    // and 3. The "02" keeps their ids apart from the "-01" ids of the lines.
    int counter = 0;
    for (const auto& [grid, type] : {std::pair<const GridModel*, const char*>{&cterms_, kCommercial},
                                     std::pair<const GridModel*, const char*>{&pterms_, kPayment}})
        for (int r = 1; r < grid->MaxRows(); ++r) InsertTerm(ChildId(orderId, ++counter, "02"), type, grid->Text(1, r));
}

bool OrderRules::Add() {
    // The checks run before the save begins and stop at the first that fails, so a refused order
    // draws no number or id.
    if (!ValidateHeader() || !ValidateLines(kind.title) || !ValidateTail()) return false;
    // The number and id drawn inside go back with a roll-back: a retry
    // draws them again from what is stored.
    const std::string shownNumber = NumberField(), shownId = orderId;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection&) -> std::optional<SaveStop> {
            NumberField() = NewNumber();
            orderId = DocNoScheme::GetNewDocumentNo(g_, kind.docType, kind.series, kind.idColumn, *DateField());
            // The id is drawn before this, because header, lines and terms all carry it; the
            // header goes in ahead of the rows that belong to it.
            InsertHeader();
            SaveItems(false);
            SaveTerms(false);
            // This optional step runs inside the save, so a failure in it undoes the order as
            // well.
            if (beforeEventLog) beforeEventLog();
            ZRTRANS::WriteEventLog(g_, kind.programId, NumberField(), "1", "A", "", ZRTRANS::kRecordAdded);
            return std::nullopt;
        },
        [](SaveStop) {},
        OrderSaveFrame([&] {
            NumberField() = shownNumber;
            orderId = shownId;
        }));
    if (!saved) return false;
    // After the commit the order is stored whatever becomes of its print or
    // the cleared screen.
    const std::string number = NumberField();
    FinishCommittedSave(std::string(kind.title) + " # " + number + " was saved",
                        std::string(kind.title) + " # " + number + " successfully created",
                        [&] { return printAfterSave && printAfterSave(number); }, [&] { ClearScreen(); });
    return true;
}

// Checks the edited grid against the goods moved by now, not those shown at loading. It shows its
// own message on a refusal, which is why Modify answers Told, and it leaves storedLines_ filled
// for SaveItems.
bool OrderRules::LinksStillHold() {
    Connection& db = CompanyDbOf(g_);
    // The lines are locked before the links are summed, in the order
    // despatches and receipts lock them: a stock document saving against a
    // line meanwhile is either waited for and counted, or waits for this
    // save and then checks against what it leaves.
    storedLines_ = LockStoredLines();
    const std::vector<std::string> ids = LineIdsByRow(storedLines_);
    // The join limits the links to lines of this order and brings the stored item code along, to
    // be compared with the row's.
    Recordset rs = db.Query(
        "SELECT i." + Dialect::QuoteIdentifier(kind.itemIdColumn) + ", i.\"ItemCode\", SUM(l.\"Quantity\") FROM " +
            Dialect::QuoteIdentifier(kind.linkTable) + " l JOIN " + Dialect::QuoteIdentifier(kind.itemTable) +
            " i ON i." + Dialect::QuoteIdentifier(kind.itemIdColumn) + " = l." +
            Dialect::QuoteIdentifier(kind.itemIdColumn) + " WHERE i." + Dialect::QuoteIdentifier(kind.idColumn) +
            " = ? GROUP BY i." + Dialect::QuoteIdentifier(kind.itemIdColumn) + ", i.\"ItemCode\"",
        {orderId});
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string id = rs.Field(0).TextOr("");
        int r = 0;
        // r stays 0 when no row will carry the linked line any more.
        for (int row = 1; row < static_cast<int>(ids.size()) && r == 0; ++row)
            if (ids[row] == id) r = row;
        const double moved = rs.Field(2).DoubleOr(0);
        // Keeping the id is not enough: a row that now names another item would put the moved
        // goods under the wrong one.
        const bool rowKept = r >= 1 && EqualsNoCase(items_.Text(ocol::kItemCode, r), rs.Field(1).TextOr(""));
        if (!rowKept) {
            // Named by the row it was shown at; a line stored after the
            // display by its serial.
            const auto shown = shownRows_.find(id);
            const int named = r >= 1 ? r : shown != shownRows_.end() ? shown->second : SerialOfLineId(id);
            return Refuse("Row No. :" + std::to_string(named) + " has goods " + kind.movedVerb + " against it.",
                          OrderFocus::ItemGrid, ocol::kItemCode, named);
        }
        // Equality passes: with 6 already moved, a quantity of 10 may be cut to 6 but not to 5.
        if (CompareAmounts(CellNumber(items_, ocol::kQty, r), moved) < 0)
            return Refuse("Quantity cannot be less than " + std::string(kind.movedHeading) +
                              " Qty. Row No. :" + std::to_string(r),
                          OrderFocus::ItemGrid, ocol::kQty, r);
    }
    return true;
}

bool OrderRules::Modify() {
    if (!ValidateHeader() || !ValidateLines(kind.title) || !ValidateTail()) return false;
    // Nothing shown changes inside: the lines read under lock are what is
    // stored, a roll-back or not.
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<SaveStop> {
            // The step fails when the stored counter is no longer the one read at display. Of two
            // clerks who opened the same order, the second to save is stopped here and does not
            // overwrite the first one's work.
            if (orderId.empty() || !StepChangeCount(db, kind.series, KeyOf(), shownChangeCount_))
                return SaveStop::Gone;
            if (!LinksStillHold()) return SaveStop::Told;
            // From here on rows are written; each reason to stop the save has been tested above.
            UpdateHeader();
            SaveItems(true);
            SaveTerms(true);
            if (beforeEventLog) beforeEventLog();
            ZRTRANS::WriteEventLog(g_, kind.programId, NumberField(), "1", "M", "", "Record Modified");
            return std::nullopt;
        },
        [&](SaveStop stop) {
            // After Told the clerk keeps the screen to correct the row just named. After Gone the
            // display is out of date, so it is cleared.
            if (stop != SaveStop::Gone) return;
            ShowMessage(OrderGoneText(kind.title), Icon::Information);
            ClearScreen();
        },
        OrderSaveFrame({}));
    if (!saved) return false;
    // Copied because the messages and the print use the number, while ClearScreen resets the field
    // it came from.
    const std::string number = NumberField();
    FinishCommittedSave(std::string(kind.title) + " No. " + number + " was saved",
                        std::string(kind.title) + " No. " + number + " successfully updated",
                        [&] { return printAfterSave && printAfterSave(number); }, [&] { ClearScreen(); });
    return true;
}

// Deletes by id and change count without checking the screen's fields. It does not clear the
// screen itself, as Modify does; Ok hands ClearScreen to OkByMode separately.
bool OrderRules::Delete(const std::string& reason) {
    return voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<SaveStop> {
            if (orderId.empty() || !StepChangeCount(db, kind.series, KeyOf(), shownChangeCount_))
                return SaveStop::Gone;
            // Read after the step and the lines' locks, so a link stored
            // meanwhile is seen.
            LockStoredLines();
            if (GoodsMovedAgainst(db, TablesOf(kind), orderId) > 0) return SaveStop::Moved;
            auto holder = CompanyHolder(g_);
            // Terms and lines go before the header, so no row is left pointing at a header that is
            // already gone.
            DeleteRows(*holder, kind.termTable, {{kind.idColumn, Value(orderId)}});
            DeleteRows(*holder, kind.itemTable, {{kind.idColumn, Value(orderId)}});
            DeleteHeader();
            if (beforeEventLog) beforeEventLog();
            // The log entry names the order by its id, where Add and Modify record the number.
            ZRTRANS::WriteEventLog(g_, kind.programId, orderId, "1", "D", reason, "Record Deleted");
            return std::nullopt;
        },
        [&](SaveStop stop) {
            // This save stops as Gone or as Moved and in no other way, so two texts are enough.
            ShowMessage(stop == SaveStop::Gone ? OrderGoneText(kind.title) : GoodsMovedText(kind.movedVerb),
                        Icon::Information);
        },
        OrderSaveFrame({}));
}

bool OrderRules::Ok() {
    // Forgets the focus of an earlier refusal, so that None afterwards means this attempt refused
    // nothing by way of Refuse.
    focus_ = OrderFocus::None;
    // The four actions are matched by position: add, modify, delete, clear.
    return OkByMode(mode, {[this] { return Add(); }, [this] { return Modify(); },
                           [this](const std::string& reason) { return Delete(reason); }, [this] { ClearScreen(); }});
}

// ---- loading -------------------------------------------------------------------------

bool OrderRules::DisplayOrder(std::string_view id, std::string_view number) {
    filling_ = true;
    ResetScreen();
    const bool found = ShowHeader(id, number);
    if (!found) {
        filling_ = false;
        ShowMessage(std::string(kind.title) + " doesn't exists", Icon::Information);
        ClearScreen();
        return false;
    }
    // Completes the order's tax head from the id already in it, so it has to follow ShowHeader.
    ShowOrderTax();
    // Kept for the save, where StepChangeCount compares it with the stored counter; a header
    // without one counts as 0.
    shownChangeCount_ = ReadChangeCount(CompanyDbOf(g_), kind.series, KeyOf()).value_or(0);
    DisplayItems();
    DisplayTerms();
    filling_ = false;
    // The lines were computed one by one without totals, so the sum is taken once here.
    CalculateTotals();
    return true;
}

void OrderRules::DisplayItems() {
    ResetGrid(items_);
    shownRows_.clear();
    // Outer joins: a line whose item or tax head is gone still shows, so a
    // rewrite of the order never drops it or shifts the ids after it.
    for (Recordset rs = CompanyDbOf(g_).Query(ItemFillSql(), {orderId}); !rs.Eof(); rs.MoveNext()) {
        // Each line goes into the current entry row, and the row added at the end of the pass
        // becomes the next one. An order without lines is left with its entry row.
        const int r = items_.MaxRows();
        auto text = [&](const char* column) { return rs[column].TextOr(""); };
        ShowLineItem(rs, r);
        WriteAmount(ocol::kRate, r, rs["Rate"].DoubleOr(0));
        WriteAmount(ocol::kAgreedRate, r, rs["AgreedRate"].DoubleOr(0));
        WriteAmount(ocol::kDisc, r, rs["DiscPercent"].DoubleOr(0));
        WriteAmount(ocol::kTaxPercent, r, rs["SalesTax"].DoubleOr(0));
        items_.SetText(ocol::kConfirmationNo, r, text("ConfirmationNo"), N::No);
        items_.SetText(kind.colTaxCode, r, text("SalesTaxID"), N::No);
        items_.SetText(kind.colTaxDesc, r, text("TaxDesc"), N::No);
        items_.SetText(kind.colLineId, r, text("LineId"), N::No);
        // Remembers where a line was first shown. If the clerk removes it although goods have
        // moved, LinksStillHold can still name a row the clerk has seen.
        shownRows_[text("LineId")] = r;
        AfterLineLoaded(rs, r);
        // With the agreed-rate switch off this also replaces the agreed rate just loaded by the
        // billing rate.
        ComputeLine(r);
        items_.SetMaxRows(r + 1);
    }
    // Looks lines up by the id cells, so it runs after the rows are filled.
    FillMovedQty();
}

// Columns are read by name, so a query whose lines are shown here, such as ItemFillSql, has to
// return them under exactly these names.
void OrderRules::ShowLineItem(const Recordset& line, int row) {
    auto text = [&](const char* column) { return line[column].TextOr(""); };
    items_.SetText(ocol::kItemCode, row, text("ItemCode"), N::No);
    items_.SetText(ocol::kName, row, text("ItemDesc"), N::No);
    items_.SetText(ocol::kNarration, row, text("Narration"), N::No);
    items_.SetText(ocol::kBasicSpecs, row, text("BasicSpecs"), N::No);
    items_.SetText(ocol::kAddlSpecs, row, text("AddlSpecs"), N::No);
    WriteAmount(ocol::kQty, row, line["Quantity"].DoubleOr(0));
    items_.SetText(ocol::kUnit, row, text("UOM"), N::No);
}

void OrderRules::FillMovedQty() {
    std::map<std::string, double> moved;
    for (Recordset rs = CompanyDbOf(g_).Query(
             "SELECT " + Dialect::QuoteIdentifier(kind.statusItemColumn) + ", SUM(\"RcdQty\") FROM " +
                 Dialect::QuoteIdentifier(kind.statusView) + " WHERE " + Dialect::QuoteIdentifier(kind.statusIdColumn) +
                 " = ? GROUP BY " + Dialect::QuoteIdentifier(kind.statusItemColumn),
             {orderId});
         !rs.Eof(); rs.MoveNext())
        moved[rs.Field(0).TextOr("")] = rs.Field(1).DoubleOr(0);
    protectedRows = 0;
    for (int r = 1; r <= LastItemRow(); ++r) {
        // A line the view does not mention has nothing moved: it shows 0.00 and its item code is
        // unlocked.
        const auto it = moved.find(items_.Text(kind.colLineId, r));
        const double qty = it == moved.end() ? 0 : it->second;
        WriteAmount(ocol::kRcdQty, r, qty);
        items_.SetLocked(ocol::kItemCode, r, qty > 0);
        // One moved line protects every loaded line. With five lines and goods moved against the
        // second alone, protectedRows is 5, so in a change nothing can be inserted above or
        // deleted from those five, while new lines may follow.
        if (qty > 0) protectedRows = LastItemRow();
    }
}

void OrderRules::DisplayTerms() {
    // Sorting by type and then by term id brings the terms of each grid back in the order
    // SaveTerms numbered them.
    for (Recordset rs = CompanyDbOf(g_).Query(
             "SELECT \"AttributeType\", \"Narration\" FROM " + Dialect::QuoteIdentifier(kind.termTable) + " WHERE " +
                 Dialect::QuoteIdentifier(kind.idColumn) + " = ? ORDER BY \"AttributeType\", " +
                 Dialect::QuoteIdentifier(kind.termIdColumn),
             {orderId});
         !rs.Eof(); rs.MoveNext())
        AppendTerm(rs.Field(0).TextOr(""), rs.Field(1).TextOr(""));
}

void OrderRules::AppendTerm(const std::string& type, const std::string& text) {
    GridModel& grid = type == kCommercial ? cterms_ : pterms_;
    // The text takes the entry row and a new one is added even when the text is empty, so a stored
    // blank term keeps its place.
    grid.SetText(1, grid.MaxRows(), text, N::No);
    grid.SetMaxRows(grid.MaxRows() + 1);
}

}  // namespace veltrano

/*
 * Runs the pro forma invoice screen without widgets, from typing a line to the committed save. A
 * line edit goes through LineChanged to ComputeLine, whose amount sets off CalculateTotals, and
 * the charges grid's formulas carry the sub-total down to the final total. Loading a stored
 * invoice or a quotation raises filling_ to silence that chain, then totals once. Ok recalculates
 * and picks the save for the mode, and the writes of a save run inside RunSave. The change counter
 * kept in shown_ links a display to the later rewrite or delete.
 */
#include "app/sales/SalesProRules.h"

#include <cmath>
#include <exception>
#include <utility>

#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/sales/InvoiceChargeGrids.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/QuotationAmounts.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/StoredSerials.h"
#include "data/core/daWriter.h"
#include "data/sales/QuotationReader.h"
#include "data/sales/daProInvHeader.h"
#include "data/sales/daProInvoiceDetail.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

using N = GridModel::Notify;

// A cell without a number counts as 0, which the checks before a save rely on: a blank quantity is
// refused just like a typed 0.
double Num(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }
std::string Money(double value) { return FormatNumber(value, "0.00"); }

// A formula the grid rejects is a programming mistake, so it throws instead of leaving a dead
// cell. Empty text takes the cell's formula away.
void Formula(GridModel& grid, int col, int row, std::string_view text) {
    if (!grid.SetFormula(col, row, text))
        throw Error(kErrProgramFault, kUnexpectedSource, "Bad grid formula: " + std::string(text));
}

// The blank row between forwarding charges and octroi.
constexpr int kBlankRow = 4;

constexpr const char* kNumberNotAuto =
    "Number displayed/entered in Proforma Invoice Number field is different from Auto Generated Number. ";

// The charge amounts a clerk may type over, with their formulas; a typed
// amount stands (its formula removed) until the screen is cleared.
struct OpenAmount {
    int row;
    const char* formula;
};
// In this grid B is the percent, C the qualifying amount, D the charge and E the running total. A
// discount of 5 percent on 2000 gives 5*2000/100 = 100. The change handler in WireEvents works out
// the same products to recognise a typed amount, so a formula changed here must be changed there
// as well.
constexpr OpenAmount kOpenAmounts[] = {
    {sitot::kDiscount, "B2*C2/100"},  {sitot::kForward, "B3*C3/100"},   {sitot::kOctroi, "B5*C5/100"},
    {sitot::kSurcharge, "C7*B7/100"}, {sitot::kTurnover, "C8*B8/100"},
};

// A pro forma is found by its number together with the year, and the change counter is read and
// stepped by this same key.
std::vector<ColumnValue> HeaderKey(const std::string& no, int year) {
    return {{"InvoiceNo", Value(no)}, {"Year", Value(static_cast<long long>(year))}};
}

// Drops the time of day, and stores a missing date as NULL.
Value DateOrNull(const std::optional<Date>& d) { return d ? DateValue(d->DateOnly()) : Value(); }

}  // namespace

// The order matters: the grids are laid out first because the settings write into them, and events
// are wired last so that setting up does not run the handlers. The single line row is the entry
// row. Without a company database the invoice parameters keep their defaults.
SalesProRules::SalesProRules(ZRGBL& g) : g_(g), lines_(pcol::kCount, 1), totals_(5, 10) {
    LayOutGrids();
    if (g_.gCompanyDb) company = GetInvoiceParameters(g_);
    ApplySettings(ReadAutoRoundOff(g_), company.perRequired);
    WireEvents();
}

SalesProRules::~SalesProRules() = default;

// ---- grids -------------------------------------------------------------------

void SalesProRules::LayOutGrids() {
    using K = GridCellKind;
    static const char* const kHeadings[] = {"Item Code", "Name", "Narration", "Basic Specs", "Addl. Specs",
                                            "Qty",       "Per",  "Unit",      "Rate",        "Disc%",
                                            "SC",        "ED",   "Amount"};
    // Headings go by position, heading c - 1 to column c, so the list must follow the order of the
    // columns.
    for (int c = 1; c <= pcol::kCount; ++c) lines_.SetHeading(c, kHeadings[c - 1]);
    const struct {
        int col;
        K kind;
        bool locked;
    } kinds[] = {
        {pcol::kItemCode, K::Text(35), false},          {pcol::kName, K::Text(50), true},
        {pcol::kNarration, K::Text(999, true), false},  {pcol::kBasicSpecs, K::Text(255, true), true},
        {pcol::kAddlSpecs, K::Text(255, true), true},   {pcol::kQty, K::Number(2, 0, 999999.99), false},
        {pcol::kPer, K::Number(2, 0, 999999.99), false}, {pcol::kUnit, K::Text(10), true},
        {pcol::kRate, K::Number(4, 0, 99999999.9999), false}, {pcol::kDisc, K::Number(2, 0, 100), false},
        {pcol::kSC, K::Number(2, 0, 100), false},       {pcol::kED, K::Number(2, 0, 100), false},
        {pcol::kAmount, K::Number(2, 0, 99999999.99), true},
    };
    for (const auto& k : kinds) {
        lines_.SetCellKind(k.col, kGridAll, k.kind);
        lines_.SetLocked(k.col, kGridAll, k.locked);
    }
    const std::pair<int, double> widths[] = {{pcol::kItemCode, 14}, {pcol::kQty, 7.25},  {pcol::kPer, 5.875},
                                             {pcol::kUnit, 4.25},   {pcol::kRate, 8.625}, {pcol::kDisc, 4.75},
                                             {pcol::kSC, 4.25},     {pcol::kED, 4},       {pcol::kAmount, 8}};
    for (auto [c, w] : widths) lines_.SetColumnWidth(c, w);
    ShowCompleteSpecs(false);

    StyleChargesGrid(totals_);
    totals_.SetCellKind(sitot::kDesc, kGridAll, K::Text(60));
    totals_.SetCellKind(sitot::kPercent, kGridAll, K::Number(2, 0, 100));
    totals_.SetCellKind(sitot::kQualifying, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(sitot::kAmount, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(sitot::kTotal, kGridAll, K::Number(2, 0, 99999999.99));
    // Everything is locked first and the few open cells are unlocked afterwards. In the reverse
    // order the clerk could type nowhere in this grid.
    totals_.SetLocked(kGridAll, kGridAll, true);
    for (const OpenAmount& a : kOpenAmounts) {
        totals_.SetLocked(sitot::kPercent, a.row, false);
        totals_.SetLocked(sitot::kAmount, a.row, false);
    }
    // The other-charges row takes a typed caption and a typed amount. It has no percent and no
    // formula of its own.
    totals_.SetLocked(sitot::kDesc, sitot::kOther, false);
    totals_.SetLocked(sitot::kAmount, sitot::kOther, false);
    static const char* const kCaptions[] = {"Sub Total", "Discount (-)", "Forwarding Charges", "",
                                            "Octroi",    "Sales Tax",    "ST SurCharges",      "TurnOver Tax",
                                            "Delivery Charges", "Round Off"};
    for (int r = 1; r <= 10; ++r) totals_.SetText(sitot::kDesc, r, kCaptions[r - 1], N::No);
    // Each charge qualifies on the total above it, but the surcharge on the
    // sales tax itself and the turnover tax on the total before sales tax.
    Formula(totals_, 4, 1, "C1");
    Formula(totals_, 5, 1, "D1");
    Formula(totals_, 3, 2, "E1");
    // The discount is the one charge that is subtracted. It is entered as a positive figure.
    Formula(totals_, 5, 2, "E1-D2");
    Formula(totals_, 3, 3, "E2");
    Formula(totals_, 5, 3, "E2+D3");
    // Row 4 is the blank row and has no total, so octroi takes up the chain from row 3.
    Formula(totals_, 3, 5, "E3");
    Formula(totals_, 5, 5, "E3+D5");
    Formula(totals_, 3, 6, "E5");
    Formula(totals_, 4, 6, "C6*B6/100");
    Formula(totals_, 5, 6, "E5+D6");
    Formula(totals_, 3, 7, "D6");
    Formula(totals_, 5, 7, "E6+D7");
    Formula(totals_, 3, 8, "E5");
    Formula(totals_, 5, 8, "E7+D8");
    Formula(totals_, 5, 9, "E8+D9");
    Formula(totals_, 3, 10, "E9");
    Formula(totals_, 5, 10, "E9+D10");
    RestoreChargeFormulas();
}

// Gives the open amounts their formulas back after typed figures have removed them. ClearFields
// calls it so that one invoice's typed charges do not carry over into the next.
void SalesProRules::RestoreChargeFormulas() {
    for (const OpenAmount& a : kOpenAmounts) Formula(totals_, sitot::kAmount, a.row, a.formula);
}

void SalesProRules::ApplySettings(bool autoRoundOff, bool perRequired) {
    autoRoundOff_ = autoRoundOff;
    // The switch is also kept in `company`, which PreparePrint passes on, so the print gets the
    // same setting as the grid.
    company.perRequired = perRequired;
    SetRoundOffFormula(totals_, autoRoundOff);
    lines_.SetColumnHidden(pcol::kPer, !perRequired);
}

// The width is set only when the columns are shown, so each showing starts again at 20 whatever
// the user had dragged them to.
void SalesProRules::ShowCompleteSpecs(bool on) {
    for (int c : {pcol::kName, pcol::kNarration, pcol::kBasicSpecs, pcol::kAddlSpecs}) {
        lines_.SetColumnHidden(c, !on);
        if (on) lines_.SetColumnWidth(c, 20);
    }
}

void SalesProRules::WireEvents() {
    lines_.Events().change = [this](int col, int row) { LineChanged(col, row); };
    totals_.Events().change = [this](int col, int row) {
        if (col == sitot::kAmount) {
            // A recalculation writes exactly what the formula gives; any other
            // value in an open amount was typed, and from now on it stands.
            for (const OpenAmount& a : kOpenAmounts) {
                // Once its formula is gone the amount stands, and there is nothing left to
                // compare.
                if (a.row != row || !totals_.IsFormulaCell(col, row)) continue;
                const double b = totals_.Value(sitot::kPercent, row);
                const double c = totals_.Value(sitot::kQualifying, row);
                const double computed = row == sitot::kSurcharge || row == sitot::kTurnover ? c * b / 100 : b * c / 100;
                // With 10 percent on 500 the formula gives 50. Typing 45 differs, so the formula
                // goes and later changes of percent or sub-total leave the 45 alone. Typing 50
                // matches, so the cell keeps following its formula.
                if (totals_.Value(col, row) != computed) Formula(totals_, col, row, "");
            }
        }
        if (col == sitot::kTotal && row == sitot::kRoundOff)
            header.totalAmt = Money(Num(totals_, sitot::kTotal, sitot::kRoundOff));
    };
}

// Going down to no rows first throws the old contents away. Setting the new count directly would
// keep whatever the remaining rows held.
void SalesProRules::ResetLines(int rows) {
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(rows);
}

// Sorts a cell's change by column: an item code fetches the item, a figure recalculates the line,
// and a new amount recalculates the totals.
void SalesProRules::LineChanged(int col, int row) {
    // While a stored invoice or a quotation is being filled in, changes are ignored, since the
    // loader calculates the lines itself and totals at the end.
    if (filling_ || row < 1) return;
    if (col == pcol::kItemCode) {
        // A code entered on the last row turns it into an invoice line, so a fresh entry row is
        // added below. LastLineRow counts on that spare row being there.
        if (row == lines_.MaxRows()) lines_.SetMaxRows(row + 1);
        DisplayItem(row, lines_.Text(pcol::kItemCode, row));
        // DisplayItem writes Per and Rate silently, so the line has to be recalculated here for
        // the new item's price to reach the amount.
        ComputeLine(row);
    } else if (col == pcol::kQty || col == pcol::kPer || col == pcol::kRate || col == pcol::kDisc ||
               col == pcol::kSC || col == pcol::kED) {
        ComputeLine(row);
    } else if (col == pcol::kAmount) {
        CalculateTotals();
    }
}

// Fills a row's item columns from the item master without raising change events, as writing the
// code back would otherwise call LineChanged again. The caller recalculates the line afterwards.
bool SalesProRules::DisplayItem(int row, std::string_view itemCode) {
    lines_.SetActiveCell(pcol::kItemCode, row);
    // An emptied code is no error and brings no message. The row's other cells stay, and
    // ValidateProforma refuses the line at the save if it is still without an item.
    if (itemCode.empty()) return true;
    lines_.SetText(pcol::kItemCode, row, ToUpperAscii(itemCode), N::No);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"ItemCode\", \"ItemDesc\", \"BasicSpecs\", \"AddlSpecs\", \"UOM\", \"Price\", \"PerUOM\""
        " FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
        {std::string(itemCode)});
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        // An unknown code is wiped together with the item's texts, unit, Per and Rate, so no price
        // of an earlier item is left on the row. Quantity and percentages stay for the next code
        // typed.
        for (int c : {pcol::kItemCode, pcol::kName, pcol::kBasicSpecs, pcol::kAddlSpecs, pcol::kUnit})
            lines_.SetText(c, row, "", N::No);
        lines_.SetText(pcol::kPer, row, "0", N::No);
        lines_.SetText(pcol::kRate, row, "0", N::No);
        return false;
    }
    lines_.SetText(pcol::kItemCode, row, rs.Field("ItemCode").TextOr(""), N::No);
    lines_.SetText(pcol::kName, row, rs.Field("ItemDesc").TextOr(""), N::No);
    lines_.SetText(pcol::kBasicSpecs, row, rs.Field("BasicSpecs").TextOr(""), N::No);
    lines_.SetText(pcol::kAddlSpecs, row, rs.Field("AddlSpecs").TextOr(""), N::No);
    lines_.SetValue(pcol::kPer, row, rs.Field("PerUOM").DoubleOr(0), N::No);
    lines_.SetText(pcol::kUnit, row, rs.Field("UOM").TextOr(""), N::No);
    // The master's price is only a starting rate: the clerk may type over it, and entering an item
    // code again replaces what was typed.
    lines_.SetValue(pcol::kRate, row, rs.Field("Price").DoubleOr(0), N::No);
    return true;
}

void SalesProRules::ComputeLine(int row) {
    // Uses the same arithmetic as the quotation, so the two kinds of document price a line alike.
    const auto figures =
        QuotationLineFigures(Num(lines_, pcol::kQty, row), Num(lines_, pcol::kPer, row), Num(lines_, pcol::kRate, row),
                             Num(lines_, pcol::kDisc, row), Num(lines_, pcol::kSC, row), Num(lines_, pcol::kED, row));
    // Outside a load the new amount is announced, and that is what brings LineChanged to
    // CalculateTotals.
    const N notify = filling_ ? N::No : N::Yes;
    if (figures)
        lines_.SetValue(pcol::kAmount, row, figures->amount, notify);
    else
        lines_.SetText(pcol::kAmount, row, "", notify);
}

void SalesProRules::InsertRowAt(int row) {
    // The entry row itself is allowed: the blank row then goes in above it.
    if (row < 1 || row > lines_.MaxRows()) return;
    // The grid grows first, so that moving the rows down does not push the entry row off the end.
    lines_.SetMaxRows(lines_.MaxRows() + 1);
    lines_.InsertRows(row, 1);
    lines_.SetActiveCell(pcol::kItemCode, row);
}

void SalesProRules::DeleteRowAt(int row) {
    // Taking out a row raises no change of an amount, so the totals are recalculated here, and
    // only when a row was really removed.
    if (RemoveInvoiceLine(lines_, row, pcol::kItemCode)) CalculateTotals();
}

// Adds up the lines without the entry row and puts the sub-total into the charges grid, whose
// formulas do the rest. The total is read after that, so the sub-total must be written first.
void SalesProRules::CalculateTotals() {
    double qty = 0;
    double amount = 0;
    for (int r = 1; r <= LastLineRow(); ++r) {
        qty += Num(lines_, pcol::kQty, r);
        amount += Num(lines_, pcol::kAmount, r);
    }
    header.totalQty = Money(qty);
    totals_.SetText(sitot::kQualifying, sitot::kSubTotal, Money(amount));
    header.totalAmt = Money(Num(totals_, sitot::kTotal, sitot::kRoundOff));
}

// ---- the screen's state ----------------------------------------------------

void SalesProRules::SetMode(FormMode m) {
    // The mode is set before the clearing, so the `cleared` callback already sees the new one.
    mode = m;
    ClearScreen();
}

// The full clearing, which also tells the screen through `cleared`. DisplayProforma calls
// ClearFields instead when it has found its invoice, so the screen is not told then.
void SalesProRules::ClearScreen() {
    ClearFields();
    if (cleared) cleared();
}

void SalesProRules::ClearFields() {
    header = ProformaHeader{};
    header.invoiceDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
    // Forgets the stored invoice with its change counter, so a later save cannot use the counter
    // of an invoice no longer on the form.
    shown_.reset();
    filling_ = true;
    ResetLines(1);
    filling_ = false;
    // Recalculation is off while the cells are zeroed, so the formulas do not work on a
    // half-cleared grid. The zeros are written silently, or the change handler could take them for
    // typed amounts.
    totals_.SetAutoCalc(false);
    RestoreChargeFormulas();
    for (int r = 1; r <= 10; ++r) {
        totals_.SetText(sitot::kAmount, r, "0.00", N::No);
        totals_.SetText(sitot::kTotal, r, "0.00", N::No);
        if (r <= sitot::kTurnover) totals_.SetText(sitot::kQualifying, r, "0.00", N::No);
    }
    for (int r : {sitot::kDiscount, sitot::kForward, sitot::kOctroi, sitot::kSalesTax, sitot::kSurcharge,
                  sitot::kTurnover})
        totals_.SetText(sitot::kPercent, r, "0.00", N::No);
    // Both captions may have been replaced, by a tax head or by the clerk's own wording, so they
    // are put back with the figures.
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, "Sales Tax", N::No);
    totals_.SetText(sitot::kDesc, sitot::kOther, "Delivery Charges", N::No);
    // The loop above wrote zeros into the blank row too, so it is emptied again after it.
    for (int c = 1; c <= totals_.MaxCols(); ++c) totals_.SetText(c, kBlankRow, "", N::No);
    totals_.SetAutoCalc(true);
    // The id is emptied before the default head is tried. If that head is refused, the invoice has
    // no tax id and a rate of 0, not the id of the invoice before.
    salesTaxId_.clear();
    if (readDefaultTaxId) defaultTaxId = readDefaultTaxId();
    GetSalesTaxDetails(defaultTaxId);
    header.totalAmt = "0.00";
    header.totalQty = "0.00";
}

// Shows a tax head by its id. A blank id, one that reads no head, or a head whose Status is not
// "Y" returns false and leaves the tax fields untouched.
bool SalesProRules::GetSalesTaxDetails(std::string_view taxId) {
    // The id and the head shown move together, so a save never stores an
    // id whose rate is not the one on the screen.
    if (TrimBlanks(taxId).empty()) return false;
    clsTaxs heads(g_);
    if (heads.ReadAll(taxId, 0) == 0 || heads.Count() == 0) return false;
    // Heads are counted from 1, and the count was checked just before.
    const clsTax& head = heads.Item(1);
    if (head.Status != "Y") return false;
    TaxHeadChosen(head.TaxDescription, head.TaxRate, head.TaxForm, head.TaxID);
    return true;
}

// Takes over a tax head as one unit. Name and rate are written with notification and recalculation
// on, so the tax, its surcharge and the total follow at once.
void SalesProRules::TaxHeadChosen(std::string_view name, double rate, std::string_view form, std::string_view taxId) {
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, name);
    totals_.SetValue(sitot::kPercent, sitot::kSalesTax, rate);
    header.stForm = std::string(form);
    salesTaxId_ = std::string(taxId);
}

// ---- header fields ---------------------------------------------------------

void SalesProRules::ShowPartyBlock(std::string_view code, std::string_view name, std::string_view address1,
                                   std::string_view address2, std::string_view city, std::string_view state) {
    header.party = std::string(code);
    // Gives "Name (address 1, address 2, city, state)". Empty parts keep their commas: with no
    // second address it reads "Name (address 1, , city, state)".
    header.partyName = std::string(name) + " (" + std::string(address1) + ", " + std::string(address2) + ", " +
                       std::string(city) + ", " + std::string(state) + ")";
}

bool SalesProRules::PartyLeft() {
    // Leaving the field empty is allowed and only clears the name. The missing party is refused
    // later by ValidateProforma.
    if (header.party.empty()) {
        header.partyName.clear();
        return true;
    }
    header.party = ToUpperAscii(header.party);
    const auto place = ReadPartyPlace(CompanyDbOf(g_), header.party, "BY");
    if (!place) {
        ShowMessage("Party Code Not Valid", Icon::None);
        // A refused code is emptied, so a party that was not found cannot remain on the form and
        // be saved.
        header.party.clear();
        header.partyName.clear();
        return false;
    }
    ShowPartyBlock(place->code, place->name, place->address1, place->address2, place->city, place->state);
    return true;
}

// For a party taken from a list: a code that cannot be read changes nothing and shows no message,
// unlike PartyLeft.
void SalesProRules::PartyChosen(std::string_view code) {
    const auto place = ReadPartyPlace(CompanyDbOf(g_), code, "BY");
    if (!place) return;
    header.party = place->code;
    header.partyName = PartyBlock(*place);
}

// An empty or unknown code empties both code and name without a message, so the two never
// disagree. The salesman is handled the same way.
void SalesProRules::BrokerLeft() {
    const auto place = header.brokerCode.empty() ? std::nullopt
                                                 : ReadPartyPlace(CompanyDbOf(g_), header.brokerCode, "BR");
    header.brokerCode = place ? place->code : std::string();
    header.brokerName = place ? place->name : std::string();
}

void SalesProRules::SalesManLeft() {
    const auto place = header.salesManCode.empty() ? std::nullopt
                                                   : ReadPartyPlace(CompanyDbOf(g_), header.salesManCode, "SM");
    header.salesManCode = place ? place->code : std::string();
    header.salesManName = place ? place->name : std::string();
}

void SalesProRules::CreditLeft() {
    // Halves round away from zero: 30.5 typed becomes 31 days, the field then shows 31, and the
    // due date is counted from 31.
    const double days = RoundHalfAway(Val(header.credit), 0);
    header.credit = FormatNumber(days, "#0");
    header.dueDate = DueDateText(header.invoiceDate, days);
}

void SalesProRules::DateLeft() {
    // Proposes a number only in New and only into an empty field, so a typed one is not
    // overwritten. It reserves nothing: AddProforma draws the number again when it saves.
    if (mode == FormMode::New && TrimBlanks(header.invoiceNo).empty()) header.invoiceNo = NewProformaNo();
}

std::string SalesProRules::NewProformaNo() const { return NewProformaNo(CompanyDbOf(g_)); }

// Takes the connection as a parameter so that a save can draw the number inside its own
// transaction.
std::string SalesProRules::NewProformaNo(Connection& db) const {
    const std::string year = FormatNumber(g_.gYearCode, "0000");
    // The year code is padded to four digits and split in two: 102 becomes "0102" and gives the
    // ending "/01-02".
    const std::string label = "/" + year.substr(0, 2) + "-" + year.substr(year.size() - 2);
    return NextStoredCode(db, daProInvHeader::kTable, "InvoiceNo", NumberStyle{"PRO/", 4, label});
}

// ---- display and import ----------------------------------------------------

bool SalesProRules::DisplayProforma() {
    // An empty number is passed over quietly, and the form stays as it is.
    if (header.invoiceNo.empty()) return false;
    Connection& db = CompanyDbOf(g_);
    // Tax head, broker and salesman are left-joined, so an invoice that lacks one of them, or
    // whose master row is gone, can still be shown.
    Recordset rs = db.Query(
        "SELECT h.*, t.\"SalesTax\" AS \"TaxName\", t.\"Form\" AS \"TaxForm\", br.\"PartyName\" AS \"BrokerName\","
        " sm.\"PartyName\" AS \"SalesManName\""
        " FROM \"ProInvHdr\" h LEFT JOIN \"SalesTaxMaster\" t ON h.\"SalesTaxId\" = t.\"TaxID\""
        " LEFT JOIN \"PartyMaster\" br ON h.\"BrokerCode\" = br.\"PartyCode\""
        " LEFT JOIN \"PartyMaster\" sm ON h.\"SalesManCode\" = sm.\"PartyCode\""
        " WHERE h.\"InvoiceNo\" = ? AND h.\"Year\" = ?",
        {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
    // The party is needed, unlike the joined names: a header whose party cannot be read is treated
    // as an invoice that is not present.
    const auto party = rs.Eof() ? std::nullopt : ReadPartyPlace(db, rs.Field("PartyCode").TextOr(""), "");
    if (!party) {
        ShowMessage(kProformaNotPresent, Icon::Information);
        focus_ = ProformaFocus::InvoiceNo;
        ClearScreen();
        return false;
    }
    // A load keeps the tab the clerk is on.
    ClearFields();
    ProformaHeader& h = header;
    h.invoiceNo = rs.Field("InvoiceNo").TextOr("");
    const Value& date = rs.Field("InvoiceDate");
    h.invoiceDate = date.IsNull() ? std::nullopt : std::optional<Date>(ReadDate(date));
    ShowPartyBlock(party->code, party->name, party->address1, party->address2, party->city, party->state);
    h.credit = rs.Field("Credit").TextOr("");
    // Must follow the date and the credit days, because the due date is worked out from the two
    // and not read from the header.
    CreditLeft();
    h.orderNo = rs.Field("OrderNo").TextOr("");
    const Value& order = rs.Field("OrderDate");
    h.orderDate = order.IsNull() ? std::nullopt : std::optional<Date>(ReadDate(order));
    h.brokerCode = rs.Field("BrokerCode").TextOr("");
    h.brokerName = rs.Field("BrokerName").TextOr("");
    h.salesManCode = rs.Field("SalesManCode").TextOr("");
    h.salesManName = rs.Field("SalesManName").TextOr("");
    h.remarks = rs.Field("Remarks").TextOr("");
    h.unRegPartyName = rs.Field("UnRegPartyName").TextOr("");
    h.unRegPartyAddr = rs.Field("UnRegPartyAddr").TextOr("");
    h.stForm = rs.Field("TaxForm").TextOr("");
    // Replaces the default id that ClearFields has just set. An invoice stored without a tax id
    // shows none, so a rewrite does not give it the default.
    salesTaxId_ = rs.Field("SalesTaxId").TextOr("");
    // Keeps the number as stored with its change counter. RequireShownHeader compares against both
    // when this invoice is rewritten or deleted.
    shown_ = Shown{h.invoiceNo, rs.Field("ChangeCount").IntOr(0)};

    totals_.SetAutoCalc(false);
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, rs.Field("TaxName").TextOr(""), N::No);
    totals_.SetText(sitot::kDesc, sitot::kOther, rs.Field("OtherChargesDesc").TextOr(""), N::No);
    // The column names mislead: "SalesTax" holds the percent, while the tax amount is in
    // "SalesTaxRate", read in the next list.
    const std::pair<int, const char*> percents[] = {
        {sitot::kDiscount, "DiscPercent"}, {sitot::kForward, "FwdChrgPercent"},
        {sitot::kOctroi, "OctroiPercent"}, {sitot::kSalesTax, "SalesTax"},
        {sitot::kSurcharge, "SurchargePercent"}, {sitot::kTurnover, "TotaxPercent"}};
    for (auto [row, column] : percents) totals_.SetValue(sitot::kPercent, row, rs.Field(column).DoubleOr(0), N::No);
    const std::pair<int, const char*> amounts[] = {
        {sitot::kSubTotal, "SubTotal"},  {sitot::kDiscount, "Discount"},   {sitot::kForward, "ForwardCharges"},
        {sitot::kOctroi, "Octroi"},      {sitot::kSalesTax, "SalesTaxRate"}, {sitot::kSurcharge, "SurchargeValue"},
        {sitot::kTurnover, "TotaxValue"}, {sitot::kOther, "OtherCharges"},  {sitot::kRoundOff, "RoundOff"}};
    for (auto [row, column] : amounts) totals_.SetValue(sitot::kAmount, row, rs.Field(column).DoubleOr(0), N::No);
    totals_.SetAutoCalc(true);

    // Left-joined: a line whose item has left the master still shows, so a
    // rewrite of the pro forma never drops it unseen.
    Recordset lines = db.Query(
        "SELECT d.*, m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\""
        " FROM \"ProInvDtl\" d LEFT JOIN \"ItemMaster\" m ON d.\"ItemCode\" = m.\"ItemCode\""
        " WHERE d.\"InvoiceNo\" = ? AND d.\"Year\" = ? ORDER BY d.\"EntryNo\"",
        {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
    filling_ = true;
    int row = 0;
    for (; !lines.Eof(); lines.MoveNext()) {
        // One row more than the lines read so far, so the entry row is there after each step.
        // Without lines the single row left by ClearFields serves.
        lines_.SetMaxRows(++row + 1);
        const std::pair<int, const char*> texts[] = {
            {pcol::kItemCode, "ItemCode"},   {pcol::kName, "ItemDesc"},   {pcol::kNarration, "Narration"},
            {pcol::kBasicSpecs, "BasicSpecs"}, {pcol::kAddlSpecs, "AddlSpecs"}, {pcol::kUnit, "UOM"}};
        for (auto [col, column] : texts) lines_.SetText(col, row, lines.Field(column).TextOr(""), N::No);
        const std::pair<int, const char*> numbers[] = {{pcol::kQty, "Quantity"}, {pcol::kPer, "PerUnitOfMeasure"},
                                                       {pcol::kRate, "Rate"},    {pcol::kDisc, "DiscPercent"},
                                                       {pcol::kSC, "Surcharge"}, {pcol::kED, "ED"}};
        for (auto [col, column] : numbers) lines_.SetValue(col, row, lines.Field(column).DoubleOr(0), N::No);
        // The line's amount is calculated again from its stored figures, silently because filling_
        // is set.
        ComputeLine(row);
    }
    filling_ = false;
    // Comes after filling_ is lowered and adds up all lines at once, in place of one total per
    // line.
    CalculateTotals();
    return true;
}

// Starts a new pro forma from a quotation's party and lines. The form is cleared before the
// quotation is looked up, so anything typed is gone even when the quotation does not exist.
bool SalesProRules::ImportQuotation(std::string_view quotationId) {
    ClearScreen();
    const auto q = ReadQuotation(CompanyDbOf(g_), quotationId);
    if (!q) {
        ShowMessage("Quotaion does not exists", Icon::Information);
        ClearScreen();
        return false;
    }
    const PartyPlace& p = q->party;
    ShowPartyBlock(p.code, p.name, p.address1, p.address2, p.city, p.state);
    header.unRegPartyName = q->header.UnRegPartyName;
    header.unRegPartyAddr = q->header.UnRegPartyAddr;
    filling_ = true;
    int row = 0;
    for (const QuotationLine& line : q->lines) {
        // A line whose item is not in the master is left out, and the row number is not advanced
        // for it, so the imported lines stay without gaps. DisplayProforma, in contrast, shows
        // such lines.
        if (!line.inItemMaster) continue;
        lines_.SetMaxRows(++row + 1);
        const daQuotationItem& i = line.item;
        lines_.SetText(pcol::kItemCode, row, i.ItemCode, N::No);
        lines_.SetText(pcol::kName, row, line.itemDesc, N::No);
        lines_.SetText(pcol::kNarration, row, i.Narration, N::No);
        lines_.SetText(pcol::kBasicSpecs, row, line.basicSpecs, N::No);
        lines_.SetText(pcol::kAddlSpecs, row, line.addlSpecs, N::No);
        lines_.SetValue(pcol::kQty, row, i.Quantity, N::No);
        lines_.SetValue(pcol::kPer, row, i.PerUnitOfMeasure, N::No);
        lines_.SetText(pcol::kUnit, row, line.uom, N::No);
        lines_.SetValue(pcol::kRate, row, i.Rate, N::No);
        lines_.SetValue(pcol::kDisc, row, i.DiscPercent, N::No);
        lines_.SetValue(pcol::kSC, row, i.Surcharge, N::No);
        ComputeLine(row);
    }
    filling_ = false;
    CalculateTotals();
    return true;
}

// ---- checks ----------------------------------------------------------------

bool SalesProRules::Refuse(const std::string& text, ProformaFocus focus, int row, int col) {
    // Returns false so that a check can refuse in one statement. A row or column of 0 means there
    // is no cell to go to, and only the focus field is set.
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    focusRow_ = row;
    if (row > 0 && col > 0) lines_.SetActiveCell(col, row);
    return false;
}

// Stops at the first failure, so the clerk gets one message and one place to go. The checks run
// from the header to the lines and, within a line, from item to rate.
bool SalesProRules::ValidateProforma() {
    focus_ = ProformaFocus::None;
    focusRow_ = 0;
    if (auto refused = CheckInvoiceNoAndDate(g_, header.invoiceNo, header.invoiceDate, mode == FormMode::New))
        return Refuse(refused->text, refused->onNumber ? ProformaFocus::InvoiceNo : ProformaFocus::InvoiceDate);
    if (header.party.empty()) return Refuse("Please enter a valid Party Code.", ProformaFocus::Party);
    // The last row is the entry row, so a grid with one row has no lines.
    if (LastLineRow() < 1) return Refuse("Cannot Create Transaction Without An Item.", ProformaFocus::Lines);
    for (int r = 1; r <= LastLineRow(); ++r) {
        const std::string n = std::to_string(r);
        if (lines_.Text(pcol::kItemCode, r).empty())
            return Refuse("Please enter valid item in Row # " + n, ProformaFocus::Lines, r, pcol::kItemCode);
        if (Num(lines_, pcol::kQty, r) == 0)
            return Refuse("Please enter item quantity greater than zero in Row # " + n, ProformaFocus::Lines, r,
                          pcol::kQty);
        // Tested even when the Per column is hidden, as the value comes from the item master and
        // enters the line's figures either way.
        if (Num(lines_, pcol::kPer, r) == 0)
            return Refuse("Please enter Per Unit greater than zero in Row # " + n, ProformaFocus::Lines, r,
                          pcol::kPer);
        if (Num(lines_, pcol::kRate, r) == 0)
            return Refuse("Please enter Rate greater than zero in Row # " + n, ProformaFocus::Lines, r, pcol::kRate);
    }
    return true;
}

// ---- saves -----------------------------------------------------------------

bool SalesProRules::RunSave(const char* operation, const std::string& reason,
                            const std::function<void(Connection&)>& body) {
    static const std::pair<std::string_view, const char*> kRemarks[] = {
        {"A", ZRTRANS::kRecordAdded}, {"M", ZRTRANS::kRecordModified}, {"D", ZRTRANS::kRecordDeleted}};
    const char* remark = "";
    for (auto [op, text] : kRemarks)
        if (op == operation) remark = text;
    // Every refusal is thrown, shown as a failure is.
    const bool committed = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<voucher::Refusal> {
            // The body goes first because in New it settles header.invoiceNo, which the log row
            // then names. The log row is written in the same transaction, so it exists only if the
            // save does.
            body(db);
            if (beforeEventLog) beforeEventLog();
            ZRTRANS::WriteEventLog(g_, kProgramId, header.invoiceNo, "1", operation, reason, remark);
            return std::nullopt;
        },
        [](const voucher::Refusal&) {}, {ShowInvoiceSaveFailure, {}, false});
    if (!committed) return false;
    // Kept apart from the header because clearing the screen empties the header, while the print
    // and the messages after the commit still need the number.
    savedNo_ = header.invoiceNo;
    return true;
}

void SalesProRules::RequireShownHeader(Connection& db) {
    // The header of the shown number must still be there, unchanged since it
    // was shown; stepping its counter first also holds it for the rest of
    // the save.
    const auto key = HeaderKey(header.invoiceNo, g_.gYearCode);
    // If the number on the form is not the one displayed, there is no remembered counter and the
    // present one is read instead. Changes are then detected only from this moment on.
    std::optional<std::int64_t> displayed;
    if (shown_ && shown_->invoiceNo == header.invoiceNo)
        displayed = shown_->changeCount;
    else
        displayed = ReadChangeCount(db, daProInvHeader::kTable, key);
    // An invoice shown at counter 3 and saved since by another desk stands at 4, so the step from
    // 3 fails. That is answered with the same message as an invoice that is gone.
    if (!displayed || !StepChangeCount(db, daProInvHeader::kTable, key, *displayed))
        throw Error(kErrDocumentNotPresent, kUnexpectedSource, kProformaNotPresent);
}

// Writes the header of a new pro forma. It dereferences the invoice date, so ValidateProforma must
// have passed first.
void SalesProRules::InsertProInvHdr() {
    daProInvHeader h;
    h.InvoiceNo = header.invoiceNo;
    h.Year = g_.gYearCode;
    h.InvoiceDate = FormatDate(header.invoiceDate->DateOnly(), kDatePattern);
    h.PartyCode = header.party;
    h.Credit = ToInt32(Val(header.credit));
    h.AmountReceived = 0;
    h.OrderNo = header.orderNo;
    h.OrderDate = header.orderDate ? FormatDate(*header.orderDate, kDatePattern) : std::string();
    h.BrokerCode = header.brokerCode;
    h.SalesManCode = header.salesManCode;
    h.Remarks = header.remarks;
    h.UnRegPartyName = header.unRegPartyName;
    h.UnRegPartyAddr = header.unRegPartyAddr;
    TakeChargeFiguresWithDiscount(h, totals_);
    h.SalesTaxId = salesTaxId_;
    // Unwrapped: a number already held reaches the OK handler as the
    // engine's duplicate-key error.
    InsertRow(CompanyHolder(g_).get(), h);
}

void SalesProRules::UpdateProInvHdr(Connection& db) {
    // Comes before any write: an invoice changed elsewhere stops the save here, before its header
    // or lines are touched.
    RequireShownHeader(db);
    // Amounts and percents are read from the charges grid as it stands, so Ok recalculates the
    // totals before the save starts.
    auto amount = [&](int row) { return Value(Num(totals_, sitot::kAmount, row)); };
    auto percent = [&](int row) { return Value(Num(totals_, sitot::kPercent, row)); };
    auto holder = CompanyHolder(g_);
    // Only what this screen shows: the money received and the declaration
    // form, kept by others, stay as stored.
    const std::int64_t changed = UpdateRows(
        *holder, daProInvHeader::kTable,
        {{"InvoiceDate", DateOrNull(header.invoiceDate)},
         {"PartyCode", Value(header.party)},
         {"Credit", Value(static_cast<long long>(ToInt32(Val(header.credit))))},
         {"OrderNo", Value(header.orderNo)},
         {"OrderDate", DateOrNull(header.orderDate)},
         {"BrokerCode", Value(header.brokerCode)},
         {"SalesManCode", Value(header.salesManCode)},
         {"Remarks", Value(header.remarks)},
         {"UnRegPartyName", Value(header.unRegPartyName)},
         {"UnRegPartyAddr", Value(header.unRegPartyAddr)},
         {"SubTotal", amount(sitot::kSubTotal)},
         {"Discount", amount(sitot::kDiscount)},
         {"ForwardCharges", amount(sitot::kForward)},
         {"Octroi", amount(sitot::kOctroi)},
         {"SalesTaxRate", amount(sitot::kSalesTax)},
         {"SurchargeValue", amount(sitot::kSurcharge)},
         {"TotaxValue", amount(sitot::kTurnover)},
         {"OtherCharges", amount(sitot::kOther)},
         {"RoundOff", amount(sitot::kRoundOff)},
         {"Total", Value(Num(totals_, sitot::kTotal, sitot::kRoundOff))},
         {"DiscPercent", percent(sitot::kDiscount)},
         {"FwdChrgPercent", percent(sitot::kForward)},
         {"OctroiPercent", percent(sitot::kOctroi)},
         {"SalesTax", percent(sitot::kSalesTax)},
         {"SurchargePercent", percent(sitot::kSurcharge)},
         {"TotaxPercent", percent(sitot::kTurnover)},
         {"SalesTaxDesc", Value(totals_.Text(sitot::kDesc, sitot::kSalesTax))},
         {"OtherChargesDesc", Value(totals_.Text(sitot::kDesc, sitot::kOther))},
         {"SalesTaxId", Value(salesTaxId_)}},
        {{"InvoiceNo", Value(header.invoiceNo)}, {"Year", Value(static_cast<long long>(g_.gYearCode))}});
    // The key must match exactly one row. Any other count throws, which makes the whole save fail
    // and not just the header.
    if (changed != 1) throw Error(kErrDocumentNotPresent, kUnexpectedSource, kProformaNotPresent);
}

// Writes the lines as the grid shows them. A rewrite deletes the stored lines first, so lines
// removed on the screen vanish and no entry number is written twice.
void SalesProRules::SaveProInvLines(bool replacing) {
    auto holder = CompanyHolder(g_);
    if (replacing)
        DeleteRows(*holder, daProInvoiceDetail::kTable,
                   {{"InvoiceNo", Value(header.invoiceNo)}, {"Year", Value(static_cast<long long>(g_.gYearCode))}});
    for (int r = 1; r <= LastLineRow(); ++r) {
        daProInvoiceDetail d;
        d.InvoiceNo = header.invoiceNo;
        d.Year = g_.gYearCode;
        // Entry numbers are the grid rows from 1 upwards, so a rewrite closes any gap.
        // DisplayProforma sorts by them, which keeps the clerk's order.
        d.EntryNo = r;
        d.ItemCode = lines_.Text(pcol::kItemCode, r);
        d.Narration = lines_.Text(pcol::kNarration, r);
        d.Quantity = Num(lines_, pcol::kQty, r);
        d.PerUnitOfMeasure = Num(lines_, pcol::kPer, r);
        d.Rate = Num(lines_, pcol::kRate, r);
        d.DiscPercent = Num(lines_, pcol::kDisc, r);
        d.Surcharge = Num(lines_, pcol::kSC, r);
        d.ED = Num(lines_, pcol::kED, r);
        // The amount is not among the fields set here, as a display works it out again from these
        // figures.
        InsertRow(holder.get(), d);
    }
}

bool SalesProRules::AddProforma() {
    const std::string typed(TrimBlanks(header.invoiceNo));
    // Holds for an empty number and for one equal to the proposal. Only a differing number brings
    // the question, and only the answer No keeps what was typed.
    bool useAuto = true;
    const bool ready = PrepareInvoiceSave([&] {
        if (!ValidateProforma()) return false;
        // The question comes before anything is locked; an accepted proposal
        // is drawn again inside, past whatever was stored meanwhile.
        if (!typed.empty()) {
            const std::string proposal = NewProformaNo();
            if (typed != proposal)
                useAuto = Ask(std::string(kNumberNotAuto) + "\r\nDisplayed/Entered No.: " + header.invoiceNo +
                                  "\r\nNew Document No.: " + proposal +
                                  "\r\nDo you want to use Auto Generated Number?",
                              Buttons::YesNo, Answer::Yes, Icon::Question) == Answer::Yes;
        }
        return true;
    });
    if (!ready) return false;
    if (!RunSave("A", "", [&](Connection& db) {
            // Drawn on the save's own connection: if another desk has stored the proposed number
            // since, the next one is used. A typed number is taken as it is, and the insert fails
            // if it is already held.
            header.invoiceNo = useAuto ? NewProformaNo(db) : typed;
            InsertProInvHdr();
            SaveProInvLines(false);
        }))
        return false;
    FinishSave();
    return true;
}

bool SalesProRules::ModifyProforma() {
    if (!PrepareInvoiceSave([&] { return ValidateProforma(); })) return false;
    if (!RunSave("M", "", [&](Connection& db) {
            // The header goes first because it steps the change counter. The lines are replaced
            // only once that has succeeded.
            UpdateProInvHdr(db);
            SaveProInvLines(true);
        }))
        return false;
    FinishSave();
    return true;
}

// Needs no field checks, since only the number and the year decide what is removed. The reason
// goes into the event log.
bool SalesProRules::DeleteProforma(const std::string& reason) {
    const bool deleted = RunSave("D", reason, [&](Connection& db) {
        RequireShownHeader(db);
        auto holder = CompanyHolder(g_);
        const auto year = Value(static_cast<long long>(g_.gYearCode));
        // The lines go before their header, so at no point are there lines without one.
        DeleteRows(*holder, daProInvoiceDetail::kTable, {{"InvoiceNo", Value(header.invoiceNo)}, {"Year", year}});
        if (DeleteRows(*holder, daProInvHeader::kTable, {{"InvoiceNo", Value(header.invoiceNo)}, {"Year", year}}) != 1)
            throw Error(kErrDocumentNotPresent, kUnexpectedSource, kProformaNotPresent);
    });
    // Runs after the commit, where trouble in clearing the screen must not look like a failed
    // delete. The text passed along says what has already been done.
    if (deleted)
        RunAfterCommit("Proforma Invoice # " + savedNo_ + " was deleted", "clearing the screen for the next invoice",
                       [&] { ClearScreen(); });
    return deleted;
}

// After the commit the invoice is stored whatever becomes of its print or
// the cleared screen.
void SalesProRules::FinishSave() {
    const std::string done = "Proforma Invoice # " + savedNo_ + " was saved";
    // Printing comes before the clearing and uses savedNo_. The two are wrapped separately, so
    // trouble with the printer is not mixed up with the clearing.
    if (printAfterSave) RunAfterCommit(done, "its printing", [&] { printAfterSave(savedNo_); });
    RunAfterCommit(done, "clearing the screen for the next invoice", [&] { ClearScreen(); });
}

// Returns true only when something was committed. A refusal, a cancelled question and an error all
// give false.
bool SalesProRules::Ok() {
    focus_ = ProformaFocus::None;
    try {
        switch (mode) {
            case FormMode::New:
                // The totals are brought up to date before the checks and the save, because the
                // header is written from the charges grid.
                CalculateTotals();
                return AddProforma();
            case FormMode::Modify:
                CalculateTotals();
                return ModifyProforma();
            case FormMode::Delete: {
                // This screen tells of a blank reason under no title.
                const std::optional<std::string> reason = AskDeletionReason("");
                // Without a reason nothing is deleted: the empty optional ends the call before
                // DeleteProforma is reached.
                return reason && DeleteProforma(*reason);
            }
            default: return false;
        }
    } catch (const Error& e) {
        // Catches what is thrown outside the transaction too, such as a failing query for the
        // proposed number.
        ShowInvoiceSaveFailure(e);
    } catch (const std::exception& e) {
        ShowMessage(e.what(), Icon::Exclamation);
    }
    return false;
}

// ---- printing --------------------------------------------------------------

bool SalesProRules::PreparePrint(ReportRequest& report, const DocNoScheme::StationeryChooser& chooser,
                                 bool preview) const {
    // Works from the number and date now on the form. An empty date is replaced by the current
    // one.
    return PrepareProformaPrint(g_, header.invoiceNo, header.invoiceDate.value_or(Date::Now()), company, preview,
                                chooser, report);
}

}  // namespace veltrano

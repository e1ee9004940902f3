/*
 * Builds the line grid of a stock receipt and keeps its rows and columns in order. The constructor
 * gives each column its cell kind, lock and any formula; after that the methods mostly show, hide
 * and size columns or add and remove rows. They all work on the one GridModel in lines_, whose
 * last row is the entry row, so the number of lines is MaxRows less one. SetUpForKind hides the
 * columns that ShowAllColumns can show, so the later of the two calls wins. ShowForMode touches a
 * separate set and can come before or after them.
 */
#include "app/stock/StockInwardGrid.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

namespace {

// "C#": column letter(s) of the formula cell's own row.
std::string Own(int col) {
    // Column letters have no zero digit, hence the c - 1 in both places. Column 26 gives "Z" and
    // stops; column 28 gives "B", then carries 1 and puts "A" in front, making "AB#".
    std::string name;
    for (int c = col; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name + "#";
}

// The formula texts are fixed in the constructor, so a refusal is a program fault and not a
// clerk's mistake. The throw leaves the constructor, so no grid exists with a formula missing.
void Formula(GridModel& grid, int col, const std::string& text) {
    if (!grid.SetColumnFormula(col, text))
        throw Error(kErrProgramFault, kUnexpectedSource, "Grid formula not accepted: " + text);
}

}  // namespace

StockInwardGrid::StockInwardGrid() : lines_(ircol::kCount, 1) {
    using namespace ircol;
    // One row of the table below. The rows carry no column number: position alone ties them to
    // ircol, so the first is kKey and the ninth kQty. A column added or moved in one place must
    // move in the other too.
    struct Layout {
        const char* heading;
        GridCellKind cell;
        bool locked;
        bool hidden;
    };
    const GridCellKind money = GridCellKind::Number(3, 0, 99999999.999);
    // Of these four shared kinds only this one goes below zero, as a round-off can take away as
    // well as add.
    const GridCellKind roundOff = GridCellKind::Number(3, -99999999, 99999999);
    const GridCellKind percent = GridCellKind::Number(2, 0, 100);
    const GridCellKind rate = GridCellKind::Number(4, 0, 99999999.9999);
    const Layout layout[kCount] = {
        {"StockID", GridCellKind::Text(16), false, true},
        {"Item Code", GridCellKind::Text(35), false, false},
        {"Name", GridCellKind::Text(50), true, true},
        {"Narration", GridCellKind::Text(255, true), false, true},
        {"Basic Specs", GridCellKind::Text(255, true), true, true},
        {"Addl. Specs", GridCellKind::Text(255, true), true, true},
        {"Bal. Qty.", GridCellKind::Number(2, -999999.99, 999999.99), true, false},
        {"Ex.TariffHeading", GridCellKind::Text(10), true, true},
        {"Qty", GridCellKind::Number(2, 0, 999999.99), false, false},
        {"Per", GridCellKind::Number(2, 0, 99999999.99), false, false},
        {"Unit", GridCellKind::Text(10), true, false},
        {"Rate", rate, false, false},
        {"Disc%", GridCellKind::Number(2, 0, 99.99), false, false},
        {"Amount", GridCellKind::Number(2, 0, 9999999999.99), true, false},
        {"Unit AV", GridCellKind::Number(3, 0, 99999999), false, true},
        {"Gross AV", money, true, true},
        {"P/F Chrgs", GridCellKind::Number(2, 0, 99999999.99), false, true},
        {"Ex. Duty %", percent, false, true},
        {"Excise Duty", money, true, true},
        {"ED R/Off", roundOff, false, true},
        {"Edu Cess %", percent, false, true},
        {"Edu Cess", GridCellKind::Number(3, 0, 10000000), true, true},
        {"EC R/Off", roundOff, false, true},
        {"SHECess%", percent, false, true},
        {"SHECess", GridCellKind::Number(3, 0, 99999999), true, true},
        {"SHEC R/Off", roundOff, false, true},
        {"AD (%)", percent, false, true},
        {"AD Unit Val", money, false, true},
        {"Lot Type", GridCellKind::ComboBox("One\tMany"), true, false},
        {"Lot No.", GridCellKind::Text(20), true, false},
        {"Mfg Doc", GridCellKind::Button("..."), false, true},
        {"PO", GridCellKind::Button("..."), false, false},
        {"StockItemInID", GridCellKind::Text(20), true, true},
        {"ExciseTariff", GridCellKind::Text(20), true, true},
        {"AfterDiscRate", rate, true, true},
        {"BeforeTaxRate", rate, true, true},
        {"AfterTaxRate", rate, true, true},
        {"NetRate", rate, true, true},
    };
    for (int c = 1; c <= kCount; ++c) {
        const Layout& l = layout[c - 1];
        lines_.SetHeading(c, l.heading);
        lines_.SetCellKind(c, kGridAll, l.cell);
        lines_.SetLocked(c, kGridAll, l.locked);
        lines_.SetColumnHidden(c, l.hidden);
        lines_.SetColumnWidth(c, 8);
    }
    // What the clerk cannot type into shows grey.
    for (int c : {kName, kBasicSpecs, kAddlSpecs, kBalQty, kTariffHeading, kUnit, kAmount, kGrossAV, kDuty, kEduCess,
                  kSHECess, kAfterDiscRate, kBeforeTaxRate, kAfterTaxRate, kNetRate})
        lines_.SetColors(c, kGridAll, std::nullopt, 0xC0C0C0);
    // Recalculation stays off until all five formulas are in, and is on again before Clear writes
    // the first values.
    lines_.SetAutoCalc(false);
    // A Per of 0 prices nothing (the grid's division by zero gives 0): the
    // amount shows 0 and the checks before a save name the line.
    const std::string priced = Own(kQty) + "*(" + Own(kRate) + "/" + Own(kPer) + ")";
    // Qty 10, Rate 50 per 2 and Disc% 10 give 10*(50/2) = 250, less 250*10/100 = 25, so 225.
    // Unlike the duty formulas this one does no rounding of its own.
    Formula(lines_, kAmount, priced + "-" + priced + "*" + Own(kDisc) + "/100");
    Formula(lines_, kGrossAV, Own(kQty) + "*" + Own(kUnitAV));
    // The arithmetic of common/ExciseDuty.h, which the totals and the bill
    // take: the duty rounded once to the paisa, each cess once on it.
    Formula(lines_, kDuty, "ROUND((" + Own(kQty) + "*" + Own(kUnitAV) + "+" + Own(kPFCharges) + ")*" + Own(kDutyPercent) +
                               "/100,2)");
    // Both cesses read the rounded duty cell, not the assessable value. With Qty 10, Unit AV 100,
    // charges 50 and duty 8%, the duty is 1050*8/100 = 84.00; a cess of 2% on it is 1.68 and one
    // of 1% is 0.84. The round-off columns enter none of these formulas.
    Formula(lines_, kEduCess, "ROUND(" + Own(kDuty) + "*" + Own(kEduCessPercent) + "/100,2)");
    Formula(lines_, kSHECess, "ROUND(" + Own(kDuty) + "*" + Own(kSHECessPercent) + "/100,2)");
    lines_.SetAutoCalc(true);
    Clear();
}

// A caller cannot tell an empty cell from a typed 0 here; where that matters, read Text instead.
double StockInwardGrid::Number(int col, int row) const { return lines_.ShownNumber(col, row).value_or(0); }

void StockInwardGrid::SetUpForKind(bool valued, bool perUom) {
    using namespace ircol;
    for (int c : {kName, kNarration, kBasicSpecs, kAddlSpecs, kAfterDiscRate, kBeforeTaxRate, kAfterTaxRate, kNetRate})
        lines_.SetColumnHidden(c, true);
    for (int c : {kRate, kDisc, kAmount}) lines_.SetColumnHidden(c, !valued);
    // Hiding Per does not take it out of the Amount formula: the rate is still divided by it, so a
    // valued kind without perUom needs a Per other than 0 in each line.
    lines_.SetColumnHidden(kPer, !(valued && perUom));
    const std::pair<int, double> widths[] = {{kItemCode, 11.625}, {kBalQty, 7.25}, {kQty, 6.125}, {kPer, 5.125},
                                             {kUnit, 3.625},      {kRate, 8},      {kDisc, 4.875}, {kAmount, 8}};
    for (const auto& [c, w] : widths) lines_.SetColumnWidth(c, w);
}

// A mode other than "S" or "M" acts like "N": duty columns and document button hidden, lot columns
// shown.
void StockInwardGrid::ShowForMode(const std::string& mode, bool excise) {
    using namespace ircol;
    lines_.SetColumnHidden(kTariffHeading, !excise);
    if (excise) lines_.SetColumnWidth(kTariffHeading, 11);
    // One width for each column from kUnitAV (15) to kAddlDutyUnit (28), found by c - kUnitAV:
    // kDuty, 19, takes index 4, which is 10. A column added to that range needs its width here, or
    // the index runs past the array.
    static const double widths[] = {8, 10, 8, 8, 10, 10, 8, 10, 10, 8, 7, 9, 8, 10};
    for (int c = kUnitAV; c <= kAddlDutyUnit; ++c) {
        lines_.SetColumnHidden(c, mode != "S");
        if (mode == "S") lines_.SetColumnWidth(c, widths[c - kUnitAV]);
    }
    lines_.SetColumnHidden(kMfgDoc, mode != "M");
    if (mode == "M") lines_.SetColumnWidth(kMfgDoc, 8);
    lines_.SetColumnHidden(kLotType, mode == "M");
    lines_.SetColumnHidden(kLotNo, mode == "M");
}

void StockInwardGrid::ShowAllColumns(bool shown) {
    using namespace ircol;
    for (int c : {kName, kNarration, kBasicSpecs, kAddlSpecs}) {
        lines_.SetColumnHidden(c, !shown);
        if (shown) lines_.SetColumnWidth(c, 20);
    }
    for (int c : {kAfterDiscRate, kBeforeTaxRate, kAfterTaxRate, kNetRate}) {
        lines_.SetColumnHidden(c, !shown);
        if (shown) lines_.SetColumnWidth(c, 10.375);
    }
}

void StockInwardGrid::Clear() {
    // Going through 0 rows drops row 1 with its contents, so what is left is a fresh entry row.
    // LastLine() is then 0.
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(1);
    Put(ircol::kQty, 1, "0.00");
    Put(ircol::kUnitAV, 1, "0.00");
}

void StockInwardGrid::InsertLineAt(int row) {
    // A row outside the grid falls back to the entry row, so the blank becomes the new last line.
    if (row < 1 || row > lines_.MaxRows()) row = lines_.MaxRows();
    lines_.SetMaxRows(lines_.MaxRows() + 1);
    lines_.InsertRows(row, 1);
}

bool StockInwardGrid::DeleteLineAt(int row) {
    // LastLine() leaves the entry row out, so MaxRows cannot fall below 1 here, and a cleared grid
    // refuses every row.
    if (row < 1 || row > LastLine()) return false;
    lines_.DeleteRows(row, 1);
    lines_.SetMaxRows(lines_.MaxRows() - 1);
    return true;
}

void StockInwardGrid::LotNoAsButton(int row, bool button) {
    // Only the given row changes. The text kind repeats the one the constructor sets for the
    // column, so a new length must go in both.
    lines_.SetCellKind(ircol::kLotNo, row, button ? GridCellKind::Button("...") : GridCellKind::Text(20));
}

}  // namespace veltrano

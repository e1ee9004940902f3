/*
 * Lays out and computes the three linked grids of a purchase bill: its lines, its charges and
 * taxes with a running total, and, for goods, three cascading discounts. Line amounts are
 * formulas; ComputeTotals sums them into the sub total row, and the totals grid's own formulas
 * carry that down to the round-off row, which is the grand total. On goods the sum also feeds the
 * discount grid, whose results ApplyDiscountTotal copies back as the discount amount.
 * ComputeValuationRates spreads the finished totals over the goods lines, so it has to follow
 * ComputeTotals.
 */
#include "app/purchase/PurchaseGrids.h"

#include "app/core/ZRTRANS_BillEntries.h"
#include "app/tax/clsTax.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

namespace {

// Colours keep red in the low byte: 0x00FFFF is yellow and 0xFF0000 is blue.
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kLightYellow = 0xC0FFFF;

// "C7": column letter and row; "C#": the formula cell's own row.
std::string Ref(int col, int row) {
    // One letter only, so col must be 1 to 26: Ref(4, 9) gives "D9", Ref(4, 0) gives "D#".
    std::string out(1, static_cast<char>('A' + col - 1));
    return out + (row > 0 ? std::to_string(row) : std::string("#"));
}
std::string Own(int col) { return Ref(col, 0); }

std::string Amount(double value) { return FormatNumber(value, "0.00"); }

}  // namespace

// Rows 1 to 4 (sub total, discount, forwarding, excise) are common to both layouts and are not set
// here. The rows from forwarding to octroi must stay consecutive, since SetUpTotals chains each to
// the row above, and roundOff must be the last row because the constructor takes it as the grid's
// row count.
TotalRows TotalRows::Goods() {
    TotalRows r;
    r.eduCess = 5;
    r.sheCess = 6;
    r.addlDuty = 7;
    r.octroi = 8;
    r.salesTax = 9;
    r.surcharge = 10;
    r.turnover = 11;
    r.delivery = 12;
    r.roundOff = 13;
    return r;
}

// The cess and duty rows are not set for services, so code that touches them checks goods_ first.
// Octroi follows excise directly here.
TotalRows TotalRows::Services() {
    TotalRows r;
    r.octroi = 5;
    r.salesTax = 6;
    r.surcharge = 7;
    r.turnover = 8;
    r.delivery = 9;
    r.roundOff = 10;
    return r;
}

// rows_ has to be initialised before totals_, which takes its number of rows from rows_.roundOff.
// The formulas must be in place before Clear runs, for Clear asks which cells hold one and leaves
// those alone.
PurchaseGrids::PurchaseGrids(bool goods)
    : goods_(goods),
      rows_(goods ? TotalRows::Goods() : TotalRows::Services()),
      lines_(goods ? pcol::kCount : scol::kCount, 1),
      totals_(5, rows_.roundOff),
      discounts_(2, 4) {
    struct ColumnLayout {
        const char* heading;
        GridCellKind cell;
        double width;
        bool locked;
    };
    if (goods) {
        const GridCellKind rate = GridCellKind::Number(4, 0, 100000000);
        // Widths of the description and rate columns as the item-details
        // check box shows them (hidden at load).
        const double rateWidth = 10.375;
        // The position in this array is the column number less one, so the entries must stand in
        // the order of the pcol constants.
        const ColumnLayout layout[] = {
            {"StockID", GridCellKind::Text(20), 0, true},
            {"Challan No.", GridCellKind::Text(30), 12.75, false},
            {"StockItemID", GridCellKind::Text(20), 0, true},
            {"Item Code", GridCellKind::Text(35), 11, false},
            {"Name", GridCellKind::Text(255), 30, true},
            {"Narration", GridCellKind::Text(999), 20, true},
            {"Basic Specs", GridCellKind::Text(999), 20, true},
            {"Addl. Specs", GridCellKind::Text(999), 20, true},
            {"Qty", GridCellKind::Number(2, 0, 999999.99), 7.25, false},
            {"Per", GridCellKind::Number(2, 0, 999999.99), 5.875, false},
            {"Unit", GridCellKind::Text(100), 4.25, true},
            {"Rate", GridCellKind::Number(4, 0, 99999999.9999), 8.625, false},
            {"Disc%", GridCellKind::Number(2, 0, 100), 4.75, false},
            {"Amount", GridCellKind::Number(2, 0, 99999999.99), 8, true},
            {"AterDiscRate", rate, rateWidth, true},
            {"BeforeTaxRate", rate, rateWidth, true},
            {"AfterTaxRate", rate, rateWidth, true},
            {"NetRate", rate, rateWidth, true},
        };
        for (int c = 1; c <= pcol::kCount; ++c) {
            const ColumnLayout& s = layout[c - 1];
            lines_.SetHeading(c, s.heading);
            lines_.SetCellKind(c, kGridAll, s.cell);
            lines_.SetColumnWidth(c, s.width);
            lines_.SetLocked(c, kGridAll, s.locked);
        }
        lines_.SetColumnHidden(pcol::kStockId, true);
        lines_.SetColumnHidden(pcol::kStockItemId, true);
        // Qty x (Rate / Per), less the line discount.
        const std::string priced = Own(pcol::kQty) + "*(" + Own(pcol::kRate) + "/" + Own(pcol::kPer) + ")";
        // With Qty 8, Rate 125, Per 2 and Disc 20 the gross is 8*(125/2) = 500 and the amount 500
        // - 100 = 400.
        Formula(lines_, pcol::kAmount, kGridAll, priced + "-" + priced + "*" + Own(pcol::kDisc) + "/100");
        SetUpLineGrid(false);
    } else {
        // In the order of the scol constants, as above. There is no Per column, so the amount
        // formula below multiplies Qty by Rate directly.
        const ColumnLayout layout[] = {
            {"ServiceID", GridCellKind::Text(20), 0, true},
            {"Particulars", GridCellKind::Text(999), 37.25, false},
            {"Qty", GridCellKind::Number(2, 0, 999999.99), 7.25, false},
            {"Rate", GridCellKind::Number(2, 0, 99999999.99), 9.87, false},
            {"Disc%", GridCellKind::Number(2, 0, 100), 4.75, false},
            {"Amount", GridCellKind::Number(2, 0, 99999999.99), 8, true},
        };
        for (int c = 1; c <= scol::kCount; ++c) {
            const ColumnLayout& s = layout[c - 1];
            lines_.SetHeading(c, s.heading);
            lines_.SetCellKind(c, kGridAll, s.cell);
            lines_.SetColumnWidth(c, s.width);
            lines_.SetLocked(c, kGridAll, s.locked);
        }
        lines_.SetColumnHidden(scol::kServiceId, true);
        const std::string priced = Own(scol::kQty) + "*" + Own(scol::kRate);
        Formula(lines_, scol::kAmount, kGridAll, priced + "-" + priced + "*" + Own(scol::kDisc) + "/100");
    }
    lines_.SetColors(goods ? pcol::kAmount : scol::kAmount, kGridAll, std::nullopt, kGrey);
    SetUpTotals();
    if (goods) SetUpDiscounts();
    Clear();
}

// Sets a formula for one cell, or for the whole column when row is kGridAll. A refused formula
// throws, so a wrong reference stops the set-up instead of leaving a cell that never computes.
void PurchaseGrids::Formula(GridModel& grid, int col, int row, const std::string& text) {
    const bool ok = row == kGridAll ? grid.SetColumnFormula(col, text) : grid.SetFormula(col, row, text);
    if (!ok) throw Error(kErrProgramFault, kUnexpectedSource, "Grid formula not accepted: " + text);
}

// Formats, locks and links the totals grid. Locks are set for a whole column first and then lifted
// or added for single rows, so the order of those calls matters.
void PurchaseGrids::SetUpTotals() {
    using namespace tcol;
    const TotalRows& r = rows_;
    const char* headings[] = {"Charge Description", "%", "Qualifying Amt.", "Amount", "Total"};
    const double widths[] = {18, 4.5, 10.5, 10.5, 10.5};
    for (int c = 1; c <= 5; ++c) {
        totals_.SetHeading(c, headings[c - 1]);
        totals_.SetColumnWidth(c, widths[c - 1]);
    }
    totals_.SetCellKind(kLabel, kGridAll, GridCellKind::Text(100));
    totals_.SetCellKind(kPercent, kGridAll, GridCellKind::Number(2, 0, 100));
    totals_.SetCellKind(kQualifying, kGridAll, GridCellKind::Number(2, -99999999.99, 99999999.99));
    // Amounts may be negative, which lets the round-off lower the bill; the Total column starts at
    // zero.
    totals_.SetCellKind(kAmount, kGridAll, GridCellKind::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(kTotal, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
    for (int c : {kLabel, kQualifying, kTotal}) totals_.SetLocked(c, kGridAll, true);
    for (int c : {kQualifying, kTotal}) totals_.SetColors(c, kGridAll, std::nullopt, kGrey);
    totals_.SetColors(kGridAll, r.salesTax, kYellow, kBlue);
    totals_.SetColors(kTotal, r.roundOff, kBlue, kLightYellow);
    // Only the tax rows' percents compute (and on the services voucher the
    // discount's, forwarding's and octroi's are typed and stored).
    totals_.SetLocked(kPercent, kGridAll, true);
    for (int row : {r.salesTax, r.surcharge, r.turnover}) totals_.SetLocked(kPercent, row, false);
    if (!goods_)
        for (int row : {r.discount, r.forwarding, r.octroi}) totals_.SetLocked(kPercent, row, false);
    totals_.SetLocked(kLabel, r.delivery, false);
    if (goods_) totals_.SetLocked(kLabel, r.forwarding, false);
    for (int row : {r.subTotal, r.salesTax, r.surcharge, r.turnover}) totals_.SetLocked(kAmount, row, true);
    // On goods this amount is written by ApplyDiscountTotal from the discount grid; on services it
    // is a formula on the typed percent. Neither is typed.
    if (goods_) totals_.SetLocked(kAmount, r.discount, true);
    if (!goods_) totals_.SetLocked(kAmount, r.discount, true);

    // The lambdas are named after the grid's column letters: B percent, C qualifying amount, D
    // amount, E running total.
    auto D = [](int row) { return Ref(kAmount, row); };
    auto E = [](int row) { return Ref(kTotal, row); };
    auto B = [](int row) { return Ref(kPercent, row); };
    auto C = [](int row) { return Ref(kQualifying, row); };
    // The sub total's qualifying amount is the single input that ComputeTotals writes; the
    // formulas below follow from it.
    Formula(totals_, kAmount, r.subTotal, C(r.subTotal));
    Formula(totals_, kTotal, r.subTotal, D(r.subTotal));
    Formula(totals_, kQualifying, r.discount, E(r.subTotal));
    if (!goods_) Formula(totals_, kAmount, r.discount, B(r.discount) + "*" + C(r.discount) + "/100");
    Formula(totals_, kTotal, r.discount, E(r.subTotal) + "-" + D(r.discount));
    if (!goods_) {
        Formula(totals_, kQualifying, r.forwarding, E(r.discount));
        Formula(totals_, kQualifying, r.octroi, E(r.excise));
    }
    // Forwarding to octroi: each total is the row above plus its amount.
    for (int row = r.forwarding; row <= r.octroi; ++row) Formula(totals_, kTotal, row, E(row - 1) + "+" + D(row));
    const int base = r.octroi;  // the total before the sales tax
    // A base of 1000 with 10% sales tax, 5% surcharge and 1% turnover tax gives 100, then 5 (on
    // the 100), then 10 (on the 1000), so the total after the turnover tax is 1115.
    Formula(totals_, kQualifying, r.salesTax, E(base));
    const std::string tax = C(r.salesTax) + "*" + B(r.salesTax) + "/100";
    // Services round the tax itself, while goods round only the total after it. On 1000.55 at
    // 12.5% the goods formula yields 125.06875 and the services one 125.07; both totals come to
    // 1125.62. The surcharge takes this cell as its base.
    Formula(totals_, kAmount, r.salesTax, goods_ ? tax : "ROUND(" + tax + ",2)");
    Formula(totals_, kTotal, r.salesTax, "ROUND(" + E(base) + "+" + D(r.salesTax) + ",2)");
    Formula(totals_, kQualifying, r.surcharge, D(r.salesTax));
    Formula(totals_, kAmount, r.surcharge, C(r.surcharge) + "*" + B(r.surcharge) + "/100");
    Formula(totals_, kTotal, r.surcharge, E(r.salesTax) + "+" + D(r.surcharge));
    // Turnover tax on the same base as the sales tax, not on the tax.
    Formula(totals_, kQualifying, r.turnover, E(base));
    Formula(totals_, kAmount, r.turnover, C(r.turnover) + "*" + B(r.turnover) + "/100");
    Formula(totals_, kTotal, r.turnover, E(r.surcharge) + "+" + D(r.turnover));
    // Delivery and round-off come after the taxes, so neither enters a tax base.
    Formula(totals_, kTotal, r.delivery, E(r.turnover) + "+" + D(r.delivery));
    Formula(totals_, kTotal, r.roundOff, E(r.delivery) + "+" + D(r.roundOff));
}

void PurchaseGrids::SetUpDiscounts() {
    discounts_.SetHeading(1, "Disc %");
    discounts_.SetHeading(2, "Disc Amt");
    discounts_.SetColumnWidth(1, 5);
    discounts_.SetColumnWidth(2, 9.62);
    discounts_.SetCellKind(1, kGridAll, GridCellKind::Number(2, 0, 99.99));
    discounts_.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
    // Cell A1 holds a caption, not a percent, so it gets a text kind after the column's numeric
    // one. B1 beside it holds the amount the discounts start from.
    discounts_.SetCellKind(1, 1, GridCellKind::Text(10));
    discounts_.SetText(1, 1, "Q Amt", GridModel::Notify::No);
    discounts_.SetLocked(kGridAll, 1, true);
    discounts_.SetLocked(2, kGridAll, true);
    // Each discount applies to what the earlier ones left.
    Formula(discounts_, 2, 2, "ROUND(B1*A2/100,2)");
    Formula(discounts_, 2, 3, "ROUND((B1-B2)*A3/100,2)");
    Formula(discounts_, 2, 4, "ROUND((B1-B2-B3)*A4/100,2)");
}

// Brings the goods columns back to their default view with the detail columns hidden; Per shows
// only when asked for. Services have no such columns. The column list must match the one in
// ShowAllColumns.
void PurchaseGrids::SetUpLineGrid(bool perUomShown) {
    if (!goods_) return;
    for (int c : {pcol::kName, pcol::kNarration, pcol::kBasicSpecs, pcol::kAddlSpecs, pcol::kAfterDiscRate,
                  pcol::kBeforeTaxRate, pcol::kAfterTaxRate, pcol::kNetRate})
        lines_.SetColumnHidden(c, true);
    lines_.SetColumnHidden(pcol::kPer, !perUomShown);
}

// Leaves Per as SetUpLineGrid set it, and the two id columns hidden.
void PurchaseGrids::ShowAllColumns(bool shown) {
    if (!goods_) return;
    for (int c : {pcol::kName, pcol::kNarration, pcol::kBasicSpecs, pcol::kAddlSpecs, pcol::kAfterDiscRate,
                  pcol::kBeforeTaxRate, pcol::kAfterTaxRate, pcol::kNetRate})
        lines_.SetColumnHidden(c, !shown);
}

// A cell that shows no number counts as 0, so blank cells can be summed.
double PurchaseGrids::Number(const GridModel& grid, int col, int row) {
    return grid.ShownNumber(col, row).value_or(0);
}

// Returns the grids to a blank voucher while keeping their formulas. Recalculation is off while
// the inputs are reset, and the writes use Notify::No.
void PurchaseGrids::Clear() {
    using namespace tcol;
    const TotalRows& r = rows_;
    // Going through zero rows discards the old lines with their contents; one blank line is left
    // for entry.
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(1);
    totals_.SetAutoCalc(false);
    for (int row = 1; row <= totals_.MaxRows(); ++row) {
        if (!totals_.IsFormulaCell(kAmount, row)) totals_.SetText(kAmount, row, "0.00", GridModel::Notify::No);
        // Percents are blanked in all rows first; the rows where one can be typed get "0.00" back
        // further down.
        totals_.SetText(kPercent, row, "", GridModel::Notify::No);
    }
    // The qualifying amounts a blank voucher shows: on the goods voucher the
    // sub total, discount and tax rows, on the services voucher every row
    // down to the turnover tax (excise included, which no formula fills).
    for (int row = 1; row <= r.turnover; ++row) {
        const bool shown = !goods_ || row <= r.discount || row >= r.salesTax;
        if (shown && !totals_.IsFormulaCell(kQualifying, row))
            totals_.SetText(kQualifying, row, "0.00", GridModel::Notify::No);
    }
    for (int row : {r.salesTax, r.surcharge, r.turnover}) totals_.SetText(kPercent, row, "0.00", GridModel::Notify::No);
    if (!goods_)
        for (int row : {r.discount, r.forwarding, r.octroi})
            totals_.SetText(kPercent, row, "0.00", GridModel::Notify::No);
    const char* labels[] = {"Sub Total", "Discount (-)", "Forwarding Charges", "Excise"};
    for (int row = 1; row <= 4; ++row) totals_.SetText(kLabel, row, labels[row - 1], GridModel::Notify::No);
    if (goods_) {
        totals_.SetText(kLabel, r.eduCess, "Education Cess", GridModel::Notify::No);
        totals_.SetText(kLabel, r.sheCess, "S.H.E. Cess", GridModel::Notify::No);
        totals_.SetText(kLabel, r.addlDuty, "Addl. Duty", GridModel::Notify::No);
    }
    totals_.SetText(kLabel, r.octroi, "Octroi", GridModel::Notify::No);
    // Labels are written again on each clear because ShowTaxHead replaces this one with the tax
    // head's description and some others can be typed over.
    totals_.SetText(kLabel, r.salesTax, "Sales Tax", GridModel::Notify::No);
    totals_.SetText(kLabel, r.surcharge, "ST SurCharges", GridModel::Notify::No);
    totals_.SetText(kLabel, r.turnover, "TurnOver Tax", GridModel::Notify::No);
    totals_.SetText(kLabel, r.delivery, "Delivery Charges", GridModel::Notify::No);
    totals_.SetText(kLabel, r.roundOff, "Round Off", GridModel::Notify::No);
    if (goods_) {
        discounts_.SetAutoCalc(false);
        discounts_.SetText(2, 1, "0.00", GridModel::Notify::No);
        for (int row = 2; row <= 4; ++row) discounts_.SetText(1, row, "0.00", GridModel::Notify::No);
        discounts_.SetAutoCalc(true);
    }
    totals_.SetAutoCalc(true);
    // The cached sums must be reset with the grids, or the valuation rates would divide by the
    // previous bill's total.
    subTotal_ = 0;
    totalQty_ = totalAmt_ = "0.00";
}

// Keeps the quantity and amount sums as two-decimal text for display but returns the amount
// unrounded. Goods totals start from the returned value, services totals from the text.
double PurchaseGrids::SumLines() {
    const int qtyCol = goods_ ? pcol::kQty : scol::kQty;
    const int amountCol = goods_ ? pcol::kAmount : scol::kAmount;
    double qty = 0, amount = 0;
    for (int row = 1; row <= LastLine(); ++row) {
        qty += LineNumber(qtyCol, row);
        amount += LineNumber(amountCol, row);
    }
    totalQty_ = Amount(qty);
    totalAmt_ = Amount(amount);
    return amount;
}

void PurchaseGrids::ComputeTotals() {
    const double amount = SumLines();
    if (goods_) {
        FeedSubTotal(amount);
    } else {
        // The services voucher carries the sub total at paise.
        totals_.SetText(tcol::kQualifying, rows_.subTotal, totalAmt_);
    }
}

// The order matters: the discount grid needs its new base before ApplyDiscountTotal reads the
// three results. It relies on recalculation being on in that grid.
void PurchaseGrids::FeedSubTotal(double amount) {
    totals_.SetValue(tcol::kQualifying, rows_.subTotal, amount);
    subTotal_ = amount;
    discounts_.SetValue(2, 1, amount);
    ApplyDiscountTotal();
}

// Also usable alone after a discount percent changes, since it reads only the discount grid's
// current results.
void PurchaseGrids::ApplyDiscountTotal() {
    if (!goods_) return;
    const double sum = Number(discounts_, 2, 2) + Number(discounts_, 2, 3) + Number(discounts_, 2, 4);
    totals_.SetValue(tcol::kAmount, rows_.discount, sum);
}

// Writes four unit rates per line, giving each line its share of the bill's totals by amount. Take
// a line of Qty 8, Rate 125, Per 2, Disc 20 and amount 400 in a lines total of 1000: its share is
// 0.4 and its discounted rate 50. Totals of 1100 before tax, 1210 after tax and 1250 grand give
// 55, 60.5 and 62.5 per unit.
void SpreadValuationRates(GridModel& lines, int lastLine, const RateColumns& c, double linesTotal, double beforeTax,
                          double afterTax, double grand) {
    // A zero lines total would be a division by zero. On this return the rates already in the grid
    // stay as they are.
    if (grand == 0 || linesTotal == 0) return;
    // The caller's recalculation setting is remembered and restored at the end, so a caller that
    // had it off keeps it off.
    const bool calc = lines.AutoCalc();
    lines.SetAutoCalc(false);
    auto number = [&](int col, int row) { return lines.ShownNumber(col, row).value_or(0); };
    auto rate = [](double v) { return FormatNumber(v, "0.0000"); };
    for (int row = 1; row <= lastLine; ++row) {
        const double qty = number(c.qty, row);
        const double per = number(c.per, row);
        // Both are divisors below. A skipped line keeps its earlier rates.
        if (qty == 0 || per == 0) continue;  // the checks before a save name the line
        const double amount = number(c.amount, row);
        // The percent is narrowed to single precision; using the double instead can move the
        // fourth decimal of a large rate.
        const double disc = static_cast<float>(number(c.disc, row));
        const double share = amount / linesTotal;
        const double unitRate = number(c.rate, row) / per;
        lines.SetText(c.afterDisc, row, rate((100 - disc) * unitRate / 100), GridModel::Notify::No);
        lines.SetText(c.beforeTax, row, rate(share * beforeTax / qty), GridModel::Notify::No);
        lines.SetText(c.afterTax, row, rate(share * afterTax / qty), GridModel::Notify::No);
        lines.SetText(c.net, row, rate(grand * share / qty), GridModel::Notify::No);
    }
    lines.SetAutoCalc(calc);
}

// Uses the sum kept by the last SumLines and the totals as they stand, so ComputeTotals must have
// run since the last change to a line. The after-tax rate includes the sales tax but not surcharge
// or turnover tax; those reach only the net rate, through the grand total.
void PurchaseGrids::ComputeValuationRates() {
    if (!goods_) return;
    using namespace pcol;
    SpreadValuationRates(lines_, LastLine(),
                         {kQty, kPer, kRate, kDisc, kAmount, kAfterDiscRate, kBeforeTaxRate, kAfterTaxRate, kNetRate},
                         GridLeadingNumber(totalAmt_), TotalCell(tcol::kTotal, rows_.octroi),
                         TotalCell(tcol::kTotal, rows_.salesTax), GrandTotal());
}

// Puts a tax head's description and rate into the sales tax row, from which the formulas recompute
// the tax. Without withExtras the surcharge and turnover percents keep their present values. The
// tax form is not shown in a grid, so it is handed back to the caller.
std::string PurchaseGrids::ShowTaxHead(const clsTax& head, bool withExtras) {
    totals_.SetText(tcol::kLabel, rows_.salesTax, head.TaxDescription);
    totals_.SetValue(tcol::kPercent, rows_.salesTax, head.TaxRate);
    if (withExtras) {
        totals_.SetValue(tcol::kPercent, rows_.surcharge, head.Surcharge);
        totals_.SetValue(tcol::kPercent, rows_.turnover, head.TurnoverTax);
    }
    return head.TaxForm;
}

double PurchaseGrids::GrandTotal() const { return TotalCell(tcol::kTotal, rows_.roundOff); }

double PurchaseGrids::TaxAmount() const {
    return ZRTRANS::BillTaxAmount(TotalCell(tcol::kAmount, rows_.salesTax),
                                  TotalCell(tcol::kAmount, rows_.surcharge),
                                  TotalCell(tcol::kAmount, rows_.turnover));
}

// Inserts a blank line before the given row; a row out of range means before the last one. With 3
// rows and row 0, the new line becomes row 3 and the old third line row 4. Totals are not
// recomputed, as a blank line adds nothing.
void PurchaseGrids::InsertLineAt(int row) {
    if (row < 1 || row > lines_.MaxRows()) row = lines_.MaxRows();
    // The grid grows first, so the last line has a row to move into when the insert shifts it
    // down.
    lines_.SetMaxRows(lines_.MaxRows() + 1);
    lines_.InsertRows(row, 1);
}

// Returns false and changes nothing for a row outside the filled lines. Otherwise it drops the
// spare row left by the deletion and recomputes the totals, but not the valuation rates.
bool PurchaseGrids::DeleteLineAt(int row) {
    if (row < 1 || row > LastLine()) return false;
    lines_.DeleteRows(row, 1);
    lines_.SetMaxRows(lines_.MaxRows() - 1);
    ComputeTotals();
    return true;
}

// Keeps a blank line at the end of the services voucher: text entered in the last row's
// particulars adds a row below. Clearing that cell, or editing an earlier row, adds none.
void PurchaseGrids::ServicesCellChanged(int col, int row) {
    if (!goods_ && col == scol::kParticulars && row == lines_.MaxRows() && !lines_.Text(col, row).empty())
        lines_.SetMaxRows(row + 1);
}

}  // namespace veltrano
